/*
 * Tests the number-entry dialog ZadejCislo and the option dialog VyberMoznost with no user:
 * Interakce's scenario hands each dialog to the test's handler, which reads widgets by object name
 * through Prvek, then clicks, types or closes. The dialog's result stands for the user's answer.
 * Key presses go straight to a widget with QApplication::sendEvent, so window focus plays no part.
 * Each case checks the value or index written back, that it is kept on cancel, and the fixed
 * layout numbers of both windows, including their growth for a long caption.
 */
#include "dialogs/interakce.h"
#include "dialogs/sluzby_dialogy.h"
#include "tests/odpovedi_pomoc.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers every window of the test with `akce`; returns how many windows were shown.
void Odpovidej(int& pocet, std::function<void(QDialog&)> akce) {
    // The first handler receives each dialog, and returning okno.result() after akce runs lets
    // akce decide the outcome by clicking, pressing a key, closing or calling reject. The other
    // two handlers fail the test if they are ever called.
    Interakce::NastavScenar({
        [&pocet, akce](QDialog& okno) {
            ++pocet;
            akce(okno);
            return okno.result();
        },
        [](const QUrl&) {
            ADD_FAILURE() << "nečekané otevření";
            return false;
        },
        [] { ADD_FAILURE() << "nečekané ukončení programu"; },
    });
}

// Press and release are delivered synchronously; text carries the character, which is what a line
// edit inserts.
void Klavesa(QWidget& komu, int klavesa, const QString& text = QString()) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(&komu, &stisk);
    QKeyEvent pusteni(QEvent::KeyRelease, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(&komu, &pusteni);
}

// Digits get their own key codes, e.g. '5' gives Qt::Key_0 + 5 = Qt::Key_5; any other character
// goes as Key_unknown with the character as its text.
void Napis(QWidget& komu, const QString& text) {
    for (QChar znak : text)
        Klavesa(komu, znak.isDigit() ? Qt::Key_0 + znak.digitValue() : Qt::Key_unknown, znak);
}

// With no prompt given, the label names the range, printing the bounds with a decimal comma and no
// trailing zeros or thousands spaces (0.5 as "0,5", -99999999 as is); a given prompt replaces it.
TEST(ZadejCislo, VyzvaPodleMeziNeboZadana) {
    struct Pripad {
        double min, max;
        const char* vyzva;
        const char* ukazano;
    };
    for (const Pripad& p :
         {Pripad{-99999999, 99999999, "", "Zadejte číslo v rozsahu od -99999999 do 99999999"},
          {0.5, 10, "", "Zadejte číslo v rozsahu od 0,5 do 10"},
          {0, 1.25, "", "Zadejte číslo v rozsahu od 0 do 1,25"},
          {-99999999, 99999999, "Zadejte konečnou částku.", "Zadejte konečnou částku."}}) {
        QString text;
        int pocet = 0;
        // Reading the label and then rejecting makes ZadejCislo return false with the value
        // untouched.
        Odpovidej(pocet, [&text](QDialog& okno) {
            text = Prvek<QLabel>(okno, "La_Popiska").text();
            okno.reject();
        });
        double hodnota = 1;
        EXPECT_FALSE(ZadejCislo(hodnota, p.min, p.max, "Výpočet shora", p.vyzva));
        EXPECT_EQ(pocet, 1);
        EXPECT_EQ(text.toStdString(), p.ukazano);
    }
}

// The editor starts at the value clamped to the range and rounded to two places, shown with
// thousands spaces: 150 in 0..100 starts at 100, and -1234567.891 starts at -1234567.89, shown as
// "-1 234 567,89".
TEST(ZadejCislo, ZacinaHodnotouOmezenouNaRozsah) {
    struct Pripad {
        double hodnota, min, max;
        double ukazano;
        const char* text;
    };
    for (const Pripad& p : {Pripad{1210.5, -99999999, 99999999, 1210.5, "1 210,50"},
                            {0, -99999999, 99999999, 0, "0,00"},
                            {150, 0, 100, 100, "100,00"},
                            {-3, 0, 100, 0, "0,00"},
                            {0.25, 0.5, 10, 0.5, "0,50"},
                            {-1234567.891, -99999999, 99999999, -1234567.89, "-1 234 567,89"}}) {
        double ukazano = 0;
        QString text;
        int pocet = 0;
        Odpovidej(pocet, [&](QDialog& okno) {
            auto& edit = Prvek<QDoubleSpinBox>(okno, "Ed_Cislo");
            ukazano = edit.value();
            text = edit.text();
            // Two decimal places and a step of 1 are fixed, while the range is passed to the
            // editor unchanged.
            EXPECT_EQ(edit.decimals(), 2);
            EXPECT_DOUBLE_EQ(edit.minimum(), p.min);
            EXPECT_DOUBLE_EQ(edit.maximum(), p.max);
            EXPECT_DOUBLE_EQ(edit.singleStep(), 1);
            Prvek<QPushButton>(okno, "Tl_Storno").click();
        });
        double hodnota = p.hodnota;
        EXPECT_FALSE(ZadejCislo(hodnota, p.min, p.max, "", ""));
        // Cancel leaves the caller's value as passed, not the clamped one shown: 150 stays 150.
        EXPECT_DOUBLE_EQ(hodnota, p.hodnota) << "Storno nechá hodnotu";
        EXPECT_DOUBLE_EQ(ukazano, p.ukazano) << p.hodnota;
        EXPECT_EQ(text.toStdString(), p.text);
    }
}

// Only accepting writes the edited number back, by OK or Return; stepUp adds the step of 1, so
// 1210.5 becomes 1211.5. Storno, Esc and the close box return false and keep 1210.5, even after
// setValue(5).
TEST(ZadejCislo, JenOkVraciZadaneCislo) {
    struct Pripad {
        const char* popis;
        std::function<void(QDialog&)> akce;
        bool vysledek;
        double hodnota;
    };
    for (const Pripad& p : {
             Pripad{"Ok", [](QDialog& o) { Prvek<QPushButton>(o, "Tl_Ok").click(); }, true, 1210.5},
             {"nová hodnota a Ok",
              [](QDialog& o) {
                  Prvek<QDoubleSpinBox>(o, "Ed_Cislo").setValue(-250.75);
                  Prvek<QPushButton>(o, "Tl_Ok").click();
              },
              true, -250.75},
             {"šipka nahoru a Ok",
              [](QDialog& o) {
                  Prvek<QDoubleSpinBox>(o, "Ed_Cislo").stepUp();
                  Prvek<QPushButton>(o, "Tl_Ok").click();
              },
              true, 1211.5},
             {"psaní a Enter",
              [](QDialog& o) {
                  o.show();
                  auto& edit = Prvek<QDoubleSpinBox>(o, "Ed_Cislo");
                  edit.selectAll();
                  Napis(edit, "1500");
                  Klavesa(edit, Qt::Key_Return);
              },
              true, 1500},
             {"vymazání a Ok",
              [](QDialog& o) {
                  o.show();
                  auto& edit = Prvek<QDoubleSpinBox>(o, "Ed_Cislo");
                  edit.selectAll();
                  Klavesa(edit, Qt::Key_Delete);
                  EXPECT_EQ(edit.text(), "");
                  // With the editor emptied, OK keeps the starting value 1210.5 instead of taking
                  // zero.
                  Prvek<QPushButton>(o, "Tl_Ok").click();
              },
              true, 1210.5},
             {"Storno",
              [](QDialog& o) {
                  Prvek<QDoubleSpinBox>(o, "Ed_Cislo").setValue(5);
                  Prvek<QPushButton>(o, "Tl_Storno").click();
              },
              false, 1210.5},
             {"Esc",
              [](QDialog& o) {
                  o.show();
                  Prvek<QDoubleSpinBox>(o, "Ed_Cislo").setValue(5);
                  Klavesa(o, Qt::Key_Escape);
              },
              false, 1210.5},
             {"zavírací políčko",
              [](QDialog& o) {
                  o.show();
                  Prvek<QDoubleSpinBox>(o, "Ed_Cislo").setValue(5);
                  o.close();
              },
              false, 1210.5},
         }) {
        int pocet = 0;
        Odpovidej(pocet, p.akce);
        double hodnota = 1210.5;
        EXPECT_EQ(ZadejCislo(hodnota, -99999999, 99999999, "Výpočet shora", "Zadejte konečnou částku."),
                  p.vysledek)
            << p.popis;
        EXPECT_DOUBLE_EQ(hodnota, p.hodnota) << p.popis;
        EXPECT_EQ(pocet, 1);
    }
}

// Typed as the program writes amounts: thousands spaces, a decimal comma and two places; a
// point, a letter or a third place is not taken.
TEST(ZadejCislo, CastkaSeZadavaJakJiProgramPise) {
    // Refused keystrokes drop out of the text: "1a2" reads 12, the second comma in "1,2,3" is
    // dropped to give 1.23, the third place of "1,505" is lost to give 1.5, and a minus after a
    // digit is ignored, so "5-" is 5.
    struct Pripad {
        const char* napsano;
        double hodnota;
    };
    for (const Pripad& p : {Pripad{"12", 12},
                            {"1 000,50", 1000.5},
                            {"-1 234,56", -1234.56},
                            {"7,5", 7.5},
                            {"7.5", 7.5}, // a decimal point stands for the comma
                            {"1a2", 12},
                            {"1,505", 1.5},
                            {"1,2,3", 1.23},
                            {"5-", 5}}) {
        int pocet = 0;
        Odpovidej(pocet, [&p](QDialog& o) {
            o.show();
            auto& edit = Prvek<QDoubleSpinBox>(o, "Ed_Cislo");
            edit.selectAll();
            Napis(edit, p.napsano);
            Prvek<QPushButton>(o, "Tl_Ok").click();
        });
        double hodnota = 1;
        EXPECT_TRUE(ZadejCislo(hodnota, -99999999, 99999999, "", ""));
        EXPECT_DOUBLE_EQ(hodnota, p.hodnota) << p.napsano;
    }
}

// The widest value, the negative lower bound with thousands spaces and two places, must fit whole
// in the line edit, and the editor must stay inside the window.
TEST(ZadejCislo, NejsirsiCisloRozsahuJeVidetCele) {
    int pocet = 0;
    Odpovidej(pocet, [](QDialog& o) {
        o.show();
        auto& edit = Prvek<QDoubleSpinBox>(o, "Ed_Cislo");
        // The spin box draws its text through this inner line edit, so this is the width that is
        // measured.
        const QLineEdit* text = edit.findChild<QLineEdit*>();
        EXPECT_EQ(text->text(), "-99 999 999,00");
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()));
        EXPECT_LE(edit.geometry().right(), o.width());
        o.reject();
    });
    double hodnota = -99999999;
    ZadejCislo(hodnota, -99999999, 99999999, "Výpočet shora", "Zadejte konečnou částku.");
    EXPECT_EQ(pocet, 1);
}

// Typing 150 with a maximum of 100 still confirms, but the stored value stays inside 0..100; the
// exact value is not pinned.
TEST(ZadejCislo, CisloMimoRozsahSeNeprijme) {
    int pocet = 0;
    Odpovidej(pocet, [](QDialog& o) {
        o.show();
        auto& edit = Prvek<QDoubleSpinBox>(o, "Ed_Cislo");
        edit.selectAll();
        Napis(edit, "150");
        Prvek<QPushButton>(o, "Tl_Ok").click();
    });
    double hodnota = 1;
    EXPECT_TRUE(ZadejCislo(hodnota, 0, 100, "", ""));
    EXPECT_GE(hodnota, 0);
    EXPECT_LE(hodnota, 100);
}

TEST(ZadejCislo, SestaveniOkna) {
    int pocet = 0;
    Odpovidej(pocet, [](QDialog& o) {
        o.show();
        // An empty title falls back to "Tarvolin"; the window is a fixed 220×169 with a white
        // background and no minimise or maximise buttons.
        EXPECT_EQ(o.windowTitle(), "Tarvolin");
        EXPECT_EQ(o.size(), QSize(220, 169));
        EXPECT_EQ(o.minimumSize(), o.maximumSize());
        EXPECT_EQ(o.palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_FALSE(o.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

        auto& popiska = Prvek<QLabel>(o, "La_Popiska");
        EXPECT_EQ(popiska.size(), QSize(201, 33));
        EXPECT_TRUE(popiska.wordWrap());
        // Plain text, so a prompt is never read as markup.
        EXPECT_EQ(popiska.textFormat(), Qt::PlainText);

        auto& edit = Prvek<QDoubleSpinBox>(o, "Ed_Cislo");
        EXPECT_EQ(edit.width(), 104);
        EXPECT_GE(edit.y(), popiska.geometry().bottom());
        EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
        // The editor takes focus, so typing goes to it at once.
        EXPECT_EQ(o.focusWidget(), &edit);

        auto& panel = Prvek<QFrame>(o, "SpodniPanel");
        // The bottom strip spans the width at y = 169 − 41 = 128 and uses the button colour of the
        // application palette, unlike the white window.
        EXPECT_EQ(panel.geometry(), QRect(0, 169 - 41, 220, 41));
        EXPECT_EQ(panel.frameShape(), QFrame::NoFrame);
        EXPECT_EQ(panel.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
        EXPECT_GT(panel.y(), edit.geometry().bottom());

        auto& ok = Prvek<QPushButton>(o, "Tl_Ok");
        auto& storno = Prvek<QPushButton>(o, "Tl_Storno");
        EXPECT_EQ(ok.parentWidget(), &panel);
        EXPECT_EQ(storno.parentWidget(), &panel);
        EXPECT_EQ(ok.text(), "Ok");
        EXPECT_EQ(storno.text(), "Storno");
        // Ok is the default button, so Return in the editor accepts, which the typing case relies
        // on.
        EXPECT_TRUE(ok.isDefault());
        EXPECT_FALSE(storno.isDefault());
        EXPECT_LT(ok.geometry().right(), storno.x());
        EXPECT_LE(storno.geometry().right(), panel.width());
        o.reject();
    });
    double hodnota = 0;
    ZadejCislo(hodnota, 0, 10, "", "");
    EXPECT_EQ(pocet, 1);
}

TEST(RozsirNaTitulek, MalaOknaSPanelemRostou) {
    // The window grows for its caption; the bottom strip and its buttons go with it.
    const QString titulek = "Výpočet shora z konečné částky včetně DPH";
    const auto okno = [](QDialog& o) {
        EXPECT_EQ(o.minimumSize(), o.maximumSize());
        const auto& panel = Prvek<QFrame>(o, "SpodniPanel");
        EXPECT_EQ(panel.width(), o.width());
        EXPECT_LE(Prvek<QPushButton>(o, "Tl_Storno").geometry().right(), panel.width());
        // Only VyberMoznost's window has the option group; it keeps x = 8, may widen past 353 and
        // keeps an 8-pixel right margin.
        if (auto* skupina = o.findChild<QGroupBox*>("RadioGroup1")) {
            EXPECT_EQ(skupina->x(), 8);
            EXPECT_GE(skupina->width(), 353);
            EXPECT_LE(skupina->geometry().right(), o.width() - 8);
        }
        o.reject();
        return o.result();
    };
    {
        Odpovedi odpovedi({SCelymTitulkem(okno)});
        double hodnota = 0;
        ZadejCislo(hodnota, 0, 10, titulek, "");
    }
    {
        Odpovedi odpovedi({SCelymTitulkem(okno)});
        int index = -1;
        VyberMoznost({"2025", "2026"}, index, titulek + " a výběr období", "Období");
    }
}

// Height follows the option count: the group is 9 + 24 per option, and the window adds 8 above it,
// 9 below it and the 41-pixel strip. So 3 options give a group of 81 and a window of 8 + 81 + 9 +
// 41 = 139, while the width stays 376.
TEST(VyberMoznost, VyskaPodlePoctuMoznosti) {
    struct Pripad {
        int moznosti;
        int skupina, okno;
    };
    for (const Pripad& p : {Pripad{0, 9, 67}, {1, 33, 91}, {2, 57, 115}, {3, 81, 139}, {10, 249, 307}}) {
        int pocet = 0;
        Odpovidej(pocet, [&p](QDialog& o) {
            auto& skupina = Prvek<QGroupBox>(o, "RadioGroup1");
            EXPECT_EQ(skupina.geometry(), QRect(8, 8, 353, p.skupina)) << p.moznosti;
            EXPECT_EQ(o.size(), QSize(376, p.okno)) << p.moznosti;
            EXPECT_EQ(o.minimumSize(), o.maximumSize());
            auto& panel = Prvek<QFrame>(o, "SpodniPanel");
            EXPECT_EQ(panel.geometry(), QRect(0, p.okno - 41, 376, 41));
            // QRect::bottom() is y + height − 1, hence the extra 1 when measuring the 9-pixel gap.
            EXPECT_EQ(panel.y() - skupina.geometry().bottom() - 1, 9);
            o.reject();
        });
        QStringList polozky;
        for (int i = 0; i < p.moznosti; ++i) polozky << QString::number(2020 + i);
        int index = -1;
        EXPECT_FALSE(VyberMoznost(polozky, index, "Změna období", "Vyberte období z možností..."));
        EXPECT_EQ(pocet, 1);
    }
}

// An empty title again shows "Tarvolin". Ampersands in the heading and option texts come back
// doubled, so they show literally rather than mark a shortcut key; the test undoes the doubling
// before comparing.
TEST(VyberMoznost, SestaveniOkna) {
    struct Pripad {
        const char* titulek;
        const char* nadpis;
        const char* ukazanyTitulek;
    };
    for (const Pripad& p :
         {Pripad{"Editace předlohy pro tisk", "Vyberte tiskovou úlohu", "Editace předlohy pro tisk"},
          {"", "", "Tarvolin"},
          {"A & B", "Tisk & export", "A & B"}}) {
        int pocet = 0;
        Odpovidej(pocet, [&p](QDialog& o) {
            EXPECT_EQ(o.windowTitle().toStdString(), p.ukazanyTitulek);
            EXPECT_EQ(o.palette().color(QPalette::Window), QColor(Qt::white));
            auto& skupina = Prvek<QGroupBox>(o, "RadioGroup1");
            EXPECT_EQ(skupina.title().replace("&&", "&").toStdString(), p.nadpis);
            QStringList texty;
            for (auto* volba : skupina.findChildren<QRadioButton*>())
                texty << volba->text().replace("&&", "&");
            EXPECT_EQ(texty.join('|').toStdString(),
                      "Faktura, Proforma faktura, Dobropis|Dodací list|Prijmový doklad");
            EXPECT_EQ(Prvek<QPushButton>(o, "Tl_Ok").text(), "Ok");
            EXPECT_TRUE(Prvek<QPushButton>(o, "Tl_Ok").isDefault());
            EXPECT_EQ(Prvek<QPushButton>(o, "Tl_Storno").text(), "Storno");
            o.reject();
        });
        int index = -1;
        VyberMoznost({"Faktura, Proforma faktura, Dobropis", "Dodací list", "Prijmový doklad"}, index,
                     p.titulek, p.nadpis);
        EXPECT_EQ(pocet, 1);
    }
}

// The passed index pre-checks that option; −1 or a position past the last, here 3, checks none.
TEST(VyberMoznost, VybranaMoznostPodleIndexu) {
    struct Pripad {
        int index;
        const char* zaskrtnuto;
    };
    for (const Pripad& p : {Pripad{-1, "000"}, {0, "100"}, {2, "001"}, {3, "000"}}) {
        int pocet = 0;
        QString zaskrtnuto;
        Odpovidej(pocet, [&zaskrtnuto](QDialog& o) {
            for (auto* volba : Prvek<QGroupBox>(o, "RadioGroup1").findChildren<QRadioButton*>())
                zaskrtnuto += volba->isChecked() ? '1' : '0';
            o.reject();
        });
        int index = p.index;
        EXPECT_FALSE(VyberMoznost({"2024", "2025", "2026"}, index, "", ""));
        EXPECT_EQ(index, p.index) << "Storno nechá index";
        EXPECT_EQ(zaskrtnuto.toStdString(), p.zaskrtnuto) << p.index;
    }
}

// OK or Return writes back the checked position, or −1 when none was pre-checked or chosen.
// Storno, Esc and the close box keep the passed index even after another option was clicked.
TEST(VyberMoznost, JenOkVraciVybranouPozici) {
    struct Pripad {
        const char* popis;
        int index;
        std::function<void(QDialog&)> akce;
        bool vysledek;
        int vysledny;
    };
    const auto zvol = [](QDialog& o, int i) {
        // Option buttons are named Moznost0, Moznost1, … after their zero-based position in the
        // list.
        Prvek<QRadioButton>(o, QStringLiteral("Moznost%1").arg(i).toUtf8().constData()).click();
    };
    for (const Pripad& p : {
             Pripad{"nic a Ok", -1, [](QDialog& o) { Prvek<QPushButton>(o, "Tl_Ok").click(); }, true, -1},
             {"předvolba a Ok", 1, [](QDialog& o) { Prvek<QPushButton>(o, "Tl_Ok").click(); }, true, 1},
             {"volba a Ok", -1,
              [&zvol](QDialog& o) {
                  zvol(o, 2);
                  Prvek<QPushButton>(o, "Tl_Ok").click();
              },
              true, 2},
             {"jiná volba a Ok", 0,
              [&zvol](QDialog& o) {
                  zvol(o, 1);
                  Prvek<QPushButton>(o, "Tl_Ok").click();
              },
              true, 1},
             {"volba a Storno", 0,
              [&zvol](QDialog& o) {
                  zvol(o, 2);
                  Prvek<QPushButton>(o, "Tl_Storno").click();
              },
              false, 0},
             {"volba a Esc", -1,
              [&zvol](QDialog& o) {
                  o.show();
                  zvol(o, 2);
                  Klavesa(o, Qt::Key_Escape);
              },
              false, -1},
             {"volba a Enter", -1,
              [&zvol](QDialog& o) {
                  o.show();
                  zvol(o, 0);
                  Klavesa(o, Qt::Key_Return);
              },
              true, 0},
             {"volba a zavírací políčko", 2,
              [&zvol](QDialog& o) {
                  o.show();
                  zvol(o, 0);
                  o.close();
              },
              false, 2},
         }) {
        int pocet = 0;
        Odpovidej(pocet, p.akce);
        int index = p.index;
        EXPECT_EQ(
            VyberMoznost({"2024", "2025", "2026"}, index, "Změna období", "Vyberte období z možností..."),
            p.vysledek)
            << p.popis;
        EXPECT_EQ(index, p.vysledny) << p.popis;
        EXPECT_EQ(pocet, 1);
    }
}

} // namespace
