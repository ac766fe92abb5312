// The invoice's amount to pay and amount paid as the user types, pastes, saves and prints them:
// what the field shows is what the file keeps and what the invoice prints, or the save and the
// print stop with a message naming the field.
#include "klavesnice_pomoc.h"
#include "odpovedi_pomoc.h"
#include "tisk_pomoc.h"

#include "app/castky_faktury.h"
#include "app/omezeni_vstupu.h"
#include "archive/prehled_f.h"
#include "report/report_expression.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tisk_pomoc;

const QString Data = QStringLiteral(TARVOLIN_TEST_DATA "/faktura/");

const QString NeniCastka =
    "Kolonka „%1“ neobsahuje částku: „%2“. Zapište ji číslicemi, tisíce případně "
    "oddělené mezerou, s nejvýše dvěma místy za desetinnou čárkou, například 1 234,50.";
const QString MimoRozsah =
    "Kolonka „%1“ je mimo rozsah: přípustné jsou částky od -999 999 999 999,99 do 999 999 999 999,99.";

TEST(PrectiCastkuPole, TvarNeboDuvod) {
    struct Pripad {
        const char* text;
        bool napsana;
        const char* tvar;
        QString chyba;
    };
    for (const Pripad& p : {Pripad{"0001234", true, "1 234,00", {}},
                            {" 1234,5 ", true, "1 234,50", {}},
                            {"", true, "", {}},
                            {"  ", true, "", {}},
                            {"999 999 999 999,99", true, "999 999 999 999,99", {}},
                            {"-999999999999,99", true, "-999 999 999 999,99", {}},
                            {"1 000 000 000 000,00", false, "1 000 000 000 000,00", {}},
                            {"1 000 000 000 000,00", true, "", MimoRozsah.arg("Cena k úhradě")},
                            {"-0001000000000000", true, "", MimoRozsah.arg("Cena k úhradě")},
                            {"31.02.2026", true, "", NeniCastka.arg("Cena k úhradě", "31.02.2026")},
                            {" 1,234 ", false, "", NeniCastka.arg("Cena k úhradě", "1,234")},
                            {"12 34", true, "", NeniCastka.arg("Cena k úhradě", "12 34")}}) {
        const CastkaPole c = PrectiCastkuPole("Cena k úhradě", QString::fromUtf8(p.text), p.napsana);
        EXPECT_EQ(c.tvar, QString::fromUtf8(p.tvar)) << p.text;
        EXPECT_EQ(c.chyba, p.chyba) << p.text;
    }
}

// ---- In the main window ----

// The filled test invoice, open and saved in the current period, in the active main window.
struct OtevrenaFaktura : TiskoveOkno {
    explicit OtevrenaFaktura(const QString& zdroj = Data + "vyplnena.json") {
        h().NactiFakturu(zdroj);
        Otevri();
        h().UlozFakturu(h().CestaOtevreneFaktury());
        Aktivuj(h());
    }
    QByteArray Obsah() {
        QFile f(h().CestaOtevreneFaktury());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QJsonObject Soubor() { return QJsonDocument::fromJson(Obsah()).object(); }
    // The invoice closed and opened again from its file, as the commands leave it.
    void ZnovuOtevri() {
        const QString cesta = h().CestaOtevreneFaktury();
        h().VycistiFakturu();
        h().NactiFakturu(cesta);
        Otevri();
    }
};

// Every modal window of a print or save: message boxes answered with OK and kept, the preview
// with the variables it was given.
struct Prubeh : Zaznamnik {
    Prubeh()
        : Zaznamnik([this](QDialog& okno) {
            if (okno.objectName() == "ReportPreview") {
                const Report& r = modul_fr->frxReport1;
                for (const char* nazev : {"Uhrnem", "CastkaSlovy", "QRCode"})
                    tisk[nazev] = ParseExpression(r.variable(nazev))->literal.text;
                return int(QDialog::Accepted);
            }
            return Klikni(okno, QMessageBox::Ok);
        }) {}
    QStringList zpravy() const {
        QStringList z;
        for (const ZaznamOkna& o : okna)
            if (o.jmeno != "ReportPreview") z << o.text;
        return z;
    }
    QMap<QString, QString> tisk;
};

// The user clicks the comment, goes on with Tab to "Cena k úhradě", whose text gets selected,
// and types over it; then prints and saves with the keyboard. A text that is no amount stops
// both with a message naming the field, which keeps the focus; an amount prints and saves as the
// field then shows it, leading zeros gone, and reads back so.
TEST(CastkyFaktury, CenaKUhradeNapsanaTiskneAUlozi) {
    struct Pripad {
        const char* napsano;
        const char* tvar; // the field after Ctrl+P; null: refused
        double ulozeno;
        const char* slovy;
        const char* qr; // the amount of the QR payment string; empty: no QR code
        QString zprava;
        const char* vPoli = nullptr; // the field's text when it is not the typed one
    };
    // A typed decimal point is the decimal comma: the decimals of "1234.5" stay decimals, and a
    // date typed over the amount is no amount.
    for (const Pripad& p : {
             Pripad{"31.02.2026", nullptr, 0, "", "", NeniCastka.arg("Cena k úhradě", "31,022026"), "31,022026"},
             {"1234.5", "1 234,50", 1234.5, "jedentisícdvěstětřicetčtyři", "*AM:1234.50*", {}},
             {"0001234", "1 234,00", 1234, "jedentisícdvěstětřicetčtyři", "*AM:1234.00*", {}},
             {"1234,5", "1 234,50", 1234.5, "jedentisícdvěstětřicetčtyři", "*AM:1234.50*", {}},
             {"-1 234,5", "-1 234,50", -1234.5, "mínusjedentisícdvěstětřicetčtyři", "", {}},
             {"1,234", nullptr, 0, "", "", NeniCastka.arg("Cena k úhradě", "1,234")},
             {"12 34", nullptr, 0, "", "", NeniCastka.arg("Cena k úhradě", "12 34")},
             {"5,", nullptr, 0, "", "", NeniCastka.arg("Cena k úhradě", "5,")},
             {"1 000 000 000 000", nullptr, 0, "", "", MimoRozsah.arg("Cena k úhradě")},
         }) {
        OtevrenaFaktura o;
        const QByteArray ulozeny = o.Obsah();
        QTest::mouseClick(o.ed("Ed_text"), Qt::LeftButton);
        Klavesa(Qt::Key_Tab);
        ASSERT_EQ(Fokus(), "Ed_celkem_k_uhrade");
        EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->selectedText(), "19 247,00");
        Napis(QString::fromUtf8(p.napsano));
        {
            Prubeh tisk;
            Klavesa(Qt::Key_P, Qt::ControlModifier);
            if (!p.tvar) {
                EXPECT_EQ(tisk.jmena(), QStringList{"Zprava"}) << p.napsano;
                EXPECT_EQ(tisk.zpravy(), QStringList{p.zprava}) << p.napsano;
                EXPECT_EQ(Fokus(), "Ed_celkem_k_uhrade") << p.napsano;
            } else {
                EXPECT_EQ(tisk.jmena(), QStringList{"ReportPreview"}) << p.napsano;
                EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), QString::fromUtf8(p.tvar)) << p.napsano;
                EXPECT_EQ(tisk.tisk["Uhrnem"], QString::fromUtf8(p.tvar)) << p.napsano;
                EXPECT_EQ(tisk.tisk["CastkaSlovy"], QString::fromUtf8(p.slovy)) << p.napsano;
                if (*p.qr)
                    EXPECT_TRUE(tisk.tisk["QRCode"].contains(p.qr))
                        << p.napsano << " " << tisk.tisk["QRCode"].toStdString();
                else
                    EXPECT_EQ(tisk.tisk["QRCode"], "") << p.napsano;
            }
        }
        {
            Prubeh ulozeni;
            Klavesa(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ulozeni.zpravy(), p.tvar ? QStringList() : QStringList{p.zprava}) << p.napsano;
        }
        if (!p.tvar) {
            // Nothing written, the invoice still marked, the text still there to be corrected.
            EXPECT_EQ(o.Obsah(), ulozeny) << p.napsano;
            EXPECT_TRUE(o.h().JeZmeneno()) << p.napsano;
            EXPECT_EQ(Fokus(), "Ed_celkem_k_uhrade") << p.napsano;
            EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->selectedText(), QString::fromUtf8(p.vPoli ? p.vPoli : p.napsano))
                << p.napsano;
            continue;
        }
        EXPECT_FALSE(o.h().JeZmeneno()) << p.napsano;
        EXPECT_EQ(o.Soubor()["celkem_k_uhrade"].toDouble(), p.ulozeno) << p.napsano;
        o.ZnovuOtevri();
        EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), QString::fromUtf8(p.tvar)) << p.napsano;
        Prubeh tisk;
        o.akce("Akce_Tisk_Faktura")->trigger();
        EXPECT_EQ(tisk.tisk["Uhrnem"], QString::fromUtf8(p.tvar)) << p.napsano;
        EXPECT_EQ(tisk.tisk["CastkaSlovy"], QString::fromUtf8(p.slovy)) << p.napsano;
    }
}

// "Úhrada v CZK" is reached with Tab past the payment date; the amount typed there with leading
// zeros is saved as that amount, shows so when the user leaves the field, and counts in the
// overview of the period. A text that is no amount stops the save.
TEST(CastkyFaktury, UhradaNapsanaJeVUlozeneFaktureAPrehledu) {
    struct Pripad {
        const char* napsano;
        const char* tvar; // null: refused
        double ulozeno;
        const char* prehled;
    };
    for (const Pripad& p : {Pripad{"0001234", "1 234,00", 1234, "Celkem: 1234 CZK"},
                            {"-0 500,5", "-500,50", -500.5, "Celkem: -500,5 CZK"},
                            {"12 34", nullptr, 0, nullptr}}) {
        OtevrenaFaktura o;
        QTest::mouseClick(o.ed("Ed_celkem_k_uhrade"), Qt::LeftButton);
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_Tab);
        ASSERT_EQ(Fokus(), "Ed_uhrada_vych_mena");
        Napis(QString::fromUtf8(p.napsano));
        if (p.tvar) {
            // Leaving the field shows the amount as it will be saved.
            Klavesa(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(o.ed("Ed_uhrada_vych_mena")->text(), QString::fromUtf8(p.tvar)) << p.napsano;
            Klavesa(Qt::Key_Tab);
        }
        {
            Prubeh ulozeni;
            Klavesa(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ulozeni.zpravy(),
                      p.tvar ? QStringList() : QStringList{NeniCastka.arg("Úhrada v CZK", p.napsano)});
        }
        EXPECT_EQ(o.h().JeZmeneno(), !p.tvar) << p.napsano;
        if (!p.tvar) {
            EXPECT_EQ(o.Soubor()["uhrada_vych_mena"].toDouble(), 19247) << p.napsano;
            continue;
        }
        EXPECT_EQ(o.Soubor()["uhrada_vych_mena"].toDouble(), p.ulozeno) << p.napsano;
        QString soucet;
        {
            Zaznamnik prehled([&](QDialog& d) {
                if (auto* okno = qobject_cast<Tprehled*>(&d)) soucet = okno->TextPanelu(1);
                return int(QDialog::Rejected);
            });
            o.akce("Akce_PrehledFaktur")->trigger();
        }
        EXPECT_EQ(soucet, QString::fromUtf8(p.prehled)) << p.napsano;
    }
}

// Pasted by Ctrl+V, Shift+Ins or the context menu: an amount with a no-break space between
// thousands goes in with the plain one, and saves; a text with anything else is refused whole
// with a message naming the field.
TEST(CastkyFaktury, VlozenaCastka) {
    struct Pripad {
        const char* schranka;
        const char* pole; // the field after the paste
        double ulozeno;   // 0: the message instead
    };
    const QString odmitnuto =
        "Text „%1“ nelze vložit do kolonky „Cena k úhradě“: kolonka přijímá jen číslice, "
        "mezery mezi tisíci, jednu desetinnou čárku a minus na začátku.";
    const std::function<void(QLineEdit*)> cesty[] = {
        [](QLineEdit*) { Klavesa(Qt::Key_V, Qt::ControlModifier); },
        [](QLineEdit*) { Klavesa(Qt::Key_Insert, Qt::ShiftModifier); },
        [](QLineEdit* pole) {
            std::unique_ptr<QMenu> menu(pole->findChild<TOmezeniVstupu*>()->MistniNabidka());
            for (QAction* a : menu->actions())
                if (a->objectName() == "edit-paste" || a->text().startsWith(QLineEdit::tr("&Paste")))
                    a->trigger();
        },
    };
    for (const Pripad& p : {Pripad{"1\u00a0234,50\n", "1 234,50", 1234.5},
                            {"2\u202f500", "2 500", 2500},
                            {"1 234,50 Kč", "", 0},
                            {"31.02.2026", "", 0}}) {
        for (const auto& vlozeni : cesty) {
            OtevrenaFaktura o;
            QLineEdit* pole = o.ed("Ed_celkem_k_uhrade");
            QTest::mouseClick(pole, Qt::LeftButton);
            pole->selectAll();
            Klavesa(Qt::Key_Delete);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(p.schranka));
            Prubeh prubeh;
            vlozeni(pole);
            EXPECT_EQ(pole->text(), QString::fromUtf8(p.pole)) << p.schranka;
            Klavesa(Qt::Key_S, Qt::ControlModifier);
            if (p.ulozeno != 0) {
                EXPECT_EQ(prubeh.zpravy(), QStringList()) << p.schranka;
                EXPECT_EQ(o.Soubor()["celkem_k_uhrade"].toDouble(), p.ulozeno) << p.schranka;
            } else {
                // Refused, the field stays empty, and an empty field is saved as null.
                EXPECT_EQ(prubeh.zpravy(), QStringList{odmitnuto.arg(QString::fromUtf8(p.schranka))})
                    << p.schranka;
                EXPECT_TRUE(o.Soubor()["celkem_k_uhrade"].isNull()) << p.schranka;
            }
            EXPECT_FALSE(o.h().JeZmeneno()) << p.schranka;
        }
    }
}

// An invoice file written elsewhere, with an amount to pay beyond what a user may type and a
// negative amount paid: both open, and save again as they were when something else is changed.
// Typed over, the large amount is held to the limit of typed amounts.
TEST(CastkyFaktury, VelkeCastkySouboruSeUloziBezeZmeny) {
    QFile vzor(Data + "vyplnena.json");
    ASSERT_TRUE(vzor.open(QIODevice::ReadOnly));
    QByteArray text = vzor.readAll();
    text.replace("\"celkem_k_uhrade\": 19247.00", "\"celkem_k_uhrade\": 23801134202005.26");
    text.replace("\"uhrada_vych_mena\": 19247.00", "\"uhrada_vych_mena\": -1234567.50");
    QTemporaryDir jinde;
    const QString zdroj = jinde.filePath("cizi.json");
    {
        QFile f(zdroj);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    OtevrenaFaktura o(zdroj);
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "23 801 134 202 005,26");
    EXPECT_EQ(o.ed("Ed_uhrada_vych_mena")->text(), "-1 234 567,50");
    QTest::mouseClick(o.ed("Ed_predmet"), Qt::LeftButton);
    Klavesa(Qt::Key_End);
    Napis(" a spojovaci material");
    // Passing through the amount fields changes nothing either.
    Klavesa(Qt::Key_Tab);
    Klavesa(Qt::Key_Tab);
    ASSERT_EQ(Fokus(), "Ed_celkem_k_uhrade");
    Klavesa(Qt::Key_Tab);
    Klavesa(Qt::Key_Tab);
    ASSERT_EQ(Fokus(), "Ed_uhrada_vych_mena");
    {
        Prubeh ulozeni;
        Klavesa(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ulozeni.zpravy(), QStringList());
    }
    const QByteArray ulozeny = o.Obsah();
    EXPECT_TRUE(ulozeny.contains("\r\n  \"celkem_k_uhrade\": 23801134202005.26,\r\n"));
    EXPECT_TRUE(ulozeny.contains("\r\n  \"uhrada_vych_mena\": -1234567.50\r\n"));
    EXPECT_EQ(o.Soubor()["predmet"].toString(),
              "Fakturujeme Vám za konzultace a zboží: a spojovaci material");

    QTest::mouseClick(o.ed("Ed_celkem_k_uhrade"), Qt::LeftButton);
    Klavesa(Qt::Key_Home);
    Napis("9");
    {
        Prubeh ulozeni;
        Klavesa(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ulozeni.zpravy(), QStringList{MimoRozsah.arg("Cena k úhradě")});
    }
    EXPECT_EQ(o.Obsah(), ulozeny);
    EXPECT_TRUE(o.h().JeZmeneno());
}

// The recalculation writes the amount to pay; a total beyond what a user may type, from rows
// that a file brought, is the program's and saves and prints as shown.
TEST(CastkyFaktury, PrepocetZapiseCenuKUhrade) {
    OtevrenaFaktura o;
    o.h().NastavBunkuPolozky(5, 1, "900 000 000 000,00");
    o.h().NastavBunkuPolozky(8, 1, "189 000 000 000,00");
    o.h().NastavBunkuPolozky(9, 1, "1 089 000 000 000,00");
    QTest::mouseClick(o.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade"), Qt::LeftButton);
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "1 089 000 001 097,00");
    {
        Prubeh tisk;
        Klavesa(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(tisk.jmena(), QStringList{"ReportPreview"});
        EXPECT_EQ(tisk.tisk["Uhrnem"], "1 089 000 001 097,00");
        Klavesa(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(tisk.zpravy(), QStringList());
    }
    EXPECT_TRUE(o.Obsah().contains("\r\n  \"celkem_k_uhrade\": 1089000001097.00,\r\n"));
}

// Closing the invoice or the window with "Ano" to the save question, when an amount cannot be
// saved: the message, and the invoice stays open with its changes.
TEST(CastkyFaktury, ZavreniSNeulozitelnouCastkou) {
    for (bool okno : {false, true}) {
        OtevrenaFaktura o;
        QTest::mouseClick(o.ed("Ed_celkem_k_uhrade"), Qt::LeftButton);
        o.ed("Ed_celkem_k_uhrade")->selectAll();
        Napis("12 34");
        {
            Odpovedi odpovedi({Ano(), Zprava(NeniCastka.arg("Cena k úhradě", "12 34"))});
            if (okno)
                EXPECT_FALSE(o.h().close());
            else
                o.akce("Akce_ZavritFakturu")->trigger();
        }
        EXPECT_TRUE(o.h().isVisible()) << okno;
        EXPECT_FALSE(o.h().Soubor().isEmpty()) << okno;
        EXPECT_TRUE(o.h().JeZmeneno()) << okno;
        EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "12 34") << okno;
    }
}

} // namespace
