/*
 * Tests the three readers of JSON invoice files. NactiFakturu reads a whole invoice.
 * NactiVzorovouFakturu reads a template: it takes VAT rates as arguments and leaves the number and
 * issue dates to the caller. NactiUdajeOdberatele reads the customer and the subject. Most cases
 * load the filled sample, change or remove one member with Nastav or NastavVPrvku, write it
 * through Soubor, and read it into an editor filled with marks by OznacenyEditor. Each read either
 * sets the field to an expected display text or throws a Chyba naming the file, the member and a
 * fragment.
 */
#include "invoice/chyba.h"
#include "invoice/cteni_faktury.h"
#include "invoice/faktura_json.h"
#include "invoice/funkce.h"
#include "tests/vzorove_faktury.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The mark put in every text field and cell. A field that still holds it after a read was left
// alone by the reader.
const QString Puvodni = "původní";

// An editor whose every field holds a mark, so that a field the reader leaves alone can be told
// from one it empties.
SnimekFaktury OznacenyEditor() {
    SnimekFaktury s;
    for (QString* t : {&s.cislo, &s.variabilni_symbol, &s.objednavka, &s.forma_uhrady, &s.mena, &s.odberatel,
                       &s.provozovna, &s.ulice, &s.psc, &s.mesto, &s.stat, &s.ico, &s.dic, &s.prijemce,
                       &s.misto_vyskladneni, &s.predmet, &s.text, &s.celkem_k_uhrade, &s.uhrada_vych_mena})
        *t = Puvodni;
    // The mark date, and the rates 7 and 3, differ from the rates 21, 15 and 12 that the tests
    // pass to the template reader. So "1999-09-09" or "7" as expected text means the field was
    // untouched.
    for (QDate* d : {&s.datum_vystaveni, &s.datum_zdan_plneni, &s.datum_splatnosti, &s.datum_uhrady})
        *d = QDate(1999, 9, 9);
    s.sazba_dph_zakl = 7;
    s.sazba_dph_sniz = 3;
    // Every grid cell is marked, including recapitulation column 0, which SloupecRekapitulace
    // never maps a member to.
    for (RadekPolozky& r : s.polozky) r.fill(Puvodni);
    for (RadekRekapitulace& r : s.rekapitulace) r.fill(Puvodni);
    return s;
}

// Compares every header field and every grid cell. Item cells are reported with a 1-based row and
// cell; recapitulation cells are reported with a 1-based row and the raw column index, matching
// the indices SloupecRekapitulace returns.
void PorovnejSnimky(const SnimekFaktury& a, const SnimekFaktury& b) {
    EXPECT_EQ(a.cislo, b.cislo);
    EXPECT_EQ(a.variabilni_symbol, b.variabilni_symbol);
    EXPECT_EQ(a.objednavka, b.objednavka);
    EXPECT_EQ(a.datum_vystaveni, b.datum_vystaveni);
    EXPECT_EQ(a.datum_zdan_plneni, b.datum_zdan_plneni);
    EXPECT_EQ(a.datum_splatnosti, b.datum_splatnosti);
    EXPECT_EQ(a.forma_uhrady, b.forma_uhrady);
    EXPECT_EQ(a.mena, b.mena);
    EXPECT_EQ(a.sazba_dph_zakl, b.sazba_dph_zakl);
    EXPECT_EQ(a.sazba_dph_sniz, b.sazba_dph_sniz);
    EXPECT_EQ(a.zaokrouhlovat, b.zaokrouhlovat);
    EXPECT_EQ(a.odberatel, b.odberatel);
    EXPECT_EQ(a.provozovna, b.provozovna);
    EXPECT_EQ(a.ulice, b.ulice);
    EXPECT_EQ(a.psc, b.psc);
    EXPECT_EQ(a.mesto, b.mesto);
    EXPECT_EQ(a.stat, b.stat);
    EXPECT_EQ(a.ico, b.ico);
    EXPECT_EQ(a.dic, b.dic);
    EXPECT_EQ(a.prijemce, b.prijemce);
    EXPECT_EQ(a.misto_vyskladneni, b.misto_vyskladneni);
    for (int r = 0; r < PocetRadkuPolozek; ++r)
        for (int c = 0; c < PocetSloupcuPolozek; ++c)
            EXPECT_EQ(a.polozky[r][c], b.polozky[r][c]) << "řádek " << r + 1 << ", buňka " << c + 1;
    for (int r = 0; r < PocetRadkuRekapitulace; ++r)
        for (int c = 0; c < PocetSloupcuRekapitulace; ++c)
            EXPECT_EQ(a.rekapitulace[r][c], b.rekapitulace[r][c])
                << "rekapitulace " << r + 1 << ", buňka " << c;
    EXPECT_EQ(a.predmet, b.predmet);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.celkem_k_uhrade, b.celkem_k_uhrade);
    EXPECT_EQ(a.datum_uhrady, b.datum_uhrady);
    EXPECT_EQ(a.uhrada_vych_mena, b.uhrada_vych_mena);
}

// A header field as text, named by its member: dates as "YYYY-MM-DD" ("" when empty).
QString Pole(const SnimekFaktury& s, const QString& klic) {
    // Built anew on each call. map::at throws for a key it lacks, so every member named by a case
    // that reads successfully must be listed here. "tabulka" and "rekapitulace" appear only in
    // failing cases, so they are not needed.
    const std::map<QString, QString> texty = {
        {"cislo", s.cislo},
        {"variabilni_symbol", s.variabilni_symbol},
        {"objednavka", s.objednavka},
        {"datum_vystaveni", DatumNaISO(s.datum_vystaveni)},
        {"datum_zdan_plneni", DatumNaISO(s.datum_zdan_plneni)},
        {"datum_splatnosti", DatumNaISO(s.datum_splatnosti)},
        {"forma_uhrady", s.forma_uhrady},
        {"mena", s.mena},
        {"sazba_dph_zakl", QString::number(s.sazba_dph_zakl)},
        {"sazba_dph_sniz", QString::number(s.sazba_dph_sniz)},
        {"zaokrouhlovat", s.zaokrouhlovat ? "true" : "false"},
        {"odberatel", s.odberatel},
        {"provozovna", s.provozovna},
        {"ulice", s.ulice},
        {"psc", s.psc},
        {"mesto", s.mesto},
        {"stat", s.stat},
        {"ico", s.ico},
        {"dic", s.dic},
        {"prijemce", s.prijemce},
        {"misto_vyskladneni", s.misto_vyskladneni},
        {"predmet", s.predmet},
        {"text", s.text},
        {"celkem_k_uhrade", s.celkem_k_uhrade},
        {"datum_uhrady", DatumNaISO(s.datum_uhrady)},
        {"uhrada_vych_mena", s.uhrada_vych_mena},
    };
    return texty.at(klic);
}

// Columns of the item cells and the recapitulation cells, by member.
int SloupecPolozky(const QString& klic) {
    // Gives the 1-based position of a member among the item members: "polozka" is 1 and
    // "cena_vc_dph" is 9. An unknown key gives 0, because indexOf returns -1. OverPrvek subtracts
    // 1 for the item grid.
    const QStringList klice = {"polozka",    "mj",        "pocet",      "cena_mj",    "cena_celkem",
                               "typ_plneni", "dph_sazba", "dph_castka", "cena_vc_dph"};
    return static_cast<int>(klice.indexOf(klic)) + 1;
}
int SloupecRekapitulace(const QString& klic) {
    // The recapitulation grid has a leading column that no member maps to, so these positions
    // serve directly as column indices: "dph_sazba" is column 1 and "cena_vc_dph" is column 4.
    const QStringList klice = {"dph_sazba", "cena_celkem", "dph_castka", "cena_vc_dph"};
    return static_cast<int>(klice.indexOf(klic)) + 1;
}

// If the file fails to open, the test fails and the returned object is empty.
QJsonObject VzorovySoubor() {
    QFile soubor(TARVOLIN_TEST_DATA "/faktura/vyplnena.json");
    EXPECT_TRUE(soubor.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(soubor.readAll()).object();
}

// Used as a case's value to mean the member is removed rather than set.
const QJsonValue Chybi(QJsonValue::Undefined);

// Sets a member of an object; an undefined value removes it.
void Nastav(QJsonObject& objekt, const QString& klic, const QJsonValue& hodnota) {
    if (hodnota.isUndefined())
        objekt.remove(klic);
    else
        objekt.insert(klic, hodnota);
}

// QJsonArray and QJsonObject hold values, so the element and the array are copied, changed and
// written back into the root. Index i must lie inside the array.
void NastavVPrvku(QJsonObject& koren, const QString& pole, int i, const QString& klic,
                  const QJsonValue& hodnota) {
    QJsonArray prvky = koren.value(pole).toArray();
    QJsonObject prvek = prvky[i].toObject();
    Nastav(prvek, klic, hodnota);
    prvky[i] = prvek;
    koren.insert(pole, prvky);
}

// Owns a temporary folder for one case. The paths it returns are valid only while the Soubor
// lives, because QTemporaryDir deletes the folder when destroyed.
class Soubor {
public:
    QString Zapis(const QJsonObject& koren, const QString& nazev = "2024001.json") {
        return ZapisBajty(QJsonDocument(koren).toJson(), nazev);
    }
    QString ZapisBajty(const QByteArray& obsah, const QString& nazev = "2024001.json") {
        const QString cesta = m_slozka.filePath(nazev);
        QFile soubor(cesta);
        // Truncate lets a second write under the same name replace the first, as
        // MeneRadkuNechaZbytekMrizky does before its second read.
        EXPECT_TRUE(soubor.open(QIODevice::WriteOnly | QIODevice::Truncate));
        soubor.write(obsah);
        return cesta;
    }

private:
    QTemporaryDir m_slozka;
};

// The message of the error the reading ends with, or "" when it succeeds.
QString Chyba_(const std::function<void()>& cteni) {
    try {
        cteni();
    } catch (const Chyba& chyba) {
        return chyba.Zprava();
    }
    return QString();
}

using Ctenar = std::function<void(const QString&, EditorFaktury&)>;

const Ctenar Faktura = [](const QString& cesta, EditorFaktury& e) { NactiFakturu(cesta, e); };
// The template reader is given base rate 21 and reduced rate 15, which the cases expect in place
// of the file's rates.
const Ctenar Vzor = [](const QString& cesta, EditorFaktury& e) { NactiVzorovouFakturu(cesta, e, 21, 15); };
const Ctenar Odberatel = [](const QString& cesta, EditorFaktury& e) { NactiUdajeOdberatele(cesta, e); };

// A member of the root changed as the case says, then read; either the field's text or the
// error's fragment is expected.
struct Pripad {
    // Exactly one of ocekavano and chyba is set. OverKoren and OverPrvek choose which check to run
    // by whether chyba is null.
    const char* klic;
    QJsonValue hodnota;
    const char* ocekavano; // the field afterwards, when the reading succeeds
    const char* chyba;     // a fragment of the error, when it fails
};

void OverKoren(const Ctenar& ctenar, std::initializer_list<Pripad> pripady) {
    for (const Pripad& p : pripady) {
        // Each case gets its own folder, sample and marked editor, so no case sees another's
        // changes.
        Soubor soubor;
        QJsonObject koren = VzorovySoubor();
        Nastav(koren, p.klic, p.hodnota);
        const QString cesta = soubor.Zapis(koren);
        EditorSnimku editor(OznacenyEditor());
        const QString chyba = Chyba_([&] { ctenar(cesta, editor); });
        // The value is wrapped in an array because QJsonDocument serializes only objects and
        // arrays. The compact text names the case in failure messages.
        const QString popis = QString("%1 = %2").arg(
            p.klic, QJsonDocument(QJsonArray{p.hodnota}).toJson(QJsonDocument::Compact));
        // A failing read must name the file's path, the member's name in „“ quotes, and the case's
        // fragment.
        if (p.chyba) {
            EXPECT_TRUE(chyba.contains(cesta)) << qPrintable(popis) << ": " << qPrintable(chyba);
            EXPECT_TRUE(chyba.contains(QString("„%1“").arg(p.klic)))
                << qPrintable(popis) << ": " << qPrintable(chyba);
            EXPECT_TRUE(chyba.contains(QString::fromUtf8(p.chyba)))
                << qPrintable(popis) << ": " << qPrintable(chyba);
        } else {
            EXPECT_EQ(chyba, QString()) << qPrintable(popis);
            EXPECT_EQ(Pole(editor.snimek, p.klic), QString::fromUtf8(p.ocekavano)) << qPrintable(popis);
        }
    }
}

// The same for a member of element 1 (row 2) of "tabulka" or "rekapitulace".
void OverPrvek(const Ctenar& ctenar, const char* pole, std::initializer_list<Pripad> pripady) {
    // Selects the item grid for "tabulka" and the recapitulation grid for anything else.
    const bool polozky = QLatin1String(pole) == QLatin1String("tabulka");
    for (const Pripad& p : pripady) {
        Soubor soubor;
        QJsonObject koren = VzorovySoubor();
        NastavVPrvku(koren, pole, 1, p.klic, p.hodnota);
        const QString cesta = soubor.Zapis(koren);
        EditorSnimku editor(OznacenyEditor());
        const QString chyba = Chyba_([&] { ctenar(cesta, editor); });
        const QString popis =
            QString("%1[1].%2 = %3")
                .arg(pole, p.klic, QJsonDocument(QJsonArray{p.hodnota}).toJson(QJsonDocument::Compact));
        if (p.chyba) {
            // The member's place in the array, e.g. „tabulka“[1].„pocet“; element 1 fills grid row
            // 1.
            const QString misto = QString("„%1“[1].„%2“").arg(pole, p.klic);
            EXPECT_TRUE(chyba.contains(cesta)) << qPrintable(popis) << ": " << qPrintable(chyba);
            EXPECT_TRUE(chyba.contains(misto)) << qPrintable(popis) << ": " << qPrintable(chyba);
            EXPECT_TRUE(chyba.contains(QString::fromUtf8(p.chyba)))
                << qPrintable(popis) << ": " << qPrintable(chyba);
        } else {
            EXPECT_EQ(chyba, QString()) << qPrintable(popis);
            // For example, "cena_celkem" is read from polozky[1][4] in the item grid but from
            // rekapitulace[1][2] in the recapitulation grid.
            const QString bunka = polozky ? editor.snimek.polozky[1][SloupecPolozky(p.klic) - 1]
                                          : editor.snimek.rekapitulace[1][SloupecRekapitulace(p.klic)];
            EXPECT_EQ(bunka, QString::fromUtf8(p.ocekavano)) << qPrintable(popis);
        }
    }
}

// Required members fail when missing or null, and the error names the wrong JSON type. An empty
// date leaves the editor's date alone. Rates must be whole numbers: 10.0 passes, while 21.5 is
// refused with a decimal comma in the message. Accepted rates are pulled into range, so 60 gives
// 50 and -3 gives 0. predmet, celkem_k_uhrade and uhrada_vych_mena may be missing or null and then
// give "". Amounts get two decimals and spaced thousands: 1234567.891 gives "1 234 567,89".
TEST(NactiFakturu, ClenyHlavicky) {
    OverKoren(Faktura, {
                           {"cislo", Chybi, nullptr, "chybí"},
                           {"cislo", QJsonValue::Null, nullptr, "nemá hodnotu (null)"},
                           {"cislo", 2024001, nullptr, "má být text, je číslo"},
                           {"cislo", "", "", nullptr},
                           {"cislo", "2024/7", "2024/7", nullptr},
                           {"variabilni_symbol", Chybi, nullptr, "chybí"},
                           {"objednavka", QJsonValue::Null, nullptr, "null"},
                           {"datum_vystaveni", Chybi, nullptr, "chybí"},
                           {"datum_vystaveni", QJsonValue::Null, nullptr, "null"},
                           {"datum_vystaveni", "", "1999-09-09", nullptr},
                           {"datum_vystaveni", "2024-1-1", "2024-01-01", nullptr},
                           {"datum_vystaveni", "2024-02-30", nullptr, "„2024-02-30“ není platné datum"},
                           {"datum_vystaveni", "20240105", nullptr, "není platné datum"},
                           {"datum_zdan_plneni", 20240105, nullptr, "má být text, je číslo"},
                           {"datum_splatnosti", "2024-13-01", nullptr, "není platné datum"},
                           {"forma_uhrady", true, nullptr, "má být text, je logická hodnota"},
                           {"forma_uhrady", "převodem", "převodem", nullptr},
                           {"mena", QJsonArray{}, nullptr, "má být text, je pole"},
                           {"sazba_dph_zakl", Chybi, nullptr, "chybí"},
                           {"sazba_dph_zakl", QJsonValue::Null, nullptr, "null"},
                           {"sazba_dph_zakl", "21", nullptr, "má být celé číslo, je text"},
                           {"sazba_dph_zakl", 21.5, nullptr, "má být celé číslo, je 21,5"},
                           {"sazba_dph_zakl", 1e12, nullptr, "má být celé číslo"},
                           {"sazba_dph_zakl", 0, "0", nullptr},
                           {"sazba_dph_zakl", 60, "50", nullptr},
                           {"sazba_dph_sniz", -3, "0", nullptr},
                           {"sazba_dph_sniz", 10.0, "10", nullptr},
                           {"zaokrouhlovat", Chybi, nullptr, "chybí"},
                           {"zaokrouhlovat", QJsonValue::Null, nullptr, "null"},
                           {"zaokrouhlovat", "true", nullptr, "má být logická hodnota"},
                           {"zaokrouhlovat", 1, nullptr, "je číslo"},
                           {"zaokrouhlovat", false, "false", nullptr},
                           {"odberatel", Chybi, nullptr, "chybí"},
                           {"misto_vyskladneni", QJsonValue::Null, nullptr, "null"},
                           {"ico", 12345678, nullptr, "má být text, je číslo"},
                           {"predmet", Chybi, "", nullptr},
                           {"predmet", QJsonValue::Null, "", nullptr},
                           {"predmet", 7, nullptr, "má být text"},
                           {"text", Chybi, nullptr, "chybí"},
                           {"text", QJsonValue::Null, nullptr, "null"},
                           {"text", "C:\\Data\n„uvozovky“", "C:\\Data\n„uvozovky“", nullptr},
                           {"tabulka", Chybi, nullptr, "chybí"},
                           {"tabulka", QJsonValue::Null, nullptr, "null"},
                           {"tabulka", QJsonObject{}, nullptr, "má být pole, je objekt"},
                           {"rekapitulace", Chybi, nullptr, "chybí"},
                           {"rekapitulace", "", nullptr, "má být pole, je text"},
                           {"celkem_k_uhrade", Chybi, "", nullptr},
                           {"celkem_k_uhrade", QJsonValue::Null, "", nullptr},
                           {"celkem_k_uhrade", 0, "0,00", nullptr},
                           {"celkem_k_uhrade", 1234.5, "1 234,50", nullptr},
                           {"celkem_k_uhrade", -0.5, "-0,50", nullptr},
                           {"celkem_k_uhrade", 1234567.891, "1 234 567,89", nullptr},
                           {"celkem_k_uhrade", "19247", nullptr, "má být číslo, je text"},
                           {"datum_uhrady", Chybi, nullptr, "chybí"},
                           {"datum_uhrady", QJsonValue::Null, nullptr, "null"},
                           {"datum_uhrady", "", "1999-09-09", nullptr},
                           {"datum_uhrady", "2024-03-08", "2024-03-08", nullptr},
                           {"datum_uhrady", "8. 3. 2024", nullptr, "není platné datum"},
                           {"uhrada_vych_mena", Chybi, "", nullptr},
                           {"uhrada_vych_mena", QJsonValue::Null, "", nullptr},
                           {"uhrada_vych_mena", 0, "0,00", nullptr},
                           {"uhrada_vych_mena", false, nullptr, "má být číslo"},
                       });
}

// polozka and mj are required. A missing numeric member leaves its cell as it was, and null
// empties it. A number shows in display form, so 2.5 gives "2,50". The rate keeps only the
// decimals it has: 12.5 gives "12,5" and 21 gives "21". Numbers written as text are refused.
TEST(NactiFakturu, ClenyPolozky) {
    OverPrvek(Faktura, "tabulka",
              {
                  {"polozka", Chybi, nullptr, "chybí"},
                  {"polozka", QJsonValue::Null, nullptr, "null"},
                  {"polozka", 1, nullptr, "má být text, je číslo"},
                  {"polozka", "", "", nullptr},
                  {"mj", Chybi, nullptr, "chybí"},
                  {"mj", QJsonValue::Null, nullptr, "null"},
                  {"pocet", Chybi, "původní", nullptr},
                  {"pocet", QJsonValue::Null, "", nullptr},
                  {"pocet", 0, "0,00", nullptr},
                  {"pocet", 2.5, "2,50", nullptr},
                  {"pocet", "2", nullptr, "má být číslo, je text"},
                  {"cena_mj", Chybi, "původní", nullptr},
                  {"cena_mj", QJsonValue::Null, "", nullptr},
                  {"cena_mj", 1500, "1 500,00", nullptr},
                  {"cena_celkem", Chybi, "původní", nullptr},
                  {"cena_celkem", QJsonValue::Null, "", nullptr},
                  {"cena_celkem", 0, "0,00", nullptr},
                  {"typ_plneni", Chybi, "původní", nullptr},
                  {"typ_plneni", QJsonValue::Null, "", nullptr},
                  {"typ_plneni", "osvoboz", "osvoboz", nullptr},
                  {"typ_plneni", 1, nullptr, "má být text"},
                  {"dph_sazba", Chybi, "původní", nullptr},
                  {"dph_sazba", QJsonValue::Null, "", nullptr},
                  {"dph_sazba", 0, "0", nullptr},
                  {"dph_sazba", 21, "21", nullptr},
                  {"dph_sazba", 12.5, "12,5", nullptr},
                  {"dph_sazba", "21", nullptr, "má být číslo"},
                  {"dph_castka", Chybi, "původní", nullptr},
                  {"dph_castka", QJsonValue::Null, "", nullptr},
                  {"dph_castka", 0, "0,00", nullptr},
                  {"cena_vc_dph", Chybi, "původní", nullptr},
                  {"cena_vc_dph", QJsonValue::Null, "", nullptr},
                  {"cena_vc_dph", 1008, "1 008,00", nullptr},
              });
}

// For recapitulation members, the invoice reader and the template reader follow the same rules
// that the invoice reader uses for item amounts.
TEST(NactiFakturu, ClenyRekapitulace) {
    for (const Ctenar& ctenar : {Faktura, Vzor})
        OverPrvek(ctenar, "rekapitulace",
                  {
                      {"dph_sazba", Chybi, "původní", nullptr},
                      {"dph_sazba", QJsonValue::Null, "", nullptr},
                      {"dph_sazba", 0, "0", nullptr},
                      {"dph_sazba", 12, "12", nullptr},
                      {"dph_sazba", "12", nullptr, "má být číslo"},
                      {"cena_celkem", Chybi, "původní", nullptr},
                      {"cena_celkem", QJsonValue::Null, "", nullptr},
                      {"cena_celkem", 0, "0,00", nullptr},
                      {"dph_castka", 0, "0,00", nullptr},
                      {"dph_castka", QJsonValue::Null, "", nullptr},
                      {"cena_vc_dph", 0, "0,00", nullptr},
                      {"cena_vc_dph", Chybi, "původní", nullptr},
                      {"cena_vc_dph", true, nullptr, "má být číslo"},
                  });
}

// The number, issue dates, rates and payment members are not read, so even invalid values pass.
// The rates come from the arguments, and the payment date and amount end empty, not marked. The
// remaining members follow the invoice reader's rules.
TEST(NactiVzorovouFakturu, ClenyHlavicky) {
    OverKoren(Vzor, {
                        // Not read: the caller gives the new invoice its own number, dates and payment.
                        {"cislo", Chybi, "původní", nullptr},
                        {"datum_vystaveni", "nesmysl-nesmysl", "1999-09-09", nullptr},
                        {"datum_zdan_plneni", Chybi, "1999-09-09", nullptr},
                        {"datum_splatnosti", QJsonValue::Null, "1999-09-09", nullptr},
                        {"sazba_dph_zakl", "abc", "21", nullptr},
                        {"sazba_dph_sniz", Chybi, "15", nullptr},
                        {"datum_uhrady", "2024-03-08", "", nullptr},
                        {"uhrada_vych_mena", 100, "", nullptr},
                        // Read.
                        {"variabilni_symbol", Chybi, nullptr, "chybí"},
                        {"variabilni_symbol", "77", "77", nullptr},
                        {"objednavka", QJsonValue::Null, nullptr, "null"},
                        {"forma_uhrady", Chybi, nullptr, "chybí"},
                        {"mena", 1, nullptr, "má být text"},
                        {"mena", "EUR", "EUR", nullptr},
                        {"zaokrouhlovat", Chybi, nullptr, "chybí"},
                        {"zaokrouhlovat", QJsonValue::Null, nullptr, "null"},
                        {"zaokrouhlovat", false, "false", nullptr},
                        {"odberatel", Chybi, nullptr, "chybí"},
                        {"dic", QJsonValue::Null, nullptr, "null"},
                        {"predmet", Chybi, "", nullptr},
                        {"predmet", QJsonValue::Null, "", nullptr},
                        {"text", Chybi, nullptr, "chybí"},
                        {"tabulka", Chybi, nullptr, "chybí"},
                        {"rekapitulace", QJsonValue::Null, nullptr, "null"},
                        {"celkem_k_uhrade", Chybi, "", nullptr},
                        {"celkem_k_uhrade", QJsonValue::Null, "", nullptr},
                        {"celkem_k_uhrade", 0, "0,00", nullptr},
                        {"celkem_k_uhrade", 19247, "19 247,00", nullptr},
                    });
}

// The template reader differs from the invoice reader here. It requires pocet and cena_mj, and it
// turns a missing cena_celkem into an empty cell. It shows zero counts, prices, amounts and rates
// as empty cells, and a rate of 0.4 also gives an empty cell.
TEST(NactiVzorovouFakturu, ClenyPolozky) {
    OverPrvek(Vzor, "tabulka",
              {
                  {"polozka", Chybi, nullptr, "chybí"},
                  {"polozka", QJsonValue::Null, nullptr, "null"},
                  {"mj", Chybi, nullptr, "chybí"},
                  {"mj", 3, nullptr, "má být text"},
                  {"pocet", Chybi, nullptr, "chybí"},
                  {"pocet", QJsonValue::Null, "", nullptr},
                  {"pocet", 0, "", nullptr},
                  {"pocet", 2, "2,00", nullptr},
                  {"cena_mj", Chybi, nullptr, "chybí"},
                  {"cena_mj", QJsonValue::Null, "", nullptr},
                  {"cena_mj", 0, "", nullptr},
                  {"cena_mj", 100, "100,00", nullptr},
                  {"cena_celkem", Chybi, "", nullptr},
                  {"cena_celkem", QJsonValue::Null, "", nullptr},
                  {"cena_celkem", 0, "", nullptr},
                  {"cena_celkem", 900, "900,00", nullptr},
                  {"typ_plneni", Chybi, nullptr, "chybí"},
                  {"typ_plneni", QJsonValue::Null, nullptr, "null"},
                  {"typ_plneni", "", "", nullptr},
                  {"dph_sazba", Chybi, "původní", nullptr},
                  {"dph_sazba", QJsonValue::Null, "", nullptr},
                  {"dph_sazba", 0, "", nullptr},
                  {"dph_sazba", 0.4, "", nullptr},
                  {"dph_sazba", 12.5, "12,5", nullptr},
                  {"dph_sazba", 21, "21", nullptr},
                  {"dph_castka", Chybi, "původní", nullptr},
                  {"dph_castka", QJsonValue::Null, "", nullptr},
                  {"dph_castka", 0, "", nullptr},
                  {"dph_castka", 108, "108,00", nullptr},
                  {"cena_vc_dph", Chybi, "původní", nullptr},
                  {"cena_vc_dph", QJsonValue::Null, "", nullptr},
                  {"cena_vc_dph", 0, "", nullptr},
                  {"cena_vc_dph", "1008", nullptr, "má být číslo"},
              });
}

// Here the customer members, predmet and text are all required, even predmet, which the invoice
// reader lets go missing. No other member is read, so the open invoice's number, dates, rate and
// total keep their marks.
TEST(NactiUdajeOdberatele, ClenyOdberatele) {
    OverKoren(Odberatel, {
                             {"odberatel", Chybi, nullptr, "chybí"},
                             {"odberatel", QJsonValue::Null, nullptr, "null"},
                             {"odberatel", 5, nullptr, "má být text"},
                             {"odberatel", "Nový odběratel", "Nový odběratel", nullptr},
                             {"provozovna", Chybi, nullptr, "chybí"},
                             {"ulice", QJsonValue::Null, nullptr, "null"},
                             {"psc", 60200, nullptr, "má být text"},
                             {"mesto", Chybi, nullptr, "chybí"},
                             {"stat", Chybi, nullptr, "chybí"},
                             {"ico", Chybi, nullptr, "chybí"},
                             {"dic", Chybi, nullptr, "chybí"},
                             {"prijemce", Chybi, nullptr, "chybí"},
                             {"misto_vyskladneni", Chybi, nullptr, "chybí"},
                             {"predmet", Chybi, nullptr, "chybí"},
                             {"predmet", QJsonValue::Null, nullptr, "null"},
                             {"text", Chybi, nullptr, "chybí"},
                             {"text", "", "", nullptr},
                             // The rest of the open invoice stays as it is.
                             {"cislo", Chybi, "původní", nullptr},
                             {"datum_vystaveni", "x", "1999-09-09", nullptr},
                             {"sazba_dph_zakl", 21, "7", nullptr},
                             {"celkem_k_uhrade", 5, "původní", nullptr},
                         });
}

TEST(NactiUdajeOdberatele, MeniJenOdberateleAPredmet) {
    Soubor soubor;
    const QString cesta = soubor.Zapis(VzorovySoubor());
    EditorSnimku editor(OznacenyEditor());
    NactiUdajeOdberatele(cesta, editor);
    SnimekFaktury ocekavano = OznacenyEditor();
    const SnimekFaktury vzor = VyplnenaFaktura();
    // The expected result is the marked editor with the customer members, predmet and text taken
    // from VyplnenaFaktura. VyplnenaFaktura must therefore agree with the sample file.
    for (QString SnimekFaktury::*pole :
         {&SnimekFaktury::odberatel, &SnimekFaktury::provozovna, &SnimekFaktury::ulice, &SnimekFaktury::psc,
          &SnimekFaktury::mesto, &SnimekFaktury::stat, &SnimekFaktury::ico, &SnimekFaktury::dic,
          &SnimekFaktury::prijemce, &SnimekFaktury::misto_vyskladneni, &SnimekFaktury::predmet,
          &SnimekFaktury::text})
        ocekavano.*pole = vzor.*pole;
    PorovnejSnimky(editor.snimek, ocekavano);
}

TEST(NactiVzorovouFakturu, BereVseKromeCislaDatSazebAUhrady) {
    Soubor soubor;
    const QString cesta = soubor.Zapis(VzorovySoubor());
    EditorSnimku editor(OznacenyEditor());
    // Rates 21 and 15 are passed so that they can be told apart from the marks 7 and 3.
    NactiVzorovouFakturu(cesta, editor, 21, 15);
    SnimekFaktury ocekavano = VyplnenaFaktura();
    const SnimekFaktury predem = OznacenyEditor();
    ocekavano.cislo = predem.cislo;
    ocekavano.datum_vystaveni = predem.datum_vystaveni;
    ocekavano.datum_zdan_plneni = predem.datum_zdan_plneni;
    ocekavano.datum_splatnosti = predem.datum_splatnosti;
    ocekavano.sazba_dph_zakl = 21;
    ocekavano.sazba_dph_sniz = 15;
    ocekavano.datum_uhrady = QDate();
    ocekavano.uhrada_vych_mena = "";
    // The third item is exempt: its zero VAT amount and zero rate show as empty cells.
    ocekavano.polozky[2][6] = "";
    ocekavano.polozky[2][7] = "";
    // The template reader leaves the item rows from the fourth on empty rather than marked.
    for (int r = 3; r < PocetRadkuPolozek; ++r) ocekavano.polozky[r].fill("");
    // Recapitulation column 0 is not set by the reader, so it keeps its mark.
    for (RadekRekapitulace& r : ocekavano.rekapitulace) r[0] = Puvodni;
    ocekavano.rekapitulace[3][1] = "";
    PorovnejSnimky(editor.snimek, ocekavano);
}

// The amounts come back in display form, so an editor that showed them so is restored exactly.
TEST(NactiFakturu, ZapsanySouborSePrecteBezeZmeny) {
    // Covers both a filled and an empty invoice, each saved and then read back.
    for (const SnimekFaktury& puvodni : {VyplnenaFaktura(), PrazdnaFaktura()}) {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath("2024001.json");
        UlozFakturuDoSouboru(cesta, puvodni);
        EditorSnimku editor;
        NactiFakturu(cesta, editor);
        PorovnejSnimky(editor.snimek, puvodni);
    }
}

TEST(NactiFakturu, PrectePrevedenySoubor) {
    EditorSnimku editor;
    // A file converted from older data: it has no issue date or payment, its second item has only
    // a description, and celkem_k_uhrade is empty.
    NactiFakturu(TARVOLIN_TEST_DATA "/faktura/prevedena.json", editor);
    const SnimekFaktury& s = editor.snimek;
    EXPECT_EQ(s.cislo, "2019017");
    EXPECT_TRUE(s.datum_vystaveni.isNull());
    EXPECT_EQ(s.datum_zdan_plneni, QDate(2019, 11, 4));
    EXPECT_EQ(s.mena, "Kč");
    EXPECT_EQ(s.sazba_dph_sniz, 15);
    EXPECT_EQ(s.odberatel, "Stavebniny \"U Mostu\"");
    EXPECT_EQ(s.mesto, "České Budějovice");
    EXPECT_EQ(s.polozky[0], (RadekPolozky{"Cement 25 kg", "pytel", "40,00", "129,90", "5 196,00",
                                          "zdanit_zakl", "21", "1 091,16", "6 287,16"}));
    EXPECT_EQ(s.polozky[1], (RadekPolozky{"Doprava železniční", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(s.rekapitulace[0], (RadekRekapitulace{"", "21", "5 196,00", "1 091,16", "6 287,16"}));
    EXPECT_EQ(s.text, "Převedeno ze starších dat.");
    EXPECT_EQ(s.celkem_k_uhrade, "");
    EXPECT_TRUE(s.datum_uhrady.isNull());
    EXPECT_EQ(s.uhrada_vych_mena, "");
}

// A file that does not parse changes nothing, whichever reader reads it.
TEST(CteniFaktury, NeplatnySouborNemeniNic) {
    QFile vzor(TARVOLIN_TEST_DATA "/faktura/vyplnena.json");
    ASSERT_TRUE(vzor.open(QIODevice::ReadOnly));
    const QByteArray obsah = vzor.readAll();
    struct Pripad {
        const char* popis;
        QByteArray bajty;
        const char* chyba;
    };
    // Each damaged content is tried with all three readers: a UTF-8 BOM, half a file, an empty
    // file, a top-level array and an invalid escape. The editor must still hold only marks, so
    // nothing is set before the whole file has parsed.
    for (const Pripad& p : {Pripad{"BOM", "\xEF\xBB\xBF" + obsah, "BOM"},
                            {"useknutý", obsah.left(obsah.size() / 2), "není platný JSON"},
                            {"prázdný", "", "není platný JSON"},
                            {"pole", "[]", "neobsahuje objekt"},
                            {"neplatná escape sekvence", "{\"cislo\": \"\\x\"}", "není platný JSON"}})
        for (const Ctenar& ctenar : {Faktura, Vzor, Odberatel}) {
            Soubor soubor;
            const QString cesta = soubor.ZapisBajty(p.bajty);
            EditorSnimku editor(OznacenyEditor());
            const QString chyba = Chyba_([&] { ctenar(cesta, editor); });
            EXPECT_TRUE(chyba.contains(cesta)) << p.popis << ": " << qPrintable(chyba);
            EXPECT_TRUE(chyba.contains(p.chyba)) << p.popis << ": " << qPrintable(chyba);
            PorovnejSnimky(editor.snimek, OznacenyEditor());
        }
    QTemporaryDir slozka;
    const QString chybejici = slozka.filePath("2024009.json");
    EditorSnimku editor(OznacenyEditor());
    // A nonexistent file also fails with its path in the message and changes nothing.
    EXPECT_TRUE(Chyba_([&] { NactiFakturu(chybejici, editor); }).contains(chybejici));
    PorovnejSnimky(editor.snimek, OznacenyEditor());
}

// At the member in error the reading stops: what came before stays set, nothing after is read.
TEST(CteniFaktury, ChybaZastaviCteniUClenu) {
    Soubor soubor;
    QJsonObject koren = VzorovySoubor();
    // Removing "text" makes every reader fail at that member. odberatel and predmet, which are
    // read before it, are set; text and everything after it keep their marks.
    koren.remove("text");
    const QString cesta = soubor.Zapis(koren);
    for (const Ctenar& ctenar : {Faktura, Vzor, Odberatel}) {
        EditorSnimku editor(OznacenyEditor());
        EXPECT_TRUE(Chyba_([&] { ctenar(cesta, editor); }).contains("„text“ chybí"));
        EXPECT_EQ(editor.snimek.odberatel, "Novák a syn s.r.o.");
        EXPECT_EQ(editor.snimek.predmet, "Fakturujeme Vám za konzultace a zboží:");
        EXPECT_EQ(editor.snimek.text, Puvodni);
        EXPECT_EQ(editor.snimek.polozky[0][0], Puvodni);
        EXPECT_EQ(editor.snimek.rekapitulace[0][1], Puvodni);
        EXPECT_EQ(editor.snimek.celkem_k_uhrade, Puvodni);
    }
}

// An exempt item numbered i, with count i at price 10. For i = 25 the total with VAT is 250, shown
// as "250,00".
QJsonObject Polozka(int i) {
    return QJsonObject{{"radek", i},
                       {"polozka", QString("položka %1").arg(i)},
                       {"mj", "ks"},
                       {"pocet", i},
                       {"cena_mj", 10},
                       {"cena_celkem", 10 * i},
                       {"typ_plneni", "osvoboz"},
                       {"dph_sazba", 0},
                       {"dph_castka", 0},
                       {"cena_vc_dph", 10 * i}};
}

TEST(CteniFaktury, PrilisMnohoPolozekPoVyplneniVsechRadku) {
    Soubor soubor;
    QJsonObject koren = VzorovySoubor();
    QJsonArray polozky;
    // 26 elements: the first 25 fill the grid and the 26th has no row left. The error gives the
    // array's size, and neither the recapitulation nor the total is read.
    for (int i = 1; i <= 26; ++i) polozky.append(Polozka(i));
    koren.insert("tabulka", polozky);
    const QString cesta = soubor.Zapis(koren);
    for (const Ctenar& ctenar : {Faktura, Vzor}) {
        EditorSnimku editor(OznacenyEditor());
        const QString chyba = Chyba_([&] { ctenar(cesta, editor); });
        EXPECT_TRUE(chyba.contains(cesta)) << qPrintable(chyba);
        EXPECT_TRUE(chyba.contains("„tabulka“ má 26 prvků")) << qPrintable(chyba);
        EXPECT_EQ(editor.snimek.polozky[0][0], "položka 1");
        EXPECT_EQ(editor.snimek.polozky[24][0], "položka 25");
        EXPECT_EQ(editor.snimek.polozky[24][8], "250,00");
        EXPECT_EQ(editor.snimek.rekapitulace[0][1], Puvodni);
        EXPECT_EQ(editor.snimek.celkem_k_uhrade, Puvodni);
    }
}

TEST(CteniFaktury, PrilisMnohoRadkuRekapitulace) {
    Soubor soubor;
    QJsonObject koren = VzorovySoubor();
    QJsonArray rekapitulace = koren.value("rekapitulace").toArray();
    // The appended fifth row copies the fourth with a changed cena_celkem. The fourth row is read
    // ("15 989,00") before the fifth is refused, and the total stays marked.
    QJsonObject paty = rekapitulace[3].toObject();
    paty.insert("cena_celkem", 1);
    rekapitulace.append(paty);
    koren.insert("rekapitulace", rekapitulace);
    const QString cesta = soubor.Zapis(koren);
    for (const Ctenar& ctenar : {Faktura, Vzor}) {
        EditorSnimku editor(OznacenyEditor());
        const QString chyba = Chyba_([&] { ctenar(cesta, editor); });
        EXPECT_TRUE(chyba.contains("„rekapitulace“ má 5 prvků")) << qPrintable(chyba);
        EXPECT_EQ(editor.snimek.rekapitulace[3][2], "15 989,00");
        EXPECT_EQ(editor.snimek.celkem_k_uhrade, Puvodni);
    }
}

TEST(CteniFaktury, MeneRadkuNechaZbytekMrizky) {
    Soubor soubor;
    QJsonObject koren = VzorovySoubor();
    // An element that is not an object stops the read at element 1, after row 0 has been set.
    koren.insert("tabulka", QJsonArray{Polozka(1), "řádek"});
    EditorSnimku editor(OznacenyEditor());
    EXPECT_TRUE(Chyba_([&] {
                    NactiFakturu(soubor.Zapis(koren), editor);
                }).contains("„tabulka“[1] má být objekt, je text"));
    EXPECT_EQ(editor.snimek.polozky[0][0], "položka 1");
    EXPECT_EQ(editor.snimek.polozky[1][0], Puvodni);

    // A single item and an empty recapitulation are not an error: the remaining rows keep their
    // marks and the read goes on to the total.
    koren.insert("tabulka", QJsonArray{Polozka(1)});
    koren.insert("rekapitulace", QJsonArray{});
    EditorSnimku druhy(OznacenyEditor());
    NactiFakturu(soubor.Zapis(koren), druhy);
    EXPECT_EQ(druhy.snimek.polozky[0][0], "položka 1");
    for (int r = 1; r < PocetRadkuPolozek; ++r) EXPECT_EQ(druhy.snimek.polozky[r][0], Puvodni);
    EXPECT_EQ(druhy.snimek.rekapitulace[0][2], Puvodni);
    EXPECT_EQ(druhy.snimek.celkem_k_uhrade, "19 247,00");
}

// Records which field the reader sets, in order; the grid cells of one array count once.
class ZaznamPoradi : public EditorFaktury {
public:
    void NastavText(PoleFaktury pole, const QString&) override { Zapis(int(pole)); }
    void NastavDatum(PoleFaktury pole, const QDate&) override { Zapis(int(pole)); }
    void NastavSazbu(PoleFaktury pole, int) override { Zapis(int(pole)); }
    void NastavZaokrouhleni(bool) override { Zapis(int(PoleFaktury::zaokrouhlovat)); }
    void NastavBunkuPolozky(int, int, const QString&) override { Zapis(100); }
    void NastavBunkuRekapitulace(int, int, const QString&) override { Zapis(200); }
    // The codes in the order received: PoleFaktury values cast to int, 100 for any item cell and
    // 200 for any recapitulation cell.
    std::vector<int> poradi;

private:
    void Zapis(int co) {
        // Field codes, which are taken to be below 100, are always recorded. The grid codes 100
        // and 200 are recorded only when the last entry differs, so a run of item cells gives a
        // single 100.
        if (poradi.empty() || poradi.back() != co || co < 100) poradi.push_back(co);
    }
};

TEST(CteniFaktury, NastavujePoleVPoradiSouboru) {
    using P = PoleFaktury;
    // The customer members, which all three readers set in this order.
    const std::vector<P> zakaznik = {
        P::odberatel, P::provozovna, P::ulice, P::psc,      P::mesto,
        P::stat,      P::ico,        P::dic,   P::prijemce, P::misto_vyskladneni};
    // Joins groups of fields into one list of int codes.
    const auto cisla = [](std::initializer_list<std::vector<P>> casti) {
        std::vector<int> v;
        for (const auto& cast : casti)
            for (P p : cast) v.push_back(int(p));
        return v;
    };
    Soubor soubor;
    const QString cesta = soubor.Zapis(VzorovySoubor());

    ZaznamPoradi faktura;
    NactiFakturu(cesta, faktura);
    std::vector<int> ocekavano = cisla({{P::cislo, P::variabilni_symbol, P::objednavka, P::datum_vystaveni,
                                         P::datum_zdan_plneni, P::datum_splatnosti, P::forma_uhrady, P::mena,
                                         P::sazba_dph_zakl, P::sazba_dph_sniz, P::zaokrouhlovat},
                                        zakaznik,
                                        {P::predmet, P::text}});
    // After predmet and text come the items, the recapitulation, the total, the payment date and
    // the payment amount.
    ocekavano.insert(ocekavano.end(),
                     {100, 200, int(P::celkem_k_uhrade), int(P::datum_uhrady), int(P::uhrada_vych_mena)});
    EXPECT_EQ(faktura.poradi, ocekavano);

    ZaznamPoradi vzor;
    NactiVzorovouFakturu(cesta, vzor, 21, 12);
    // The template reader skips the number and the three issue dates, yet it still sets both
    // rates, the payment date and the payment amount at their places in the file order.
    ocekavano = cisla({{P::variabilni_symbol, P::objednavka, P::forma_uhrady, P::mena, P::sazba_dph_zakl,
                        P::sazba_dph_sniz, P::zaokrouhlovat},
                       zakaznik,
                       {P::predmet, P::text}});
    ocekavano.insert(ocekavano.end(),
                     {100, 200, int(P::celkem_k_uhrade), int(P::datum_uhrady), int(P::uhrada_vych_mena)});
    EXPECT_EQ(vzor.poradi, ocekavano);

    ZaznamPoradi odberatel;
    NactiUdajeOdberatele(cesta, odberatel);
    // The customer reader sets only the customer members, predmet and text.
    EXPECT_EQ(odberatel.poradi, cisla({zakaznik, {P::predmet, P::text}}));
}

} // namespace
