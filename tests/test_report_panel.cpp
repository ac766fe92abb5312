#include "kolecko_pomoc.h"
#include "navrhar_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "report/report.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_localization.h"
#include "report/report_property_panel.h"
#include "report/report_template.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using namespace navrhar_pomoc;
using tisk_pomoc::Zaznamnik;

// The designer on a copy of the invoice template with the invoice's data, shown and active, so
// that its fields take and leave the focus as they do for a user.
class PanelNavrhare : public testing::Test, public NavrharNaKopii {
protected:
    void SetUp() override { ASSERT_TRUE(Otevri("Faktura.fr3", Zobrazeni::Aktivni)); }
    // The panel's field scrolled into sight and clicked into, as a user enters it.
    void Vstup(QWidget* w) {
        d->findChild<ReportPropertyPanel*>()->ensureWidgetVisible(w);
        QWidget* cil = w;
        if (auto* text = qobject_cast<QPlainTextEdit*>(w)) cil = text->viewport();
        QTest::mouseClick(cil, Qt::LeftButton, Qt::NoModifier, QPoint(6, cil->height() / 2));
        ASSERT_TRUE(w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()))
            << w->objectName().toStdString() << " "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    }
    void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Leaves the field by Tab: the message boxes that showed, by name.
    QStringList ZpravyPoTabu() {
        Zaznamnik zaznam;
        Tab();
        return zaznam.jmena();
    }
    // Every object of the page, taken with a rubber band from above the page to below it.
    void VyberVse() {
        view().setZoom(0.3);
        view().ensureVisible(QRectF(-3, -3, 1, 1), 0, 0);
        Tahni(view(), QPointF(-2, -2), QPointF(211, 298));
    }
    QString Text(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
        if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) return s->text();
        return {};
    }
};

const char* const PoleObjektu[] = {"xSpin",           "ySpin",       "widthSpin",      "heightSpin",
                                   "contentEdit",     "familyEdit",  "sizeSpin",       "colorEdit",
                                   "minimumSizeSpin", "paddingSpin", "frameWidthSpin", "frameColorEdit",
                                   "fillEdit",        "formatEdit",  "visibleEdit"};

// With the whole page selected, a field entered and left (by Tab, a click on the page or into
// another window) changes no object and adds no step to the history.
TEST_F(PanelNavrhare, PruchodPolemSVyberemNicNezmeni) {
    VyberVse();
    ASSERT_GT(view().selection().size(), 20);
    const QString puvodni = d->text();
    QWidget jineOkno;
    jineOkno.show();
    enum class Odchod { Tab, Stranka, Okno };
    for (Odchod odchod : {Odchod::Tab, Odchod::Stranka, Odchod::Okno})
        for (const char* jmeno : PoleObjektu) {
            if (view().selection().size() < 20) VyberVse();
            Vstup(prvek<QWidget>(jmeno));
            switch (odchod) {
            case Odchod::Tab:
                Tab();
                break;
            case Odchod::Stranka:
                view().setFocus(Qt::MouseFocusReason);
                break;
            case Odchod::Okno:
                QApplication::setActiveWindow(&jineOkno);
                QApplication::setActiveWindow(d.get());
                break;
            }
            EXPECT_EQ(d->text(), puvodni) << jmeno << " " << int(odchod);
            EXPECT_EQ(d->undoStack()->count(), 0) << jmeno << " " << int(odchod);
        }
    jineOkno.close();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(d.get());
    // A click on the page's empty margin, with the cursor in X, neither moves anything.
    Vstup(prvek<QWidget>("xSpin"));
    Klikni(view(), QPointF(3, 3));
    EXPECT_EQ(d->text(), puvodni);
    // Saving with the cursor in a field that was not typed into changes nothing either.
    VyberVse();
    Vstup(prvek<QWidget>("colorEdit"));
    Zaznamnik zaznam;
    d->save();
    EXPECT_EQ(d->text(), puvodni);
    EXPECT_EQ(d->undoStack()->count(), 0);
}

// A property the selected objects do not share shows as differing; one they share shows its
// value; a value typed goes to all of them, as one step.
TEST_F(PanelNavrhare, RozdilnaHodnotaSeUkazeAUpravaPlatiProVsechny) {
    KlikniNa("DodavNazev");
    KlikniNa("OdberatelUliceCislo", Qt::ControlModifier);
    ASSERT_EQ(view().selection().size(), 2);
    struct Pripad {
        const char* pole;
        QString ukazano;
    };
    // DodavNazev: x 0, y 21.5, w 92, h 5.5, size 11, bold, min-size 8; the other x 101, y 33,
    // w 86, h 4.5, size 9, min-size 7. Both black, grown, shrinking, without a format.
    for (const Pripad& p : {Pripad{"xSpin", "—"},
                            {"ySpin", "—"},
                            {"widthSpin", "—"},
                            {"sizeSpin", "—"},
                            {"minimumSizeSpin", "—"},
                            {"paddingSpin", "0,50"},
                            {"nameEdit", ""},
                            {"contentEdit", ""},
                            {"colorEdit", "#000000"},
                            {"formatEdit", ""},
                            {"familyEdit", "DejaVu Sans"}})
        EXPECT_EQ(Text(prvek<QWidget>(p.pole)), p.ukazano) << p.pole;
    EXPECT_EQ(prvek<QLineEdit>("nameEdit")->placeholderText(), "—");
    EXPECT_EQ(prvek<QPlainTextEdit>("contentEdit")->placeholderText(), "—");
    EXPECT_EQ(prvek<QCheckBox>("boldCheck")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(prvek<QCheckBox>("growCheck")->checkState(), Qt::Checked);
    // Typed into the differing X: both objects take it, in one step.
    auto* x = prvek<QDoubleSpinBox>("xSpin");
    Vstup(x);
    QTest::keyClicks(x, "30");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(objekt("DodavNazev").geometry.x(), 30);
    EXPECT_EQ(objekt("OdberatelUliceCislo").geometry.x(), 30);
    EXPECT_EQ(x->text(), "30,00");
    EXPECT_EQ(d->undoStack()->count(), 1);
    // Leaving it now changes nothing more.
    Tab();
    EXPECT_EQ(d->undoStack()->count(), 1);
    // Bold for both, with a click on the partly checked box.
    QTest::mouseClick(prvek<QCheckBox>("boldCheck"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(4, prvek<QCheckBox>("boldCheck")->height() / 2));
    EXPECT_TRUE(objekt("OdberatelUliceCislo").font.bold);
    EXPECT_EQ(prvek<QCheckBox>("boldCheck")->checkState(), Qt::Checked);
    // The content typed into the empty field of two goes to both.
    auto* obsah = prvek<QPlainTextEdit>("contentEdit");
    Vstup(obsah);
    QTest::keyClicks(obsah, "[DodavICO]");
    Tab();
    EXPECT_EQ(objekt("DodavNazev").content, "[DodavICO]");
    EXPECT_EQ(objekt("OdberatelUliceCislo").content, "[DodavICO]");
    EXPECT_EQ(obsah->toPlainText(), "[DodavICO]");
    EXPECT_EQ(d->undoStack()->count(), 3);
    // With a rectangle among them, the font stays the texts' and the stroke shows as differing.
    Klikni(view(), Ukaz("OdberatelRamecek").topLeft() + QPointF(1, 1), Qt::ControlModifier);
    ASSERT_EQ(view().selection().size(), 3);
    EXPECT_EQ(Text(prvek<QWidget>("sizeSpin")), "—");
    EXPECT_EQ(prvek<QCheckBox>("boldCheck")->checkState(), Qt::Checked);
    EXPECT_TRUE(prvek<QWidget>("familyEdit")->isEnabled());
    auto* barva = prvek<QLineEdit>("colorEdit");
    EXPECT_EQ(barva->text(), "");
    Vstup(barva);
    QTest::keyClicks(barva, "#102030");
    QTest::keyClick(barva, Qt::Key_Return);
    for (const char* jmeno : {"DodavNazev", "OdberatelUliceCislo", "OdberatelRamecek"})
        EXPECT_EQ(objekt(jmeno).color, QColor("#102030")) << jmeno;
    EXPECT_EQ(d->undoStack()->count(), 4);
}

// A broken expression is refused with the reason and stays in its field, marked, until it is
// corrected or Esc brings back the object's own; Esc there does not close the designer.
TEST_F(PanelNavrhare, OdmitnutyVyrazZustaneVPoli) {
    KlikniNa("DodavICO");
    auto* obsah = prvek<QPlainTextEdit>("contentEdit");
    Vstup(obsah);
    QTest::keyClick(obsah, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(obsah, " [DodavDIC +]");
    const QString napsano = "IČO: [DodavICO] [DodavDIC +]";
    {
        Zaznamnik zaznam;
        Tab();
        ASSERT_EQ(zaznam.jmena(), QStringList{"Zprava"});
        EXPECT_TRUE(zaznam.okna[0].text.startsWith("Změnu nelze provést:"))
            << zaznam.okna[0].text.toStdString();
        EXPECT_TRUE(zaznam.okna[0].text.contains("DodavDIC +")) << zaznam.okna[0].text.toStdString();
    }
    EXPECT_EQ(obsah->toPlainText(), napsano);
    EXPECT_EQ(objekt("DodavICO").content, "IČO: [DodavICO]");
    // Entered and left again unchanged, it is not said twice.
    {
        Zaznamnik zaznam;
        Vstup(obsah);
        Tab();
        EXPECT_TRUE(zaznam.okna.isEmpty());
    }
    EXPECT_EQ(d->undoStack()->count(), 0);
    EXPECT_NE(obsah->palette().color(QPalette::Base), d->palette().color(QPalette::Base));
    // Corrected, it counts.
    Vstup(obsah);
    QTest::keyClick(obsah, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(obsah, Qt::Key_Left);
    QTest::keyClicks(obsah, " 'x'");
    Tab();
    const QString opraveno = "IČO: [DodavICO] [DodavDIC + 'x']";
    EXPECT_EQ(objekt("DodavICO").content, opraveno);
    EXPECT_EQ(d->undoStack()->count(), 1);
    EXPECT_EQ(obsah->palette().color(QPalette::Base), d->palette().color(QPalette::Base));

    // The same in a one-line field; Esc brings back the condition the object has.
    auto* viditelnost = prvek<QLineEdit>("visibleEdit");
    Vstup(viditelnost);
    viditelnost->selectAll();
    QTest::keyClicks(viditelnost, "DodavICO <> ");
    {
        Zaznamnik zaznam;
        QTest::keyClick(viditelnost, Qt::Key_Return);
        EXPECT_EQ(zaznam.jmena(), QStringList{"Zprava"});
        // Left, it stays as it was, marked.
        Tab();
        EXPECT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    }
    EXPECT_EQ(viditelnost->text(), "DodavICO <> ");
    EXPECT_NE(viditelnost->palette().color(QPalette::Base), d->palette().color(QPalette::Base));
    Vstup(viditelnost);
    QTest::keyClick(viditelnost, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(viditelnost->text(), "");
    EXPECT_EQ(d->undoStack()->count(), 1);
    EXPECT_EQ(ZpravyPoTabu(), QStringList());
    // Esc in the text of several lines as well.
    Vstup(obsah);
    QTest::keyClicks(obsah, "[(]");
    EXPECT_EQ(ZpravyPoTabu(), QStringList{"Zprava"});
    Vstup(obsah);
    QTest::keyClick(obsah, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(obsah->toPlainText(), opraveno);
    EXPECT_EQ(ZpravyPoTabu(), QStringList());
    // A refused value left in a field keeps the designer open when it closes, so nothing typed
    // is lost unseen.
    Vstup(viditelnost);
    QTest::keyClicks(viditelnost, "(");
    Zaznamnik zaznam;
    d->reject();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    EXPECT_EQ(viditelnost->text(), "(");
}

// X and Y show where the object is while it is dragged, and after a move by the keys, a resize
// and an undo.
TEST_F(PanelNavrhare, PolohaSledujeTazeni) {
    const QRectF r = Ukaz("Nadpis");
    Klikni(view(), r.center());
    auto* x = prvek<QDoubleSpinBox>("xSpin");
    auto* y = prvek<QDoubleSpinBox>("ySpin");
    auto* sirka = prvek<QDoubleSpinBox>("widthSpin");
    QStringList behem;
    Tahni(view(), r.center(), r.center() + QPointF(12, 4), [&] { behem << x->text(); });
    EXPECT_EQ(behem, QStringList({"3,00", "6,00", "9,00", "12,00"}));
    EXPECT_EQ(x->text(), "12,00");
    EXPECT_EQ(y->text(), "4,00");
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(x->text(), "12,50");
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(y->text(), "9,00");
    // The handle at the right edge's middle.
    const QRectF teď = Ukaz("Nadpis");
    Tahni(view(), QPointF(teď.right(), teď.center().y()), QPointF(teď.right() - 20, teď.center().y()));
    EXPECT_EQ(sirka->text(), "105,50");
    d->undoStack()->undo();
    EXPECT_EQ(sirka->text(), "125,00");
    d->undoStack()->undo();
    d->undoStack()->undo();
    d->undoStack()->undo();
    EXPECT_EQ(x->text(), "0,00");
    EXPECT_EQ(y->text(), "0,00");
}

// With nothing selected the object's fields are empty, not the last object's.
TEST_F(PanelNavrhare, BezVyberuPrazdnyPanel) {
    KlikniNa("Nadpis");
    ASSERT_EQ(prvek<QLineEdit>("nameEdit")->text(), "Nadpis");
    Klikni(view(), QPointF(3, 3));
    ASSERT_TRUE(view().selection().isEmpty());
    EXPECT_FALSE(prvek<QGroupBox>("objectBox")->isEnabled());
    for (const char* jmeno : PoleObjektu) EXPECT_EQ(Text(prvek<QWidget>(jmeno)).trimmed(), "") << jmeno;
    EXPECT_EQ(prvek<QLineEdit>("nameEdit")->text(), "");
    for (const char* jmeno : {"boldCheck", "italicCheck", "growCheck", "shrinkCheck", "frameTopCheck"})
        EXPECT_EQ(prvek<QCheckBox>(jmeno)->checkState(), Qt::Unchecked) << jmeno;
    for (const char* jmeno : {"alignCombo", "valignCombo"})
        EXPECT_EQ(prvek<QComboBox>(jmeno)->currentIndex(), -1);
}

// Every field the panel shows greyed out is empty: when the designer opens with nothing selected,
// for a line or a rectangle (which have no font), and with nothing selected again.
TEST_F(PanelNavrhare, NeaktivniPoleJsouPrazdna) {
    auto* panel = d->findChild<ReportPropertyPanel*>();
    const auto hodnoty = [&] {
        QStringList h;
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (w->isEnabled()) continue;
            QString text;
            if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
                text = s->text();
            else if (auto* c = qobject_cast<QComboBox*>(w))
                text = c->currentText();
            else if (auto* e = qobject_cast<QLineEdit*>(w);
                     e && !qobject_cast<QAbstractSpinBox*>(w->parent()))
                text = e->text();
            else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
                text = t->toPlainText();
            if (!text.trimmed().isEmpty()) h << w->objectName() + "=" + text;
        }
        return h;
    };
    ASSERT_FALSE(prvek<QGroupBox>("objectBox")->isEnabled());
    EXPECT_EQ(hodnoty(), QStringList()) << "při otevření";
    for (const char* jmeno : {"CaraNadpis", "OdberatelRamecek"}) {
        view().setSelection({ref(jmeno)});
        ASSERT_FALSE(prvek<QWidget>("sizeSpin")->isEnabled()) << jmeno;
        EXPECT_EQ(hodnoty(), QStringList()) << jmeno;
    }
    Klikni(view(), QPointF(3, 3));
    ASSERT_TRUE(view().selection().isEmpty());
    EXPECT_EQ(hodnoty(), QStringList()) << "bez výběru";
}

// The wheel over a spin box or list of the panel that the user has not clicked into scrolls the
// panel, as over any other place of it, and changes nothing: three notches over the font size of
// "Předmět:" and over each of the other fields in turn.
TEST_F(PanelNavrhare, KoleckoNadPolemPosouvaPanel) {
    KlikniNa("PredmetPopisek");
    auto* panel = d->findChild<ReportPropertyPanel*>();
    QScrollBar* posuvnik = panel->verticalScrollBar();
    // The panel is taller than its room, as on a screen of 1280 × 800.
    ASSERT_GT(posuvnik->maximum(), 0);
    const QString puvodni = d->text();
    const auto hodnota = [](QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        return qobject_cast<QAbstractSpinBox*>(w)->text();
    };
    int pole = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w)) continue;
        ++pole;
        panel->ensureWidgetVisible(w);
        const QString pred = hodnota(w);
        const int poloha = posuvnik->value();
        // Down, unless the panel is at its end already.
        const int smer = poloha < posuvnik->maximum() ? -1 : 1;
        kolecko_pomoc::Otoc(w, 3 * smer);
        EXPECT_EQ(hodnota(w), pred) << w->objectName().toStdString();
        EXPECT_EQ(posuvnik->value() > poloha, smer < 0) << w->objectName().toStdString();
        EXPECT_NE(posuvnik->value(), poloha) << w->objectName().toStdString();
        EXPECT_FALSE(w->hasFocus()) << w->objectName().toStdString();
    }
    EXPECT_EQ(pole, 12);
    // Nothing waits to count when the focus goes either.
    Tab();
    EXPECT_EQ(d->text(), puvodni);
    EXPECT_EQ(d->undoStack()->count(), 0);
    EXPECT_FALSE(d->windowTitle().endsWith("*"));
}

// A field the user clicked into, or reached with Tab, takes the wheel: 9 → 7,50 in three
// notches, and one notch up the list of alignments goes from "Vpravo" to "Na střed".
TEST_F(PanelNavrhare, KoleckoMeniPoleDoKterehoUzivatelVstoupil) {
    KlikniNa("PredmetPopisek");
    auto* velikost = prvek<QDoubleSpinBox>("sizeSpin");
    ASSERT_EQ(velikost->text(), "9,00");
    Vstup(velikost);
    kolecko_pomoc::Otoc(velikost, -3);
    EXPECT_EQ(velikost->text(), "7,50");
    Tab();
    EXPECT_EQ(objekt("PredmetPopisek").font.size, 7.5);
    EXPECT_EQ(d->undoStack()->count(), 1);

    KlikniNa("DatumVystaveni");
    auto* zarovnani = prvek<QComboBox>("alignCombo");
    ASSERT_EQ(zarovnani->currentText(), "Vpravo");
    Vstup(prvek<QWidget>("colorEdit"));
    for (int i = 0; i < 3 && QApplication::focusWidget() != zarovnani; ++i) Tab();
    ASSERT_EQ(QApplication::focusWidget(), zarovnani);
    kolecko_pomoc::Otoc(zarovnani, 1);
    EXPECT_EQ(zarovnani->currentText(), "Na střed");
    EXPECT_EQ(objekt("DatumVystaveni").alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(d->undoStack()->count(), 2);
}

// A name the print job does not know is refused in every field that takes an expression, as a
// broken expression is: with the reason, kept in the field, marked. The panel takes what the
// preview prepares and refuses what it does not, whatever the case of the names.
TEST_F(PanelNavrhare, NeznamaJmenaVyrazuOdmitnuta) {
    struct Pole {
        const char* jmeno;
        const char* vzor;
    };
    struct Pripad {
        QString vyraz;
        const char* duvod; // empty: taken
    };
    const Pripad pripady[] = {{"NeznamaPromenna", "neznámá proměnná „NeznamaPromenna“"},
                              {"frxDBDataset1.\"Neni\"", "datová sada „frxDBDataset1“ nemá pole „Neni“"},
                              {"Jina.\"Dodavka\"", "datová sada „Jina“ není připojena"},
                              {"dodavico", ""},
                              {"FRXDBDATASET1.\"dodavka\"", ""},
                              {"Page", ""}};
    // What the template holds of the field's property.
    const auto ulozeno = [&](const std::string& pole) {
        const ObjectRef r = ref("Dodavka");
        const ReportBand& pas = d->pageTemplate()->bands[r.band];
        if (pole == "contentEdit") return pas.objects[r.object].content;
        if (pole == "visibleEdit") return pas.objects[r.object].visibleSource;
        if (pole == "bandConditionEdit") return pas.conditionSource;
        return pas.visibleSource;
    };
    KlikniNa("Dodavka");
    for (const Pole& p : {Pole{"contentEdit", "[%1]"}, Pole{"visibleEdit", "%1 <> ''"},
                          Pole{"bandConditionEdit", "%1 <> ''"}, Pole{"bandVisibleEdit", "%1 <> ''"}})
        for (const Pripad& c : pripady) {
            const QString hodnota = QString(p.vzor).arg(c.vyraz);
            const std::string kde = std::string(p.jmeno) + " " + hodnota.toStdString();
            QWidget* w = prvek<QWidget>(p.jmeno);
            const QString pred = d->text();
            Vstup(w);
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), hodnota);
            Zaznamnik zaznam;
            Tab();
            if (c.duvod[0]) {
                ASSERT_EQ(zaznam.jmena(), QStringList{"Zprava"}) << kde;
                EXPECT_TRUE(zaznam.okna[0].text.startsWith("Změnu nelze provést:")) << kde;
                EXPECT_TRUE(zaznam.okna[0].text.contains(c.duvod))
                    << kde << " " << zaznam.okna[0].text.toStdString();
                EXPECT_EQ(Text(w), hodnota) << kde;
                EXPECT_NE(w->palette().color(QPalette::Base), d->palette().color(QPalette::Base)) << kde;
                EXPECT_EQ(d->text(), pred) << kde;
                Vstup(w);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_EQ(w->palette().color(QPalette::Base), d->palette().color(QPalette::Base)) << kde;
            } else {
                EXPECT_EQ(zaznam.jmena(), QStringList()) << kde;
                EXPECT_EQ(ulozeno(p.jmeno), hodnota) << kde;
            }
            // The preview of the same template agrees: what the panel refuses does not prepare.
            QString text = d->text();
            if (c.duvod[0]) {
                ASSERT_TRUE(d->changeTemplate(
                    "zkouška",
                    [&](ReportTemplate& t) {
                        const ObjectRef r = ref("Dodavka");
                        ReportBand& pas = t.bands[r.band];
                        ReportObject& o = pas.objects[r.object];
                        if (p.jmeno == std::string("contentEdit")) SetObjectContent(o, hodnota);
                        if (p.jmeno == std::string("visibleEdit")) SetObjectVisibility(o, hodnota);
                        if (p.jmeno == std::string("bandConditionEdit")) SetBandCondition(pas, hodnota);
                        if (p.jmeno == std::string("bandVisibleEdit")) {
                            pas.visible = ParseExpression(hodnota);
                            pas.visibleSource = hodnota;
                        }
                    },
                    view().selection()))
                    << kde;
            }
            d->refreshPreview();
            EXPECT_EQ(d->errorText().isEmpty(), !c.duvod[0]) << kde << " " << d->errorText().toStdString();
            if (c.duvod[0]) {
                EXPECT_TRUE(d->errorText().contains(c.duvod)) << kde;
                d->undoStack()->undo();
            }
            EXPECT_EQ(d->text(), text) << kde;
            KlikniNa("Dodavka");
        }
}

// Every text of the panel reads in the designer's language: a band is named by its kind in
// words, with its own name where the template gives it one, never by the template's keyword.
TEST_F(PanelNavrhare, NadpisPasuVJazykuNavrhare) {
    const QRegularExpression klicove("\\b(title|pageheader|header|data|footer|summary|pagefooter)\\b");
    const auto texty = [this] {
        QStringList t;
        auto* panel = d->findChild<ReportPropertyPanel*>();
        for (auto* w : panel->findChildren<QGroupBox*>()) t << w->title();
        for (auto* w : panel->findChildren<QLabel*>()) t << w->text();
        for (auto* w : panel->findChildren<QCheckBox*>()) t << w->text();
        for (auto* w : panel->findChildren<QComboBox*>())
            for (int i = 0; i < w->count(); ++i) t << w->itemText(i);
        return t;
    };
    QStringList nadpisy;
    for (int pas = 0; pas < d->pageTemplate()->bands.size(); ++pas) {
        view().setSelection({{pas, 0}});
        nadpisy << prvek<QGroupBox>("bandBox")->title();
        for (const QString& t : texty()) EXPECT_FALSE(t.contains(klicove)) << t.toStdString();
    }
    EXPECT_EQ(nadpisy, QStringList({"Pás: Titulek sestavy", "Pás: Záhlaví stránky", "Pás: Záhlaví dat",
                                    "Pás: Data", "Pás: Zápatí dat", "Pás: Souhrn", "Pás: Zápatí stránky"}));
    // A band with a name of its own.
    d->setText(d->text().replace("<band kind=\"summary\"", "<band kind=\"summary\" name=\"Rekapitulace\""));
    ASSERT_TRUE(d->showDesignPage());
    view().setSelection({{5, 0}});
    EXPECT_EQ(prvek<QGroupBox>("bandBox")->title(), "Pás: Souhrn „Rekapitulace“");
    // Several objects selected: their number.
    view().setSelection({{5, 0}, {5, 1}, {5, 2}});
    EXPECT_EQ(prvek<QGroupBox>("objectBox")->title(), "Vybrané objekty: 3");
}

TEST_F(PanelNavrhare, NadpisPasuSlovensky) {
    tisk_pomoc::BezLokalizace uklid;
    ASSERT_TRUE(ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/Slovak.xml"));
    ReportDesigner slovensky(report);
    slovensky.designView()->setSelection({{5, 0}});
    EXPECT_EQ(slovensky.findChild<QGroupBox*>("bandBox")->title(), "Pás: Súhrn");
    slovensky.designView()->setSelection({{5, 0}, {5, 1}});
    EXPECT_EQ(slovensky.findChild<QGroupBox*>("objectBox")->title(), "Vybrané objekty: 2");
    slovensky.designView()->setSelection({});
    EXPECT_EQ(slovensky.findChild<QGroupBox*>("bandBox")->title(), "Pás: Súhrn");
}

// The values the panel shows of a selection, as plain data.
TEST(SharedPropertiesOf, SpolecneHodnotyARozdilne) {
    ReportTemplate predloha;
    const auto novy = [&](ReportObject::Kind druh, const QRectF& g) {
        return NewReportObject(predloha, druh, "O", g);
    };
    ReportObject a = novy(ReportObject::Kind::Text, QRectF(0, 5, 40, 5));
    ReportObject b = novy(ReportObject::Kind::Text, QRectF(10, 5, 40, 6));
    b.name = "P";
    b.font.bold = true;
    b.color = QColor("#a01818");
    ReportObject cara = novy(ReportObject::Kind::Line, QRectF(0, 5, 40, 0));
    cara.lineWidth = 0.6;

    const SharedProperties dva = SharedPropertiesOf({a, b});
    EXPECT_EQ(dva.objects, 2);
    EXPECT_FALSE(dva.x.has_value());
    EXPECT_EQ(dva.y, 5.0);
    EXPECT_EQ(dva.width, 40.0);
    EXPECT_FALSE(dva.height.has_value());
    EXPECT_FALSE(dva.bold.has_value());
    EXPECT_EQ(dva.italic, false);
    EXPECT_FALSE(dva.color.has_value());
    EXPECT_EQ(dva.name, std::nullopt);
    EXPECT_TRUE(dva.texts);

    // A line has no font: the texts' font is shared still; its stroke differs from their frames.
    const SharedProperties s_carou = SharedPropertiesOf({a, cara});
    EXPECT_EQ(s_carou.size, a.font.size);
    EXPECT_EQ(s_carou.x, 0.0);
    EXPECT_FALSE(s_carou.frameWidth.has_value());
    EXPECT_TRUE(s_carou.strokes);
    EXPECT_EQ(s_carou.content, a.content);

    const SharedProperties jen_cara = SharedPropertiesOf({cara});
    EXPECT_FALSE(jen_cara.texts);
    EXPECT_FALSE(jen_cara.size.has_value());
    EXPECT_FALSE(jen_cara.contents);
    EXPECT_EQ(jen_cara.frameWidth, 0.6);
    EXPECT_EQ(jen_cara.name, "O");

    const SharedProperties nic = SharedPropertiesOf({});
    EXPECT_EQ(nic.objects, 0);
    EXPECT_FALSE(nic.x.has_value());
}

} // namespace
