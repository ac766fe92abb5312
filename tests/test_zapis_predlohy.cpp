#include "navrhar_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "report/report.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_error.h"
#include "report/report_render.h"
#include "report/report_template.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using namespace navrhar_pomoc;

std::shared_ptr<const ReportTemplate> Precti(const QByteArray& text) {
    return ParseReportTemplate(text, "Zkouska.fr3");
}

// A template in the canonical form with what the writer must not lose: colours with their
// opacity (a transparent background, a half-transparent text), colours of more than eight bits
// a channel, comments inside the page, the font, a variable, texts, lines and rectangles.
const QByteArray Kanonicka = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page width="210" height="297" left="10" top="10" right="10" bottom="10"><!-- A4 na výšku --></page>
  <font family="DejaVu Sans" size="9"><!-- písmo textů --><!-- bez patek --></font>
  <variable name="Nadpis">'Faktura'<!-- titul -->+' č.'</variable>

  <band kind="title" height="30">
    <rect name="Podklad" x="0" y="0" w="60" h="10" width="0" fill="transparent"><!-- průhledný --></rect>
    <text name="Cislo" x="10.0004" y="0" w="50" h="10" color="#80ff0000" fill="#00ffffff" frame="all" frame-color="#123456789abc">Číslo <!-- pole -->[Nadpis]&#10;&lt;konec&gt;<!-- za textem --></text>
    <line name="Cara" x="0" y="12" w="60" h="0" width="0.0002" color="#40000000"><!-- tenká --></line>
    <qr name="Kod" x="70" y="0" w="25" h="25">[Nadpis]<!-- platba --></qr>
  </band>
</report>
)";

// Read and written back, the canonical form keeps its bytes, and what it reads is what was
// written: every colour with its opacity and precision, the comments inside the elements.
TEST(ZapisPredlohy, KanonickyTvarZachovaBarvyKomentareADrobneHodnoty) {
    const auto predloha = Precti(Kanonicka);
    EXPECT_EQ(WriteReportTemplate(*predloha).toStdString(), Kanonicka.toStdString());

    const QList<ReportObject>& objekty = predloha->bands[0].objects;
    EXPECT_EQ(objekty[0].fill.rgba64(), QColor(Qt::transparent).rgba64());
    EXPECT_EQ(objekty[1].color.alpha(), 0x80);
    EXPECT_EQ(objekty[1].fill.alpha(), 0);
    EXPECT_EQ(objekty[1].frameColor.rgba64(), qRgba64(0x1234, 0x5678, 0x9abc, 0xffff));
    EXPECT_EQ(objekty[1].geometry.x(), 10.0004);
    EXPECT_EQ(objekty[1].content, "Číslo [Nadpis]\n<konec>");
    EXPECT_EQ(objekty[1].innerComments,
              (QList<InnerComment>{{6, " pole "}, {objekty[1].content.size(), " za textem "}}));
    EXPECT_EQ(objekty[2].lineWidth, 0.0002);
    EXPECT_EQ(predloha->pageInnerComments, (QList<InnerComment>{{0, " A4 na výšku "}}));
    EXPECT_EQ(predloha->variables[0].second, "'Faktura'+' č.'");

    // Other spellings of the same values come out in the canonical form.
    QByteArray jinak = Kanonicka;
    jinak.replace("fill=\"transparent\"", "fill=\"#00000000\"")
        .replace("color=\"#80ff0000\"", "color=\"#80FF0000\"")
        .replace("fill=\"#00ffffff\"", "fill=\"#00FFFFFF\"")
        .replace("x=\"10.0004\"", "x=\"10.00040\"")
        .replace("<page width=\"210\" height=\"297\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\">",
                 "<page>\n    ")
        .replace("--></page>", "-->\n  </page>");
    EXPECT_EQ(WriteReportTemplate(*Precti(jinak)).toStdString(), Kanonicka.toStdString());
}

// Values the old writer rounded away: the reader refuses them up front, or the writer writes
// them so that they read back the same, never a text the reader refuses.
TEST(ZapisPredlohy, DrobneHodnotyNebudouNecitelne) {
    const auto predloha = [](const QByteArray& stranka, const QByteArray& text) {
        return "<report>\n  <page " + stranka +
               "/>\n  <band kind=\"title\" height=\"20\">\n    <text name=\"T\" " + text +
               ">x</text>\n  </band>\n</report>\n";
    };
    struct Pripad {
        QByteArray stranka, text;
    };
    for (const Pripad& p :
         {Pripad{"", "w=\"50\" h=\"5\" size=\"0.0004\""},
          {"width=\"210\" left=\"100\" right=\"109.9996\"", "w=\"0.0001\" h=\"5\""},
          {"height=\"297\" top=\"148.5\" bottom=\"148.4996\"", "w=\"50\" h=\"0.0004\""},
          {"", "x=\"0.00001\" y=\"1e-4\" w=\"50\" h=\"5\" padding=\"0.0001\" frame-width=\"0.0004\""},
          {"", "w=\"50\" h=\"5\" min-size=\"5.0004\""}}) {
        const QByteArray text = predloha(p.stranka, p.text);
        std::shared_ptr<const ReportTemplate> prectena;
        try {
            prectena = Precti(text);
        } catch (const ReportError&) {
            continue; // refused up front
        }
        const QByteArray zapsana = WriteReportTemplate(*prectena);
        std::shared_ptr<const ReportTemplate> znovu;
        try {
            znovu = Precti(zapsana);
        } catch (const ReportError& e) {
            ADD_FAILURE() << text.data() << "\nzapsáno jako nečitelné:\n" << e.message().toStdString();
            continue;
        }
        EXPECT_EQ(znovu->pageSize, prectena->pageSize) << text.data();
        EXPECT_EQ(znovu->margins, prectena->margins) << text.data();
        const ReportObject& a = prectena->bands[0].objects[0];
        const ReportObject& b = znovu->bands[0].objects[0];
        EXPECT_EQ(b.geometry, a.geometry) << text.data();
        EXPECT_EQ(b.font.size, a.font.size) << text.data();
        EXPECT_EQ(b.padding, a.padding) << text.data();
        EXPECT_EQ(b.frameWidth, a.frameWidth) << text.data();
        EXPECT_EQ(b.minimumSize, a.minimumSize) << text.data();
        EXPECT_EQ(WriteReportTemplate(*znovu), zapsana) << text.data();
    }
}

// The designer changes only what the user changed: an object moved by 1 mm and the file saved,
// every other line stays as it was, and the transparent rectangle behind the text prints as
// nothing, not as a black box.
TEST(ZapisPredlohy, NavrharZmeniJenPosunutyObjekt) {
    QByteArray puvodni = Kanonicka;
    puvodni.replace("<rect name=\"Podklad\" x=\"0\" y=\"0\" w=\"60\" h=\"10\" width=\"0\"",
                    "<rect name=\"Podklad\" x=\"100\" y=\"0\" w=\"60\" h=\"10\" width=\"0\"");
    puvodni.replace("</band>",
                    "  <text name=\"Popis\" x=\"100\" y=\"2\" w=\"30\" h=\"5\">Popis</text>\n  </band>");
    NavrharNaKopii n;
    ASSERT_TRUE(n.OtevriText("Predloha.fr3", puvodni, Zobrazeni::JakSeOtevre));
    ReportDesigner& d = *n.d;
    const QString& soubor = n.soubor;
    ReportDesignView& view = n.view();
    view.setSelection({view.objectNamed("Popis")});
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    tisk_pomoc::Zaznamnik zaznam;
    ASSERT_TRUE(d.save());
    EXPECT_TRUE(zaznam.okna.isEmpty());

    const QStringList pred = QString::fromUtf8(puvodni).split('\n');
    const QStringList po = QString::fromUtf8(Obsah(soubor)).split('\n');
    ASSERT_EQ(pred.size(), po.size()) << Obsah(soubor).data();
    for (int i = 0; i < pred.size(); ++i)
        EXPECT_EQ(po[i].toStdString(),
                  (pred[i].contains("name=\"Popis\"") ? QString(pred[i]).replace("x=\"100\"", "x=\"101\"")
                                                      : pred[i])
                      .toStdString());

    Report tisk;
    ASSERT_TRUE(tisk.loadFromFile(soubor));
    SetInvoiceVariables(tisk);
    tisk.prepare();
    const double dpi = 72;
    const QImage strana = RenderReportPageImage(tisk.preparedReport(), 0, dpi);
    // Inside the rectangle, beside the text: the page's white.
    const QPointF bod((10 + 100 + 45) / 25.4 * dpi, (10 + 5) / 25.4 * dpi);
    EXPECT_EQ(strana.pixelColor(bod.toPoint()), QColor(Qt::white));
}

// The writer writes every length exactly, so the designer keeps the lengths it computes from
// the mouse on the micrometre: a drag off the grid at an odd zoom gives short numbers.
TEST(ZapisPredlohy, TazeniMimoMrizkuDaKratkaCisla) {
    NavrharNaKopii n;
    ASSERT_TRUE(n.OtevriText("Predloha.fr3", Kanonicka, Zobrazeni::JakSeOtevre));
    ReportDesigner& d = *n.d;
    ReportDesignView& view = n.view();
    view.setSnapToGrid(false);
    view.setZoom(1.37);
    const ObjectRef kod = n.ref("Kod");
    const QRectF r = n.Ukaz("Kod");
    const QPoint a = view.mapFromScene(r.center());
    const QPoint b = a + QPoint(23, 7);
    Stiskni(view, a);
    Posun(view, a, b);
    Pust(view, b);

    const QRectF g = d.pageTemplate()->bands[kod.band].objects[kod.object].geometry;
    EXPECT_NE(g.topLeft(), QPointF(70, 0));
    for (const double v : {g.x(), g.y()}) {
        const QString text = TemplateNumber(v);
        EXPECT_LE(text.size() - text.indexOf('.'), 4) << text.toStdString();
    }
}

} // namespace
