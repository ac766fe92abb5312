// Where pasted, duplicated and new objects go on the designer's page: as one group that keeps
// its arrangement, to the point the user last clicked (or the band under the middle of the view),
// at the nearest place where they cover nothing, the band growing where no room is left.

#include "navrhar_pomoc.h"

#include "report/report_design.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_template.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using namespace navrhar_pomoc;

// A dark box with two white texts on it in the title, and a summary with a note across its top
// and a signature at its right.
const QByteArray SBoxem =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<report>\n"
    "  <band kind=\"title\" height=\"30\">\n"
    "    <rect name=\"Podklad\" x=\"10\" y=\"5\" w=\"60\" h=\"12\" fill=\"#1f3a5f\"/>\n"
    "    <text name=\"Popisek\" x=\"12\" y=\"6\" w=\"25\" h=\"5\" color=\"#ffffff\">Úhrnem</text>\n"
    "    <text name=\"Castka\" x=\"40\" y=\"6\" w=\"28\" h=\"5\" color=\"#ffffff\">[Nadpis]</text>\n"
    "  </band>\n"
    "  <band kind=\"summary\" height=\"40\">\n"
    "    <text name=\"Poznamka\" w=\"120\" h=\"8\">Poznámka</text>\n"
    "    <text name=\"Podpis\" x=\"100\" y=\"20\" w=\"60\" h=\"5\">Podpis</text>\n"
    "  </band>\n"
    "</report>\n";

// The box and its texts where they stand relative to the box.
const QList<std::pair<QString, QRectF>> Skupina = {
    {"Podklad", {0, 0, 60, 12}}, {"Popisek", {2, 1, 25, 5}}, {"Castka", {30, 1, 28, 5}}};

class Vkladani : public NavrharNaKopii {
public:
    explicit Vkladani(const QString& jmeno = "Predloha.fr3", const QByteArray& text = SBoxem) {
        EXPECT_TRUE(OtevriText(jmeno, text, Zobrazeni::Aktivni));
    }
    // The designer on a copy of a template of printing/Ses.
    static QByteArray Ses(const QString& predloha) {
        return PrectiSoubor(report_fixture::TemplatePath(predloha));
    }
    // A click on a point of the band that holds the object (millimetres relative to the band).
    void klikniVPasu(const QString& objektPasu, const QPointF& bod,
                     Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
        const QPointF kde = view().bandOrigin(ref(objektPasu).band) + bod;
        view().ensureVisible(QRectF(kde, QSizeF(1, 1)), 5, 5);
        Klikni(view(), kde, modifikatory);
    }
    // The box and its two texts selected and copied.
    void zkopirujSkupinu() {
        klikniVPasu("Podklad", {15, 14});
        KlikniNa("Popisek", Qt::ShiftModifier);
        KlikniNa("Castka", Qt::ShiftModifier);
        ASSERT_EQ(view().selection().size(), 3);
        klavesa(Qt::Key_C, Qt::ControlModifier);
    }
    QList<const ReportObject*> vybrane() {
        QList<const ReportObject*> objekty;
        for (const ObjectRef& r : view().selection())
            objekty << &d->pageTemplate()->bands[r.band].objects[r.object];
        return objekty;
    }
    // The selected objects are the box and its texts, still arranged as they were, in the band of
    // `objektPasu`, with its top left corner at `roh`; none covers an object that was there.
    void jeSkupinaNa(const QString& objektPasu, const QPointF& roh) {
        const QList<ObjectRef> vyber = view().selection();
        ASSERT_EQ(vyber.size(), Skupina.size());
        for (qsizetype i = 0; i < vyber.size(); ++i) {
            EXPECT_EQ(vyber[i].band, ref(objektPasu).band);
            const ReportObject& o = d->pageTemplate()->bands[vyber[i].band].objects[vyber[i].object];
            EXPECT_TRUE(o.name.startsWith(Skupina[i].first)) << o.name.toStdString();
            EXPECT_EQ(o.geometry, Skupina[i].second.translated(roh)) << o.name.toStdString();
        }
        nicNeprekryva();
    }
    // No selected object covers one that is not selected (a line counts as a thin strip).
    void nicNeprekryva() {
        const auto plne = [](QRectF r) {
            r = r.normalized();
            return r.adjusted(r.width() > 0 ? 0 : -0.25, r.height() > 0 ? 0 : -0.25, r.width() > 0 ? 0 : 0.25,
                              r.height() > 0 ? 0 : 0.25);
        };
        const QList<ObjectRef> vyber = view().selection();
        for (const ObjectRef& v : vyber) {
            const ReportBand& pas = d->pageTemplate()->bands[v.band];
            for (int i = 0; i < pas.objects.size(); ++i)
                if (!vyber.contains(ObjectRef{v.band, i})) {
                    EXPECT_FALSE(
                        plne(pas.objects[v.object].geometry).intersects(plne(pas.objects[i].geometry)))
                        << pas.objects[v.object].name.toStdString() << " na "
                        << pas.objects[i].name.toStdString();
                }
        }
    }
    // The selected objects are all in sight.
    bool vybraneVidet() {
        const QRectF videt = Videt(view());
        for (const ObjectRef& r : view().selection())
            if (!videt.contains(view().objectSceneRect(r))) return false;
        return true;
    }
};

// Three objects copied and pasted on an empty place of another band go there as they were
// arranged, as one step; pasted again, they go beside the first copy, not over it.
TEST(NavrharVkladani, VlozeniNaMistoKlepnutiVJednomKroku) {
    Vkladani n;
    n.zkopirujSkupinu();
    const int kroku = n.d->undoStack()->count();
    n.klikniVPasu("Poznamka", {20, 12});
    n.klavesa(Qt::Key_V, Qt::ControlModifier);
    n.jeSkupinaNa("Poznamka", {20, 12});
    EXPECT_EQ(n.d->undoStack()->count(), kroku + 1);
    // The box stays under its texts.
    EXPECT_LT(n.ref("Podklad1").object, n.ref("Popisek1").object);

    n.klavesa(Qt::Key_V, Qt::ControlModifier);
    n.jeSkupinaNa("Poznamka", {20, 24});
    EXPECT_EQ(n.vybrane()[0]->name, "Podklad2");
    EXPECT_EQ(n.d->undoStack()->count(), kroku + 2);

    // One Ctrl+Z takes a whole paste back.
    n.klavesa(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.ref("Podklad2").band, -1);
    EXPECT_NE(n.ref("Podklad1").band, -1);
    n.klavesa(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.d->text().toUtf8(), SBoxem);
}

// Cut objects pasted elsewhere go where the user clicked, arranged as they were.
TEST(NavrharVkladani, VyjmoutAVlozitJinde) {
    Vkladani n;
    n.zkopirujSkupinu();
    n.klavesa(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(n.ref("Podklad").band, -1);
    n.klikniVPasu("Poznamka", {100, 28});
    n.klavesa(Qt::Key_V, Qt::ControlModifier);
    n.jeSkupinaNa("Poznamka", {100, 28});
    // The names were free again.
    EXPECT_EQ(n.vybrane()[0]->name, "Podklad");
}

// In another designer window on another template: where its user clicked; on a band with no
// room, under its objects, the band growing to hold them; with the point clicked scrolled out of
// sight, onto the band under the middle of the view.
TEST(NavrharVkladani, VlozeniDoJineho) {
    Vkladani n;
    n.zkopirujSkupinu();

    Vkladani v("Faktura.fr3", Vkladani::Ses("Faktura.fr3"));
    v.klikniVPasu("CastkaSlovy", {90, 59});
    v.klavesa(Qt::Key_V, Qt::ControlModifier);
    v.jeSkupinaNa("CastkaSlovy", {90, 59});

    // The item row fills its band: the clicked point of it is taken.
    v.KlikniNa("Dodavka");
    const double radek = v.d->pageTemplate()->bands[v.ref("Dodavka").band].height;
    v.klavesa(Qt::Key_V, Qt::ControlModifier);
    v.jeSkupinaNa("Dodavka", {SnapTo(v.objekt("Dodavka").geometry.center().x(), 1), radek});
    EXPECT_EQ(v.d->pageTemplate()->bands[v.ref("Dodavka").band].height, radek + 12);
    EXPECT_TRUE(v.vybraneVidet());

    v.view().setZoom(2.0);
    v.view().verticalScrollBar()->setValue(v.view().verticalScrollBar()->minimum());
    ASSERT_FALSE(Videt(v.view()).contains(v.view().objectSceneRect(v.ref("Dodavka"))));
    v.klavesa(Qt::Key_V, Qt::ControlModifier);
    const int stred = v.view().bandAt(v.view().mapToScene(v.view().viewport()->rect().center())).first;
    ASSERT_EQ(v.view().selection().size(), 3);
    EXPECT_EQ(v.view().selection()[0].band, stred);
    v.nicNeprekryva();
    EXPECT_TRUE(v.vybraneVidet());
}

// Ctrl+D puts the copies beside the originals, never over them.
TEST(NavrharVkladani, DuplikatVedlePuvodnich) {
    Vkladani n;
    n.zkopirujSkupinu();
    n.klavesa(Qt::Key_D, Qt::ControlModifier);
    n.jeSkupinaNa("Podklad", {12, 17});
    n.klavesa(Qt::Key_D, Qt::ControlModifier);
    n.nicNeprekryva();
}

// A variable double-clicked in the list, with nothing selected, goes where the user clicked;
// on a band with no room, under its objects, and the band grows to hold it.
TEST(NavrharVkladani, PromennaZeSeznamuNaPlnyPas) {
    Vkladani n("Faktura.fr3", Vkladani::Ses("Faktura.fr3"));
    n.KlikniNa("Dodavka");
    n.klikniVPasu("Dodavka", {25, 3}, Qt::ControlModifier);
    ASSERT_TRUE(n.view().selection().isEmpty());
    auto* seznam = n.prvek<QListWidget>("fieldList");
    QListWidgetItem* cislo = nullptr;
    for (int i = 0; i < seznam->count(); ++i)
        if (seznam->item(i)->text().startsWith("CisloDokladu = ")) cislo = seznam->item(i);
    ASSERT_NE(cislo, nullptr);
    seznam->scrollToItem(cislo);
    const QPoint kde = seznam->visualItemRect(cislo).center();
    QTest::mouseClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    QTest::mouseDClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    ASSERT_EQ(n.view().selection().size(), 1);
    const ObjectRef r = n.view().selection()[0];
    EXPECT_EQ(r.band, n.ref("Dodavka").band);
    EXPECT_EQ(n.d->pageTemplate()->bands[r.band].objects[r.object].geometry,
              QRectF(25, 6, ReportDesigner::NewObjectWidth, ReportDesigner::NewObjectHeight));
    EXPECT_EQ(n.d->pageTemplate()->bands[r.band].height, 6 + ReportDesigner::NewObjectHeight);
    n.nicNeprekryva();
}

} // namespace
