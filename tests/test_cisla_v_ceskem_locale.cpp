#include "invoice/cteni_faktury.h"
#include "invoice/faktura_json.h"
#include "invoice/funkce.h"
#include "invoice/konverze.h"
#include "invoice/rekapitulace.h"
#include "invoice/vypocet_polozky.h"
#include "report/report_expression.h"
#include "report/report_format.h"
#include "tests/ceske_locale_pomoc.h"
#include "tests/konverze_pomoc.h"
#include "tests/vzorove_faktury.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <limits>

namespace {

// A number as its shortest exact text, so that a lost decimal shows in the comparison.
QString Presne(double cislo) {
    return QString::number(cislo, 'g', 17);
}

// Expressions of a template without variables or data.
class BezDat : public ExpressionContext {
public:
    ReportValue name(const QString& n) override { throw ExpressionError("neznámá proměnná " + n); }
    ReportValue field(const QString&, const QString& pole) override {
        throw ExpressionError("neznámé pole " + pole);
    }
    ReportValue sum(const Expression&) override { throw ExpressionError("SUM bez dat"); }
};

QString Vyhodnot(const QString& vyraz) {
    BezDat k;
    return ParseExpression(vyraz)->evaluate(k).toText();
}

std::array<RadekPolozky, PocetRadkuPolozek> JedenRadek(const RadekPolozky& radek) {
    std::array<RadekPolozky, PocetRadkuPolozek> polozky{};
    polozky[0] = radek;
    return polozky;
}

// The display text of an amount cell through the invoice file and back: written, read into the
// editor, and written again.
QString PresUlozeniAOtevreni(const QString& bunka, QByteArray* znovu = nullptr,
                             QByteArray* poprve = nullptr) {
    SnimekFaktury s = PrazdnaFaktura();
    s.polozky[0][4] = bunka;
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath("2024001.json");
    UlozFakturuDoSouboru(cesta, s);
    EditorSnimku editor(PrazdnaFaktura());
    NactiFakturu(cesta, editor);
    if (poprve) {
        QFile f(cesta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        *poprve = f.readAll();
    }
    if (znovu) *znovu = TextFakturyJSON(editor.snimek);
    return editor.snimek.polozky[0][4];
}

// Users run the program under LANG=cs_CZ.UTF-8, where the C library reads and writes numbers
// with a decimal comma. Every path between amount texts and numbers must give the same result
// there as anywhere else.
TEST(CislaVCeskemLocale, CestyMeziTextemACislem) {
    POD_CESKYM_LOCALE();
    struct Pripad {
        const char* cesta;
        std::function<QString()> spocti;
        const char* ocekavano;
    };
    const Pripad pripady[] = {
        {"TextNaCislo s mezerou mezi tisíci", [] { return Presne(TextNaCislo("1 234,50")); }, "1234.5"},
        {"TextNaCislo záporné", [] { return Presne(TextNaCislo("-5,25")); }, "-5.25"},
        {"TextNaCislo čtrnáct celých míst", [] { return Presne(TextNaCislo("12 345 678 901 234,56")); },
         "12345678901234.561"},
        {"Výpočet položky",
         [] {
             const VysledekEditace v = VypoctiPolozku("1,5", "100,50", "zdanit_zakl", 21, 12);
             return QStringList{v.PocetMJ, v.CenaMJ, v.CenaCelkem, v.DPH_castka, v.CenaVcetneDPH}.join(" | ");
         },
         "1,50 | 100,50 | 150,75 | 31,66 | 182,41"},
        {"Přepočet rekapitulace",
         [] {
             const Rekapitulace r =
                 SpoctiRekapitulaci(JedenRadek({"Oprava", "ks", "1,00", "1 000,50", "1 000,50", "zdanit_zakl",
                                                "21", "210,11", "1 210,61"}),
                                    false);
             return QStringList{r.Bunka(4, 2), r.Bunka(4, 3), r.Bunka(4, 4), r.celkem_k_uhrade}.join(" | ");
         },
         "1 000,50 | 210,11 | 1 210,61 | 1 210,61"},
        {"Přepočet čtrnáctimístné částky",
         [] {
             const Rekapitulace r = SpoctiRekapitulaci(
                 JedenRadek({"Stavba", "ks", "1,00", "12 345 678 901 234,56", "12 345 678 901 234,56",
                             "osvoboz", "0", "", "12 345 678 901 234,56"}),
                 false);
             return QStringList{r.Bunka(3, 2), r.Bunka(4, 4), r.celkem_k_uhrade}.join(" | ");
         },
         "12 345 678 901 234,56 | 12 345 678 901 234,56 | 12 345 678 901 234,56"},
        {"Konverze starého souboru",
         [] {
             QStringList radky = TypickeRadky();
             radky[18] = "1|Oprava|hod|1|12,34|21";
             const QJsonObject f =
                 QJsonDocument::fromJson(Konverze::FakturaZeStarehoSouboru(radky, 2024, "2024001.fkt"))
                     .object();
             return Presne(f["tabulka"].toArray()[0].toObject()["cena_mj"].toDouble());
         },
         "12.34"},
        {"Číslo ve výrazu předlohy", [] { return Vyhodnot("0.5 + 1.25"); }, "1,75"},
        {"Text částky ve výrazu předlohy", [] { return Vyhodnot("'1 234,50' * 2"); }, "2469"},
        {"Formát tisku", [] { return FormatReportValue(ReportValue::fromNumber(12345678901234.56), "0.00"); },
         "12345678901234,56"},
        {"Částka čtrnácti celých míst uložená a otevřená",
         [] { return PresUlozeniAOtevreni("12 345 678 901 234,56"); }, "12 345 678 901 234,56"},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(p.spocti().toStdString(), p.ocekavano) << p.cesta;
}

// An invoice opened and saved unchanged keeps its amounts, the largest ones too: the editor shows
// every digit that the file holds, so saving it writes the same number back.
TEST(CislaVCeskemLocale, VelkeCastkyProjdouUlozenimBezeZmeny) {
    POD_CESKYM_LOCALE();
    for (const double castka :
         {12345678901234.56, -98765432109876.54, 1e300, std::numeric_limits<double>::max()}) {
        QByteArray poprve, znovu;
        const QString bunka = PresUlozeniAOtevreni(FormatujCastku(castka), &znovu, &poprve);
        EXPECT_EQ(bunka, FormatujCastku(castka)) << castka;
        EXPECT_EQ(znovu, poprve) << castka;
        const QJsonObject f = QJsonDocument::fromJson(poprve).object();
        EXPECT_EQ(f["tabulka"].toArray()[0].toObject()["cena_celkem"].toDouble(), castka) << castka;
    }
}

} // namespace
