/*
 * Converts the older product's line-based invoice files (.fkt, Windows-1250) into JSON invoice
 * files in the same folder. StareDatoveSoubory lists the old files of each period folder, and
 * PrevedSoubory runs Preved on each with one shared JmenaVeSlozkach, so a target name already
 * taken in any letter case, or written earlier in the run, is never overwritten.
 * FakturaZeStarehoSouboru builds the JSON text from fixed line numbers, takes the VAT rates from
 * the year in the file name, sums the items into the recap and throws Chyba naming the file for
 * any line it cannot take. TextDokonceniKonverze turns the sorted outcomes into the final message.
 */
#include "invoice/konverze.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/obdobi.h"
#include "invoice/soubory.h"
#include "invoice/typy_plneni.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Konverze {

namespace {

// Lines of the old file, counted from 1.
constexpr int RadekPrvniPolozky = 19; // item rows 1 to 25 are lines 19 to 43
constexpr int RadekPredmetu = 44;
constexpr int RadekTextu = 45;
constexpr int RadekCastky = 46;
// Optional: it is read only when the file has this many lines.
constexpr int RadekDataUhrady = 47;
constexpr int PocetPolozek = 25;
// An item line: intro, item, unit, count, unit price and VAT rate, separated by "|"; further
// pieces are ignored.
constexpr int PocetCastiPolozky = 6;

const QString PriponaStarehoSouboru = QStringLiteral(".fkt");
const QString PriponaFaktury = QStringLiteral(".json");

Chyba ChybaSouboru(const QString& cesta, const QString& duvod) {
    return Chyba(QStringLiteral("Soubor „%1“ nelze převést: %2").arg(QDir::toNativeSeparators(cesta), duvod));
}

// Blanks and control characters, as the old product's texts may carry them at their ends.
bool JePrazdnyZnak(QChar z) {
    // Counts the space and every control character below it.
    return z.unicode() <= 32;
}

// Trims both ends; a text of blanks only gives the empty text.
QString Orizni(const QString& text) {
    qsizetype zacatek = 0, konec = text.size();
    while (zacatek < konec && JePrazdnyZnak(text[zacatek])) ++zacatek;
    while (konec > zacatek && JePrazdnyZnak(text[konec - 1])) --konec;
    return text.mid(zacatek, konec - zacatek);
}

// A whole number: an optional sign and at most nine digits, so that it fits an int.
std::optional<int> CeleCislo(const QString& text) {
    // The sign does not count among the nine digits, so "-999999999" still fits; "-" or "+" alone
    // has no digit and gives nullopt.
    const qsizetype zacatek = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const qsizetype cislic = text.size() - zacatek;
    if (cislic < 1 || cislic > 9) return std::nullopt;
    for (qsizetype i = zacatek; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    return text.toInt();
}

// The date's text, the empty text for no date, nullopt for a text that looks like a date but
// is none.
std::optional<QString> CtiDatum(const QString& text) {
    // Too short to be D.M.YYYY, e.g. "1.1.99" (six characters), counts as no date rather than a
    // broken one.
    if (text.size() < 8) return QString();
    QStringList casti;
    // Dots become "|" so RozdelText splits at them; "1. 2. 2010" gives "1", " 2" and " 2010",
    // trimmed below.
    RozdelText(QString(text).replace(u'.', u'|'), casti);
    // A text without exactly two dots, such as "2010-05-01", also counts as no date.
    if (casti.size() != 3) return QString();
    for (QString& cast : casti) cast = Orizni(cast);
    // "  .  .  " is long enough, but its parts are all blank, so it means no date.
    if (casti[0].isEmpty() && casti[1].isEmpty() && casti[2].isEmpty()) return QString();
    const std::optional<int> den = CeleCislo(casti[0]);
    const std::optional<int> mesic = CeleCislo(casti[1]);
    const std::optional<int> rok = CeleCislo(casti[2]);
    // The year stays within four digits for the format below; "31.02.2026" has valid numbers but
    // is no date and gives nullopt.
    if (!den || !mesic || !rok || *rok < 1 || *rok > 9999 || !QDate::isValid(*rok, *mesic, *den))
        return std::nullopt;
    // "5.3.2010" becomes "2010-03-05".
    return QString::asprintf("%04d-%02d-%02d", *rok, *mesic, *den);
}

// A JSON string whose value is exactly the text: quotes, backslashes and control characters
// are escaped, so a line of the old file never breaks the invoice file.
QString TextJSON(const QString& text) {
    // Non-ASCII characters stay as they are; Bajty writes the whole file as UTF-8.
    QString r;
    r.reserve(text.size() + 2);
    r += u'"';
    for (const QChar z : text) {
        switch (z.unicode()) {
        case u'"':
            r += QLatin1String("\\\"");
            break;
        case u'\\':
            r += QLatin1String("\\\\");
            break;
        case u'\b':
            r += QLatin1String("\\b");
            break;
        case u'\f':
            r += QLatin1String("\\f");
            break;
        case u'\n':
            r += QLatin1String("\\n");
            break;
        case u'\r':
            r += QLatin1String("\\r");
            break;
        case u'\t':
            r += QLatin1String("\\t");
            break;
        default:
            if (z.unicode() < 0x20)
                r += QString::asprintf("\\u%04x", z.unicode());
            else
                r += z;
        }
    }
    r += u'"';
    return r;
}

// The invoice file as a list of lines; members are added with their indentation and comma.
class Radky {
public:
    void Pridej(const QString& radek) { m_radky.append(radek); }
    // The key goes in unescaped, so it must be a plain name; every caller here passes a literal.
    // The last member of an object passes carka false.
    void Clen(int odsazeni, const char* klic, const QString& hodnota, bool carka = true) {
        m_radky.append(QString(odsazeni, u' ') + u'"' + QLatin1String(klic) + QLatin1String("\": ") +
                       hodnota + (carka ? QStringLiteral(",") : QString()));
    }
    // Every line ends with CR LF, the last one too.
    QByteArray Bajty() const {
        QString text;
        for (const QString& r : m_radky) text += r + QLatin1String("\r\n");
        return text.toUtf8();
    }

private:
    QStringList m_radky;
};

QString Cislo(int n) {
    return QString::number(n);
}

const QString Null = QStringLiteral("null");

// One item line turned into its row; the line must have at least six pieces.
TRec RadekPolozky(const QStringList& casti) {
    // The products stay unrounded doubles until CisloJSON writes them; e.g. count 2, price 150,50
    // and rate 21 give 301, 63.21 and 364.21.
    TRec r;
    r.uvod = casti[0];
    r.polozka = casti[1];
    r.mj = casti[2];
    r.pocet = TextNaCislo(casti[3]);
    r.cena_mj = TextNaCislo(casti[4]);
    // A rate that does not fit 32 bits reads as 0 and so falls into supply type 2.
    r.dph_sazba = TextNaCeleCislo(casti[5]);
    r.typ_plneni = TypPlneniZeSazby(r.dph_sazba);
    r.cena_celkem = r.pocet * r.cena_mj;
    r.dph_castka = r.dph_sazba * r.cena_celkem * 0.01;
    r.cena_vc_dph = r.cena_celkem + r.dph_castka;
    return r;
}

// The entries of the folders that a run writes into, listed once per folder, so that a period
// of a thousand old files is not listed a thousand times. Names are compared as Windows compares
// them, where the old files come from: "2010001.JSON" and "2010001.json" are one file.
class JmenaVeSlozkach {
public:
    // The entry that has this path's name in any letter case; empty when there is none.
    QString Najdi(const QString& cesta) {
        // A dangling symlink does not exist for QFileInfo, so isSymLink is asked too: its name
        // still counts as taken.
        const QFileInfo info(cesta);
        // The exact name is asked for afresh, so an entry made after the listing counts too.
        if (info.exists() || info.isSymLink()) return cesta;
        // The folder is listed only on its first lookup and then served from the cache.
        const QHash<QString, QString>& slozka = Slozka(info.path());
        const auto nazev = slozka.constFind(info.fileName().toCaseFolded());
        // Gives the entry's own spelling: asking for "2010001.json" finds "2010001.JSON" when only
        // that one exists.
        return nazev == slozka.cend() ? QString() : QDir(info.path()).filePath(*nazev);
    }
    void Pridej(const QString& cesta) {
        const QFileInfo info(cesta);
        // Keeps the cached listing in step with files written after it was made.
        Slozka(info.path()).insert(info.fileName().toCaseFolded(), info.fileName());
    }

private:
    // Case-folded name to the name as listed.
    QHash<QString, QString>& Slozka(const QString& cesta) {
        // The cache is keyed by the path text, so one folder reached by two spellings of its path
        // is listed twice.
        auto slozka = m_slozky.find(cesta);
        if (slozka != m_slozky.end()) return *slozka;
        QHash<QString, QString> nazvy;
        // Unlike the listing of old files, hidden and system entries and broken links are
        // included, since any of them blocks the target name.
        QDirIterator i(cesta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (i.hasNext()) {
            i.next();
            nazvy.insert(i.fileName().toCaseFolded(), i.fileName());
        }
        return *m_slozky.insert(cesta, nazvy);
    }

    QHash<QString, QHash<QString, QString>> m_slozky;
};

// The order matters: a vanished source is reported before any other check, an existing target is
// never replaced, and the year is taken from the name before the file is read. A Chyba thrown here
// leaves the caller; files already written stay written.
VysledekSouboru Preved(const QString& cesta, JmenaVeSlozkach& jmena) {
    const QFileInfo info(cesta);
    // A folder that happens to carry the old file's name counts as missing.
    if (!info.exists() || info.isDir()) return VysledekSouboru::Chybi;
    const QString cil = CestaFaktury(cesta);
    if (!jmena.Najdi(cil).isEmpty()) return VysledekSouboru::FakturaExistuje;
    const int rok = RokZNazvuSouboru(cesta);
    const QStringList radky = RadkyStarehoSouboru(PrectiSoubor(cesta));
    if (radky.size() < NejmensiPocetRadku) return VysledekSouboru::Neuplny;
    ZapisSouborAtomicky(cil, FakturaZeStarehoSouboru(radky, rok, cesta));
    jmena.Pridej(cil);
    return VysledekSouboru::Prevedeno;
}

} // namespace

// Any year outside the listed spans, earlier or later, gives 21; e.g. 2011 gives 20.
int SazbaZakladniProRok(int rok) {
    if (rok >= 1993 && rok <= 1994) return 23;
    if (rok >= 1995 && rok <= 2004) return 22;
    if (rok >= 2005 && rok <= 2009) return 19;
    if (rok >= 2010 && rok <= 2012) return 20;
    return 21;
}

// Years before 1993 and from 2024 give 12; e.g. 2012 gives 14.
int SazbaSnizenaProRok(int rok) {
    if (rok >= 1993 && rok <= 2007) return 5;
    if (rok >= 2008 && rok <= 2009) return 9;
    if (rok >= 2010 && rok <= 2011) return 10;
    if (rok == 2012) return 14;
    if (rok >= 2013 && rok <= 2023) return 15;
    return 12;
}

// The result indexes TypyPlneni: rate 21 gives 0, 15 gives 1, and 0, a negative rate or one above
// 30 give 2.
int TypPlneniZeSazby(int sazba) {
    if (sazba >= 16 && sazba <= 30) return 0;
    if (sazba >= 1 && sazba <= 15) return 1;
    return 2;
}

// Always two decimals with a dot and no separator: 1234.5 becomes "1 234,50" and then "1234.50".
QString CisloJSON(double hodnota) {
    if (!std::isfinite(hodnota))
        throw Chyba(QStringLiteral("Číslo %1 nelze zapsat do souboru faktury.").arg(FormatujObecne(hodnota)));
    // The display form rounds exactly as the program shows amounts; only the separators differ.
    return FormatujCastku(hodnota).remove(u' ').replace(u',', u'.');
}

QString CisloJSONPoctu(double hodnota) {
    if (!std::isfinite(hodnota))
        throw Chyba(QStringLiteral("Číslo %1 nelze zapsat do souboru faktury.").arg(FormatujObecne(hodnota)));
    // Keeps every decimal the double has, at least two: 0.125 gives "0.125", 2.5 gives "2.50".
    return FormatujPocet(hodnota).remove(u' ').replace(u',', u'.');
}

// True when the text, read as the lenient TextNaCislo would read it, overflows a double or gives
// an amount of 10^12 or more. A text with an exponent is read as one number; any other text is
// reduced to the bytes the lenient reading keeps.
bool JeCisloMimoRozsah(const QString& text) {
    const auto mimo = [](const QByteArray& zapis) {
        double hodnota = 0;
        const auto [konec, chyba] = std::from_chars(zapis.constData(), zapis.constData() + zapis.size(), hodnota);
        // from_chars reports this for both overflow and underflow; the exponent's sign tells them
        // apart, so "1e-400" fits and "1e400" does not.
        if (chyba == std::errc::result_out_of_range) {
            // Too small a number rounds to 0 and fits; too large a one does not.
            const qsizetype e = zapis.indexOf('e');
            return e < 0 || !zapis.mid(e + 1).startsWith('-');
        }
        // A number only partly parsed is not judged out of range.
        return chyba == std::errc() && konec == zapis.constData() + zapis.size() &&
               !JeCastkaVRozsahu(hodnota);
    };
    // Spaces go first, so "1 234,5e10" is matched as one number.
    QByteArray bezMezer = Orizni(text).toLatin1();
    bezMezer.replace(' ', QByteArray());
    static const QRegularExpression exponent(QStringLiteral("^-?[0-9]+(,[0-9]*)?[eE][+-]?[0-9]+$"));
    if (exponent.match(QString::fromLatin1(bezMezer)).hasMatch()) {
        // "1,5E13" becomes "1.5e13", which is 1.5·10^13 and so out of range.
        QByteArray zapis = bezMezer.replace(',', '.').toLower();
        zapis.replace("e+", "e");
        return mimo(zapis);
    }
    // What the lenient reading keeps of the text.
    QByteArray zbytek;
    for (char c : text.toUtf8())
        if (c == '-' || c == ',' || (c >= '0' && c <= '9')) zbytek.append(c);
    static const QRegularExpression cislo(QStringLiteral("^-?[0-9]*,?[0-9]*$"));
    // A rest of no number shape, such as "1-2", or without a digit, such as "-,", is not judged
    // out of range.
    if (!cislo.match(QString::fromLatin1(zbytek)).hasMatch() ||
        std::none_of(zbytek.begin(), zbytek.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    zbytek.replace(',', '.');
    // "5," becomes "5", ",5" becomes "0.5" and "-,5" becomes "-0.5".
    if (zbytek.endsWith('.')) zbytek.chop(1);
    if (zbytek.startsWith('.') || zbytek.startsWith("-.")) zbytek.insert(zbytek.indexOf('.'), '0');
    return mimo(zbytek);
}

// Unlike CtiDatum, a text that looks like a date but is none throws; a short text or one with no
// date still gives the empty text.
QString DatumNaISO(const QString& text) {
    const std::optional<QString> datum = CtiDatum(text);
    if (!datum) throw Chyba(QStringLiteral("Text „%1“ není platné datum ve tvaru D.M.RRRR.").arg(text));
    return *datum;
}

int RokZNazvuSouboru(const QString& cesta) {
    // The first four characters of the name: "2010001.fkt" gives 2010, while "99.fkt" gives "99.f"
    // and throws.
    const QString zacatek = QFileInfo(cesta).fileName().left(4);
    const std::optional<int> rok = CeleCislo(zacatek);
    if (!rok)
        throw ChybaSouboru(cesta, QStringLiteral("název souboru nezačíná rokem faktury (první čtyři znaky "
                                                 "„%1“ nejsou celé číslo).")
                                      .arg(zacatek));
    return *rok;
}

// A row with neither VAT nor a total with VAT adds nothing. The third group keeps no VAT sum; its
// total with VAT takes whatever the row computed.
void PridejDoRekapitulace(SoucetRekapitulace& soucet, const TRec& radek) {
    if (radek.dph_castka == 0 && radek.cena_vc_dph == 0) return;
    switch (radek.typ_plneni) {
    case 0:
        soucet.zaklad_zakl += radek.cena_celkem;
        soucet.dph_zakl += radek.dph_castka;
        soucet.celkem_zakl += radek.cena_vc_dph;
        break;
    case 1:
        soucet.zaklad_sniz += radek.cena_celkem;
        soucet.dph_sniz += radek.dph_castka;
        soucet.celkem_sniz += radek.cena_vc_dph;
        break;
    default:
        soucet.zaklad_osvoboz += radek.cena_celkem;
        soucet.celkem_osvoboz += radek.cena_vc_dph;
        break;
    }
}

// Breaks at CR LF, a lone CR or a lone LF and keeps empty lines: "a\r\nb\n\nc" gives "a", "b", ""
// and "c".
QStringList RadkyStarehoSouboru(const QByteArray& obsah) {
    QStringDecoder dekoder("windows-1250");
    // Without the codec every file would decode to nothing and look cut off.
    if (!dekoder.isValid()) throw Chyba(QStringLiteral("Převod z kódování Windows-1250 není k dispozici."));
    const QString text = dekoder.decode(obsah);
    QStringList radky;
    qsizetype zacatek = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        radky.append(text.mid(zacatek, i - zacatek));
        // CR LF is one break, not two.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        zacatek = i + 1;
    }
    // A final break adds no empty line: "a\r\n" gives only "a".
    if (zacatek < text.size()) radky.append(text.mid(zacatek));
    return radky;
}

QByteArray FakturaZeStarehoSouboru(const QStringList& radky, int rok, const QString& cesta) {
    if (radky.size() < NejmensiPocetRadku)
        throw ChybaSouboru(cesta, QStringLiteral("soubor končí na řádku %1, částka k úhradě je na řádku %2.")
                                      .arg(radky.size())
                                      .arg(RadekCastky));
    // Line n of the old file, counted from 1.
    const auto radek = [&](int n) { return radky[n - 1]; };
    // No date gives the JSON empty string; a broken one throws with its line.
    const auto datum = [&](int n) {
        const std::optional<QString> d = CtiDatum(radek(n));
        if (!d)
            throw ChybaSouboru(cesta,
                               QStringLiteral("na řádku %1 není platné datum („%2“).").arg(n).arg(radek(n)));
        return TextJSON(*d);
    };
    // An amount that overflowed a double has no JSON form; null would lose it without a word.
    const auto castka = [&](double hodnota, const QString& kde) {
        if (!std::isfinite(hodnota))
            throw ChybaSouboru(
                cesta, QStringLiteral("částka %1 je příliš velká, soubor faktury ji nepojme.").arg(kde));
        return CisloJSON(hodnota);
    };
    // An item's own amounts keep their cents only below 10^12, as in the item editor.
    const auto castkaPolozky = [&](double hodnota, const QString& kde) {
        // A finite amount of 10^12 or more is refused here, e.g. count 2 000 000 times price 1 000
        // 000; a non-finite one falls through to castka's own message.
        if (std::isfinite(hodnota) && !JeCastkaVRozsahu(hodnota))
            throw ChybaSouboru(cesta, QStringLiteral("částka %1 je příliš velká: největší je %2.")
                                          .arg(kde, QString::fromUtf8(NejvetsiCastka)));
        return castka(hodnota, kde);
    };
    // A number text out of range would be read as 0, or as other digits, and the invoice would
    // state an amount that the old file does not.
    const auto kontrolaCisla = [&](const QString& text, const QString& kde) {
        if (!JeCisloMimoRozsah(text)) return;
        // A text over 30 characters is cut to 27 plus an ellipsis to keep the message short.
        const QString zkracene = text.size() > 30 ? text.left(27) + "…" : text;
        throw ChybaSouboru(cesta, QStringLiteral("číslo „%1“ %2 je mimo rozsah: největší částka je %3.")
                                      .arg(zkracene, kde, QString::fromUtf8(NejvetsiCastka)));
    };
    // The rates come from the year in the file name, not from the dates inside the file.
    const int sazbaZakl = SazbaZakladniProRok(rok);
    const int sazbaSniz = SazbaSnizenaProRok(rok);

    Radky json;
    json.Pridej(QStringLiteral("{"));
    json.Clen(2, "cislo", TextJSON(radek(1)));
    json.Clen(2, "variabilni_symbol", TextJSON(radek(2)));
    json.Clen(2, "objednavka", TextJSON(radek(3)));
    json.Clen(2, "datum_vystaveni", datum(8));
    json.Clen(2, "datum_zdan_plneni", datum(8));
    json.Clen(2, "datum_splatnosti", datum(9));
    json.Clen(2, "forma_uhrady", TextJSON(radek(6)));
    // Fixed values: the old files hold no currency or rounding choice.
    json.Clen(2, "mena", TextJSON(QStringLiteral("CZK")));
    json.Clen(2, "sazba_dph_zakl", Cislo(sazbaZakl));
    json.Clen(2, "sazba_dph_sniz", Cislo(sazbaSniz));
    json.Clen(2, "zaokrouhlovat", QStringLiteral("false"));
    json.Clen(2, "odberatel", TextJSON(radek(11)));
    json.Clen(2, "provozovna", TextJSON(radek(12)));
    json.Clen(2, "ulice", TextJSON(radek(14)));
    json.Clen(2, "psc", TextJSON(radek(15)));
    json.Clen(2, "mesto", TextJSON(radek(16)));
    json.Clen(2, "stat", TextJSON(QStringLiteral("Česká republika")));
    json.Clen(2, "ico", TextJSON(radek(17)));
    json.Clen(2, "dic", TextJSON(radek(18)));
    json.Clen(2, "prijemce", TextJSON(radek(4)));
    json.Clen(2, "misto_vyskladneni", TextJSON(radek(5)));

    SoucetRekapitulace soucet;
    json.Pridej(QStringLiteral("  \"tabulka\": ["));
    for (int n = 1; n <= PocetPolozek; ++n) {
        const int cisloRadku = RadekPrvniPolozky - 1 + n;
        QStringList casti;
        RozdelText(radek(cisloRadku), casti);
        if (casti.size() < PocetCastiPolozky)
            throw ChybaSouboru(cesta,
                               QStringLiteral("řádek %1 (položka %2) nemá šest částí oddělených znakem "
                                              "„|“, má jich %3.")
                                   .arg(cisloRadku)
                                   .arg(n)
                                   .arg(casti.size()));
        const QString polozka = QStringLiteral("na řádku %1 (položka %2)").arg(cisloRadku).arg(n);
        // Checked before RadekPolozky reads them, so an overflowing count or price is not written
        // as 0.
        kontrolaCisla(casti[3], polozka);
        kontrolaCisla(casti[4], polozka);
        const TRec r = RadekPolozky(casti);
        // A missing piece gives null, or the empty code, instead of a computed 0.
        const bool sPoctem = !casti[3].isEmpty();
        const bool sCenou = !casti[4].isEmpty();
        const bool seSazbou = !casti[5].isEmpty();
        json.Pridej(QStringLiteral("    {"));
        json.Clen(6, "radek", Cislo(n));
        json.Clen(6, "polozka", TextJSON(r.polozka));
        json.Clen(6, "mj", TextJSON(r.mj));
        json.Clen(6, "pocet", sPoctem ? CisloJSONPoctu(r.pocet) : Null);
        json.Clen(6, "cena_mj", sCenou ? CisloJSONPoctu(r.cena_mj) : Null);
        json.Clen(6, "cena_celkem", sCenou ? castkaPolozky(r.cena_celkem, polozka) : Null);
        // Without a rate the code is empty, although the row's computed type is 2.
        json.Clen(6, "typ_plneni", TextJSON(seSazbou ? TypyPlneni[r.typ_plneni].Kod : QString()));
        json.Clen(6, "dph_sazba", seSazbou ? Cislo(r.dph_sazba) : Null);
        json.Clen(6, "dph_castka", seSazbou ? castkaPolozky(r.dph_castka, polozka) : Null);
        json.Clen(6, "cena_vc_dph", sCenou ? castkaPolozky(r.cena_vc_dph, polozka) : Null, false);
        json.Pridej(n < PocetPolozek ? QStringLiteral("    },") : QStringLiteral("    }"));
        // Every item is summed, also one with missing pieces, whose values read as 0.
        PridejDoRekapitulace(soucet, r);
    }
    json.Pridej(QStringLiteral("  ],"));

    struct RadekRekapitulace {
        QString sazba, zaklad, dph, celkem;
    };
    const QString souhrn = QStringLiteral("v rekapitulaci");
    // Rows in TypyPlneni order: basic rate, reduced rate, exempt with rate 0 and VAT 0, and totals
    // with a null rate; every sum is checked to be finite.
    const RadekRekapitulace rekapitulace[] = {
        {Cislo(sazbaZakl), castka(soucet.zaklad_zakl, souhrn), castka(soucet.dph_zakl, souhrn),
         castka(soucet.celkem_zakl, souhrn)},
        {Cislo(sazbaSniz), castka(soucet.zaklad_sniz, souhrn), castka(soucet.dph_sniz, souhrn),
         castka(soucet.celkem_sniz, souhrn)},
        {Cislo(0), castka(soucet.zaklad_osvoboz, souhrn), CisloJSON(0),
         castka(soucet.celkem_osvoboz, souhrn)},
        {Null, castka(soucet.zaklad_zakl + soucet.zaklad_sniz + soucet.zaklad_osvoboz, souhrn),
         castka(soucet.dph_zakl + soucet.dph_sniz, souhrn),
         castka(soucet.celkem_zakl + soucet.celkem_sniz + soucet.celkem_osvoboz, souhrn)},
    };
    json.Pridej(QStringLiteral("  \"rekapitulace\": ["));
    for (int n = 1; n <= 4; ++n) {
        const RadekRekapitulace& r = rekapitulace[n - 1];
        json.Pridej(QStringLiteral("    {"));
        json.Clen(4, "radek", Cislo(n));
        // Indexes TypyPlneni 0 to 3, so it needs at least four entries.
        json.Clen(4, "typ_plneni", TextJSON(TypyPlneni[n - 1].Kod));
        json.Clen(4, "dph_sazba", r.sazba);
        json.Clen(4, "cena_celkem", r.zaklad);
        json.Clen(4, "dph_castka", r.dph);
        json.Clen(4, "cena_vc_dph", r.celkem, false);
        json.Pridej(n < 4 ? QStringLiteral("    },") : QStringLiteral("    }"));
    }
    json.Pridej(QStringLiteral("  ],"));

    // The amount to pay is the old file's own figure, range-checked and read leniently; it is not
    // compared with the recap sums.
    kontrolaCisla(radek(RadekCastky), QStringLiteral("na řádku %1").arg(RadekCastky));
    const QString kUhrade =
        castka(TextNaCislo(radek(RadekCastky)), QStringLiteral("na řádku %1").arg(RadekCastky));
    // Only the subject and the text are trimmed; the other lines are written as they stand.
    json.Clen(2, "predmet", TextJSON(Orizni(radek(RadekPredmetu))));
    json.Clen(2, "text", TextJSON(Orizni(radek(RadekTextu))));
    json.Clen(2, "celkem_k_uhrade", kUhrade);
    // Without a payment date line the invoice has no payment date; the member stays, since the
    // open dialog, the overview and the editor all require it.
    const bool sDatemUhrady = radky.size() >= RadekDataUhrady && !Orizni(radek(RadekDataUhrady)).isEmpty();
    json.Clen(2, "datum_uhrady", sDatemUhrady ? datum(RadekDataUhrady) : TextJSON(QString()));
    // The old product knew no partial payments: the invoice counts as paid in full.
    json.Clen(2, "uhrada_vych_mena", kUhrade, false);
    json.Pridej(QStringLiteral("}"));
    // The last line, "}", ends with CR LF too.
    return json.Bajty();
}

// Only the last extension is replaced: "2010001.fkt" gives "2010001.json", and a name whose only
// dot leads, such as ".fkt", gives ".fkt.json".
QString CestaFaktury(const QString& cestaStarehoSouboru) {
    const QFileInfo info(cestaStarehoSouboru);
    QString nazev = info.fileName();
    const qsizetype tecka = nazev.lastIndexOf(u'.');
    if (tecka > 0) nazev.truncate(tecka);
    return info.dir().filePath(nazev + PriponaFaktury);
}

QString ExistujiciFaktura(const QString& cestaStarehoSouboru) {
    // A fresh cache each call: the folder is listed at most once for this one lookup.
    return JmenaVeSlozkach().Najdi(CestaFaktury(cestaStarehoSouboru));
}

VysledekSouboru PrevedStarySoubor(const QString& cesta) {
    JmenaVeSlozkach jmena;
    return Preved(cesta, jmena);
}

bool KonverzeSouboru(const QString& cesta) {
    return PrevedStarySoubor(cesta) == VysledekSouboru::Prevedeno;
}

// Folders come in the order ObdobiVeSlozce gives them; inside each, names ending in ".fkt" in any
// letter case are sorted by SeradJakoVypisSlozky. The callback, when set, runs once per matched
// file.
QStringList StareDatoveSoubory(const QString& slozkaProgramu, const std::function<void()>& poKazdemSouboru) {
    QStringList soubory;
    for (const QString& obdobi : ObdobiVeSlozce(slozkaProgramu)) {
        const QDir slozka(QDir(slozkaProgramu).filePath(obdobi));
        QStringList nazvy;
        // Without QDir::Hidden and QDir::System the listing leaves out hidden files, broken links
        // and special files.
        QDirIterator i(slozka.path(), QDir::Files);
        while (i.hasNext()) {
            i.next();
            if (!i.fileName().endsWith(PriponaStarehoSouboru, Qt::CaseInsensitive)) continue;
            nazvy.append(i.fileName());
            if (poKazdemSouboru) poKazdemSouboru();
        }
        SeradJakoVypisSlozky(nazvy);
        for (const QString& nazev : std::as_const(nazvy)) soubory.append(slozka.filePath(nazev));
    }
    return soubory;
}

VysledekKonverze PrevedSoubory(const QStringList& soubory) {
    VysledekKonverze vysledek;
    JmenaVeSlozkach jmena;
    for (const QString& stary : soubory) {
        // One shared cache for the whole list; the outcome lists keep the input order.
        switch (Preved(stary, jmena)) {
        case VysledekSouboru::Prevedeno:
            vysledek.prevedene.append({stary, CestaFaktury(stary)});
            break;
        case VysledekSouboru::FakturaExistuje:
            // Records the existing file in its own letter case, as found.
            vysledek.existujici.append({stary, jmena.Najdi(CestaFaktury(stary))});
            break;
        case VysledekSouboru::Neuplny:
            vysledek.neuplne.append(stary);
            break;
        case VysledekSouboru::Chybi:
            vysledek.chybejici.append(stary);
            break;
        }
    }
    return vysledek;
}

VysledekKonverze KonverzeDatovychSouboru(const QString& slozkaProgramu,
                                         const std::function<void()>& poKazdemSouboru) {
    return PrevedSoubory(StareDatoveSoubory(slozkaProgramu, poKazdemSouboru));
}

// Builds the message from the count and one block per non-empty list of skipped files, with paths
// relative to the program folder; converted files are not listed by name.
QString TextDokonceniKonverze(const VysledekKonverze& vysledek, const QString& slozkaProgramu) {
    const QDir program(slozkaProgramu);
    const auto seznam = [&](const QString& uvod, const QStringList& soubory) {
        if (soubory.isEmpty()) return QString();
        // The header's "%1" takes the number of files in that list.
        QString text = QStringLiteral("\n\n") + uvod.arg(soubory.size());
        for (const QString& s : soubory)
            text += u'\n' + QDir::toNativeSeparators(program.relativeFilePath(s));
        return text;
    };
    QStringList existujici;
    for (const DvojiceSouboru& d : vysledek.existujici) existujici.append(d.stary);

    return QStringLiteral("Konverze datových souborů je dokončená.\n(%1 souborů)").arg(vysledek.Pocet()) +
           seznam(QStringLiteral("Nepřevedeno, protože faktura se stejným názvem již existuje a zůstala "
                                 "beze změny (%1):"),
                  existujici) +
           seznam(QStringLiteral("Nepřevedeno, protože soubor je neúplný (končí před řádkem s částkou "
                                 "k úhradě) (%1):"),
                  vysledek.neuplne) +
           seznam(QStringLiteral("Nepřevedeno, protože soubor mezitím zmizel (%1):"), vysledek.chybejici);
}

} // namespace Konverze
