#pragma once

// What the designer's tests share: the designer on a copy of a template with the invoice's data,
// and the user's mouse on its page and its tool bar.

#include "report_fixture.h"
#include "soubor_pomoc.h"

#include "invoice/soubory.h"
#include "report/report.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_template.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace navrhar_pomoc {

// A report on a copy of a template in a folder of its own, with the invoice's variables and its
// item table bound, as the print job leaves it before it opens the designer.
struct PredlohaSFakturou {
    ~PredlohaSFakturou() { report.unbindDataset(); }
    // Writes `obsah` as the copy named `jmeno` and reads it; false when it does not read.
    [[nodiscard]] bool Nacti(const QString& jmeno, const QByteArray& obsah) {
        soubor = slozka.filePath(jmeno);
        puvodni = obsah;
        Zapis(soubor, obsah);
        return report_fixture::LoadWithInvoiceData(report, soubor, *polozky);
    }

    QTemporaryDir slozka;
    QString soubor;
    QByteArray puvodni;
    Report report;
    std::unique_ptr<ReportMemoryDataset> polozky = report_fixture::InvoiceItems();
};

// How the designer's window is when a test starts.
enum class Zobrazeni {
    JakSeOtevre,         // shown, at the zoom it opens with
    VeSkutecneVelikosti, // shown, the page at its real size
    Aktivni,             // the page at real size, the window active, so that keys and the focus go
                         // as they do for a user
};

// The part of the page in view (millimetres of the scene).
inline QRectF Videt(ReportDesignView& view) {
    return view.mapToScene(view.viewport()->rect()).boundingRect();
}

// A left click on the page at a point of the scene (millimetres).
inline void Klikni(ReportDesignView& view, const QPointF& kde,
                   Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifikatory, view.mapFromScene(kde));
}

// The designer on a copy of a template of printing/Ses with the invoice's data, 1300×900.
class NavrharNaKopii : public PredlohaSFakturou {
public:
    ~NavrharNaKopii() { d.reset(); }
    // False when the template does not read; the designer is open otherwise.
    [[nodiscard]] bool Otevri(const QString& predloha = "Faktura.fr3",
                              Zobrazeni zobrazeni = Zobrazeni::VeSkutecneVelikosti) {
        return OtevriText(predloha, PrectiSoubor(report_fixture::TemplatePath(predloha)), zobrazeni);
    }
    // The same on a template of the text given, written as `jmeno`.
    [[nodiscard]] bool OtevriText(const QString& jmeno, const QByteArray& obsah, Zobrazeni zobrazeni) {
        if (!Nacti(jmeno, obsah)) return false;
        d = std::make_unique<ReportDesigner>(report);
        d->resize(1300, 900);
        d->show();
        if (zobrazeni == Zobrazeni::Aktivni) {
            QApplication::setActiveWindow(d.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        }
        if (zobrazeni != Zobrazeni::JakSeOtevre) view().setZoom(1.0);
        return true;
    }
    ReportDesignView& view() { return *d->designView(); }
    ObjectRef ref(const QString& jmeno) { return view().objectNamed(jmeno); }
    const ReportObject& objekt(const QString& jmeno) {
        const ObjectRef r = ref(jmeno);
        return d->pageTemplate()->bands[r.band].objects[r.object];
    }
    // Shows the object on the screen and gives its rectangle on the scene.
    QRectF Ukaz(const QString& jmeno) {
        const QRectF r = view().objectSceneRect(ref(jmeno));
        view().ensureVisible(r, 5, 5);
        return r;
    }
    // A click on the object as the user makes it, with the modifiers held.
    void KlikniNa(const QString& jmeno, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
        Klikni(view(), Ukaz(jmeno).center(), modifikatory);
    }
    template <typename T> T* prvek(const char* jmeno) {
        T* p = d->findChild<T*>(jmeno);
        EXPECT_NE(p, nullptr) << jmeno;
        return p;
    }
    // The button of an action on whichever of the tool bars holds it.
    QWidget* tlacitkoAkce(const char* akce) {
        for (QToolBar* lista : d->findChildren<QToolBar*>())
            if (QWidget* tlacitko = lista->widgetForAction(d->findChild<QAction*>(akce))) return tlacitko;
        return nullptr;
    }
    // A key to the page, which takes the keyboard first.
    void klavesa(int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
        view().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&view(), Qt::Key(klavesa), modifikatory);
    }
    // A click on the tab of the page named (designTab, sourceTab, previewTab).
    void Zalozka(const char* stranka) {
        auto* zalozky = prvek<QTabWidget>("tabs");
        QTabBar* lista = zalozky->tabBar();
        QTest::mouseClick(lista, Qt::LeftButton, Qt::NoModifier,
                          lista->tabRect(zalozky->indexOf(prvek<QWidget>(stranka))).center());
    }
    // Clicks the tool bar's button of the action, as the user does.
    void Tlacitko(const char* akce) {
        QWidget* tlacitko = tlacitkoAkce(akce);
        ASSERT_NE(tlacitko, nullptr) << akce;
        ASSERT_TRUE(tlacitko->isVisible()) << akce;
        QTest::mouseClick(tlacitko, Qt::LeftButton);
    }

    std::unique_ptr<ReportDesigner> d;
};

// A drag on the viewport in three parts, for a test that looks in between: the left button
// pressed, moves with it held, its release.
inline void Stiskni(ReportDesignView& view, const QPoint& kde,
                    Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QTest::mouseMove(view.viewport(), kde);
    QTest::mousePress(view.viewport(), Qt::LeftButton, modifikatory, kde);
}

// Moves in a few steps, as a hand would; `mezitim` runs after each step, while the button is
// still down. QTest's mouse moves carry no buttons, so the moves are sent as they come from the
// system.
inline void Posun(ReportDesignView& view, const QPoint& odkud, const QPoint& kam,
                  Qt::KeyboardModifiers modifikatory = Qt::NoModifier,
                  const std::function<void()>& mezitim = {}) {
    QWidget* plocha = view.viewport();
    for (int krok = 1; krok <= 4; ++krok) {
        const QPoint p = odkud + (kam - odkud) * krok / 4;
        QMouseEvent pohyb(QEvent::MouseMove, p, plocha->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          modifikatory);
        QApplication::sendEvent(plocha, &pohyb);
        if (mezitim) mezitim();
    }
}

inline void Pust(ReportDesignView& view, const QPoint& kde,
                 Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifikatory, kde);
}

// Drags with the left button held from one point of the page to another (millimetres of the
// scene).
inline void Tahni(ReportDesignView& view, const QPointF& odkud, const QPointF& kam,
                  Qt::KeyboardModifiers modifikatory = Qt::NoModifier,
                  const std::function<void()>& mezitim = {}) {
    const QPoint a = view.mapFromScene(odkud);
    const QPoint b = view.mapFromScene(kam);
    Stiskni(view, a, modifikatory);
    Posun(view, a, b, modifikatory, mezitim);
    Pust(view, b, modifikatory);
}

inline void Tahni(ReportDesignView& view, const QPointF& odkud, const QPointF& kam,
                  const std::function<void()>& mezitim) {
    Tahni(view, odkud, kam, Qt::NoModifier, mezitim);
}

} // namespace navrhar_pomoc
