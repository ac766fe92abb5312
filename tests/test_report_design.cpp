#include "report_fixture.h"

#include "invoice/soubory.h"
#include "report/report_design.h"
#include "report/report_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using report_fixture::TemplatePath;

ReportTemplate Faktura() {
    return *ParseReportTemplate(PrectiSoubor(TemplatePath("Faktura.fr3")), TemplatePath("Faktura.fr3"));
}

QStringList Jmena(const ReportBand& pas) {
    QStringList jmena;
    for (const ReportObject& o : pas.objects) jmena << o.name;
    return jmena;
}

ObjectRef Najdi(const ReportTemplate& t, const QString& jmeno) {
    for (int b = 0; b < t.bands.size(); ++b)
        for (int o = 0; o < t.bands[b].objects.size(); ++o)
            if (t.bands[b].objects[o].name == jmeno) return {b, o};
    return {};
}

const ReportObject& Objekt(const ReportTemplate& t, const QString& jmeno) {
    const ObjectRef r = Najdi(t, jmeno);
    return t.bands[r.band].objects[r.object];
}

// The page shows a text as the layout breaks it, and of a long text at the top of its box only
// what the box holds and a line more, so that a template of long texts in small boxes is not
// broken whole at every change; in the middle or at the bottom of its box, which lines show
// depends on all of them.
TEST(ReportDesign, TextNaStranceSeLameJenKamJeVidet) {
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.geometry = QRectF(0, 0, 40, 12);
    QStringList slova;
    for (int i = 1; i <= 3000; ++i) slova << QString("slovo%1").arg(i);
    o.content = slova.join(' ');
    const QStringList vse = ReportTextMetrics::wrap(o.font, o.content, o.geometry.width() - 2 * o.padding);
    const qsizetype vejde =
        qsizetype((o.geometry.height() - o.padding) / ReportTextMetrics::lineSpacing(o.font));
    ASSERT_GT(vse.size(), 100);
    // At the top: the lines in view as the whole text breaks them, and no more than two beyond.
    o.alignment = Qt::AlignLeft | Qt::AlignTop;
    const QStringList nahore = DesignTextLines(o);
    EXPECT_LE(nahore.size(), vejde + 3);
    EXPECT_EQ(nahore.mid(0, vejde + 2), vse.mid(0, vejde + 2));
    for (const Qt::Alignment svisle : {Qt::AlignVCenter, Qt::AlignBottom}) {
        o.alignment = Qt::AlignLeft | svisle;
        EXPECT_TRUE(DesignTextLines(o) == vse) << int(svisle);
    }
    // A short text whole.
    o.content = "Předmět:";
    o.alignment = Qt::AlignLeft | Qt::AlignTop;
    EXPECT_EQ(DesignTextLines(o), QStringList{"Předmět:"});
}

TEST(ReportDesign, ObjektZustaneVPasu) {
    const QRectF pas(0, 0, 190, 10);
    struct Pripad {
        QRectF objekt;
        QRectF vysledek;
    };
    for (const Pripad& p : {Pripad{{5, 2, 20, 5}, {5, 2, 20, 5}},
                            {{-3, -1, 20, 5}, {0, 0, 20, 5}},
                            {{180, 8, 20, 5}, {170, 5, 20, 5}},
                            {{10, 3, 250, 30}, {0, 0, 190, 10}},
                            {{50, 12, 40, 0}, {50, 10, 40, 0}}})
        EXPECT_EQ(KeepInside(p.objekt, pas), p.vysledek) << p.objekt.x() << " " << p.objekt.y();
    EXPECT_EQ(SnapTo(10.49, 1), 10);
    EXPECT_EQ(SnapTo(10.5, 0.5), 10.5);
    EXPECT_EQ(SnapTo(10.26, 0), 10.26);
}

TEST(ReportDesign, NoveJmenoSeNeopakuje) {
    const ReportTemplate t = Faktura();
    EXPECT_EQ(UniqueObjectName(t, "Logo"), "Logo");
    EXPECT_EQ(UniqueObjectName(t, "Nadpis"), "Nadpis1");
    EXPECT_EQ(UniqueObjectName(t, "nadpis"), "nadpis1");
    EXPECT_EQ(UniqueObjectName(t, "Text"), "Text1");
}

TEST(ReportDesign, PoradiDuplikatAOdstraneni) {
    ReportTemplate t = Faktura();
    const QStringList puvodni = Jmena(t.bands[0]);
    QList<ObjectRef> vyber = {Najdi(t, "Cislo"), Najdi(t, "Nadpis")};
    BringToFront(t, vyber);
    EXPECT_EQ(Jmena(t.bands[0]).mid(puvodni.size() - 2), QStringList({"Nadpis", "Cislo"}));
    EXPECT_EQ(t.bands[0].objects[vyber[0].object].name, "Cislo");
    SendToBack(t, vyber);
    EXPECT_EQ(Jmena(t.bands[0]), puvodni);

    const QList<ObjectRef> kopie = DuplicateObjects(t, {Najdi(t, "Nadpis"), Najdi(t, "Cislo")});
    ASSERT_EQ(kopie.size(), 2);
    const ReportObject& nadpis2 = t.bands[0].objects[kopie[0].object];
    EXPECT_EQ(nadpis2.name, "Nadpis1");
    EXPECT_EQ(nadpis2.content, Objekt(t, "Nadpis").content);
    // The title has no free place as wide as the two: the copies go under its objects, side by
    // side as the originals stand, and the band grows to hold them.
    EXPECT_EQ(nadpis2.geometry, QRectF(0, 103, 125, 9));
    EXPECT_EQ(t.bands[0].objects[kopie[1].object].geometry, QRectF(125, 103, 65, 9));
    EXPECT_EQ(t.bands[0].height, 112);
    RemoveObjects(t, kopie + QList<ObjectRef>{Najdi(t, "CaraNadpis")});
    QStringList bezCary = puvodni;
    bezCary.removeAll("CaraNadpis");
    EXPECT_EQ(Jmena(t.bands[0]), bezCary);
}

TEST(ReportDesign, ZarovnaniAStejnaVelikostPodlePrvniho) {
    struct Pripad {
        std::function<void(ReportTemplate&, const QList<ObjectRef>&)> uprava;
        QRectF druhy;
    };
    // The customer's name (101, 23, 86 × 5.5) follows the supplier's (0, 21.5, 92 × 5.5).
    for (const Pripad& p :
         {Pripad{[](ReportTemplate&t, const QList<ObjectRef>&v) { AlignObjects(t, v, AlignEdge::Left); },
                 {0, 23, 86, 5.5}},
          {[](ReportTemplate&t, const QList<ObjectRef>&v) { AlignObjects(t, v, AlignEdge::Right); },
           {6, 23, 86, 5.5}},
          {[](ReportTemplate&t, const QList<ObjectRef>&v) { AlignObjects(t, v, AlignEdge::Top); },
           {101, 21.5, 86, 5.5}},
          {[](ReportTemplate&t, const QList<ObjectRef>&v) { AlignObjects(t, v, AlignEdge::Bottom); },
           {101, 21.5, 86, 5.5}},
          {[](ReportTemplate&t, const QList<ObjectRef>&v) { SameWidth(t, v); }, {98, 23, 92, 5.5}},
          {[](ReportTemplate&t, const QList<ObjectRef>&v) { SameHeight(t, v); }, {101, 23, 86, 5.5}}}) {
        ReportTemplate t = Faktura();
        p.uprava(t, {Najdi(t, "DodavNazev"), Najdi(t, "OdberatelOdberatel")});
        EXPECT_EQ(Objekt(t, "OdberatelOdberatel").geometry, p.druhy);
        EXPECT_EQ(Objekt(t, "DodavNazev").geometry, QRectF(0, 21.5, 92, 5.5));
    }
}

TEST(ReportDesign, ObsahAPodminkySeKontroluji) {
    ReportTemplate t = Faktura();
    ReportObject& nadpis = t.bands[Najdi(t, "Nadpis").band].objects[Najdi(t, "Nadpis").object];
    const QString puvodni = nadpis.content;
    EXPECT_THROW(SetObjectContent(nadpis, "[Nazev +]"), ExpressionError);
    EXPECT_EQ(nadpis.content, puvodni);
    SetObjectContent(nadpis, "Doklad [CisloDokladu]");
    EXPECT_EQ(nadpis.segments.size(), 2);
    EXPECT_THROW(SetObjectVisibility(nadpis, "Nazev ="), ExpressionError);
    SetObjectVisibility(nadpis, "Nazev = 'Faktura'");
    EXPECT_NE(nadpis.visible, nullptr);
    SetObjectVisibility(nadpis, "  ");
    EXPECT_EQ(nadpis.visible, nullptr);
    EXPECT_EQ(nadpis.visibleSource, "");
    const QByteArray text = WriteReportTemplate(t);
    const qsizetype radek =
        text.indexOf(R"(<text name="Nadpis" x="0" y="0" w="125" h="9" size="16" bold="true")");
    ASSERT_GE(radek, 0);
    const QByteArray radekNadpisu = text.mid(radek, text.indexOf('\n', radek) - radek);
    EXPECT_TRUE(radekNadpisu.endsWith("\">Doklad [CisloDokladu]</text>")) << radekNadpisu.toStdString();
    EXPECT_FALSE(radekNadpisu.contains("visible"));
}

} // namespace

namespace {

// The pictures a text names, read as XML reads them; none at all from a text that does not read.
TEST(ReportDesign, ObrazkyVTextuPredlohy) {
    struct Pripad {
        const char* text;
        std::optional<QStringList> obrazky;
    };
    for (const Pripad& p :
         {Pripad{"<report><band kind=\"title\"><picture "
                 "file=\"logo.png\"/><text>logo.png</text></band></report>",
                 QStringList{"logo.png"}},
          {"<report><band><picture name='a' file='a&amp;b.png'/></band><picture file=\"x/c.png\"/></report>",
           QStringList{"a&b.png", "x/c.png"}},
          {"<report><band/></report>", QStringList{}},
          {"<report><picture file=\"logo.png\"/>", std::nullopt}})
        EXPECT_EQ(PictureFilesOf(p.text), p.obrazky) << p.text;
}

} // namespace
