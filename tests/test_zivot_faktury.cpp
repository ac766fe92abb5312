/*
 * Drives the main invoice window end to end, through its actions, buttons and keys, and checks
 * what it shows, what it writes into the period folders and which dialogs it opens. Each test
 * builds an Okno from a settings text and puts golden invoice files into the period folders with
 * Zapis and Vyplnena. An Odpovedi lists the answers for the dialogs in the order they appear, and
 * the test then checks the recorded dialogs and the JSON files. The step helpers (NovaFaktura,
 * VyberVArchivu, OtevriPosledni, PrvniOdberatel) expect the confirmation question first, then the
 * archive or open dialog. ZadnaFaktura is the shared check that a refused or closed invoice leaves
 * the window blank and without a file.
 */
#include "app/zivot_faktury.h"
#include "archiv_pomoc.h"
#include "archive/otevrit_f.h"
#include "archive/otevrit_fkt_f.h"
#include "archive/otevrit_odber_f.h"
#include "odpovedi_pomoc.h"
#include "tests/hlavni_pomoc.h"
#include "tests/tisk_pomoc.h"
#include "tests/vzorove_faktury.h"

#include "report/report_dataset.h"
#include "report/report_expression.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Folder of the golden invoice files under the test-data root. The trailing slash lets a bare file
// name such as "vyplnena.json" be appended directly.
const QString Data = QStringLiteral(TARVOLIN_TEST_DATA "/faktura/");

// Both rates set, the period 2026, and defaults that differ from the built-in ones.
const QByteArray Nastaveni = "[Nastaveni]\nAktualniRok=2026\nVychoziMena=EUR\nFormaUhrady=1\n"
                             "DobaSplatnosti=10\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n";

// Reads the whole file. It uses EXPECT rather than ASSERT because gtest allows ASSERT only in
// functions returning void. A file that cannot be opened is recorded as a failure naming the path,
// and the caller goes on with an empty array.
QByteArray Obsah(const QString& cesta) {
    QFile f(cesta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cesta.toStdString();
    return f.readAll();
}

// Creates the parent folders first, so a test can write "2026/…" or "2024/…" into a period that
// has no folder yet. WriteOnly truncates any existing content. A failed ASSERT returns only from
// this helper, not from the calling test.
void Zapis(const QString& cesta, const QByteArray& obsah) {
    QDir().mkpath(QFileInfo(cesta).path());
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    f.write(obsah);
}

// Content that does not parse gives an empty object, so a field lookup such as
// ["cislo"].toString() yields "" instead of throwing.
QJsonObject Json(const QString& cesta) {
    return QJsonDocument::fromJson(Obsah(cesta)).object();
}

// The filled golden invoice with some of its text replaced.
QByteArray Vyplnena(const QByteArray& co = {}, const QByteArray& cim = {}) {
    // The golden file is the base for every variant the tests derive from it.
    QByteArray obsah = Obsah(Data + "vyplnena.json");
    // If the text to replace is missing, the test fails instead of quietly checking the unchanged
    // golden file. QByteArray::replace changes every occurrence, not only the first.
    if (!co.isEmpty()) {
        EXPECT_TRUE(obsah.contains(co)) << co.toStdString();
        obsah.replace(co, cim);
    }
    return obsah;
}

// The relative part is appended to the window's folder as it stands, for example
// "2026/2026001.json".
QString Cesta(Okno& o, const QString& relativni) {
    return o.h().Slozka() + relativni;
}

// Dirs is included, so a folder named like an invoice (as in NikdyNeprepiseExistujiciSoubor) is
// listed as well. Only names are returned, in QDir's default order.
QStringList JsonSoubory(Okno& o, const QString& obdobi) {
    return QDir(Cesta(o, obdobi)).entryList({"*.json"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// isHidden reads the widget's own hidden flag, not whether the window is on screen. The check
// therefore works for windows the test never shows.
bool EditorViditelny(Okno& o) {
    return !o.w<QTabWidget>("PageControl1")->isHidden();
}

// The window is back in the state without an invoice, with a blank editor.
void ZadnaFaktura(Okno& o) {
    EXPECT_EQ(o.h().Soubor(), "");
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(EditorViditelny(o));
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), "");
    // The two actions are exclusive: a new invoice can be started only when none is open, and
    // closing is possible only when one is open.
    EXPECT_TRUE(o.akce("Akce_NovaFaktura")->isEnabled());
    EXPECT_FALSE(o.akce("Akce_ZavritFakturu")->isEnabled());
}

// Creates a blank invoice through the action, answering its question with Yes.
void NovaFaktura(Okno& o) {
    // Exactly one dialog is expected, the confirmation question answered with Yes. A failure here
    // ends only this helper, and the caller goes on with checks that will then fail in turn.
    Odpovedi odpovedi({Ano()});
    o.akce("Akce_NovaFaktura")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 1u);
    ASSERT_FALSE(o.h().Soubor().isEmpty());
}

// Sends the press and the release straight to the widget with sendEvent, so the label does not
// need to be shown or have focus. The point (2, 2) lies inside the widget.
void Klikni(QWidget* prvek) {
    const QPointF misto(2, 2);
    QMouseEvent stisk(QEvent::MouseButtonPress, misto, prvek->mapToGlobal(misto), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(prvek, &stisk);
    // After the release no button is held, so the buttons state is NoButton while the button that
    // changed is still LeftButton.
    QMouseEvent pusteni(QEvent::MouseButtonRelease, misto, prvek->mapToGlobal(misto), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(prvek, &pusteni);
}

// 2024 is a leap year: 20 February plus 14 days passes 29 February and gives 5 March. In 2025 the
// same sum gives 6 March. 25 December plus 10 days crosses into 4 January of the next year. Zero
// days keeps the issue date.
TEST(ZivotFaktury, DatumSplatnostiPresKonecMesiceARoku) {
    struct Pripad {
        QDate vystaveni;
        int dny;
        QDate splatnost;
    };
    for (const Pripad& p : {Pripad{QDate(2024, 2, 20), 14, QDate(2024, 3, 5)},
                            {QDate(2025, 2, 20), 14, QDate(2025, 3, 6)},
                            {QDate(2025, 12, 25), 10, QDate(2026, 1, 4)},
                            {QDate(2025, 3, 1), 0, QDate(2025, 3, 1)}})
        EXPECT_EQ(DatumSplatnosti(p.vystaveni, p.dny), p.splatnost) << p.vystaveni.toString().toStdString();
}

// A regular file is both an invoice file and an occupied name. A folder and a dangling link occupy
// the name without being invoice files. A missing path and an empty string are neither.
TEST(ZivotFaktury, CoJeSouboremACoObsazujeJmeno) {
    QTemporaryDir d;
    const QString soubor = d.filePath("2026001.json");
    const QString slozka = d.filePath("2026002.json");
    const QString odkaz = d.filePath("2026003.json");
    Zapis(soubor, "{}");
    QDir().mkpath(slozka);
    // The link points at a file that does not exist. The test expects it to count as occupied even
    // though following it finds nothing.
    QFile::link(d.filePath("nikde.json"), odkaz);
    struct Pripad {
        QString cesta;
        bool soubor;
        bool obsazena;
    };
    for (const Pripad& p : {Pripad{soubor, true, true},
                            {slozka, false, true},
                            {odkaz, false, true},
                            {d.filePath("2026004.json"), false, false},
                            {QString(), false, false}}) {
        EXPECT_EQ(JeSouborFaktury(p.cesta), p.soubor) << p.cesta.toStdString();
        EXPECT_EQ(JeCestaObsazena(p.cesta), p.obsazena) << p.cesta.toStdString();
    }
}

// With no file in 2026 the first number is the year followed by 001. The second tab is made
// current first, so the test can see the window switch back to the editor tab.
TEST(NovaFaktura, PrazdnaVPrazdnemObdobi) {
    Okno o(Nastaveni);
    o.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    Odpovedi odpovedi({Ano()});
    o.akce("Akce_NovaFaktura")->trigger();

    // The values follow the settings: the due date is today plus DobaSplatnosti=10, the currency
    // is VychoziMena=EUR, FormaUhrady=1 shows as "H", and the rates are 21 and 12.
    ASSERT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(odpovedi.okna[0].nazev, "Dotaz");
    EXPECT_EQ(odpovedi.okna[0].titulek, "Nová faktura");
    EXPECT_EQ(odpovedi.okna[0].text, "Opravdu chcete založit novou fakturu?\n(číslo faktury: 2026001)");
    const QDate dnes = QDate::currentDate();
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2026001");
    EXPECT_EQ(o.da("Da_datum_vystaveni")->Datum(), dnes);
    EXPECT_EQ(o.da("Da_datum_zdan_plneni")->Datum(), dnes);
    EXPECT_EQ(o.da("Da_datum_splatnosti")->Datum(), dnes.addDays(10));
    EXPECT_EQ(o.ed("Ed_mena")->text(), "EUR");
    EXPECT_EQ(o.w<QComboBox>("CB_forma_uhrady")->currentText(), "H");
    EXPECT_EQ(o.h().SazbaDPHZaklFaktury(), 21);
    EXPECT_EQ(o.h().SazbaDPHSnizFaktury(), 12);

    // The new invoice is written to disk at once and counts as unchanged, so Uložit stays disabled
    // until the user edits it.
    const QString cesta = Cesta(o, "2026/2026001.json");
    ASSERT_TRUE(QFile::exists(cesta));
    EXPECT_EQ(Json(cesta)["cislo"].toString(), "2026001");
    EXPECT_EQ(Json(cesta)["mena"].toString(), "EUR");
    EXPECT_EQ(o.h().Soubor(), "2026001.json");
    EXPECT_EQ(o.h().CestaOtevreneFaktury(), cesta);
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), cesta);
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
    EXPECT_TRUE(o.akce("Akce_ZavritFakturu")->isEnabled());
    EXPECT_FALSE(o.akce("Akce_NovaFaktura")->isEnabled());
    EXPECT_TRUE(EditorViditelny(o));
    EXPECT_EQ(o.w<QTabWidget>("PageControl1")->currentIndex(), 0);
}

// The number follows the highest existing file and does not fill gaps: with 2026001 and 2026007
// present, the next one is 2026008.
TEST(NovaFaktura, DalsiCisloZaPoslednimSouborem) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
    Zapis(Cesta(o, "2026/2026007.json"), Vyplnena());
    Odpovedi odpovedi({Ano()});
    o.akce("Akce_NovaFaktura")->trigger();
    EXPECT_EQ(odpovedi.Texty(),
              QStringList({"Opravdu chcete založit novou fakturu?\n(číslo faktury: 2026008)"}));
    EXPECT_EQ(o.h().Soubor(), "2026008.json");
    EXPECT_TRUE(QFile::exists(Cesta(o, "2026/2026008.json")));
}

// Each case lacks one rate. With no rates in the settings at all, the base rate is reported first.
// Both ways of creating an invoice stop with a plain information dialog, write no file and leave
// the window blank.
TEST(NovaFaktura, BezSazbyJenInformace) {
    struct Pripad {
        const char* sazby;
        const char* text;
    };
    for (const Pripad& p : {Pripad{"SazbaDPHZakl=0\nSazbaDPHSniz=12\n", "Není nastavená základní sazba DPH."},
                            {"SazbaDPHZakl=21\nSazbaDPHSniz=0\n", "Není nastavená snížená sazba DPH."},
                            {"", "Není nastavená základní sazba DPH."}}) {
        Okno o(QByteArray("[Nastaveni]\nAktualniRok=2026\n") + p.sazby);
        for (const char* akce : {"Akce_NovaFaktura", "Akce_NovaFakturaOdvozena"}) {
            Odpovedi odpovedi({Ok()});
            o.akce(akce)->trigger();
            ASSERT_EQ(odpovedi.okna.size(), 1u) << akce;
            EXPECT_EQ(odpovedi.okna[0].nazev, "Informace");
            EXPECT_EQ(odpovedi.okna[0].titulek, "Tarvolin");
            EXPECT_EQ(odpovedi.okna[0].text, p.text) << p.sazby;
            EXPECT_TRUE(JsonSoubory(o, "2026").isEmpty());
            ZadnaFaktura(o);
        }
    }
}

// Once 2026999 exists, the next number would need a fourth digit, so creating an invoice is
// refused and only the existing file remains.
TEST(NovaFaktura, PlneObdobi) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2026/2026999.json"), Vyplnena());
    Odpovedi odpovedi({Ok()});
    o.akce("Akce_NovaFaktura")->trigger();
    EXPECT_EQ(odpovedi.Texty(), QStringList({"Novou fakturu nelze vytvořit. Tato verze programu umožňuje "
                                             "vyhotovit v jednom období nejvíce 999 faktur."}));
    EXPECT_EQ(JsonSoubory(o, "2026"), QStringList({"2026999.json"}));
    ZadnaFaktura(o);
}

// Answering No to the question writes nothing, for both actions. Only the one question is
// expected.
TEST(NovaFaktura, NeNaPotvrzeniNicNevytvori) {
    for (const char* akce : {"Akce_NovaFaktura", "Akce_NovaFakturaOdvozena"}) {
        Okno o(Nastaveni);
        Odpovedi odpovedi({SCelymTitulkem(Ne())});
        o.akce(akce)->trigger();
        EXPECT_EQ(odpovedi.okna.size(), 1u) << akce;
        EXPECT_TRUE(JsonSoubory(o, "2026").isEmpty()) << akce;
        ZadnaFaktura(o);
    }
}

// Chooses the period in the archive dialog and its first row.
Odpovedi::Krok VyberVArchivu(const QString& obdobi, std::function<void()> pred = {}) {
    return Potvrd([obdobi, pred](QDialog& okno) {
        EXPECT_EQ(okno.windowTitle(), "Vybrat fakturu z archivu");
        auto* kombo = okno.findChild<QComboBox*>("CBox_Rok");
        ASSERT_TRUE(kombo);
        // The period must be listed in the combo box, otherwise the step fails before changing
        // anything.
        const int index = kombo->findText(obdobi);
        ASSERT_GE(index, 0);
        kombo->setCurrentIndex(index);
        // Qt emits activated only for user interaction, never for setCurrentIndex, so it is
        // emitted here as it would be when a user chooses the period.
        emit kombo->activated(index);
        KlikniNaRadek(okno, 0);
        // The optional action runs after the row is chosen and before the dialog is confirmed. It
        // is used, for example, to delete the chosen file in between.
        if (pred) pred();
    });
}

// The source invoice is from 2024 and its currency has been changed to EUR.
TEST(NovaFaktura, OdvozenaZFakturyStarsihoObdobi) {
    Okno o("[Nastaveni]\nAktualniRok=2026\nVychoziMena=CZK\nSazbaDPHZakl=23\nSazbaDPHSniz=5\n");
    Zapis(Cesta(o, "2024/2024001.json"), Vyplnena("\"mena\": \"CZK\"", "\"mena\": \"EUR\""));
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
    Odpovedi odpovedi({Ano(), VyberVArchivu("2024")});
    o.akce("Akce_NovaFakturaOdvozena")->trigger();

    // The derived invoice takes the customer, items and subject from the source. Its number
    // (2026002, after the existing 2026001), dates, currency (CZK) and rates (23 and 5) come from
    // the current settings. The source file keeps its EUR.
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[0].titulek, "Nová faktura odvozená z archivu");
    EXPECT_EQ(odpovedi.okna[0].text, "Opravdu chcete založit novou fakturu?\n(číslo faktury: 2026002)");
    const QDate dnes = QDate::currentDate();
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2026002");
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Novák a syn s.r.o.");
    EXPECT_EQ(o.h().BunkaPolozky(1, 1), "Konzultace");
    EXPECT_EQ(o.ed("Ed_predmet")->text(), "Fakturujeme Vám za konzultace a zboží:");
    EXPECT_EQ(o.da("Da_datum_vystaveni")->Datum(), dnes);
    EXPECT_EQ(o.da("Da_datum_zdan_plneni")->Datum(), dnes);
    EXPECT_EQ(o.da("Da_datum_splatnosti")->Datum(), dnes.addDays(14));
    EXPECT_TRUE(o.da("Da_datum_uhrady")->JePrazdne());
    EXPECT_EQ(o.ed("Ed_mena")->text(), "CZK");
    EXPECT_EQ(o.h().SazbaDPHZaklFaktury(), 23);
    EXPECT_EQ(o.h().SazbaDPHSnizFaktury(), 5);
    EXPECT_EQ(o.h().Soubor(), "2026002.json");
    const QJsonObject ulozena = Json(Cesta(o, "2026/2026002.json"));
    EXPECT_EQ(ulozena["cislo"].toString(), "2026002");
    EXPECT_EQ(ulozena["odberatel"].toString(), "Novák a syn s.r.o.");
    EXPECT_EQ(ulozena["mena"].toString(), "CZK");
    EXPECT_EQ(Json(Cesta(o, "2024/2024001.json"))["mena"].toString(), "EUR") << "vzor zůstal";
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_TRUE(EditorViditelny(o));
}

// The printing tests' supplier with today's rates, 21 and 12 %, in the period 2024.
QByteArray NastaveniSTiskem() {
    QByteArray nastaveni = tisk_pomoc::NastaveniDodavatele();
    nastaveni.replace("[Nastaveni]\n", "[Nastaveni]\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    return nastaveni;
}

// Types a rate over an invoice's rate field and confirms it.
void NapisSazbu(QSpinBox* pole, const char* sazba) {
    pole->setFocus();
    pole->selectAll();
    QTest::keyClicks(pole, sazba);
    QTest::keyClick(pole, Qt::Key_Return);
}

// What the print job of the invoice holds while its preview is open: the two rates and the
// recapitulation rows of the base rate (kod0) and the reduced rate (kod1) among the report
// variables, and the rate, VAT and total of the first item records.
struct VytistenaFaktura {
    QStringList promenne;
    QStringList polozky;
};

// Runs the invoice print action and records what its report holds while the preview dialog is
// open.
VytistenaFaktura Vytiskni(tisk_pomoc::TiskoveOkno& o) {
    VytistenaFaktura v;
    // The recorder's callback sees each dialog the print opens. Any dialog other than the preview
    // is rejected.
    tisk_pomoc::Zaznamnik tisk([&](QDialog& okno) {
        if (okno.objectName() != "ReportPreview") return int(QDialog::Rejected);
        const Report& r = o.report();
        // Each variable is parsed as an expression, and its literal text is recorded as
        // "name=text". The names are compared in this order.
        for (const char* nazev :
             {"sazba_dph_kod1", "zaklad_kod0", "dph_kod0", "celkem_kod0", "sazba_dph_kod2", "zaklad_kod1",
              "dph_kod1", "celkem_kod1", "dph_sa", "celkem_sa", "Uhrnem"})
            v.promenne << nazev + QStringLiteral("=") + ParseExpression(r.variable(nazev))->literal.text;
        // The dataset may be absent. At most the first three rows are read, each as
        // "Sazba|DPH|Celkem".
        if (const ReportDataset* d = r.dataset())
            for (int i = 0; i < 3 && i < d->rowCount(); ++i) {
                QStringList bunky;
                for (const char* pole : {"Sazba", "DPH", "Celkem"})
                    bunky << d->value(i, d->fieldIndex(pole)).toString();
                v.polozky << bunky.join(u'|');
            }
        return int(QDialog::Accepted);
    });
    o.akce("Akce_Tisk_Faktura")->trigger();
    // Exactly one dialog, the preview, is expected during printing.
    EXPECT_EQ(tisk.jmena(), QStringList{"ReportPreview"});
    return v;
}

// Worked numbers: 1 787,50 × 21 % = 375,375, shown as 375,38. 500,00 × 12 % = 60,00. The totals
// are base 2 387,50, VAT 435,38 and 2 822,88 to pay.
TEST(NovaFaktura, OdvozenaDaniRadkySazbamiNoveFaktury) {
    // An invoice saved at 20 and 10 %, set in its rate fields, derived while the settings say
    // 21 and 12 %: the new invoice's rows, recapitulation, file and print all state 21 and 12 %.
    tisk_pomoc::TiskoveOkno o(NastaveniSTiskem());
    NovaFaktura(o);
    const RadekPolozky radky[] = {
        Radek({"Kurz", "den", "1,00", "1 787,50", "1 787,50", "zdanit_zakl", "21", "375,38", "2 162,88"}),
        Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}),
        Radek({"Pojištění", "", "1,00", "100,00", "100,00", "osvoboz", "0", "0,00", "100,00"}),
    };
    for (int r = 0; r < 3; ++r) o.Vypln(r + 1, radky[r]);
    o.h().PrepocitejRekapitulaci();
    // Rates 20 and 10 are typed over the invoice's own fields after the rows are filled.
    NapisSazbu(o.w<QSpinBox>("Ed_SazbaDPHZakl"), "20");
    NapisSazbu(o.w<QSpinBox>("Ed_SazbaDPHSniz"), "10");
    // These cells show that the rows were recomputed before saving: 1 787,50 × 20 % = 357,50 and
    // 500,00 × 10 % = 50,00.
    ASSERT_EQ(o.h().BunkaPolozky(8, 1), "357,50");
    ASSERT_EQ(o.h().BunkaPolozky(8, 2), "50,00");
    o.akce("Akce_UlozitFakturu")->trigger();
    o.akce("Akce_ZavritFakturu")->trigger();
    {
        Odpovedi odpovedi({Ano(), VyberVArchivu("2024")});
        o.akce("Akce_NovaFakturaOdvozena")->trigger();
    }
    // The settings give the period 2024, so the saved invoice is 2024001 and the one derived from
    // it is 2024002.
    ASSERT_EQ(o.h().Soubor(), "2024002.json");
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_EQ(o.h().SazbaDPHZaklFaktury(), 21);
    EXPECT_EQ(o.h().SazbaDPHSnizFaktury(), 12);

    // The derived rows match the rows first typed at 21 and 12 %, not the saved ones at 20 and 10
    // %.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(o.Radek(r + 1), radky[r]) << r + 1;
    EXPECT_EQ(o.Rekapitulace(1), QStringList({"21", "1 787,50", "375,38", "2 162,88"}));
    EXPECT_EQ(o.Rekapitulace(2), QStringList({"12", "500,00", "60,00", "560,00"}));
    EXPECT_EQ(o.Rekapitulace(4), QStringList({"", "2 387,50", "435,38", "2 822,88"}));
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "2 822,88");

    const QJsonObject soubor = Json(Cesta(o, "2024/2024002.json"));
    EXPECT_EQ(soubor["sazba_dph_zakl"].toInt(), 21);
    EXPECT_EQ(soubor["sazba_dph_sniz"].toInt(), 12);
    const QJsonArray tabulka = soubor["tabulka"].toArray();
    EXPECT_EQ(tabulka[0]["dph_sazba"].toDouble(), 21);
    EXPECT_EQ(tabulka[0]["dph_castka"].toDouble(), 375.38);
    EXPECT_EQ(tabulka[0]["cena_vc_dph"].toDouble(), 2162.88);
    EXPECT_EQ(tabulka[1]["dph_sazba"].toDouble(), 12);
    EXPECT_EQ(tabulka[1]["dph_castka"].toDouble(), 60);
    const QJsonArray rekap = soubor["rekapitulace"].toArray();
    EXPECT_EQ(rekap[0]["dph_sazba"].toDouble(), 21);
    EXPECT_EQ(rekap[0]["dph_castka"].toDouble(), 375.38);
    EXPECT_EQ(rekap[1]["dph_sazba"].toDouble(), 12);
    EXPECT_EQ(rekap[1]["dph_castka"].toDouble(), 60);
    EXPECT_EQ(rekap[3]["dph_castka"].toDouble(), 435.38);
    EXPECT_EQ(soubor["celkem_k_uhrade"].toDouble(), 2822.88);

    const VytistenaFaktura tisk = Vytiskni(o);
    // In the report variable names, sazba_dph_kod1 holds the base rate and sazba_dph_kod2 the
    // reduced one, while the amounts use kod0 for the base and kod1 for the reduced rate.
    EXPECT_EQ(tisk.promenne, QStringList({"sazba_dph_kod1=21", "zaklad_kod0=1 787,50", "dph_kod0=375,38",
                                          "celkem_kod0=2 162,88", "sazba_dph_kod2=12", "zaklad_kod1=500,00",
                                          "dph_kod1=60,00", "celkem_kod1=560,00", "dph_sa=435,38",
                                          "celkem_sa=2 822,88", "Uhrnem=2 822,88"}));
    EXPECT_EQ(tisk.polozky, QStringList({"21|375,38|2 162,88", "12|60,00|560,00", "0|0,00|100,00"}));
}

// "10" is typed but not confirmed with Return before Ctrl+P.
TEST(TiskFaktury, PsanaSazbaSeTiskneAzPrijata) {
    // "10" typed over the reduced rate and Ctrl+P at once: the print states 10 % and the VAT of
    // 10 %, as the field shows; the rows of the invoice follow it too.
    tisk_pomoc::TiskoveOkno o(NastaveniSTiskem());
    NovaFaktura(o);
    const RadekPolozky kniha =
        Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"});
    o.Vypln(1, kniha);
    o.h().PrepocitejRekapitulaci();
    // The window is shown and made active so the keyboard shortcut reaches it.
    o.h().show();
    QApplication::setActiveWindow(&o.h());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o.h()));
    auto* sniz = o.w<QSpinBox>("Ed_SazbaDPHSniz");
    sniz->setFocus();
    sniz->selectAll();
    QTest::keyClicks(sniz, "10");
    VytistenaFaktura v;
    {
        tisk_pomoc::Zaznamnik tisk([&](QDialog& okno) {
            if (okno.objectName() != "ReportPreview") return int(QDialog::Rejected);
            const Report& r = o.report();
            for (const char* nazev : {"sazba_dph_kod2", "dph_kod1", "celkem_kod1", "Uhrnem"})
                v.promenne << nazev + QStringLiteral("=") + ParseExpression(r.variable(nazev))->literal.text;
            const ReportDataset* d = r.dataset();
            if (d && d->rowCount() > 0) v.polozky << d->value(0, d->fieldIndex("Sazba")).toString();
            return int(QDialog::Accepted);
        });
        // Ctrl+P goes to the focused widget, which is still the rate field holding the typed text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(tisk.jmena(), QStringList{"ReportPreview"});
    }
    // 500,00 at 10 % gives VAT 50,00 and a total of 550,00 instead of 60,00 and 560,00.
    EXPECT_EQ(v.promenne,
              QStringList({"sazba_dph_kod2=10", "dph_kod1=50,00", "celkem_kod1=550,00", "Uhrnem=550,00"}));
    EXPECT_EQ(v.polozky, QStringList{"10"});
    EXPECT_EQ(sniz->text(), "10");
    // The row's VAT changed together with the rate, so the invoice counts as changed.
    EXPECT_TRUE(o.h().JeZmeneno());
}

// The base 1 000 000 000 000,00 is one cent above the allowed 999 999 999 999,99.
TEST(NovaFaktura, OdvozenaSRadkemKteryNelzePrepocitatNicNevytvori) {
    // A row whose base the program does not compute at any rate (written elsewhere): the derived
    // invoice is refused with the message naming the row, and nothing is left behind.
    Okno o(Nastaveni);
    // The golden file uses CRLF line ends and four-space indents, so the searched text must match
    // byte for byte.
    Zapis(Cesta(o, "2024/2024001.json"),
          Vyplnena("\"cena_mj\": 1500.00,\r\n    \"cena_celkem\": 15000.00,",
                   "\"cena_mj\": 1500.00,\r\n    \"cena_celkem\": 1000000000000.00,"));
    Odpovedi odpovedi(
        {Ano(), VyberVArchivu("2024"),
         Zprava("Fakturu nelze odvodit: položku na řádku 1 se základem „1 000 000 000 000,00“ s "
                "novou sazbou program nespočítá. Přípustné jsou základy od -999 999 999 999,99 do "
                "999 999 999 999,99 v celých haléřích. Nová faktura nebyla založena; položku ve "
                "vybrané faktuře upravte, nebo ji odstraňte.")});
    // The message dialog is the third step, after the question and the archive.
    o.akce("Akce_NovaFakturaOdvozena")->trigger();
    EXPECT_TRUE(JsonSoubory(o, "2026").isEmpty());
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "");
    EXPECT_EQ(o.h().BunkaPolozky(1, 1), "");
    ZadnaFaktura(o);
    // The next invoice still takes the first number.
    NovaFaktura(o);
    EXPECT_EQ(o.h().Soubor(), "2026001.json");
}

// Worked numbers: 8,26 × 21 % = 1,7346, which rounds to 1,73 and a total of 9,99. The row must
// keep the saved 1,74 and 10,00.
TEST(NovaFaktura, OdvozenaPrevezmeRadkyTakJakSedi) {
    // The chosen invoice of the same rates 21 and 12 %. A row computed back from its total (10,00:
    // base 8,26 and VAT 1,74 from the top) comes over whole, not a cent off; a row whose quantity
    // and unit price do not give its base (a row saved before Uložit computed a changed row)
    // stops the derived invoice with the row named.
    const QByteArray radek1 =
        "\"pocet\": 10.00,\r\n    \"cena_mj\": 1500.00,\r\n    \"cena_celkem\": 15000.00,"
        "\r\n    \"typ_plneni\": \"zdanit_zakl\",\r\n    \"dph_sazba\": 21,\r\n    "
        "\"dph_castka\": 3150.00,\r\n    \"cena_vc_dph\": 18150.00";
    {
        Okno o(Nastaveni);
        Zapis(Cesta(o, "2024/2024001.json"),
              Vyplnena(radek1,
                       "\"pocet\": 1.00,\r\n    \"cena_mj\": 8.26,\r\n    \"cena_celkem\": 8.26,\r\n    "
                       "\"typ_plneni\": \"zdanit_zakl\",\r\n    \"dph_sazba\": 21,\r\n    "
                       "\"dph_castka\": 1.74,\r\n    \"cena_vc_dph\": 10.00"));
        {
            Odpovedi odpovedi({Ano(), VyberVArchivu("2024")});
            o.akce("Akce_NovaFakturaOdvozena")->trigger();
        }
        ASSERT_EQ(o.h().Soubor(), "2026001.json");
        EXPECT_EQ(o.Radek(1),
                  Radek({"Konzultace", "hod", "1,00", "8,26", "8,26", "zdanit_zakl", "21", "1,74", "10,00"}));
        const QJsonObject soubor = Json(Cesta(o, "2026/2026001.json"));
        EXPECT_EQ(soubor["tabulka"][0]["dph_castka"].toDouble(), 1.74);
        EXPECT_EQ(soubor["tabulka"][0]["cena_vc_dph"].toDouble(), 10);
        EXPECT_EQ(soubor["rekapitulace"][0]["cena_vc_dph"].toDouble(), 10);
    }
    // Second case: 10 × 1 500,00 gives 15 000,00, but the row states a base of 1 500,00, so the
    // derived invoice is refused.
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2024/2024001.json"), Vyplnena("\"cena_celkem\": 15000.00,", "\"cena_celkem\": 1500.00,"));
    Odpovedi odpovedi(
        {Ano(), VyberVArchivu("2024"),
         Zprava("Fakturu nelze odvodit: položku na řádku 1 s počtem MJ „10,00“ a cenou MJ „1 500,00“ "
                "program nepřevezme: počet MJ krát cena MJ dává základ 15 000,00, ale položka má základ "
                "„1 500,00“. Nová faktura nebyla založena; položku ve vybrané faktuře upravte, nebo ji "
                "odstraňte.")});
    o.akce("Akce_NovaFakturaOdvozena")->trigger();
    EXPECT_TRUE(JsonSoubory(o, "2026").isEmpty());
    ZadnaFaktura(o);
}

// Three ways the archive dialog gives no usable source: cancelling it, the chosen file deleted
// before confirming, and confirming with no row because the filter matches nobody. Each leaves
// exactly the question and the archive dialog, no file and a blank window.
TEST(NovaFaktura, ZrusenyNeboZmizelyVzorNicNevytvori) {
    struct Pripad {
        const char* popis;
        std::function<Odpovedi::Krok(Okno&)> archiv;
    };
    for (const Pripad& p : {
             Pripad{"storno", [](Okno&) { return Storno(); }},
             {"vzor mezitím smazán",
              [](Okno& o) {
                  return VyberVArchivu("2024", [&o] { QFile::remove(Cesta(o, "2024/2024001.json")); });
              }},
             {"OK bez vybraného řádku",
              [](Okno&) {
                  // The filter text matches no customer, so no row is chosen when the dialog is
                  // confirmed.
                  return Potvrd(
                      [](QDialog& okno) { okno.findChild<QLineEdit*>("Ed_Filtr")->setText("nikdo takový"); });
              }},
         }) {
        Okno o(Nastaveni);
        Zapis(Cesta(o, "2024/2024001.json"), Vyplnena());
        Odpovedi odpovedi({Ano(), p.archiv(o)});
        o.akce("Akce_NovaFakturaOdvozena")->trigger();
        EXPECT_EQ(odpovedi.okna.size(), 2u) << p.popis;
        EXPECT_TRUE(JsonSoubory(o, "2026").isEmpty()) << p.popis;
        EXPECT_EQ(o.ed("Ed_odberatel")->text(), "") << p.popis;
        ZadnaFaktura(o);
    }
}

// The numbering does not see every name that a new invoice would take: a file that comes while
// the question is open, or a folder of the invoice's name.
TEST(NovaFaktura, NikdyNeprepiseExistujiciSoubor) {
    struct Pripad {
        const char* popis;
        std::function<void(Okno&)> predem;
        std::function<void(Okno&)> behemDotazu;
    };
    // Content that must survive untouched if the name is already taken by a file.
    const QByteArray puvodni = "{\"cislo\": \"cizí\"}";
    for (const Pripad& p : {
             // The file appears after the number was chosen but before the question is answered.
             Pripad{"soubor vznikl během dotazu", [](Okno&) {},
                    [&puvodni](Okno& o) { Zapis(Cesta(o, "2026/2026001.json"), puvodni); }},
             {"složka se jménem faktury", [](Okno& o) { QDir().mkpath(Cesta(o, "2026/2026001.json")); },
              [](Okno&) {}},
         }) {
        Okno o(Nastaveni);
        p.predem(o);
        // This step first runs the case's action inside the question and then answers it with Yes.
        Odpovedi odpovedi({[&](QDialog& okno) {
                               p.behemDotazu(o);
                               return Ano()(okno);
                           },
                           Ok()});
        o.akce("Akce_NovaFaktura")->trigger();
        ASSERT_EQ(odpovedi.okna.size(), 2u) << p.popis;
        EXPECT_EQ(odpovedi.okna[1].nazev, "Informace");
        EXPECT_EQ(odpovedi.okna[1].text,
                  "Novou fakturu nelze vytvořit: soubor „" + Cesta(o, "2026/2026001.json") +
                      "“ už existuje a faktura číslo 2026001 by ho přepsala. Nic nebylo vytvořeno.")
            << p.popis;
        // In the folder case there is no file whose content could be compared.
        if (QFileInfo(Cesta(o, "2026/2026001.json")).isFile()) {
            EXPECT_EQ(Obsah(Cesta(o, "2026/2026001.json")), puvodni);
        }
        EXPECT_EQ(o.ed("Ed_cislo")->text(), "") << p.popis;
        ZadnaFaktura(o);
    }
}

// An empty file takes the place of the period folder.
TEST(NovaFaktura, NezapsanySouborNechaOknoBezFaktury) {
    Okno o(Nastaveni);
    // The period's folder is a file, so the invoice cannot be written into it.
    QDir(Cesta(o, "2026")).removeRecursively();
    Zapis(Cesta(o, "2026"), "");
    Odpovedi odpovedi({Ano(), Ok()});
    o.akce("Akce_NovaFaktura")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    // The error dialog must name the invoice file. The editor is cleared again and the window is
    // left without an invoice.
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    EXPECT_TRUE(odpovedi.okna[1].text.contains("2026001.json")) << odpovedi.okna[1].text.toStdString();
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "");
    EXPECT_TRUE(o.da("Da_datum_vystaveni")->JePrazdne());
    ZadnaFaktura(o);
}

// Confirms the open dialog with the row that is current when it opens (the last one).
Odpovedi::Krok OtevriPosledni(std::function<void()> pred = {}) {
    return Potvrd([pred](QDialog& okno) {
        EXPECT_EQ(okno.windowTitle(), "Otevřít fakturu - rok 2026");
        if (pred) pred();
    });
}

// The file is named 2026001.json but holds invoice 2024001. The editor shows the content, while
// the file name and label keep the name of the file.
TEST(OtevritFakturu, UkazeFakturuJakJeUlozena) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
    o.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    Odpovedi odpovedi({OtevriPosledni()});
    o.akce("Akce_OtevritFakturu")->trigger();
    EXPECT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2024001");
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Novák a syn s.r.o.");
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "19 247,00");
    EXPECT_EQ(o.da("Da_datum_vystaveni")->Datum(), QDate(2024, 3, 5));
    EXPECT_EQ(o.h().Soubor(), "2026001.json");
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), Cesta(o, "2026/2026001.json"));
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
    EXPECT_TRUE(EditorViditelny(o));
    EXPECT_EQ(o.w<QTabWidget>("PageControl1")->currentIndex(), 0);
}

// The open dialog is shown and goes as it does for a user; the window gets the keyboard back
// on its editor, where a Space types and never runs a toolbar command.
TEST(OtevritFakturu, KlavesnicePakPatriPrvnimuPoli) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
    o.h().show();
    QApplication::setActiveWindow(&o.h());
    Odpovedi odpovedi({Potvrd([](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    })});
    o.akce("Akce_OtevritFakturu")->trigger();
    QApplication::setActiveWindow(&o.h());
    // The number field must get the focus, so the Space key below goes into that field.
    ASSERT_EQ(QApplication::focusWidget(), o.ed("Ed_cislo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(o.h().isVisible());
    // The space is appended to the number, and the window stays open.
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2024001 ");
}

TEST(OtevritFakturu, StornoNicNezmeni) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
    Odpovedi odpovedi({Storno()});
    o.akce("Akce_OtevritFakturu")->trigger();
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "");
    ZadnaFaktura(o);
}

// The file is removed after the dialog listed it but before the choice is confirmed. Only a
// message naming the file follows, and the window remains without an invoice.
TEST(OtevritFakturu, ZmizelySouborJenOznami) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
    Odpovedi odpovedi({OtevriPosledni([&o] { QFile::remove(Cesta(o, "2026/2026001.json")); }), Ok()});
    o.akce("Akce_OtevritFakturu")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "Zprava");
    EXPECT_EQ(odpovedi.okna[1].titulek, "Tarvolin");
    EXPECT_EQ(odpovedi.okna[1].text, "Soubor pro vybranou fakturu (2026001.json) nebyl nalezen.");
    ZadnaFaktura(o);
}

// A file that breaks off after the customer must not leave its first half in the hidden editor,
// where the next opened invoice would show it.
TEST(OtevritFakturu, NecitelnySouborNechaEditorPrazdny) {
    Okno o(Nastaveni);
    // Renaming the "text" key is expected to make the file fail to load. The error dialog follows,
    // and no field keeps what was read before the failure.
    Zapis(Cesta(o, "2026/2026001.json"), Vyplnena("\"text\":", "\"poznamka\":"));
    Odpovedi odpovedi({OtevriPosledni(), Ok()});
    o.akce("Akce_OtevritFakturu")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "");
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "");
    ZadnaFaktura(o);
}

TEST(UlozitFakturu, ZapiseZmenyAZrusiZnacku) {
    Okno o(Nastaveni);
    NovaFaktura(o);
    const QString cesta = Cesta(o, "2026/2026001.json");
    o.ed("Ed_odberatel")->setText("Alfa s.r.o.");
    EXPECT_TRUE(o.h().JeZmeneno());
    EXPECT_TRUE(o.akce("Akce_UlozitFakturu")->isEnabled());
    // Editing marks the invoice changed without writing: the file still has an empty customer
    // until Uložit.
    EXPECT_EQ(Json(cesta)["odberatel"].toString(), "");

    o.akce("Akce_UlozitFakturu")->trigger();
    EXPECT_EQ(Json(cesta)["odberatel"].toString(), "Alfa s.r.o.");
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
    // The change marker goes back to the default window colour of the palette.
    EXPECT_EQ(o.w<QLabel>("Pa_zmena")->palette().color(QPalette::Window), QPalette().color(QPalette::Window));
}

// Saving a changed number keeps the file name, so the folder still holds only 2026001.json, now
// with "2026-A7" inside.
TEST(UlozitFakturu, ZmeneneCisloNechaJmenoSouboru) {
    Okno o(Nastaveni);
    NovaFaktura(o);
    o.ed("Ed_cislo")->setText("2026-A7");
    o.akce("Akce_UlozitFakturu")->trigger();
    EXPECT_EQ(JsonSoubory(o, "2026"), QStringList({"2026001.json"}));
    EXPECT_EQ(Json(Cesta(o, "2026/2026001.json"))["cislo"].toString(), "2026-A7");
    EXPECT_EQ(o.h().Soubor(), "2026001.json");
}

// Changing the invoice's rates with no rows does not mark the invoice changed.
TEST(UlozitFakturu, SazbyFakturySamyNeoznaciZmenu) {
    Okno o(Nastaveni);
    NovaFaktura(o);
    o.w<QSpinBox>("Ed_SazbaDPHZakl")->setValue(15);
    o.w<QSpinBox>("Ed_SazbaDPHSniz")->setValue(10);
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
}

// An empty answer means the invoice is left unchanged and no question is expected. Zrušit keeps
// the changed invoice open, No closes it without saving, and Yes saves and closes.
TEST(ZavritFakturu, DotazNaZmenenouFakturu) {
    struct Pripad {
        const char* popis;
        Odpovedi::Krok odpoved; // empty: the invoice is not modified, nothing is asked
        bool zustalaOtevrena;
        const char* ulozenyOdberatel;
    };
    for (const Pripad& p : {Pripad{"zrušit", Zrusit(), true, ""},
                            {"ne", Ne(), false, ""},
                            {"ano", Ano(), false, "Alfa s.r.o."},
                            {"beze změny", {}, false, ""}}) {
        Okno o(Nastaveni);
        NovaFaktura(o);
        if (p.odpoved) o.ed("Ed_odberatel")->setText("Alfa s.r.o.");
        std::vector<Odpovedi::Krok> kroky;
        if (p.odpoved) kroky.push_back(p.odpoved);
        Odpovedi odpovedi(kroky);
        o.akce("Akce_ZavritFakturu")->trigger();
        if (p.odpoved) {
            ASSERT_EQ(odpovedi.okna.size(), 1u) << p.popis;
            EXPECT_EQ(odpovedi.okna[0].nazev, "Dotaz");
            EXPECT_EQ(odpovedi.okna[0].titulek, "Pozor");
            EXPECT_EQ(odpovedi.okna[0].text, "Faktura byla změněna. Chcete změny uložit?");
        }
        EXPECT_EQ(Json(Cesta(o, "2026/2026001.json"))["odberatel"].toString(), p.ulozenyOdberatel) << p.popis;
        if (p.zustalaOtevrena) {
            EXPECT_EQ(o.h().Soubor(), "2026001.json") << p.popis;
            EXPECT_TRUE(o.h().JeZmeneno()) << p.popis;
            EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Alfa s.r.o.");
            EXPECT_TRUE(EditorViditelny(o));
        } else {
            EXPECT_EQ(o.ed("Ed_odberatel")->text(), "") << p.popis;
            EXPECT_EQ(o.ed("Ed_cislo")->text(), "") << p.popis;
            ZadnaFaktura(o);
        }
    }
}

// Read-only permissions make the save fail. After Yes and the error dialog, the invoice stays
// open, changed and still savable.
TEST(ZavritFakturu, NeulozenaZmenaFakturuNezavre) {
    Okno o(Nastaveni);
    NovaFaktura(o);
    const QString cesta = Cesta(o, "2026/2026001.json");
    o.ed("Ed_odberatel")->setText("Alfa s.r.o.");
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Odpovedi odpovedi({Ano(), Ok()});
    o.akce("Akce_ZavritFakturu")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    EXPECT_EQ(o.h().Soubor(), "2026001.json");
    EXPECT_TRUE(o.h().JeZmeneno());
    EXPECT_TRUE(o.akce("Akce_UlozitFakturu")->isEnabled());
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Alfa s.r.o.");
    EXPECT_TRUE(EditorViditelny(o));
}

// close() returns whether the window closed. A null saved customer means no invoice file exists to
// check.
TEST(ZavreniOkna, DotazJenNaZmenenouFakturu) {
    struct Pripad {
        const char* popis;
        bool otevrena;
        bool zmenena;
        Odpovedi::Krok odpoved;
        bool zavreno;
        const char* ulozenyOdberatel;
    };
    for (const Pripad& p : {Pripad{"bez faktury", false, false, {}, true, nullptr},
                            {"otevřená beze změn", true, false, {}, true, ""},
                            {"zrušit", true, true, Zrusit(), false, ""},
                            {"ne", true, true, Ne(), true, ""},
                            {"ano", true, true, Ano(), true, "Alfa s.r.o."}}) {
        Okno o(Nastaveni);
        if (p.otevrena) NovaFaktura(o);
        if (p.zmenena) o.ed("Ed_odberatel")->setText("Alfa s.r.o.");
        o.h().show();
        std::vector<Odpovedi::Krok> kroky;
        if (p.odpoved) kroky.push_back(p.odpoved);
        Odpovedi odpovedi(kroky);
        EXPECT_EQ(o.h().close(), p.zavreno) << p.popis;
        EXPECT_EQ(o.h().isVisible(), !p.zavreno) << p.popis;
        if (p.odpoved) {
            EXPECT_EQ(odpovedi.Texty(), QStringList({"Faktura byla změněna. Chcete změny uložit?"}));
        }
        if (p.ulozenyOdberatel) {
            EXPECT_EQ(Json(Cesta(o, "2026/2026001.json"))["odberatel"].toString(), p.ulozenyOdberatel)
                << p.popis;
        }
    }
}

// The file is made readable only, so answering Yes fails to save. The error dialog follows and the
// window stays open.
TEST(ZavreniOkna, NeulozenaZmenaOknoNezavre) {
    Okno o(Nastaveni);
    NovaFaktura(o);
    o.ed("Ed_odberatel")->setText("Alfa s.r.o.");
    QFile::setPermissions(Cesta(o, "2026/2026001.json"), QFile::ReadOwner);
    o.h().show();
    Odpovedi odpovedi({Ano(), Ok()});
    EXPECT_FALSE(o.h().close());
    EXPECT_TRUE(o.h().isVisible());
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    EXPECT_TRUE(o.h().JeZmeneno());
}

// odkazy records the locations the action would open. With no invoice an information appears
// instead, and a deleted file gives a message naming its path.
TEST(ZobrazeniDatovehoSouboru, BezFakturyOtevrenaASmazana) {
    Okno o(Nastaveni);
    {
        Odpovedi odpovedi({Ok()});
        o.akce("Akce_ZobrazeniDatovehoSouboru")->trigger();
        ASSERT_EQ(odpovedi.okna.size(), 1u);
        EXPECT_EQ(odpovedi.okna[0].nazev, "Informace");
        EXPECT_EQ(odpovedi.okna[0].titulek, "Tarvolin");
        EXPECT_EQ(odpovedi.okna[0].text, "Není otevřená faktura...");
        EXPECT_TRUE(odpovedi.odkazy.empty());
    }
    NovaFaktura(o);
    const QString cesta = Cesta(o, "2026/2026001.json");
    {
        Odpovedi odpovedi;
        o.akce("Akce_ZobrazeniDatovehoSouboru")->trigger();
        EXPECT_EQ(odpovedi.odkazy, std::vector<QUrl>({QUrl::fromLocalFile(cesta)}));
    }
    QFile::remove(cesta);
    {
        Odpovedi odpovedi({Ok()});
        o.akce("Akce_ZobrazeniDatovehoSouboru")->trigger();
        EXPECT_EQ(odpovedi.Texty(), QStringList({"Datový soubor \"" + cesta + "\" nebyl nalezen."}));
        EXPECT_TRUE(odpovedi.odkazy.empty());
    }
}

// Clicking the label opens the file only while it exists. Without an invoice, or once the file is
// gone, nothing opens and no dialog appears.
TEST(La_Soubor, KlikOtevreSouborJenKdyzExistuje) {
    Okno o(Nastaveni);
    QLabel* popisek = o.w<QLabel>("La_Soubor");
    {
        Odpovedi odpovedi;
        Klikni(popisek);
        EXPECT_TRUE(odpovedi.odkazy.empty());
    }
    NovaFaktura(o);
    const QString cesta = Cesta(o, "2026/2026001.json");
    {
        Odpovedi odpovedi;
        Klikni(popisek);
        EXPECT_EQ(odpovedi.odkazy, std::vector<QUrl>({QUrl::fromLocalFile(cesta)}));
    }
    QFile::remove(cesta);
    {
        Odpovedi odpovedi;
        Klikni(popisek);
        EXPECT_TRUE(odpovedi.odkazy.empty());
    }
}

// Picks the customer of the first row of the customer archive.
Odpovedi::Krok PrvniOdberatel() {
    return Potvrd([](QDialog& okno) {
        EXPECT_EQ(okno.windowTitle(), "Vybrat odběratele z archivu");
        KlikniNaRadek(okno, 0);
    });
}

// Saving first clears the change flag, so the flag seen after the choice comes from the chosen
// customer alone. The changed number shows that the invoice's own fields are kept.
TEST(VybratOdberatele, PrepiseOdberateleAOznaciZmenu) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2024/2024001.json"), Vyplnena());
    NovaFaktura(o);
    o.ed("Ed_cislo")->setText("2026-X");
    o.akce("Akce_UlozitFakturu")->trigger();
    Odpovedi odpovedi({PrvniOdberatel()});
    o.w<QToolButton>("SB_VybratVzorOdberatele")->click();
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Novák a syn s.r.o.");
    EXPECT_EQ(o.ed("Ed_ulice")->text(), "Dlouhá 12");
    EXPECT_EQ(o.ed("Ed_ico")->text(), "12345678");
    EXPECT_EQ(o.ed("Ed_predmet")->text(), "Fakturujeme Vám za konzultace a zboží:");
    EXPECT_EQ(o.ed("Ed_text")->text(), "Děkujeme za spolupráci.");
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2026-X");
    // Items are not taken over, only the customer's data and texts.
    EXPECT_EQ(o.h().BunkaPolozky(1, 1), "");
    EXPECT_TRUE(o.h().JeZmeneno());
    EXPECT_TRUE(o.akce("Akce_UlozitFakturu")->isEnabled());
}

// Cancelling leaves the customer empty and the invoice unchanged.
TEST(VybratOdberatele, StornoNicNezmeni) {
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2024/2024001.json"), Vyplnena());
    NovaFaktura(o);
    Odpovedi odpovedi({Storno()});
    o.w<QToolButton>("SB_VybratVzorOdberatele")->click();
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "");
    EXPECT_FALSE(o.h().JeZmeneno());
}

// A customer file that breaks off after the name must not give the invoice a customer put
// together from two.
TEST(VybratOdberatele, NecitelnySouborNechaFakturuJakByla) {
    // The source file lacks its "text" key, which is expected to make loading fail after the
    // customer's name.
    Okno o(Nastaveni);
    Zapis(Cesta(o, "2024/2024001.json"), Vyplnena("\"text\":", "\"poznamka\":"));
    NovaFaktura(o);
    o.ed("Ed_odberatel")->setText("Původní s.r.o.");
    o.ed("Ed_ulice")->setText("Krátká 1");
    o.akce("Akce_UlozitFakturu")->trigger();
    Odpovedi odpovedi({PrvniOdberatel(), Ok()});
    o.w<QToolButton>("SB_VybratVzorOdberatele")->click();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    // The fields typed before stay as they were, and since they were saved, the invoice is still
    // unchanged.
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Původní s.r.o.");
    EXPECT_EQ(o.ed("Ed_ulice")->text(), "Krátká 1");
    EXPECT_FALSE(o.h().JeZmeneno());
}

// Whichever row the invoice before was left on, the next one starts on its first item row,
// highlighted and scrolled into view.
TEST(NovaFaktura, ZacinaNaPrvnimRadku) {
    struct Pripad {
        const char* popis;
        const char* akce;
        std::function<Odpovedi::Krok()> dialog; // after the question, if the way has one
        bool otazka;
    };
    for (const Pripad& p : {
             Pripad{"nová", "Akce_NovaFaktura", nullptr, true},
             {"odvozená", "Akce_NovaFakturaOdvozena", [] { return VyberVArchivu("2026"); }, true},
             {"otevřená", "Akce_OtevritFakturu", [] { return OtevriPosledni(); }, false},
         }) {
        Okno o(Nastaveni);
        Zapis(Cesta(o, "2026/2026001.json"), Vyplnena());
        {
            // 2026001 already exists, so this invoice gets the next number.
            Odpovedi nova{Ano()};
            o.akce("Akce_NovaFaktura")->trigger();
        }
        auto* karty = o.w<QTabWidget>("PageControl1");
        auto* grid = o.w<QTableWidget>("Grid");
        karty->setCurrentIndex(1);
        o.h().show();
        QApplication::setActiveWindow(&o.h());
        grid->setFocus();
        // Ctrl+End moves to the last cell, which must be row 24, the last of the 25 item rows.
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        ASSERT_EQ(grid->currentRow(), 24) << p.popis;
        o.akce("Akce_ZavritFakturu")->trigger();
        {
            Odpovedi dalsi;
            if (p.otazka) dalsi.Pridej(Ano());
            if (p.dialog) dalsi.Pridej(p.dialog());
            o.akce(p.akce)->trigger();
        }
        // The second invoice must really be open before its grid is checked.
        ASSERT_FALSE(o.h().Soubor().isEmpty()) << p.popis;
        karty->setCurrentIndex(1);
        EXPECT_EQ(grid->currentRow(), 0) << p.popis;
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1) << p.popis;
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(0)) << p.popis;
        // rowAt(0) gives the row at the top of the view, so 0 means the first row is scrolled into
        // view.
        EXPECT_EQ(grid->rowAt(0), 0) << p.popis << ": první řádek je vidět";
        o.h().hide();
    }
}

} // namespace

namespace {

// A whole VAT number typed into the customer's DIČ stays whole wherever the customer goes: the
// saved file, the invoice opened again, the customer taken from the archive into another invoice,
// and a new invoice derived from it. Typing stops at the fourteenth character.
TEST(DicOdberatele, CeleCisloDPHVeVsechCestach) {
    // Two numbers of 12 characters and one of 14.
    for (const char* dic : {"CZ7501011234", "SK2021234567", "NL123456789B01"}) {
        Okno o(Nastaveni);
        NovaFaktura(o);
        o.h().show();
        QApplication::setActiveWindow(&o.h());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&o.h()));
        QTest::mouseClick(o.ed("Ed_odberatel"), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), "Novak s.r.o.");
        QTest::mouseClick(o.ed("Ed_ico"), Qt::LeftButton);
        // Tab from the IČO field must lead to the DIČ field, which is how a user reaches it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), o.ed("Ed_dic"));
        QTest::keyClicks(QApplication::focusWidget(), QString(dic) + "XYZ");
        // The field takes at most NejdelsiDIC characters. For a 12-character number, 2 of "XYZ"
        // are accepted; for 14 characters, none.
        const int navic = std::min(3, NejdelsiDIC - int(strlen(dic)));
        EXPECT_EQ(o.ed("Ed_dic")->text(), QString(dic) + QString("XYZ").left(navic));
        // The accepted extra characters are removed again, so the field holds the bare number.
        for (int i = 0; i < navic; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ASSERT_EQ(o.ed("Ed_dic")->text(), dic);
        // The saved file must hold the number right after Ctrl+S.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Json(Cesta(o, "2026/2026001.json"))["dic"].toString(), dic);
        {
            // An unchanged invoice closes without a question.
            Odpovedi odpovedi;
            o.akce("Akce_ZavritFakturu")->trigger();
        }
        {
            Odpovedi odpovedi({OtevriPosledni()});
            o.akce("Akce_OtevritFakturu")->trigger();
        }
        EXPECT_EQ(o.ed("Ed_dic")->text(), dic);
        {
            Odpovedi odpovedi;
            o.akce("Akce_ZavritFakturu")->trigger();
        }
        // This becomes 2026002, and its customer comes from the first row of the archive.
        NovaFaktura(o);
        {
            Odpovedi odpovedi({PrvniOdberatel()});
            o.w<QToolButton>("SB_VybratVzorOdberatele")->click();
        }
        EXPECT_EQ(o.ed("Ed_dic")->text(), dic);
        o.akce("Akce_UlozitFakturu")->trigger();
        EXPECT_EQ(Json(Cesta(o, "2026/2026002.json"))["dic"].toString(), dic);
        {
            Odpovedi odpovedi;
            o.akce("Akce_ZavritFakturu")->trigger();
        }
        {
            // The invoice derived from the 2026 archive becomes 2026003, and its DIČ is checked in
            // the editor and the file.
            Odpovedi odpovedi({Ano(), VyberVArchivu("2026")});
            o.akce("Akce_NovaFakturaOdvozena")->trigger();
        }
        EXPECT_EQ(o.h().Soubor(), "2026003.json");
        EXPECT_EQ(o.ed("Ed_dic")->text(), dic);
        EXPECT_EQ(Json(Cesta(o, "2026/2026003.json"))["dic"].toString(), dic);
    }
}

} // namespace
