#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Conversion of the data files of the maker's older invoicing product. Each of its invoices is a
// plain text file "*.fkt" in a period folder, in Windows-1250, one value per line and no keys;
// the conversion writes an invoice file "<same name>.json" beside it. The old product took its
// VAT rates from global settings, so the rates come from the invoice year and each item's supply
// type from the item's own rate.
//
// Everything lives in this namespace: DatumNaISO here reads the old "D.M.YYYY" text, while the
// global DatumNaISO(QDate) of funkce.h writes a date for the invoice files.
namespace Konverze {

// One item row of an old file while it is written.
struct TRec {
    QString uvod;    // piece 1 of the line; the old product's own, not used
    QString polozka; // piece 2, the description, as read
    QString mj;      // piece 3, the unit, as read
    double pocet = 0;
    double cena_mj = 0;
    int typ_plneni = 0; // index into TypyPlneni
    int dph_sazba = 0;
    double cena_celkem = 0;
    double dph_castka = 0;
    double cena_vc_dph = 0;
};

// The recapitulation sums of one old file, kept unrounded until they are written.
struct SoucetRekapitulace {
    double zaklad_zakl = 0;
    double dph_zakl = 0;
    double celkem_zakl = 0;
    double zaklad_sniz = 0;
    double dph_sniz = 0;
    double celkem_sniz = 0;
    double zaklad_osvoboz = 0;
    double celkem_osvoboz = 0;
};

// The Czech base and reduced VAT rates in force in a year (whole percent); a year outside the
// table gets 21 and 12.
int SazbaZakladniProRok(int rok);
int SazbaSnizenaProRok(int rok);

// The supply type of an item by its rate, as an index into TypyPlneni: 16 to 30 the base rate,
// 1 to 15 the reduced rate, anything else exempt.
int TypPlneniZeSazby(int sazba);

// A number as the conversion writes it into JSON: two decimals, a point, no thousands separator
// (1234.5 gives "1234.50"). A value that is not finite has no JSON form: throws Chyba.
QString CisloJSON(double hodnota);

// A quantity or a unit price as the conversion writes it: every decimal the number has, at least
// two, a point ("1.125", "2.00"), so that the row multiplies out as the old product computed it.
QString CisloJSONPoctu(double hodnota);

// True when an amount text of an old file is a number out of range: digits beyond a double (which
// the lenient reading takes for 0), or a number of 10^12 and more in absolute value, also in
// exponent form ("1E69", which the lenient reading takes for 169). A text that is no number at all
// is not: it reads as 0.
bool JeCisloMimoRozsah(const QString& text);

// The old date "D.M.YYYY" (leading zeros allowed, blanks around the parts ignored) as
// "YYYY-MM-DD". A text shorter than eight characters, one that is not three parts between dots,
// or three blank parts (an empty date field) give the empty text. Throws Chyba when the three
// parts are not whole numbers or make no valid date.
QString DatumNaISO(const QString& text);

// The invoice year: the whole number formed by the first four characters of the file's name.
// Throws Chyba naming the file when they are not one.
int RokZNazvuSouboru(const QString& cesta);

// Adds a converted item row to the sums. A row whose VAT and total are both 0 adds nothing; an
// exempt row adds its base and total only, as the recalculation of an invoice does.
void PridejDoRekapitulace(SoucetRekapitulace& soucet, const TRec& radek);

// The old file's text split into lines at CR LF, CR or LF; a line end after the last line does
// not start another one.
QStringList RadkyStarehoSouboru(const QByteArray& obsah);

// The fewest lines an old file needs to be converted: up to the amount to pay. A shorter file
// is cut off; the invoice made from it would lack members that the program's readers require.
constexpr int NejmensiPocetRadku = 46;

// The invoice file's bytes made from the lines of an old file and the invoice year. `cesta` only
// names the file in errors. Throws Chyba for fewer than NejmensiPocetRadku lines, an item line
// of fewer than six pieces, a date that is no valid date, or an amount out of range (a number
// text, or an item's base, VAT or total, of 10^12 and more).
QByteArray FakturaZeStarehoSouboru(const QStringList& radky, int rok, const QString& cesta);

// The invoice file that an old file converts to: same folder, same name, extension ".json".
QString CestaFaktury(const QString& cestaStarehoSouboru);

// The entry that stands where the old file's invoice would be written: an entry of that folder
// whose name is the invoice file's name in any letter case. Empty when there is none.
QString ExistujiciFaktura(const QString& cestaStarehoSouboru);

enum class VysledekSouboru {
    Prevedeno,       // the invoice file was written
    Chybi,           // the old file does not exist (any more)
    FakturaExistuje, // an invoice of that name exists already and was left as it is
    Neuplny,         // the old file ends before the amount to pay
};

// Converts one old file and writes its invoice file in one piece, so that a failure never
// leaves half a file. Never replaces an existing invoice file: the old file may have been
// converted and the invoice edited since, or the name may belong to an invoice of this program.
// Throws Chyba naming the file when it cannot be read, its name does not begin with the year,
// an item line has fewer than six pieces, a date is no valid date or an amount is out of range;
// nothing is written then.
VysledekSouboru PrevedStarySoubor(const QString& cesta);

// True when the invoice file was written; false, with nothing written, for any other result of
// PrevedStarySoubor.
bool KonverzeSouboru(const QString& cesta);

// The old files in the period folders of the program folder: the files "*.fkt" (the extension in
// any letter case), not hidden, of every period in listing order, each period's files in listing
// order. `poKazdemSouboru` runs once after each file found, so that the window stays responsive.
QStringList StareDatoveSoubory(const QString& slozkaProgramu,
                               const std::function<void()>& poKazdemSouboru = {});

struct DvojiceSouboru {
    QString stary;   // the old file
    QString faktura; // the invoice written from it, or the entry that stood in its way
};

// What a conversion run did, file by file in the order of the listing.
struct VysledekKonverze {
    QList<DvojiceSouboru> prevedene;  // converted
    QList<DvojiceSouboru> existujici; // left alone: an invoice of that name exists
    QStringList neuplne;              // left alone: the old file is cut off
    QStringList chybejici;            // listed, but gone when its turn came
    int Pocet() const { return static_cast<int>(prevedene.size()); }
};

// Converts the listed old files in their order. The first Chyba ends the run: the files
// converted before it stay converted, the failing one and those after it are not converted.
VysledekKonverze PrevedSoubory(const QStringList& soubory);

// The whole run over a program folder: lists every old file first, then converts them.
VysledekKonverze KonverzeDatovychSouboru(const QString& slozkaProgramu,
                                         const std::function<void()>& poKazdemSouboru = {});

// The closing message: that the conversion is done with the number of converted files, then the
// files that were left alone and why, named relative to the program folder.
QString TextDokonceniKonverze(const VysledekKonverze& vysledek, const QString& slozkaProgramu);

} // namespace Konverze
