#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "invoice/soubory.h"
#include "report/report.h"
#include "report/report_designer.h"
#include "report/report_error.h"
#include "report/report_localization.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using tisk_pomoc::Klikni;
using tisk_pomoc::Zaznamnik;

QByteArray Obsah(const QString& cesta) {
    QFile f(cesta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void Zapis(const QString& cesta, const QByteArray& obsah) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(obsah);
}

// A small template that prints its title and the item rows.
const QByteArray Mala = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<report>\n"
                        "  <band kind=\"title\" name=\"Hlava\" height=\"10\">\n"
                        "    <text name=\"Nadpis\" w=\"150\" h=\"7\">[Nadpis]</text>\n"
                        "  </band>\n"
                        "  <band kind=\"data\" height=\"5\" dataset=\"frxDBDataset1\">\n"
                        "    <text name=\"Dodavka\" w=\"150\" h=\"5\">[frxDBDataset1.\"Dodavka\"]</text>\n"
                        "  </band>\n"
                        "</report>\n";

// The texts the prepared pages show, in order.
QStringList Texty(const PreparedReport* report) {
    QStringList texty;
    if (!report) return texty;
    for (const PreparedPage& strana : report->pages)
        for (const PreparedItem& i : strana.items) texty << i.lines.join(' ');
    return texty;
}

// A report with a template file of its own, the invoice's variables and its item table bound,
// as the print job leaves it before it opens the designer.
class Navrhar : public testing::Test {
protected:
    void SetUp() override {
        soubor = slozka.filePath("Predloha.fr3");
        Zapis(soubor, Mala);
        ASSERT_TRUE(report.loadFromFile(soubor));
        SetInvoiceVariables(report);
        report.bindDataset(*polozky);
    }
    void TearDown() override { report.unbindDataset(); }
    // Counts how often the designer closed.
    void Sleduj(ReportDesigner& d) {
        QObject::connect(&d, &QDialog::finished, [this] { ++zavreno; });
    }
    void ZavriTlacitkem(ReportDesigner& d) { d.findChild<QPushButton*>("closeButton")->click(); }

    QTemporaryDir slozka;
    QString soubor;
    Report report;
    std::unique_ptr<ReportMemoryDataset> polozky = InvoiceItems();
    int zavreno = 0;
};

TEST_F(Navrhar, OtevreTextPredlohySNahledem) {
    ReportDesigner d(report);
    EXPECT_EQ(d.objectName(), "ReportDesigner");
    EXPECT_EQ(d.windowTitle(), "Návrh předlohy - Predloha.fr3");
    EXPECT_EQ(d.fileName(), soubor);
    EXPECT_EQ(d.text().toUtf8(), Mala);
    EXPECT_FALSE(d.isModified());
    EXPECT_FALSE(d.findChild<QPushButton*>("saveButton")->isEnabled());
    EXPECT_EQ(d.errorText(), "");
    EXPECT_EQ(d.pageCount(), 1);
    // The job's variables and rows: the title and the filled item rows.
    const QStringList texty = Texty(d.preparedReport());
    ASSERT_FALSE(texty.isEmpty());
    EXPECT_EQ(texty[0], "Faktura");
    EXPECT_TRUE(texty.contains("Doprava materiálu")) << texty.join('|').toStdString();
    auto* zasobnik = d.findChild<QStackedWidget*>("previewStack");
    EXPECT_EQ(zasobnik->currentWidget()->objectName(), "pageArea");
    EXPECT_FALSE(d.findChild<QLabel*>("pageView")->pixmap().isNull());
}

TEST_F(Navrhar, UpravaTextuObnoviNahled) {
    ReportDesigner d(report);
    d.setText(d.text().replace("[Nadpis]", "Doklad: [Nadpis] [CisloDokladu]"));
    EXPECT_TRUE(d.isModified());
    EXPECT_TRUE(d.findChild<QPushButton*>("saveButton")->isEnabled());
    EXPECT_TRUE(d.findChild<QLabel*>("statusLabel")->text().contains("změněno"));
    // The preview follows once the typing pauses.
    EXPECT_TRUE(d.previewPending());
    EXPECT_EQ(Texty(d.preparedReport())[0], "Faktura");
    d.refreshPreview();
    EXPECT_FALSE(d.previewPending());
    EXPECT_EQ(Texty(d.preparedReport())[0], "Doklad: Faktura 2026001");
    // Nothing reaches the file before Save.
    EXPECT_EQ(Obsah(soubor), Mala);
}

TEST_F(Navrhar, ChybaTextuMistoNahleduSObjektemARadkem) {
    struct Pripad {
        const char* najdi;
        const char* nahrad;
        QStringList vChybe;
        int radek;
    };
    for (const Pripad& p : {
             Pripad{"[Nadpis]",
                    "[Neznama]",
                    {"Predloha.fr3", "objekt „Nadpis“", "[Neznama]", "neznámá proměnná"},
                    4},
             Pripad{"[frxDBDataset1.\"Dodavka\"]",
                    "[frxDBDataset1.\"Nic\"]",
                    {"objekt „Dodavka“", "[frxDBDataset1.\"Nic\"]", "nemá pole „Nic“"},
                    7},
             Pripad{"[Nadpis]", "[Nadpis +]", {"Predloha.fr3", "objekt „Nadpis“"}, 4},
             Pripad{
                 "</band>\n  <band kind=\"data\"", "\n  <band kind=\"data\"", {"Predloha.fr3", "řádek"}, 0},
             Pripad{"kind=\"title\"", "kind=\"nadpis\"", {"pás „Hlava“", "neznámý druh pásu"}, 3},
         }) {
        ReportDesigner d(report);
        d.setText(d.text().replace(p.najdi, p.nahrad));
        d.refreshPreview();
        for (const QString& cast : p.vChybe)
            EXPECT_TRUE(d.errorText().contains(cast))
                << d.errorText().toStdString() << " / " << cast.toStdString();
        if (p.radek > 0) {
            EXPECT_EQ(d.errorLine(), p.radek) << d.errorText().toStdString();
        }
        EXPECT_GT(d.errorLine(), 0) << d.errorText().toStdString();
        EXPECT_EQ(d.preparedReport(), nullptr);
        auto* zasobnik = d.findChild<QStackedWidget*>("previewStack");
        EXPECT_EQ(zasobnik->currentWidget()->objectName(), "errorPage");
        const QString ukazano = d.findChild<QPlainTextEdit*>("errorView")->toPlainText();
        EXPECT_TRUE(ukazano.startsWith(d.errorText()));
        EXPECT_TRUE(ukazano.contains(QString("řádku %1").arg(d.errorLine())));
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("sourceEdit")->extraSelections().size(), 1);
        // Mended, the preview comes back and the mark goes.
        d.setText(QString::fromUtf8(Mala));
        d.refreshPreview();
        EXPECT_EQ(d.errorText(), "");
        EXPECT_EQ(zasobnik->currentWidget()->objectName(), "pageArea");
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>("sourceEdit")->extraSelections().isEmpty());
    }
}

TEST_F(Navrhar, UlozeniZapiseTextCelyNaJednou) {
    ReportDesigner d(report);
    const QString novy = d.text().replace("[Nadpis]", "Nový [Nadpis]");
    d.setText(novy);
    Zaznamnik zaznam;
    d.findChild<QPushButton*>("saveButton")->click();
    EXPECT_TRUE(zaznam.okna.isEmpty());
    EXPECT_EQ(Obsah(soubor), novy.toUtf8());
    EXPECT_FALSE(d.isModified());
    EXPECT_FALSE(d.findChild<QPushButton*>("saveButton")->isEnabled());
    // Only the template is in the folder: the write went through a temporary file.
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Predloha.fr3"});
    // The saved text loads.
    Report znovu;
    EXPECT_TRUE(znovu.loadFromFile(soubor));
}

TEST_F(Navrhar, RozbityTextSeNeulozi) {
    ReportDesigner d(report);
    d.setText(d.text().replace("</report>", "</rep>"));
    Zaznamnik zaznam;
    EXPECT_FALSE(d.save());
    ASSERT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    EXPECT_TRUE(zaznam.okna[0].text.startsWith("Předlohu nelze uložit, protože ji nelze načíst:\n"));
    EXPECT_TRUE(zaznam.okna[0].text.contains("Predloha.fr3"));
    EXPECT_EQ(Obsah(soubor), Mala);
    EXPECT_TRUE(d.isModified());
    EXPECT_NE(d.errorText(), "");
}

TEST_F(Navrhar, TextBezDatUlohySeUloziJenPoPotvrzeni) {
    for (bool potvrdit : {false, true}) {
        Zapis(soubor, Mala);
        ReportDesigner d(report);
        const QString novy = d.text().replace("[Nadpis]", "[Neznama]");
        d.setText(novy);
        Zaznamnik zaznam(
            [potvrdit](QDialog& o) { return Klikni(o, potvrdit ? QMessageBox::Yes : QMessageBox::No); });
        EXPECT_EQ(d.save(), potvrdit);
        ASSERT_EQ(zaznam.jmena(), QStringList{"Dotaz"});
        EXPECT_TRUE(zaznam.okna[0].text.contains("neznámá proměnná „Neznama“"));
        EXPECT_TRUE(zaznam.okna[0].text.endsWith("Chcete ji přesto uložit?"));
        EXPECT_EQ(Obsah(soubor), potvrdit ? novy.toUtf8() : Mala);
        EXPECT_EQ(d.isModified(), !potvrdit);
    }
}

TEST_F(Navrhar, SouborJenProCteniSeNeprepise) {
    ReportDesigner d(report);
    d.setText(d.text().replace("[Nadpis]", "Jiný [Nadpis]"));
    QFile::setPermissions(soubor, QFile::ReadOwner);
    Zaznamnik zaznam;
    d.findChild<QPushButton*>("saveButton")->click();
    ASSERT_EQ(zaznam.jmena(), QStringList{"ChybovyDialog"});
    EXPECT_TRUE(zaznam.okna[0].text.contains("jen pro čtení")) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(Obsah(soubor), Mala);
    EXPECT_TRUE(d.isModified());
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(Navrhar, ZavreniBezZmenSeNepta) {
    ReportDesigner d(report);
    Sleduj(d);
    Zaznamnik zaznam;
    ZavriTlacitkem(d);
    EXPECT_TRUE(zaznam.okna.isEmpty());
    EXPECT_EQ(zavreno, 1);
}

TEST_F(Navrhar, ZavreniSeZmenamiSeZepta) {
    struct Pripad {
        QMessageBox::StandardButton odpoved;
        bool zavreno;
        bool ulozeno;
    };
    for (const Pripad& p : {Pripad{QMessageBox::Cancel, false, false},
                            {QMessageBox::No, true, false},
                            {QMessageBox::Yes, true, true}}) {
        Zapis(soubor, Mala);
        zavreno = 0;
        ReportDesigner d(report);
        Sleduj(d);
        const QString novy = d.text().replace("[Nadpis]", "Změněný [Nadpis]");
        d.setText(novy);
        Zaznamnik zaznam([&](QDialog& okno) {
            EXPECT_EQ(okno.windowTitle(), "Návrh předlohy - Predloha.fr3");
            return Klikni(okno, p.odpoved);
        });
        ZavriTlacitkem(d);
        ASSERT_EQ(zaznam.jmena(), QStringList{"Dotaz"}) << p.odpoved;
        EXPECT_EQ(zaznam.okna[0].text, "Předloha byla změněna. Chcete změny uložit?");
        EXPECT_EQ(zavreno, p.zavreno ? 1 : 0) << p.odpoved;
        EXPECT_EQ(Obsah(soubor), p.ulozeno ? novy.toUtf8() : Mala) << p.odpoved;
        if (!p.zavreno) {
            EXPECT_EQ(d.text(), novy);
        }
    }
}

TEST_F(Navrhar, UlozeniPriZavreniRozbiteTextuNechaOknoOtevrene) {
    ReportDesigner d(report);
    Sleduj(d);
    d.setText(d.text().replace("<report>", "<report"));
    Zaznamnik zaznam([](QDialog& okno) {
        return okno.objectName() == "Dotaz" ? Klikni(okno, QMessageBox::Yes) : int(QMessageBox::Ok);
    });
    d.reject(); // Esc and the close box
    EXPECT_EQ(zaznam.jmena(), QStringList({"Dotaz", "Zprava"}));
    EXPECT_EQ(zavreno, 0);
    EXPECT_EQ(Obsah(soubor), Mala);
}

TEST_F(Navrhar, KonceRadkuCRLFZustanou) {
    QByteArray crlf = Mala;
    crlf.replace("\n", "\r\n");
    Zapis(soubor, crlf);
    ReportDesigner d(report);
    EXPECT_FALSE(d.text().contains('\r'));
    EXPECT_FALSE(d.isModified());
    d.setText(d.text().replace("[Nadpis]", "X [Nadpis]"));
    Zaznamnik zaznam;
    ASSERT_TRUE(d.save());
    QByteArray ocekavano = crlf;
    ocekavano.replace("[Nadpis]", "X [Nadpis]");
    EXPECT_EQ(Obsah(soubor), ocekavano);
}

TEST_F(Navrhar, SouborMimoUTF8NelzeUpravit) {
    Zapis(soubor, QByteArray(Mala).replace("<report>", "<report>\n<!-- \xE8\x65 -->"));
    EXPECT_THROW(ReportDesigner d(report), ReportError);
}

TEST(ReportDesigner, BezPredlohyNelzeOtevrit) {
    Report report;
    EXPECT_THROW(ReportDesigner d(report), ReportError);
}

TEST_F(Navrhar, SestavaOtevreNavrharPresRozhrani) {
    Zaznamnik zaznam([](QDialog& okno) {
        auto* d = qobject_cast<ReportDesigner*>(&okno);
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_EQ(Texty(d->preparedReport())[0], "Faktura");
        }
        return int(QDialog::Rejected);
    });
    report.showDesigner();
    EXPECT_EQ(zaznam.jmena(), QStringList{"ReportDesigner"});
    EXPECT_EQ(report.templateFile(), soubor);
}

TEST_F(Navrhar, TextyZLokalizace) {
    tisk_pomoc::BezLokalizace uklid;
    {
        ReportDesigner d(report);
        EXPECT_EQ(d.findChild<QPushButton*>("saveButton")->text(), "Uložit");
        EXPECT_EQ(d.findChild<QPushButton*>("closeButton")->text(), "Zavřít");
    }
    ASSERT_TRUE(ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/Slovak.xml"));
    ReportDesigner d(report);
    EXPECT_EQ(d.windowTitle(), "Návrh predlohy - Predloha.fr3");
    EXPECT_EQ(d.findChild<QPushButton*>("saveButton")->text(), "Uložiť");
    EXPECT_EQ(d.findChild<QPushButton*>("refreshButton")->text(), "Obnoviť náhľad");
    EXPECT_EQ(d.findChild<QPushButton*>("closeButton")->text(), "Zavrieť");
    d.setText(d.text() + " ");
    Zaznamnik zaznam([](QDialog& o) { return Klikni(o, QMessageBox::Cancel); });
    d.reject();
    ASSERT_EQ(zaznam.okna.size(), 1);
    EXPECT_EQ(zaznam.okna[0].text, "Predloha bola zmenená. Chcete zmeny uložiť?");
}

TEST(ReportErrorLine, RadekZeZpravyNeboZMistaVTextu) {
    const QString text = "<report>\n"
                         "  <variable name=\"V\">'x'</variable>\n"
                         "  <band kind=\"title\" name=\"Hlava\" height=\"10\">\n"
                         "    <text name=\"A&amp;B\" w=\"10\" h=\"5\">x</text>\n"
                         "    <text name=\"Nadpis\" w=\"10\" h=\"5\">[Nadpis]</text>\n"
                         "  </band>\n"
                         "</report>\n";
    struct Pripad {
        const char* zprava;
        int radek;
    };
    for (const Pripad& p : {Pripad{"Předlohu tisku „a“ nelze načíst: soubor: chyba (řádek 12).", 12},
                            {"Předloha tisku „a“, objekt „Nadpis“, výraz „[Nadpis]“: neznámá proměnná.", 5},
                            {"Předloha tisku „a“, objekt „A&B“, výraz „x“: chyba.", 4},
                            {"Předloha tisku „a“, pás „Hlava“, podmínka řádku, výraz „x“: chyba.", 3},
                            {"Předloha tisku „a“, proměnná „V“, výraz „'x'“: chyba.", 2},
                            {"Předloha tisku „a“, objekt „Jiny“, výraz „x“: chyba.", 0},
                            {"Tisková sestava nemá načtenou předlohu.", 0}})
        EXPECT_EQ(ReportErrorLine(QString::fromUtf8(p.zprava), text), p.radek) << p.zprava;
}

} // namespace

namespace {

// The live preview parses while the user types: a text that nests too deep or runs too long
// shows the error and stays in the editor as typed.
TEST_F(Navrhar, PrilisHlubokyVyrazNahlasiChybuATextZustane) {
    QString soucet = "1";
    for (int i = 1; i < 200000; ++i) soucet += "+1";
    for (const QString& vyraz :
         {QString(7000, '(') + "1" + QString(7000, ')'), QString(75000, '-') + "1", soucet}) {
        ReportDesigner d(report);
        const QString text = d.text().replace("[Nadpis]", "[" + vyraz + "]");
        d.setText(text);
        d.refreshPreview();
        EXPECT_TRUE(d.errorText().contains("objekt „Nadpis“")) << d.errorText().left(300).toStdString();
        EXPECT_LT(d.errorText().size(), 500);
        EXPECT_EQ(d.text(), text);
        EXPECT_TRUE(d.isModified());
    }
}

} // namespace
