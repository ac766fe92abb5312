#include "tests/archiv_pomoc.h"
#include "tests/hlavni_pomoc.h"
#include "tests/klavesnice_pomoc.h"
#include "tests/odpovedi_pomoc.h"
#include "tests/vzorove_faktury.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

const RadekPolozky Kurz =
    Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "osvoboz", "0", "", "1 000,00"});

struct Faktura : Okno {
    explicit Faktura(const QByteArray& nastaveni = QByteArray())
        : Okno(nastaveni) {
        Otevri();
    }
    void Vyber(int radek) { w<QTableWidget>("Grid")->setCurrentCell(radek - 1, radek > 0 ? 0 : -1); }
};

void Klikni(QDialog& okno, const char* jmeno) {
    okno.findChild<QAbstractButton*>(jmeno)->click();
}

// The item editor, checked and filled by `akce`; then Uložit or Storno.
Odpovedi::Krok Editor(Okno& o, std::function<void(QDialog&)> akce, const char* zavrit) {
    return [&o, akce, zavrit](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "editace_polozky");
        EXPECT_EQ(okno.windowTitle(), "Editace položky");
        EXPECT_EQ(okno.parentWidget(), o.hlavni.get());
        akce(okno);
        Klikni(okno, zavrit);
        return okno.result();
    };
}

TEST(HlavniEditacePolozky, UlozeniZapiseRadekPrepocitaAOznaci) {
    Faktura f("[Nastaveni]\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    f.Vypln(1, Kurz);
    f.Vyber(2);
    Odpovedi okna{Editor(
        f,
        [](QDialog& okno) {
            EXPECT_EQ(Pole(okno, "Ed_OznaceniDodavky")->text(), "");
            EXPECT_EQ(Pole(okno, "Ed_DPH_sazba")->text(), "0");
            Pole(okno, "Ed_OznaceniDodavky")->setText("Konzultace");
            Pole(okno, "Ed_MJ")->setText("hod");
            Pole(okno, "Ed_PocetMJ")->setText("2");
            Pole(okno, "Ed_CenaMJ")->setText("400");
            okno.findChild<QAction*>("MenuItem1")->trigger();
            Klikni(okno, "Tl_Vypocet");
        },
        "Tl_Ok")};
    f.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_EQ(f.Radek(2), Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_zakl", "21",
                                 "168,00", "968,00"}));
    EXPECT_EQ(f.Radek(1), Kurz);
    EXPECT_EQ(f.h().BunkaRekapitulace(2, 1), "800,00");
    EXPECT_EQ(f.h().BunkaRekapitulace(3, 1), "168,00");
    EXPECT_EQ(f.h().BunkaRekapitulace(4, 4), "1 968,00");
    EXPECT_EQ(f.ed("Ed_celkem_k_uhrade")->text(), "1 968,00");
    EXPECT_TRUE(f.h().JeZmeneno());
}

TEST(HlavniEditacePolozky, RadekSNecislemSeNeulozi) {
    // Uložit is enabled by the supply type alone; each refusal names the field, keeps the editor
    // open and puts the focus there, until the row holds numbers that the file keeps.
    struct Pokus {
        const char* pocet;
        const char* cena;
        const char* zprava;
        const char* pole;
    };
    const Pokus pokusy[] = {
        {"abc", "12x5", "Kolonka \"Počet MJ\" obsahuje neplatný znak.", "Ed_PocetMJ"},
        {"2.5", "12x5",
         "Kolonka \"Počet MJ\" obsahuje neplatný znak. Desetinná místa se oddělují čárkou, ne tečkou "
         "(např. 2,5).",
         "Ed_PocetMJ"},
        {"2,5", "12x5", "Kolonka \"Cena MJ\" obsahuje neplatný znak.", "Ed_CenaMJ"},
        {"2,5", "12,50", nullptr, nullptr},
    };
    Okno o("[Nastaveni]\nAktualniRok=2026\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    {
        Odpovedi nova{Ano()};
        o.akce("Akce_NovaFaktura")->trigger();
    }
    o.h().show();
    o.w<QTableWidget>("Grid")->setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect);
    Odpovedi okna{Editor(
        o,
        [&](QDialog& okno) {
            okno.show();
            Prepis(okno, "Ed_OznaceniDodavky", "Konzultace");
            okno.findChild<QAction*>("MenuItem1")->trigger();
            for (const Pokus& p : pokusy) {
                Prepis(okno, "Ed_PocetMJ", p.pocet);
                Prepis(okno, "Ed_CenaMJ", p.cena);
                if (!p.zprava) return;
                okna.Pridej(Informace(QString::fromUtf8(p.zprava)));
                QTest::mouseClick(okno.findChild<QPushButton*>("Tl_Ok"), Qt::LeftButton);
                EXPECT_TRUE(okno.isVisible()) << p.pocet << " " << p.cena;
                EXPECT_EQ(okno.focusWidget(), Pole(okno, p.pole)) << p.pocet << " " << p.cena;
            }
        },
        "Tl_Ok")};
    o.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_TRUE(okna.Hotovo());
    // The numbers typed after the type was chosen are computed before the row is taken.
    EXPECT_EQ(o.h().BunkaPolozky(3, 1), "2,50");
    EXPECT_EQ(o.h().BunkaPolozky(4, 1), "12,50");
    EXPECT_EQ(o.h().BunkaPolozky(5, 1), "31,25");
    EXPECT_EQ(o.h().BunkaPolozky(9, 1), "37,81");

    // Saved, closed and opened again: the file kept both numbers.
    o.akce("Akce_UlozitFakturu")->trigger();
    {
        Odpovedi zavrit;
        o.akce("Akce_ZavritFakturu")->trigger();
    }
    {
        Odpovedi otevrit{Potvrd()};
        o.akce("Akce_OtevritFakturu")->trigger();
    }
    EXPECT_EQ(o.h().BunkaPolozky(1, 1), "Konzultace");
    EXPECT_EQ(o.h().BunkaPolozky(3, 1), "2,50");
    EXPECT_EQ(o.h().BunkaPolozky(4, 1), "12,50");
}

TEST(HlavniEditacePolozky, SazbaFakturyPredNastavenim) {
    // The invoice's own rate differs from the settings': the row is taxed at the invoice's rate
    // and states that rate.
    Faktura f("[Nastaveni]\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    f.w<QSpinBox>("Ed_SazbaDPHZakl")->setValue(20);
    f.Vypln(3, Radek({"Konzultace", "hod", "2", "400", "", "", "", "", ""}));
    f.Vyber(3);
    Odpovedi okna{Editor(
        f,
        [](QDialog& okno) {
            QAction* zakladni = okno.findChild<QAction*>("MenuItem1");
            EXPECT_EQ(zakladni->text(), "Zdanitelné plnění, základní sazba (20 %)");
            EXPECT_EQ(okno.findChild<QAction*>("MenuItem2")->text(),
                      "Zdanitelné plnění, snížená sazba (12 %)");
            zakladni->trigger();
            EXPECT_EQ(Pole(okno, "Ed_DPH_sazba")->text(), "20");
            Klikni(okno, "Tl_Vypocet");
        },
        "Tl_Ok")};
    f.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_EQ(f.Radek(3), Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_zakl", "20",
                                 "160,00", "960,00"}));
    EXPECT_EQ(f.h().BunkaRekapitulace(3, 1), "160,00");
}

TEST(HlavniEditacePolozky, StornoNicNezmeni) {
    Faktura f;
    f.Vypln(1, Kurz);
    f.h().NastavBunkuRekapitulace(2, 3, "nepřepočteno");
    f.h().ZrusZmenu();
    f.Vyber(1);
    Odpovedi okna{Editor(
        f,
        [](QDialog& okno) {
            EXPECT_EQ(Pole(okno, "Ed_OznaceniDodavky")->text(), "Kurz");
            Klikni(okno, "Tl_VyprazdnitVse");
        },
        "Tl_Storno")};
    f.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_EQ(f.Radek(1), Kurz);
    EXPECT_EQ(f.h().BunkaRekapitulace(2, 3), "nepřepočteno");
    EXPECT_FALSE(f.h().JeZmeneno());
}

TEST(HlavniEditacePolozky, VyprazdnitVseAUlozitVyprazdniRadek) {
    Faktura f;
    f.Vypln(1, Kurz);
    f.h().PrepocitejRekapitulaci();
    f.Vyber(1);
    Odpovedi okna{Editor(
        f, [](QDialog& okno) { Klikni(okno, "Tl_VyprazdnitVse"); }, "Tl_Ok")};
    f.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_EQ(f.Radek(1), RadekPolozky{});
    EXPECT_EQ(f.h().BunkaRekapitulace(2, 3), "0,00");
    EXPECT_TRUE(f.h().JeZmeneno());
}

TEST(HlavniEditacePolozky, DvojklikOtevreEditorJenSPovolenouAkci) {
    Faktura f;
    auto* grid = f.w<QTableWidget>("Grid");
    f.Vyber(4);
    {
        Odpovedi okna{Editor(
            f, [](QDialog&) {}, "Tl_Storno")};
        emit grid->doubleClicked(grid->model()->index(3, 0));
    }
    // The menu opened on the tab "Vstupní údaje" has disabled the editor.
    emit f.w<QMenu>("HMenu_Polozky")->aboutToShow();
    Odpovedi zadne;
    emit grid->doubleClicked(grid->model()->index(3, 0));
}

// A press and a double-click of the left button at `misto` of the widget, as the mouse gives them.
void Dvojklik(QWidget* kam, QPoint misto) {
    for (const QEvent::Type druh : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent udalost(druh, misto, kam->mapToGlobal(misto), Qt::LeftButton,
                            druh == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(kam, &udalost);
    }
}

TEST(HlavniEditacePolozky, DvojklikNaBunkuIPoradoveCisloOtevreEditorRadku) {
    struct Pripad {
        const char* kam;
        std::function<void(QTableWidget*)> dvojklik;
    };
    for (const Pripad& p : {
             Pripad{
                 "buňka",
                 [](QTableWidget* g) { Dvojklik(g->viewport(), g->visualItemRect(g->item(3, 1)).center()); }},
             {"pořadové číslo",
              [](QTableWidget* g) {
                  QHeaderView* cisla = g->verticalHeader();
                  Dvojklik(cisla->viewport(), QPoint(cisla->width() / 2, cisla->sectionViewportPosition(3) +
                                                                             cisla->sectionSize(3) / 2));
              }},
         }) {
        Faktura f;
        f.Vypln(4, Kurz);
        f.Vyber(1);
        f.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        f.h().show();
        auto* grid = f.w<QTableWidget>("Grid");
        Odpovedi okna{Editor(
            f, [](QDialog& okno) { EXPECT_EQ(Pole(okno, "Ed_OznaceniDodavky")->text(), "Kurz"); },
            "Tl_Storno")};
        p.dvojklik(grid);
        EXPECT_TRUE(okna.Hotovo()) << p.kam;
        EXPECT_EQ(grid->currentRow(), 3) << p.kam;
        f.h().hide();
    }
}

TEST(HlavniEditacePolozky, KatalogZObdobiProgramu) {
    Faktura f;
    const QString obdobi = QString::number(f.h().Nastaveni().AktualniRok);
    QJsonObject faktura = ::Faktura(obdobi + "001");
    faktura["tabulka"] = QJsonArray{Polozka("Vrtačka", "ks", 1234.5)};
    QFile soubor(f.h().Slozka() + obdobi + "/" + obdobi + "001.json");
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
    soubor.write(QJsonDocument(faktura).toJson());
    soubor.close();
    f.Vyber(1);
    Odpovedi okna{Editor(
        f,
        [](QDialog& okno) {
            okno.findChild<QToolButton*>("SB_VybratVzorOdberatele")->click();
            okno.findChild<QAction*>("MenuItem3")->trigger();
            Klikni(okno, "Tl_Vypocet");
        },
        "Tl_Ok")};
    okna.Pridej([](QDialog& katalog) {
        EXPECT_EQ(katalog.objectName(), "seznam_polozek");
        EXPECT_EQ(RadkyMrizky(katalog), QStringList({"1|Vrtačka|ks|1234,5"}));
        Klikni(katalog, "Tl_Ok");
        return katalog.result();
    });
    f.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_EQ(f.Radek(1),
              Radek({"Vrtačka", "ks", "1,00", "1 234,50", "1 234,50", "osvoboz", "0", "0,00", "1 234,50"}));
}

// A new invoice of 2026, written as it was created and not modified since, shown and active on
// the tab "Položky".
struct NovaFaktura : Okno {
    NovaFaktura()
        : Okno("[Nastaveni]\nAktualniRok=2026\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n") {
        {
            Odpovedi nova{Ano()};
            akce("Akce_NovaFaktura")->trigger();
        }
        Aktivuj(h());
        w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    }
    QTableWidget* grid() { return w<QTableWidget>("Grid"); }
    QRect Bunka(int radek) { return grid()->visualItemRect(grid()->item(radek - 1, 1)); }
    void KlikniNaRadek(int radek) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, Bunka(radek).center());
    }
    QJsonObject Soubor() {
        QFile soubor(h().CestaOtevreneFaktury());
        EXPECT_TRUE(soubor.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(soubor.readAll()).object();
    }
    // Row r of the saved file as
    // "polozka|pocet|cena_mj|cena_celkem|typ_plneni|dph_sazba|dph_castka|cena_vc_dph".
    QString RadekSouboru(int radek) {
        const QJsonObject r = Soubor()["tabulka"][radek - 1].toObject();
        QStringList bunky;
        for (const char* clen : {"polozka", "pocet", "cena_mj", "cena_celkem", "typ_plneni", "dph_sazba",
                                 "dph_castka", "cena_vc_dph"})
            bunky << r[clen].toVariant().toString();
        return bunky.join('|');
    }
    // An invoice of the period whose items cannot be read: the item catalogue fails on it.
    void PoskozenaFakturaVObdobi() {
        QFile soubor(h().Slozka() + "2026/2026099.json");
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write(R"({"tabulka": 5})");
    }
};

// The example row typed by keys into the editor just opened: description, the base rate, unit,
// quantity 1, price 8 500, Enter for Výpočet; then the quantity typed over with 3.
void RadekStrojeSeZmenouPoctu(QDialog& editor) {
    editor.setWindowModality(Qt::ApplicationModal);
    Aktivuj(editor);
    NapisRadekStroje();
    EXPECT_EQ(Pole(editor, "Ed_CenaVcetneDPH")->text(), "10 285,00");
    PrepisKlavesami(Pole(editor, "Ed_PocetMJ"), "3");
}

const RadekPolozky Stroj3x8500 =
    Radek({"Stroj", "ks", "3,00", "8 500,00", "25 500,00", "zdanit_zakl", "21", "5 355,00", "30 855,00"});
const char* const Stroj3x8500VSouboru = "Stroj|3|8500|25500|zdanit_zakl|21|5355|30855";

TEST(HlavniEditacePolozky, UlozitSpocitaZmenenyRadekDoFakturyISouboru) {
    NovaFaktura f;
    f.KlikniNaRadek(1);
    Odpovedi okna{[](QDialog& editor) {
        RadekStrojeSeZmenouPoctu(editor);
        KlikniMysi(editor.findChild<QPushButton*>("Tl_Ok"));
        EXPECT_FALSE(editor.isVisible());
        return editor.result();
    }};
    QTest::keyClick(f.grid(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(okna.Hotovo());
    EXPECT_EQ(f.Radek(1), Stroj3x8500);
    EXPECT_EQ(f.h().BunkaRekapitulace(4, 4), "30 855,00");
    EXPECT_EQ(f.ed("Ed_celkem_k_uhrade")->text(), "30 855,00");
    QTest::keyClick(f.grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.h().JeZmeneno());
    EXPECT_EQ(f.RadekSouboru(1), Stroj3x8500VSouboru);
}

// "Ukončit program" in the error dialog that shows an error ending with `konecZpravy`.
Odpovedi::Krok UkoncitZChyby(const QString& konecZpravy) {
    return [konecZpravy](QDialog& okno) {
        auto* box = qobject_cast<QMessageBox*>(&okno);
        EXPECT_EQ(okno.objectName(), "ChybovyDialog");
        if (!box) return int(QDialog::Rejected);
        EXPECT_TRUE(box->text().endsWith(konecZpravy)) << box->text().toStdString();
        box->button(QMessageBox::Abort)->click();
        return box->result();
    };
}

// The question of the way out, answered with `odpoved`.
Odpovedi::Krok OtazkaUlozit(Odpovedi::Krok odpoved) {
    return [odpoved](QDialog& okno) {
        EXPECT_EQ(okno.windowTitle(), "Pozor");
        auto* box = qobject_cast<QMessageBox*>(&okno);
        EXPECT_TRUE(box && box->text() == "Faktura byla změněna. Chcete změny uložit?");
        return odpoved(okno);
    };
}

// The item catalogue whose reading failed, open over the editor while the end asked for in the
// error dialog runs, as it runs in the catalogue's own loop.
Odpovedi::Krok KatalogPriUkonceni() {
    return [](QDialog& katalog) {
        EXPECT_EQ(katalog.objectName(), "seznam_polozek");
        katalog.setWindowModality(Qt::ApplicationModal);
        katalog.show();
        QCoreApplication::processEvents();
        if (katalog.isVisible()) katalog.reject();
        return katalog.result();
    };
}

const QString NeniPole = "položka „tabulka“ není pole.";

TEST(HlavniEditacePolozky, UkoncitProgramSRadkemVEditoru) {
    // A row typed in the editor of an invoice saved a moment ago: the way out asks, although
    // nothing else changed. "Ano" saves the row as Uložit computes it, "Ne" ends without it,
    // "Zrušit" leaves the editor open with the row as it was typed.
    struct Pripad {
        const char* odpoved;
        Odpovedi::Krok krok;
        bool konec;
        const char* pocet; // the quantity as the editor held it at the end
        const char* vSouboru;
        const char* predmet = nullptr; // typed into the invoice before the editor opens
    };
    for (const Pripad& p :
         {Pripad{"Ano", Ano(), true, "3,00", Stroj3x8500VSouboru},
          {"Ne", Ne(), true, "3", "|||||||"},
          {"Zrušit", Zrusit(), false, "3", "|||||||"},
          {"Ano se změněnou fakturou", Ano(), true, "3,00", Stroj3x8500VSouboru, "Servis"}}) {
        NovaFaktura f;
        f.PoskozenaFakturaVObdobi();
        if (p.predmet) {
            f.w<QTabWidget>("PageControl1")->setCurrentIndex(0);
            PrepisKlavesami(f.ed("Ed_predmet"), p.predmet);
            f.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        }
        f.KlikniNaRadek(2);
        bool editorOtevren = false;
        QString pocet;
        {
            Odpovedi okna{[&](QDialog& editor) {
                              RadekStrojeSeZmenouPoctu(editor);
                              // The catalogue fails on the damaged invoice; its error offers the way out.
                              KlikniMysi(editor.findChild<QToolButton*>("SB_VybratVzorOdberatele"));
                              editorOtevren = editor.isVisible();
                              pocet = Pole(editor, "Ed_PocetMJ")->text();
                              if (editor.isVisible()) KlikniMysi(editor.findChild<QPushButton*>("Tl_Storno"));
                              return editor.result();
                          },
                          UkoncitZChyby(NeniPole), KatalogPriUkonceni(), OtazkaUlozit(p.krok)};
            QTest::keyClick(f.grid(), Qt::Key_Insert, Qt::ShiftModifier);
        }
        EXPECT_EQ(f.h().isVisible(), !p.konec) << p.odpoved;
        EXPECT_EQ(editorOtevren, !p.konec) << p.odpoved;
        EXPECT_EQ(pocet, p.pocet) << p.odpoved;
        EXPECT_EQ(f.RadekSouboru(2), p.vSouboru) << p.odpoved;
        EXPECT_EQ(f.RadekSouboru(1), "|||||||") << p.odpoved;
        EXPECT_EQ(f.Soubor()["predmet"].toString(), p.predmet ? p.predmet : "") << p.odpoved;
    }
}

TEST(HlavniEditacePolozky, UkoncitProgramRadekKteryEditorOdmitne) {
    // The editor's own check refuses the row: the way out stops with its message, everything
    // stays open, and the row is then saved by Uložit as the user corrects it.
    NovaFaktura f;
    f.KlikniNaRadek(1);
    Odpovedi okna{[&](QDialog& editor) {
                      editor.setWindowModality(Qt::ApplicationModal);
                      Aktivuj(editor);
                      Napis("Stroj");
                      Klavesa(Qt::Key_Tab);
                      TypPlneniKlavesami("MenuItem1");
                      Klavesa(Qt::Key_Tab);
                      Klavesa(Qt::Key_Tab);
                      Napis("1,2,3");
                      Klavesa(Qt::Key_Tab);
                      Napis("8500");
                      Klavesa(Qt::Key_Return); // Výpočet fails on the quantity
                      QCoreApplication::processEvents();
                      EXPECT_TRUE(editor.isVisible());
                      EXPECT_TRUE(f.h().isVisible());
                      EXPECT_EQ(Fokus(), "Ed_PocetMJ");
                      PrepisKlavesami(Pole(editor, "Ed_PocetMJ"), "3");
                      KlikniMysi(editor.findChild<QPushButton*>("Tl_Ok"));
                      return editor.result();
                  },
                  UkoncitZChyby("„1,2,3“."), OtazkaUlozit(Ano()),
                  Informace("Kolonka „Počet MJ“ neobsahuje platné číslo: „1,2,3“.")};
    QTest::keyClick(f.grid(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(okna.Hotovo());
    EXPECT_EQ(f.RadekSouboru(1), "|||||||");
    EXPECT_EQ(f.Radek(1), Radek({"Stroj", "", "3,00", "8 500,00", "25 500,00", "zdanit_zakl", "21",
                                 "5 355,00", "30 855,00"}));
    EXPECT_TRUE(f.h().JeZmeneno());
}

TEST(HlavniEditacePolozky, UkoncitProgramNechaCastkyNezmenenehoRadku) {
    // A row whose amounts were written elsewhere and do not multiply out, opened by a double-click:
    // only looked at, it asks nothing; with only its description changed, "Ano" saves the new
    // description with the stored amounts.
    struct Pripad {
        const char* popis;
        const char* pripsano; // typed at the end of the description; nullptr: nothing
        std::vector<Odpovedi::Krok> otazka;
        const char* vSouboru;
    };
    for (const Pripad& p : {
             Pripad{"jen prohlédnutý", nullptr, {}, "Stroj|3|8500|8500|zdanit_zakl|21|1785|10285"},
             {"jiný popis", " II", {OtazkaUlozit(Ano())}, "Stroj II|3|8500|8500|zdanit_zakl|21|1785|10285"},
         }) {
        NovaFaktura f;
        const RadekPolozky cizi = Radek(
            {"Stroj", "ks", "3,00", "8 500,00", "8 500,00", "zdanit_zakl", "21", "1 785,00", "10 285,00"});
        f.Vypln(1, cizi);
        f.h().PrepocitejRekapitulaci();
        QTest::keyClick(f.grid(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(f.h().JeZmeneno());
        f.PoskozenaFakturaVObdobi();
        std::vector<Odpovedi::Krok> kroky{[&](QDialog& editor) {
                                              editor.setWindowModality(Qt::ApplicationModal);
                                              Aktivuj(editor);
                                              // The user tabs through the fields.
                                              for (int i = 0; i < 6; ++i) Klavesa(Qt::Key_Tab);
                                              if (p.pripsano) {
                                                  QLineEdit* popis = Pole(editor, "Ed_OznaceniDodavky");
                                                  QTest::mouseClick(popis, Qt::LeftButton);
                                                  QTest::keyClick(popis, Qt::Key_End);
                                                  Napis(p.pripsano);
                                              }
                                              KlikniMysi(
                                                  editor.findChild<QToolButton*>("SB_VybratVzorOdberatele"));
                                              EXPECT_FALSE(editor.isVisible()) << p.popis;
                                              return editor.result();
                                          },
                                          UkoncitZChyby(NeniPole), KatalogPriUkonceni()};
        kroky.insert(kroky.end(), p.otazka.begin(), p.otazka.end());
        {
            Odpovedi okna(kroky);
            Dvojklik(f.grid()->viewport(), f.Bunka(1).center());
        }
        EXPECT_FALSE(f.h().isVisible()) << p.popis;
        EXPECT_EQ(f.RadekSouboru(1), p.vSouboru) << p.popis;
    }
}

TEST(HlavniEditacePolozky, RadekVypoctuShoraZkopirovanyZustaneJakByl) {
    // A row computed back from the final amount 10,00 at 21 % (base 8,26, VAT 1,74 from the top),
    // copied and pasted into the next row with the toolbar: the copy is the same row, and both
    // reach the file with the total the user asked for.
    NovaFaktura f;
    f.KlikniNaRadek(1);
    Odpovedi okna{[](QDialog& editor) {
                      editor.setWindowModality(Qt::ApplicationModal);
                      Aktivuj(editor);
                      Napis("Stroj");
                      Klavesa(Qt::Key_Tab);
                      TypPlneniKlavesami("MenuItem1");
                      Klavesa(Qt::Key_Tab);
                      Napis("ks");
                      Klavesa(Qt::Key_Tab);
                      Napis("1");
                      KlikniMysi(editor.findChild<QPushButton*>("Tl_VypocetShora"));
                      EXPECT_EQ(Pole(editor, "Ed_CenaVcetneDPH")->text(), "10,00");
                      KlikniMysi(editor.findChild<QPushButton*>("Tl_Ok"));
                      return editor.result();
                  },
                  [](QDialog& castka) {
                      EXPECT_EQ(castka.objectName(), "ZadaniCisla");
                      castka.show();
                      QLineEdit* text = castka.findChild<QLineEdit*>();
                      text->selectAll();
                      QTest::keyClicks(text, "10");
                      QTest::keyClick(text, Qt::Key_Return);
                      return castka.result();
                  }};
    QTest::keyClick(f.grid(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(okna.Hotovo());
    const RadekPolozky shora =
        Radek({"Stroj", "ks", "1", "8,26", "8,26", "zdanit_zakl", "21", "1,74", "10,00"});
    ASSERT_EQ(f.Radek(1), shora);
    KlikniMysi(f.w<QToolButton>("TB_PolozkaKopirovat"));
    f.KlikniNaRadek(2);
    KlikniMysi(f.w<QToolButton>("TB_PolozkaVlozit"));
    EXPECT_EQ(f.Radek(2), shora);
    EXPECT_EQ(f.h().BunkaRekapitulace(3, 1), "3,48");
    EXPECT_EQ(f.ed("Ed_celkem_k_uhrade")->text(), "20,00");
    QTest::keyClick(f.grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.h().JeZmeneno());
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(f.RadekSouboru(r), "Stroj|1|8.26|8.26|zdanit_zakl|21|1.74|10") << r;
}

} // namespace
