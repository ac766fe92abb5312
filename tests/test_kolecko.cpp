#include "archiv_pomoc.h"
#include "hlavni_pomoc.h"
#include "kolecko_pomoc.h"
#include "navrhar_pomoc.h"
#include "report_fixture.h"

#include "archive/otevrit_f.h"
#include "archive/otevrit_fkt_f.h"
#include "archive/otevrit_odber_f.h"
#include "archive/prehled_f.h"
#include "archive/seznam_polozek_f.h"
#include "dialogs/editace_polozky_f.h"
#include "dialogs/nastaveni_programu_f.h"
#include "dialogs/udaje_dodavatele_f.h"
#include "report/report_preview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kolecko_pomoc::Otoc;

bool TociSeKoleckem(const QWidget* w) {
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

QString Hodnota(QWidget* w) {
    if (auto* seznam = qobject_cast<QComboBox*>(w))
        return QString::number(seznam->currentIndex()) + " " + seznam->currentText();
    return qobject_cast<QAbstractSpinBox*>(w)->text();
}

// The spin boxes, dates and drop-down lists the user sees in the window, by name.
QStringList Ovladace(QWidget& okno) {
    QStringList jmena;
    for (QWidget* w : okno.findChildren<QWidget*>())
        if (TociSeKoleckem(w) && w->isVisible()) jmena << w->objectName();
    jmena.sort();
    return jmena;
}

// Shows the window active, with the keyboard in a field that the wheel does not work.
void Zobraz(QWidget& okno) {
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    for (QWidget* w : okno.findChildren<QWidget*>()) {
        const bool uvnitr = TociSeKoleckem(w) || (w->parentWidget() && TociSeKoleckem(w->parentWidget()));
        if (!uvnitr && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
}

// A notch each way over every spin box, date and list of the shown window, none of which the
// user entered: each keeps its value, and the keyboard stays where it was.
void KoleckoNicNezmeni(QWidget& okno, const QStringList& cekane, const char* kde) {
    ASSERT_EQ(Ovladace(okno), cekane) << kde;
    QWidget* sKlavesnici = QApplication::focusWidget();
    for (const QString& jmeno : cekane) {
        QWidget* w = okno.findChild<QWidget*>(jmeno);
        EXPECT_NE(w->focusPolicy(), Qt::WheelFocus) << kde << " " << jmeno.toStdString();
        const QString pred = Hodnota(w);
        for (int smer : {1, -1, -1, 1}) {
            Otoc(w, smer);
            EXPECT_EQ(Hodnota(w), pred) << kde << " " << jmeno.toStdString() << " " << smer;
        }
        EXPECT_EQ(QApplication::focusWidget(), sKlavesnici) << kde << " " << jmeno.toStdString();
    }
}

// Every window of the program: the wheel over a spin box, a date or a list that the user has not
// clicked into or reached with Tab changes nothing, there or in what the window edits.
TEST(KoleckoVOknechProgramu, NeaktivniOvladacNezmeni) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    p.Obdobi("2025");
    {
        Okno o;
        o.h().NactiFakturu(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
        o.Otevri();
        Zobraz(o.h());
        KoleckoNicNezmeni(o.h(),
                          {"CB_forma_uhrady", "Da_datum_splatnosti", "Da_datum_uhrady", "Da_datum_vystaveni",
                           "Da_datum_zdan_plneni", "Ed_SazbaDPHSniz", "Ed_SazbaDPHZakl"},
                          "hlavní okno");
        EXPECT_FALSE(o.h().JeZmeneno());
    }
    {
        Tnastaveni_programu d(nullptr);
        d.Napln({"CZK", 1, "14", "21", "12", false});
        Zobraz(d);
        KoleckoNicNezmeni(d, {"CBox_FormaUhrady"}, "nastavení");
        EXPECT_EQ(d.Texty().FormaUhrady, 1);
        EXPECT_FALSE(d.findChild<QPushButton*>("Tl_Ok")->isEnabled());
    }
    {
        Totevrit_fkt d(nullptr, p.Cesta(), {"2024", "2025"});
        Zobraz(d);
        KoleckoNicNezmeni(d, {"CBox_Rok"}, "faktura z archivu");
        EXPECT_EQ(d.CBox_RokText(), "2025");
    }
    {
        Tseznam_polozek d(nullptr, p.Cesta(), {"2024", "2025"});
        Zobraz(d);
        KoleckoNicNezmeni(d, {"CBox_Rok"}, "seznam položek");
    }
    // The windows with no such control: that a new one is guarded too is then seen here.
    {
        Teditace_polozky d(nullptr);
        Zobraz(d);
        KoleckoNicNezmeni(d, {}, "editace položky");
    }
    {
        Tudaje_dodavatele d(nullptr);
        Zobraz(d);
        KoleckoNicNezmeni(d, {}, "údaje dodavatele");
    }
    {
        Totevrit_odber d(nullptr, p.Cesta(), {"2024"});
        Zobraz(d);
        KoleckoNicNezmeni(d, {}, "odběratel z archivu");
    }
    {
        Totevrit d(nullptr, p.Cesta(), 2024);
        Zobraz(d);
        KoleckoNicNezmeni(d, {}, "otevřít");
    }
    {
        Tprehled d(nullptr, p.Cesta(), 2024, "CZK");
        Zobraz(d);
        KoleckoNicNezmeni(d, {}, "přehled");
    }
}

// Clicked into, a date takes the wheel: the part under the mouse steps, and the invoice is changed.
TEST(KoleckoVOknechProgramu, DatumPoKliknutiBereKolecko) {
    Okno o;
    o.h().NactiFakturu(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
    o.Otevri();
    Zobraz(o.h());
    TVyberData* splatnost = o.da("Da_datum_splatnosti");
    ASSERT_EQ(splatnost->Datum(), QDate(2024, 3, 19));
    Otoc(splatnost, 1);
    EXPECT_EQ(splatnost->Datum(), QDate(2024, 3, 19));
    EXPECT_FALSE(o.h().JeZmeneno());
    QLineEdit* text = splatnost->findChild<QLineEdit*>();
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(4, text->height() / 2));
    ASSERT_TRUE(splatnost->hasFocus());
    Otoc(splatnost, 1);
    EXPECT_EQ(splatnost->Datum(), QDate(2024, 3, 20));
    EXPECT_TRUE(o.h().JeZmeneno());
}

// The report's windows, also as the program opens them: the preview's zoom and page, and the
// designer's on its preview tab, stay as they are under the wheel until the user enters them.
TEST(KoleckoVOknechProgramu, NahledANavrharNeposunouLupuAniStranku) {
    navrhar_pomoc::PredlohaSFakturou p;
    QList<QStringList> radky;
    for (int i = 1; i <= 80; ++i)
        radky << QStringList{QString("Položka %1").arg(i), "ks", "1", "10", "10", "21", "2,1", "12,1"};
    p.polozky = report_fixture::ItemTable(radky);
    ASSERT_TRUE(p.Nacti("Faktura.fr3", PrectiSoubor(report_fixture::TemplatePath("Faktura.fr3"))));
    {
        ReportPreview n(p.report);
        ASSERT_GE(n.pageCount(), 2);
        Zobraz(n);
        const int zvetseni = n.zoom();
        KoleckoNicNezmeni(n, {"pageSpin", "zoomBox"}, "náhled");
        EXPECT_EQ(n.zoom(), zvetseni);
        EXPECT_EQ(n.currentPage(), 1);
        // Reached with Tab, the zoom takes the wheel.
        auto* lupa = n.findChild<QComboBox*>("zoomBox");
        lupa->setFocus(Qt::TabFocusReason);
        Otoc(lupa, -1);
        EXPECT_NE(n.zoom(), zvetseni);
    }
    {
        ReportDesigner d(p.report);
        d.resize(1280, 760);
        d.findChild<QTabWidget*>("tabs")->setCurrentWidget(d.findChild<QWidget*>("previewTab"));
        ASSERT_GE(d.pageCount(), 2);
        Zobraz(d);
        const QString text = d.text();
        KoleckoNicNezmeni(d, {"pageSpin", "zoomBox"}, "návrhář");
        EXPECT_EQ(d.currentPage(), 1);
        EXPECT_EQ(d.text(), text);
        EXPECT_EQ(d.undoStack()->count(), 0);
    }
}

} // namespace
