/*
 * Tests the printing of invoice documents in two layers: the plain rules a print job follows (the
 * document kind from the action name, when a cash receipt may print, which template a kind or a
 * design choice uses, how the item grid fills the report's memory table), then whole jobs run from
 * the main window. For a whole job, Faktura loads the filled test invoice and opens the window,
 * Uloha answers each modal dialog the job raises, and Stav copies what the report holds while its
 * preview or designer is open. Most job tests end by checking that the report bridge is free
 * again, so the next job can bind its own table.
 */
#include "tisk_pomoc.h"

#include "archive/memtable.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "printing/modul_fr_dm.h"
#include "report/report_expression.h"
#include "printing/tisk_faktury.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

#include "tests/pdf_pomoc.h"

namespace {

using namespace tisk_pomoc;

// Folder of the test invoices; the file name is appended directly, so the trailing slash is
// needed.
const QString Data = QStringLiteral(TARVOLIN_TEST_DATA "/faktura/");

// ---- The plain rules of the job ----

TEST(DruhDokladu, JmenoAkceBezPredpony) {
    struct Pripad {
        const char* akce;
        const char* druh;
    };
    // The doubled prefix yields "X" rather than "Akce_Tisk_X", so stripping is not limited to one
    // leading prefix. A name without the prefix comes back whole.
    for (const Pripad& p : {Pripad{"Akce_Tisk_Faktura", "Faktura"},
                            {"Akce_Tisk_Proforma", "Proforma"},
                            {"Akce_Tisk_Dobropis", "Dobropis"},
                            {"Akce_Tisk_DodaciList", "DodaciList"},
                            {"Akce_Tisk_PrijmovyDoklad", "PrijmovyDoklad"},
                            {"Akce_NastaveniTisku", "Akce_NastaveniTisku"},
                            {"Akce_Tisk_Akce_Tisk_X", "X"}})
        EXPECT_EQ(DruhDokladu(p.akce).toStdString(), p.druh) << p.akce;
}

TEST(DuvodBezPrijmovehoDokladu, JenHotovostSeZaokrouhlenim) {
    struct Pripad {
        const char* forma;
        bool zaokrouhleno;
        const char* duvod;
    };
    const char* forma = "Příjmový doklad je možné vytisknout pouze pro faktury s formou úhrady \"H\".";
    const char* zaokrouhleni =
        "Příjmový doklad je možné vytisknout pouze se zaokrouhlednou konečnou částkou.";
    // Only the exact form "H" passes: lowercase "h" and "H " with a trailing space are refused.
    // The form is checked before the rounding, so "PP" without rounding reports the form. An empty
    // reason means the receipt may print.
    for (const Pripad& p : {Pripad{"PP", true, forma},
                            {"PP", false, forma},
                            {"", true, forma},
                            {"h", true, forma},
                            {"H ", true, forma},
                            {"H", false, zaokrouhleni},
                            {"H", true, ""}})
        EXPECT_EQ(DuvodBezPrijmovehoDokladu(p.forma, p.zaokrouhleno).toStdString(), p.duvod)
            << p.forma << p.zaokrouhleno;
}

TEST(CestaPredlohyTisku, FakturaProformaADobropisSdileji) {
    struct Pripad {
        const char* druh;
        const char* cesta;
    };
    // The path is the root, then "Ses/", then the template's name and ".fr3". Faktura, Proforma
    // and Dobropis all map to Faktura.fr3, and the root is passed with its trailing slash.
    for (const Pripad& p : {Pripad{"Faktura", "/p/Ses/Faktura.fr3"},
                            {"Proforma", "/p/Ses/Faktura.fr3"},
                            {"Dobropis", "/p/Ses/Faktura.fr3"},
                            {"DodaciList", "/p/Ses/DodaciList.fr3"},
                            {"PrijmovyDoklad", "/p/Ses/PrijmovyDoklad.fr3"}})
        EXPECT_EQ(CestaPredlohyTisku("/p/", p.druh).toStdString(), p.cesta) << p.druh;
}

TEST(CestaPredlohyNavrhu, TriMoznostiVPoradi) {
    EXPECT_EQ(MoznostiNavrhuPredlohy(),
              QStringList({"Faktura, Proforma faktura, Dobropis", "Dodací list", "Prijmový doklad"}));
    struct Pripad {
        int volba;
        const char* cesta;
    };
    // Choices outside 0–2, here -1 and 3, give an empty path instead of a template.
    for (const Pripad& p : {Pripad{0, "/p/Ses/Faktura.fr3"},
                            {1, "/p/Ses/DodaciList.fr3"},
                            {2, "/p/Ses/PrijmovyDoklad.fr3"},
                            {-1, ""},
                            {3, ""}})
        EXPECT_EQ(CestaPredlohyNavrhu("/p/", p.volba).toStdString(), p.cesta) << p.volba;
}

TEST(NaplnPolozkyTisku, DvacetPetZaznamuSCislemRadkuBezTypuPlneni) {
    std::array<RadekPolozky, PocetRadkuPolozek> polozky;
    // Rows 0 and 2 are filled and row 1 is left empty, so the test can show that a gap stays an
    // empty record rather than being skipped.
    polozky[0] = {"Konzultace",  "hod", "10",       "1 500,00", "15 000,00",
                  "zdanit_zakl", "21",  "3 150,00", "18 150,00"};
    polozky[2] = {"Poštovné", "ks", "1", "89,00", "89,00", "osvoboz", "0", "0,00", "89,00"};
    MemTable t;
    NaplnPolozkyTisku(t, polozky);
    QStringList pole;
    for (const FieldDef& d : t.fieldDefs()) pole << d.name;
    EXPECT_EQ(pole,
              QStringList({"Id", "Dodavka", "MJ", "PocetMJ", "CenaMJ", "Zaklad", "Sazba", "DPH", "Celkem"}));
    EXPECT_EQ(t.fieldDefs()[0].type, FieldType::AutoInc);
    for (const FieldDef& d : t.fieldDefs()) EXPECT_FALSE(d.required) << d.name.toStdString();
    EXPECT_TRUE(t.isActive());
    ASSERT_EQ(t.recordCount(), 25);
    // Id is numbered by the table itself, 1 to 25, whatever the rows hold.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(t.value(r, "Id").toLongLong(), r + 1);
    EXPECT_EQ(t.text(0, "Dodavka"), "Konzultace");
    EXPECT_EQ(t.text(0, "Sazba"), "21");
    EXPECT_EQ(t.text(0, "Celkem"), "18 150,00");
    EXPECT_EQ(t.text(1, "Dodavka"), "");
    EXPECT_EQ(t.text(2, "Dodavka"), "Poštovné");
    EXPECT_EQ(t.text(2, "DPH"), "0,00");
    for (int r = 3; r < 25; ++r)
        for (int s = 1; s < 9; ++s) EXPECT_EQ(t.text(r, s), "") << r << s;
    // The sixth cell, "zdanit_zakl", is never copied into any field: nine cells minus that one,
    // plus Id, make the nine fields.
    for (int r = 0; r < 25; ++r)
        for (int s = 1; s < 9; ++s) EXPECT_NE(t.text(r, s), "zdanit_zakl");
}

TEST(NaplnPolozkyTisku, DlouhyTextBunkyNeniUriznut) {
    std::array<RadekPolozky, PocetRadkuPolozek> polozky;
    const QString popis = QString("Žlutý kůň ").repeated(30).trimmed(); // 299 characters, 419 bytes
    polozky[4] = {
        popis,         "kilogramů", "1 000 000,5",      "1 234 567 890,00",    "1 234 567 890 123,00",
        "zdanit_zakl", "100",       "1 234 567 890,00", "1 234 567 890 123,00"};
    MemTable t;
    NaplnPolozkyTisku(t, polozky);
    for (int s = 1; s <= 9; ++s)
        if (s != 6) {
            // Field 0 is Id, so cell s-1 lands in field s up to the dropped sixth cell, and later
            // cells shift down one. For example, s = 7 is the rate "100", which is found in field
            // 6, Sazba.
            EXPECT_EQ(t.text(4, s < 6 ? s : s - 1), polozky[4][s - 1]) << s;
        }
    // The narrowest sizes stay for short texts.
    EXPECT_EQ(t.fieldDefs()[1].size, 419);
    // A fresh table with no items keeps the default widths, so a field only widens when a cell
    // needs it. Dodavka grows to the 419 bytes of the long text above and otherwise stays at 255.
    MemTable kratka;
    NaplnPolozkyTisku(kratka, {});
    QList<int> velikosti;
    for (const FieldDef& d : kratka.fieldDefs()) velikosti << d.size;
    EXPECT_EQ(velikosti, QList<int>({0, 255, 10, 10, 15, 15, 2, 15, 15}));
}

// ---- The job in the main window ----

// What the report held while its preview or designer was open.
struct StavUlohy {
    QString okno;
    QString titulek;  // of the window
    QString dokument; // the name the job prints under
    QString predloha;
    QStringList promenne;
    QString nadpis, nazev, qr;
    // Stays -1 when the report had no dataset bound while its window was open.
    int radku = -1;
    // Filled row by row from the bound dataset, in the same order as dodavky.
    QList<qint64> id;
    QStringList dodavky;
};

// Returns "<chybí>" for a variable the report lacks, so a missing variable differs from one set to
// an empty literal. Otherwise it takes the text of the literal the parsed expression holds.
QString Text(const Report& r, const char* promenna) {
    const QString vyraz = r.variable(promenna);
    if (vyraz.isEmpty()) return QStringLiteral("<chybí>");
    return ParseExpression(vyraz)->literal.text;
}

// Reads the module's report while the dialog is still open. After the job ends, the dataset is
// unbound (see MostJeVolny), so this is the only point where rows and variables can be seen.
StavUlohy Stav(QDialog& okno) {
    StavUlohy s;
    const Report& r = modul_fr->frxReport1;
    s.okno = okno.objectName();
    s.titulek = okno.windowTitle();
    s.dokument = r.documentName();
    s.predloha = QFileInfo(r.templateFile()).fileName();
    s.promenne = r.variableNames();
    s.nadpis = Text(r, "Nadpis");
    s.nazev = Text(r, "Nazev");
    s.qr = Text(r, "QRCode");
    // The report may have no dataset; the row fields then keep their defaults.
    if (const ReportDataset* d = r.dataset()) {
        s.radku = d->rowCount();
        for (int i = 0; i < d->rowCount(); ++i) {
            s.id << d->value(i, d->fieldIndex("Id")).toLongLong();
            s.dodavky << d->value(i, d->fieldIndex("Dodavka")).toString();
        }
    }
    return s;
}

// The main window with the filled test invoice open, and its report module.
struct Faktura : TiskoveOkno {
    // The supplier settings can be swapped out by tests that need a wrong account or language.
    // Construction loads vyplnena.json and opens the window before any job runs.
    explicit Faktura(const QByteArray& nastaveni = NastaveniDodavatele())
        : TiskoveOkno(nastaveni) {
        h().NactiFakturu(Data + "vyplnena.json");
        Otevri();
    }
    void Forma(const QString& forma) { h().Editor().NastavText(PoleFaktury::forma_uhrady, forma); }
    void Zaokrouhlit(bool ano) { h().Editor().NastavZaokrouhleni(ano); }
    void Tiskni(const char* akce) { this->akce(akce)->trigger(); }
    // The bridge is free only when both the module's dataset component and the report itself have
    // no table bound.
    bool MostJeVolny() { return modul->frxDBDataset1.dataSet() == nullptr && report().dataset() == nullptr; }
};

// Records the windows; the preview and the designer leave their state in `stavy`.
struct Uloha : Zaznamnik {
    // The preview and the designer are recorded and then accepted whatever dalsi returns, since
    // dalsi is called there only for what it does. Other dialogs get dalsi's answer or, without
    // one, Ok for a message box and the dialog's current result otherwise.
    explicit Uloha(std::function<int(QDialog&)> dalsi = {})
        : Zaznamnik([this, dalsi](QDialog& okno) {
            if (okno.objectName() == "ReportPreview" || okno.objectName() == "ReportDesigner") {
                stavy << Stav(okno);
                if (dalsi) dalsi(okno);
                return int(QDialog::Accepted);
            }
            if (dalsi) return dalsi(okno);
            return qobject_cast<QMessageBox*>(&okno) ? int(QMessageBox::Ok) : okno.result();
        }) {}
    QList<StavUlohy> stavy;
};

// Chooses an option of the template-design choice (-1 none) and confirms it, or cancels.
std::function<int(QDialog&)> Vyber(int volba, bool potvrdit = true) {
    // Dialogs other than the template choice are answered as Uloha would answer them. The choice
    // dialog is checked for its title and group caption, and for having no option selected when it
    // opens.
    return [volba, potvrdit](QDialog& okno) {
        if (okno.objectName() != "VyberMoznosti")
            return qobject_cast<QMessageBox*>(&okno) ? int(QMessageBox::Ok) : okno.result();
        EXPECT_EQ(okno.windowTitle(), "Editace předlohy pro tisk");
        EXPECT_EQ(okno.findChild<QGroupBox*>("RadioGroup1")->title(), "Vyberte tiskovou úlohu");
        for (auto* moznost : okno.findChildren<QRadioButton*>()) EXPECT_FALSE(moznost->isChecked());
        // With -1, no option is checked before Tl_Ok is clicked, which is how the "no template
        // chosen" case is produced.
        if (volba >= 0) okno.findChild<QRadioButton*>(QString("Moznost%1").arg(volba))->setChecked(true);
        okno.findChild<QPushButton*>(potvrdit ? "Tl_Ok" : "Tl_Storno")->click();
        return okno.result();
    };
}

TEST(TiskFaktury, NahledSPredlohouPromennymiAPolozkami) {
    struct Pripad {
        const char* akce;
        const char* predloha;
        const char* nadpis;
        const char* nazev;
        const char* dokument;
    };
    for (const Pripad& p :
         {Pripad{"Akce_Tisk_Faktura", "Faktura.fr3", "Faktura", "Faktura", "Faktura 2024001"},
          {"Akce_Tisk_Proforma", "Faktura.fr3", "Proforma faktura", "Proforma", "Proforma faktura 2024001"},
          {"Akce_Tisk_Dobropis", "Faktura.fr3", "Dobropis", "Dobropis", "Dobropis 2024001"},
          {"Akce_Tisk_DodaciList", "DodaciList.fr3", "Dodací list", "DodaciList", "Dodací list 2024001"},
          {"Akce_Tisk_PrijmovyDoklad", "PrijmovyDoklad.fr3", "Příjmový doklad", "PrijmovyDoklad",
           "Příjmový doklad 2024001"}}) {
        Faktura o;
        // Cash payment with rounding satisfies the receipt's conditions, so all five actions reach
        // the preview. ZrusZmenu clears the modified flag, so the later JeZmeneno check measures
        // only what the print job did.
        o.Forma("H");
        o.Zaokrouhlit(true);
        o.h().ZrusZmenu();
        Uloha uloha;
        o.Tiskni(p.akce);
        ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"}) << p.akce;
        const StavUlohy& s = uloha.stavy[0];
        EXPECT_EQ(s.predloha.toStdString(), p.predloha);
        EXPECT_EQ(s.nadpis.toStdString(), p.nadpis);
        EXPECT_EQ(s.nazev.toStdString(), p.nazev);
        EXPECT_EQ(s.dokument.toStdString(), p.dokument);
        EXPECT_EQ(s.titulek.toStdString(), std::string("Náhled - ") + p.dokument);
        // 57 is the full set of variables the job defines; the template test below shows that this
        // count does not depend on the template.
        EXPECT_EQ(s.promenne.size(), 57);
        // The QR text carries the invoice's account, the amount 19247.00 to pay, the currency and
        // the invoice number as variable symbol.
        EXPECT_TRUE(s.qr.startsWith("SPD*1.0*ACC:CZ6508000000192000145399*AM:19247.00*CC:CZK*X-VS:2024001"));
        // The invoice's three filled rows and 22 empty ones, numbered by the table.
        ASSERT_EQ(s.radku, 25);
        for (int i = 0; i < 25; ++i) EXPECT_EQ(s.id[i], i + 1);
        // The first four rows: the three filled items, then the first of the empty rows.
        EXPECT_EQ(s.dodavky.mid(0, 4), QStringList({"Konzultace", "Kniha „Účetnictví“", "Poštovné", ""}));
        // The job saves and changes nothing, and leaves the bridge free.
        EXPECT_TRUE(o.MostJeVolny());
        EXPECT_FALSE(o.h().JeZmeneno());
    }
}

// A print queue and a PDF printer tell the jobs apart by their names.
TEST(TiskFaktury, TiskovaUlohaNeseNazevDokladu) {
    Faktura o;
    const QString pdf = o.cesta("tiskarna.pdf");
    QString uloha;
    // The preview's print button opens the print dialog from inside the preview's answer. That
    // nested dialog records the printer's document name and redirects output to a PDF file, so
    // pdfinfo can read the title back.
    Uloha zaznam([&](QDialog& okno) {
        if (okno.objectName() == "ReportPreview") {
            okno.findChild<QPushButton*>("printButton")->click();
            return int(QDialog::Accepted);
        }
        EXPECT_EQ(okno.objectName(), "printDialog");
        QPrinter* tiskarna = static_cast<QPrintDialog&>(okno).printer();
        uloha = tiskarna->docName();
        tiskarna->setOutputFormat(QPrinter::PdfFormat);
        tiskarna->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    o.Tiskni("Akce_Tisk_Faktura");
    EXPECT_EQ(uloha, "Faktura 2024001");
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Faktura 2024001\n"))) << info.toStdString();
}

TEST(NazevDokladu, NadpisACislo) {
    struct Pripad {
        const char* nadpis;
        const char* cislo;
        const char* nazev;
    };
    // The number is trimmed before joining, and an empty number leaves only the heading, with no
    // trailing space.
    for (const Pripad& p : {Pripad{"Faktura", "2026001", "Faktura 2026001"},
                            {"Dodací list", " 2026001 ", "Dodací list 2026001"},
                            {"Dobropis", "", "Dobropis"}})
        EXPECT_EQ(NazevDokladu(QString::fromUtf8(p.nadpis), p.cislo).toStdString(), p.nazev);
}

TEST(TiskFaktury, TlacitkoTiskuNaListeTiskneFakturu) {
    Faktura o;
    Uloha uloha;
    // The toolbar button runs the same job as the invoice print action, so the document name is
    // "Faktura".
    o.w<QToolButton>("TB_Tisk")->click();
    ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"});
    EXPECT_EQ(uloha.stavy[0].nazev, "Faktura");
}

TEST(TiskFaktury, PodminkyPrijmovehoDokladu) {
    struct Pripad {
        const char* forma;
        bool zaokrouhlit;
        const char* okno;
        const char* zprava;
    };
    for (const Pripad& p :
         {Pripad{"PP", true, "Zprava",
                 "Příjmový doklad je možné vytisknout pouze pro faktury s formou úhrady \"H\"."},
          {"PP", false, "Zprava",
           "Příjmový doklad je možné vytisknout pouze pro faktury s formou úhrady \"H\"."},
          {"H", false, "Zprava",
           "Příjmový doklad je možné vytisknout pouze se zaokrouhlednou konečnou částkou."},
          {"H", true, "ReportPreview", ""}}) {
        Faktura o;
        o.Forma(p.forma);
        o.Zaokrouhlit(p.zaokrouhlit);
        Uloha uloha;
        o.Tiskni("Akce_Tisk_PrijmovyDoklad");
        // A refused receipt shows only the message window, and an allowed one only the preview,
        // whose recorded text is empty.
        ASSERT_EQ(uloha.jmena(), QStringList{p.okno}) << p.forma << p.zaokrouhlit;
        EXPECT_EQ(uloha.okna[0].text.toStdString(), p.zprava);
        // Only the allowed case opened a preview, so only it has a snapshot to check.
        if (!uloha.stavy.isEmpty()) {
            EXPECT_EQ(uloha.stavy[0].predloha, "PrijmovyDoklad.fr3");
        }
        EXPECT_TRUE(o.MostJeVolny());
    }
}

TEST(TiskFaktury, NavrhPredlohyPodleVolby) {
    struct Pripad {
        int volba;
        const char* predloha;
        const char* nadpis;
    };
    // In design mode, the heading is the label of the chosen option. The name stays the action's
    // own name, because DruhDokladu leaves names without the print prefix unchanged.
    for (const Pripad& p : {Pripad{0, "Faktura.fr3", "Faktura, Proforma faktura, Dobropis"},
                            {1, "DodaciList.fr3", "Dodací list"},
                            {2, "PrijmovyDoklad.fr3", "Prijmový doklad"}}) {
        Faktura o;
        // Design needs neither the cash payment nor the rounding of a receipt.
        o.Forma("PP");
        o.Zaokrouhlit(false);
        Uloha uloha(Vyber(p.volba));
        o.Tiskni("Akce_NastaveniTisku");
        // The choice dialog comes first, then the designer with that choice's template and all 25
        // rows bound.
        ASSERT_EQ(uloha.jmena(), QStringList({"VyberMoznosti", "ReportDesigner"})) << p.volba;
        const StavUlohy& s = uloha.stavy[0];
        EXPECT_EQ(s.predloha.toStdString(), p.predloha);
        EXPECT_EQ(s.nadpis.toStdString(), p.nadpis);
        EXPECT_EQ(s.nazev, "Akce_NastaveniTisku");
        EXPECT_EQ(s.radku, 25);
        EXPECT_TRUE(o.MostJeVolny());
    }
}

TEST(TiskFaktury, NavrhBezVybranePredlohy) {
    // Cancelling and confirming with nothing chosen end the same way: a message, no template
    // loaded and the bridge left free.
    for (bool potvrdit : {false, true}) {
        Faktura o;
        Uloha uloha(Vyber(-1, potvrdit));
        o.Tiskni("Akce_NastaveniTisku");
        ASSERT_EQ(uloha.jmena(), QStringList({"VyberMoznosti", "Zprava"})) << potvrdit;
        EXPECT_EQ(uloha.okna[1].text, "Není vybraná předloha k editaci.");
        EXPECT_TRUE(o.MostJeVolny());
        EXPECT_FALSE(o.report().hasTemplate());
    }
}

TEST(TiskFaktury, ChybejiciPredlohaSCelouCestou) {
    Faktura o;
    // Removing one template makes the job report the full path under the test folder in its
    // message.
    QFile::remove(o.cesta("Ses/DodaciList.fr3"));
    Uloha uloha;
    o.Tiskni("Akce_Tisk_DodaciList");
    ASSERT_EQ(uloha.jmena(), QStringList{"Informace"});
    EXPECT_EQ(uloha.okna[0].titulek, "Tarvolin");
    EXPECT_EQ(uloha.okna[0].text,
              "Nebyl nalezen soubor předlohy tisku \"" + o.slozka.path() + "/Ses/DodaciList.fr3\".");
    EXPECT_TRUE(o.MostJeVolny());
    EXPECT_FALSE(o.report().hasTemplate());
}

TEST(TiskFaktury, PrazdneDatumVystaveniUkonciUlohuADalsiTiskne) {
    Faktura o;
    // An empty issue date stops the job with an error dialog before any preview. The second job,
    // after a date is set, shows that the failed one left nothing bound.
    o.da("Da_datum_vystaveni")->Vyprazdni();
    {
        Uloha uloha;
        o.Tiskni("Akce_Tisk_Faktura");
        ASSERT_EQ(uloha.jmena(), QStringList{"ChybovyDialog"});
        EXPECT_EQ(uloha.okna[0].text, "Doklad nelze vytisknout: datum vystavení není vyplněné.");
        EXPECT_TRUE(o.MostJeVolny());
    }
    o.da("Da_datum_vystaveni")->NastavDatum(QDate(2024, 3, 5));
    Uloha uloha;
    o.Tiskni("Akce_Tisk_Faktura");
    ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"});
    EXPECT_EQ(uloha.stavy[0].radku, 25);
    EXPECT_TRUE(o.MostJeVolny());
}

TEST(TiskFaktury, ChybnyIBANUpozorniPredNahledemATiskneBezQR) {
    QByteArray nastaveni = NastaveniDodavatele();
    // Changing the account's last digit makes the built IBAN fail its check. The warning comes
    // before the preview, the preview still opens, and the QR variable is empty.
    nastaveni.replace("Ucet=19-2000145399", "Ucet=19-2000145398");
    Faktura o(nastaveni);
    Uloha uloha;
    o.Tiskni("Akce_Tisk_Faktura");
    ASSERT_EQ(uloha.jmena(), QStringList({"Informace", "ReportPreview"}));
    EXPECT_EQ(uloha.okna[0].titulek, "Pozor");
    EXPECT_EQ(uloha.okna[0].text, "Sestavený IBAN pravděpodobně není správný!");
    EXPECT_EQ(uloha.stavy[0].qr, "");
    EXPECT_TRUE(o.MostJeVolny());
}

TEST(TiskFaktury, NepodporovanyJazykUkonciUlohu) {
    // "czech" is not a supported country code, so the job stops with an error and opens no
    // preview.
    Faktura o(NastaveniDodavatele("czech"));
    Uloha uloha;
    o.Tiskni("Akce_Tisk_Faktura");
    ASSERT_EQ(uloha.jmena(), QStringList{"ChybovyDialog"});
    EXPECT_EQ(uloha.okna[0].text, "Nepodporovaný kód země: czech");
    EXPECT_TRUE(o.MostJeVolny());
}

TEST(TiskFaktury, PoskozenaPredlohaJeChybaSNazvemSouboru) {
    Faktura o;
    QFile f(o.cesta("Ses/DodaciList.fr3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A band of unknown kind makes the template unreadable, and the error names the template file.
    f.write("<report><band kind=\"nic\"/></report>");
    f.close();
    Uloha uloha;
    o.Tiskni("Akce_Tisk_DodaciList");
    ASSERT_EQ(uloha.jmena(), QStringList{"ChybovyDialog"});
    EXPECT_TRUE(uloha.okna[0].text.contains("DodaciList.fr3")) << uloha.okna[0].text.toStdString();
    EXPECT_TRUE(o.MostJeVolny());
}

TEST(TiskFaktury, VlastniPromennePredlohyZmizi) {
    Faktura o;
    QFile f(o.cesta("Ses/DodaciList.fr3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The template declares its own "Vlastni" and "Nadpis". The job drops the first and overwrites
    // the second, keeping its 57 variables.
    f.write("<report><variable name=\"Vlastni\">'x'</variable><variable name=\"Nadpis\">'y'</variable>"
            "<band kind=\"title\" height=\"10\"><text name=\"T\" w=\"100\" h=\"5\">[Nadpis]</text></band>"
            "</report>");
    f.close();
    Uloha uloha;
    o.Tiskni("Akce_Tisk_DodaciList");
    ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"});
    EXPECT_FALSE(uloha.stavy[0].promenne.contains("Vlastni"));
    EXPECT_EQ(uloha.stavy[0].promenne.size(), 57);
    EXPECT_EQ(uloha.stavy[0].nadpis, "Dodací list");
}

TEST(TiskFaktury, MostDrzenyJinouTabulkouSeNevymeni) {
    Faktura o;
    MemTable cizi;
    // A foreign table bound to frxDBDataset1 before the job starts: the job refuses, names the
    // component in its error, and leaves the foreign table bound.
    cizi.setFieldDefs({{"x", FieldType::String, 5, false}});
    cizi.createTable();
    cizi.open();
    o.modul->frxDBDataset1.setDataSet(&cizi);
    Uloha uloha;
    o.Tiskni("Akce_Tisk_Faktura");
    ASSERT_EQ(uloha.jmena(), QStringList{"ChybovyDialog"});
    EXPECT_TRUE(uloha.okna[0].text.contains("frxDBDataset1")) << uloha.okna[0].text.toStdString();
    EXPECT_EQ(o.modul->frxDBDataset1.dataSet(), &cizi);
    // Unbinds the table here because cizi is destroyed at the end of the test while the module
    // outlives it.
    o.modul->frxDBDataset1.setDataSet(nullptr);
}

TEST(TiskFaktury, NahledExportujeFakturuDoPDF) {
    Faktura o;
    const QString pdf = o.cesta("faktura.pdf");
    // Exports from inside the preview's answer, the only time the report is prepared with the
    // invoice's data.
    Uloha uloha([&](QDialog&) {
        o.report().exportPdf(pdf);
        return int(QDialog::Accepted);
    });
    o.Tiskni("Akce_Tisk_Faktura");
    ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"});
    const QString text = TextPdf(pdf, 0, true);
    for (const char* cast : {"č. 2024001", "Novák a syn s.r.o.", "19 247,00", "Konzultace", "Poštovné",
                             "Střechy Novák s.r.o.", "CZ65 0800 0000 1920 0014 5399", "5. 3. 2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(cast))) << cast << "\n" << text.toStdString();
    // The amount to pay is the recapitulation's total: no rounding line.
    EXPECT_FALSE(text.contains(QString::fromUtf8("Zaokrouhlení")));
}

// The last amount of the line on which a label is followed by amounts only (a row of the
// recapitulation in the PDF's text laid out), in cents.
std::optional<qint64> CastkaRadku(const QString& text, const QString& popisek) {
    // The rest of the line must consist of amounts only, each with space-grouped thousands and two
    // decimals after a comma; this skips lines where the label is followed by other words.
    static const QRegularExpression castky(
        QStringLiteral("^(?:\\s+[+-]?[0-9]{1,3}(?: [0-9]{3})*,[0-9]{2})+\\s*$"));
    static const QRegularExpression castka(QStringLiteral("[+-]?[0-9]{1,3}(?: [0-9]{3})*,[0-9]{2}"));
    for (const QString& radek : text.split(u'\n')) {
        const qsizetype kde = radek.indexOf(popisek);
        if (kde < 0) continue;
        const QString zbytek = radek.mid(kde + popisek.size());
        if (!castky.match(zbytek).hasMatch()) continue;
        QString posledni;
        // Keeps the last amount. For "Celkem 16 000,00 3 247,28 19 247,28", that is "19 247,28",
        // which becomes "19247,28" once the spaces are removed, then 19247.28, then 1924728 cents.
        // qRound64 absorbs the float error of the multiplication.
        for (const QRegularExpressionMatch& m : castka.globalMatch(zbytek)) posledni = m.captured();
        return qRound64(TextNaCislo(posledni.remove(u' ')) * 100);
    }
    return std::nullopt;
}

TEST(TiskFaktury, ZaokrouhleniVytisteneDoplniSoucetNaCastkuKUhrade) {
    for (const char* akce :
         {"Akce_Tisk_Faktura", "Akce_Tisk_Proforma", "Akce_Tisk_Dobropis", "Akce_Tisk_PrijmovyDoklad"}) {
        Faktura o;
        o.Forma("H");
        // Postage with hellers: the total 19 247,28 is rounded to 19 247,00.
        o.h().NastavBunkuPolozky(5, 3, "89,28");
        o.h().NastavBunkuPolozky(9, 3, "89,28");
        o.h().PrepocitejRekapitulaci();
        o.Zaokrouhlit(true);
        ASSERT_EQ(o.h().BunkaRekapitulace(4, 4), "19 247,28");
        ASSERT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "19 247,00");
        const QString pdf = o.cesta("doklad.pdf");
        Uloha uloha([&](QDialog&) {
            o.report().exportPdf(pdf);
            return int(QDialog::Accepted);
        });
        o.Tiskni(akce);
        ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"}) << akce;
        const QString text = TextPdf(pdf, 0, true);
        const std::optional<qint64> celkem = CastkaRadku(text, "Celkem");
        const std::optional<qint64> zaokrouhleni = CastkaRadku(text, QString::fromUtf8("Zaokrouhlení"));
        ASSERT_TRUE(celkem && zaokrouhleni) << akce << "\n" << text.toStdString();
        // The printed total 1924728 cents plus the rounding line of -28 cents gives the 19 247,00
        // to pay, for every document that prints the recapitulation.
        EXPECT_EQ(*celkem, 1924728) << akce;
        EXPECT_EQ(*zaokrouhleni, -28) << akce;
        EXPECT_TRUE(text.contains("19 247,00 CZK")) << akce;
        EXPECT_EQ(*celkem + *zaokrouhleni, 1924700) << akce;
    }
}

TEST(TiskFaktury, BezCislaUctuNeniUcetAniIBAN) {
    QByteArray nastaveni = NastaveniDodavatele();
    // Empty account number and bank code. The account variable becomes "/" alone, and nothing
    // derived from the account may appear on paper.
    nastaveni.replace("Ucet=19-2000145399\nSmerKod=0800\n", "Ucet=\nSmerKod=\n");
    Faktura o(nastaveni);
    const QString pdf = o.cesta("faktura.pdf");
    Uloha uloha([&](QDialog& okno) {
        if (okno.objectName() == "ReportPreview") o.report().exportPdf(pdf);
        // The IBAN check still warns, so message boxes are answered Ok and everything else is
        // accepted. The export runs only in the preview.
        return qobject_cast<QMessageBox*>(&okno) ? int(QMessageBox::Ok) : int(QDialog::Accepted);
    });
    o.Tiskni("Akce_Tisk_Faktura");
    // The check of the IBAN warns as before; the printed invoice names no account.
    ASSERT_EQ(uloha.jmena().last(), "ReportPreview");
    EXPECT_EQ(Text(o.report(), "DodavUcet"), "/");
    const QString text = TextPdf(pdf);
    for (const char* neni : {"IBAN", "Číslo účtu", "CZ79", "0000 0000"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(neni))) << neni << "\n" << text.toStdString();
    for (const char* je : {"Banka:", "Variabilní symbol:", "2024001"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(je))) << je;
}

} // namespace

namespace {

// The customer's DIČ typed whole into the invoice prints whole.
TEST(TiskFaktury, CeleDICOdberatele) {
    Faktura o;
    QLineEdit* dic = o.ed("Ed_dic");
    // Clicking, selecting everything and typing replaces the whole value through the field's own
    // editing, as a user would enter it.
    QTest::mouseClick(dic, Qt::LeftButton);
    dic->selectAll();
    QTest::keyClicks(dic, "NL123456789B01");
    ASSERT_EQ(dic->text(), "NL123456789B01");
    const QString pdf = o.cesta("faktura.pdf");
    Uloha uloha([&](QDialog&) {
        o.report().exportPdf(pdf);
        return int(QDialog::Accepted);
    });
    o.Tiskni("Akce_Tisk_Faktura");
    ASSERT_EQ(uloha.jmena(), QStringList{"ReportPreview"});
    // The whole number must follow its "DIČ: " caption, not a shortened part of it.
    EXPECT_TRUE(TextPdf(pdf).contains(QString::fromUtf8("DIČ: NL123456789B01")));
}

} // namespace
