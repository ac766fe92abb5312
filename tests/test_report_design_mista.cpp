// Where the designer puts a new object, and objects moved into another band, as plain functions
// over the template.

#include "report/report_design.h"
#include "report/report_template.h"

#include <gtest/gtest.h>

namespace {

// A band 190 mm wide and 20 mm high with a title across the top left, a line under it and a box
// on the right.
ReportTemplate Predloha() {
    return *ParseReportTemplate("<report>\n"
                                "  <band kind=\"title\" height=\"20\">\n"
                                "    <text name=\"Nadpis\" w=\"100\" h=\"8\">Nadpis</text>\n"
                                "    <line name=\"Cara\" y=\"9\" w=\"190\" h=\"0\"/>\n"
                                "    <rect name=\"Box\" x=\"150\" y=\"10\" w=\"40\" h=\"10\"/>\n"
                                "  </band>\n"
                                "  <band kind=\"data\" height=\"5\" dataset=\"frxDBDataset1\">\n"
                                "    <text name=\"Radek\" w=\"190\" h=\"5\">[Nadpis]</text>\n"
                                "  </band>\n"
                                "</report>\n",
                                "Predloha.fr3");
}

TEST(ReportDesignMista, NovyObjektVeVolnemMistePoblizBodu) {
    struct Pripad {
        int pas;
        QSizeF velikost;
        QPointF bod;
        QRectF ocekavano;
    };
    for (const Pripad& p : {
             // A free point is taken as it is.
             Pripad{0, {40, 5}, {20, 12}, {20, 12, 40, 5}},
             // On the title, the nearest free place: under the line, not across it.
             {0, {40, 5}, {20, 2}, {20, 10, 40, 5}},
             // On the box, above it, between the line and the band's edge.
             {0, {40, 5}, {160, 12}, {150, 3, 40, 5}},
             // Beside the title where the line leaves room above it.
             {0, {20, 5}, {90, 0}, {100, 0, 20, 5}},
             // A band its row fills: under it, the band to grow.
             {1, {40, 5}, {10, 1}, {10, 5, 40, 5}},
             // An object higher than an empty place of the band keeps its size.
             {0, {40, 30}, {0, 0}, {0, 20, 40, 30}},
             // A frame that fills nothing takes an object inside it, not across its sides.
             {0, {10, 5}, {160, 12}, {160, 12, 10, 5}},
             {0, {10, 5}, {185, 12}, {179, 12, 10, 5}},
         }) {
        const ReportTemplate t = Predloha();
        EXPECT_EQ(FreePlace(t, p.pas, p.velikost, p.bod), p.ocekavano) << p.bod.x() << " " << p.bod.y();
    }
}

// Objects put into a band as a group keep their arrangement: the group goes as a whole to the
// nearest place where none of them covers an object, with names of their own.
TEST(ReportDesignMista, SkupinaDrziUsporadani) {
    ReportTemplate t = Predloha();
    const QList<ReportObject> skupina = {t.bands[0].objects[0], t.bands[0].objects[2]};
    // Into the title beside the originals, which span all of it.
    QList<ObjectRef> kam = PlaceObjects(t, 0, skupina, {0, 0});
    ASSERT_EQ(kam, (QList<ObjectRef>{{0, 3}, {0, 4}}));
    EXPECT_EQ(t.bands[0].objects[3].name, "Nadpis1");
    EXPECT_EQ(t.bands[0].objects[4].name, "Box1");
    EXPECT_EQ(t.bands[0].objects[4].geometry.topLeft() - t.bands[0].objects[3].geometry.topLeft(),
              QPointF(150, 10));
    // No room left there: under its objects, the band grown to hold them.
    EXPECT_EQ(t.bands[0].objects[3].geometry, QRectF(0, 20, 100, 8));
    EXPECT_EQ(t.bands[0].height, 40);
    // The row fills the data band across: under it, wherever the point was.
    kam = PlaceObjects(t, 1, skupina, {30, 2});
    EXPECT_EQ(t.bands[1].objects[kam[0].object].geometry, QRectF(0, 5, 100, 8));
    EXPECT_EQ(t.bands[1].objects[kam[1].object].geometry, QRectF(150, 15, 40, 10));
    EXPECT_EQ(t.bands[1].height, 25);
    // A group wider than the band keeps inside it.
    ReportObject siroky = skupina[0];
    siroky.geometry = QRectF(0, 0, 250, 5);
    kam = PlaceObjects(t, 1, {siroky}, {10, 0});
    EXPECT_EQ(t.bands[1].objects[kam[0].object].geometry, QRectF(0, 25, 190, 5));
}

TEST(ReportDesignMista, PresunDoJinehoPasu) {
    ReportTemplate t = Predloha();
    const QList<ObjectRef> nove =
        MoveObjectsToBand(t, {{{0, 2}, QRectF(10, 0, 40, 10)}, {{0, 0}, QRectF(60, 1, 100, 8)}}, 1);
    EXPECT_EQ(nove, (QList<ObjectRef>{{1, 1}, {1, 2}}));
    ASSERT_EQ(t.bands[0].objects.size(), 1);
    EXPECT_EQ(t.bands[0].objects[0].name, "Cara");
    ASSERT_EQ(t.bands[1].objects.size(), 3);
    EXPECT_EQ(t.bands[1].objects[1].name, "Box");
    EXPECT_EQ(t.bands[1].objects[1].geometry, QRectF(10, 0, 40, 10));
    EXPECT_EQ(t.bands[1].objects[2].name, "Nadpis");
    EXPECT_EQ(t.bands[1].objects[2].geometry, QRectF(60, 1, 100, 8));
    // The band grew to hold them; the one they left keeps its height.
    EXPECT_EQ(t.bands[1].height, 10);
    EXPECT_EQ(t.bands[0].height, 20);
    // It reads back as it was written, the objects in their new band.
    const auto znovu = ParseReportTemplate(WriteReportTemplate(t), "Predloha.fr3");
    EXPECT_EQ(znovu->bands[1].objects[2].name, "Nadpis");
}

} // namespace
