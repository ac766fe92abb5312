#include "report_fixture.h"

#include "invoice/soubory.h"
#include "report/report_error.h"
#include "report/report_template.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using report_fixture::TemplatePath;

QString ZpravaChyby(const QByteArray& text) {
    try {
        ParseReportTemplate(text, "Zkouska.fr3");
    } catch (const ReportError& e) {
        return e.message();
    }
    return QString();
}

QByteArray Prepis(const QByteArray& text) {
    return WriteReportTemplate(*ParseReportTemplate(text, "Zkouska.fr3"));
}

// The lines of `after` that differ from the same line of `before` (both of the same length).
QStringList ZmeneneRadky(const QByteArray& before, const QByteArray& after) {
    const QStringList a = QString::fromUtf8(before).split('\n');
    const QStringList b = QString::fromUtf8(after).split('\n');
    QStringList changed;
    if (a.size() != b.size()) return {"jiný počet řádků"};
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed << b[i];
    return changed;
}

TEST(ReportTemplateWriter, DodavanePredlohyZapiseBezeZmenyBajtProBajt) {
    for (const char* nazev : {"Faktura.fr3", "DodaciList.fr3", "PrijmovyDoklad.fr3", "PrehledFaktur.fr3"}) {
        const QByteArray text = PrectiSoubor(TemplatePath(nazev));
        EXPECT_EQ(WriteReportTemplate(*ParseReportTemplate(text, TemplatePath(nazev))), text) << nazev;
    }
}

TEST(ReportTemplateWriter, PosunObjektuZmeniJenJehoRadek) {
    const QByteArray text = PrectiSoubor(TemplatePath("Faktura.fr3"));
    auto predloha = std::make_shared<ReportTemplate>(*ParseReportTemplate(text, TemplatePath("Faktura.fr3")));
    ReportObject& nadpis = predloha->bands[0].objects[0];
    ASSERT_EQ(nadpis.name, "Nadpis");
    nadpis.geometry.moveLeft(10.5);
    const QStringList zmeny = ZmeneneRadky(text, WriteReportTemplate(*predloha));
    ASSERT_EQ(zmeny.size(), 1) << zmeny.join('\n').toStdString();
    EXPECT_TRUE(zmeny[0].startsWith(R"(    <text name="Nadpis" x="10.5" y="0" w="125" h="9" size="16")"))
        << zmeny[0].toStdString();
}

// Comments stay where they stand, blank lines keep grouping objects, and values with the
// characters XML escapes come back as they were.
TEST(ReportTemplateWriter, KomentareAZvlastniZnakyPrezijiZapis) {
    const QByteArray kanonicky = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- před kořenem -->
<report>
  <!-- před stránkou -->
  <page width="297" height="210" left="12.5" top="10" right="10" bottom="7.25"/>
  <!-- před písmem -->
  <font family="DejaVu Serif" size="8.5" bold="true"/>
  <!-- před proměnnou -->
  <variable name="Nadpis">'A &amp; B &lt;C&gt;'</variable>

  <!-- před pásem -->
  <band kind="title" name="Hlava" height="20" visible="Nadpis &lt;&gt; ''">
    <!-- před objektem -->
    <text name="T" x="0" y="0" w="50" h="5" bold="false" color="#ff0000" align="right" valign="bottom" wrap="false" padding="1" frame="left bottom" frame-color="#00ff00">a &lt; b "c" &amp; d</text>

    <!-- po mezeře -->
    <line name="L" x="0" y="6" w="50" h="0" width="0.6"/>
    <rect name="R" x="0" y="7" w="50" h="5" width="0" fill="#1f3a5f"/>
    <qr name="Q" x="60" y="0" w="25" h="25">[Nadpis]</qr>
    <!-- na konci pásu -->
  </band>

  <band kind="data" height="5" dataset="frxDBDataset1" condition="frxDBDataset1.&quot;A&quot; &lt;&gt; ''"/>
  <!-- na konci sestavy -->
</report>
<!-- za kořenem -->
)";
    EXPECT_EQ(Prepis(kanonicky), kanonicky);

    // Another form of the same template comes out in the canonical one, which stays put.
    const QByteArray jiny =
        R"(<report><!-- před stránkou --><page orientation="landscape" left="12.50" bottom="7.250"/>
<!-- před písmem --><font size="8.5" bold="true" family="DejaVu Serif"/><!-- před proměnnou --><variable name="Nadpis">'A &amp; B &lt;C>'</variable>
<!-- před pásem --><band name="Hlava" kind="title" height="20.0" visible="Nadpis &lt;> ''"><!-- před objektem -->
<text name="T" w="50" h="5" bold="false" color="red" align="right" valign="bottom" wrap="false" padding="1" frame="bottom left" frame-color="lime" frame-width="0.2">a &lt; b "c" &amp; d</text>

<!-- po mezeře -->
<line name="L" y="6" w="50" h="0" width="0.6"/><rect name="R" y="7" w="50" h="5" width="0" fill="#1F3A5F"/>
<qr name="Q" x="60" w="25" h="25">[Nadpis]</qr><!-- na konci pásu --></band>
<band kind="data" height="5" dataset="frxDBDataset1" condition="frxDBDataset1.&quot;A&quot; &lt;&gt; ''"></band><!-- na konci sestavy --></report><!-- za kořenem -->)";
    const QByteArray prvni =
        Prepis("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- před kořenem -->\n" + jiny);
    EXPECT_EQ(prvni, kanonicky);
}

// A text of several lines stays on its element's line, written with references, whether it was
// read from them or from line breaks typed into the file; it reads back with its breaks.
TEST(ReportTemplateWriter, ZalomeniRadkuVTextuNaJednomRadku) {
    const auto predloha = [](const QByteArray& obsah) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"
               "  <page width=\"210\" height=\"297\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
               "  <font family=\"DejaVu Sans\" size=\"9\"/>\n\n"
               "  <band kind=\"title\" height=\"20\">\n"
               "    <text name=\"T\" x=\"0\" y=\"0\" w=\"50\" h=\"10\">" +
               obsah + "</text>\n  </band>\n</report>\n";
    };
    const QByteArray kanonicky = predloha("Dodavatel:&#10;[DodavNazev]&#10;&#10;IČO: [DodavICO]");
    for (const QByteArray& obsah : {QByteArray("Dodavatel:&#10;[DodavNazev]&#10;&#10;IČO: [DodavICO]"),
                                    QByteArray("Dodavatel:\n[DodavNazev]\n\nIČO: [DodavICO]"),
                                    QByteArray("Dodavatel:\r\n[DodavNazev]\r\n\r\nIČO: [DodavICO]")}) {
        const auto t = ParseReportTemplate(predloha(obsah), "Zkouska.fr3");
        EXPECT_EQ(t->bands[0].objects[0].content, "Dodavatel:\n[DodavNazev]\n\nIČO: [DodavICO]")
            << obsah.data();
        EXPECT_EQ(WriteReportTemplate(*t).toStdString(), kanonicky.toStdString()) << obsah.data();
    }
}

TEST(ReportTemplateWriter, CislaVJednotnemTvaru) {
    const std::pair<double, const char*> pripady[] = {
        {21.5, "21.5"},       {0, "0"},    {0.35, "0.35"},        {-0.0, "0"},
        {190, "190"},         {7.25, "7.25"}, {1e-9, "0.000000001"}, {-3.5, "-3.5"},
        {10.1234, "10.1234"}, {1234567, "1234567"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& [hodnota, text] : pripady) EXPECT_EQ(TemplateNumber(hodnota), text) << hodnota;
}

TEST(ReportTemplateWriter, ObsahZaKorenemNeboTextMeziPrvkyJeChyba) {
    const QByteArray zaklad = "<report>\n  <band kind=\"title\" height=\"5\"/>\n</report>\n";
    EXPECT_EQ(ZpravaChyby(zaklad), "");
    for (const QByteArray& text : {zaklad + "navíc", zaklad + "<report/>", zaklad + "<jiny/>",
                                   QByteArray("<report>\n  zbloudilý text\n</report>\n")}) {
        const QString zprava = ZpravaChyby(text);
        EXPECT_TRUE(zprava.contains("Zkouska.fr3") && zprava.contains("řádek")) << zprava.toStdString();
    }
}

} // namespace

namespace {

// A mistake is told by the element it is in, in words; only one of the XML text itself, which no
// element names, names its line too. The line of every mistake goes along for the designer,
// which shows the text.
TEST(ReportTemplate, RadekJenUChybySamotnehoTextu) {
    struct Pripad {
        const char* popis;
        QByteArray text;
        int radek; // 0: a line of the text's own mistake, wherever the reader found it
        QString vZprave;
    };
    const QByteArray hlava = "<report>\n  <band kind=\"title\" height=\"5\">\n";
    for (const Pripad& p : {
             Pripad{"objekt bez jména",
                    hlava + "    <rect/>\n    <rect color=\"zelena\"/>\n  </band>\n</report>\n", 4,
                    "2. objekt pásu „Titulek sestavy“: neznámá barva „zelena“"},
             Pripad{"pás dvakrát",
                    hlava +
                        "  </band>\n  <band kind=\"summary\"/>\n  <band kind=\"title\"/>\n</report>\n\n\n",
                    5, "pás „Titulek sestavy“ je v předloze dvakrát"},
             Pripad{"text mezi prvky", hlava + "  </band>\n  zbloudilý text\n</report>\n", 0,
                    "nečekaný text „zbloudilý text“ (řádek "},
             Pripad{"nedopsaný prvek", hlava + "    <rect\n", 0, "(řádek "},
         }) {
        try {
            ParseReportTemplate(p.text, "Zkouska.fr3");
            ADD_FAILURE() << p.popis;
        } catch (const TemplateError& e) {
            EXPECT_TRUE(e.message().contains(p.vZprave)) << p.popis << ": " << e.message().toStdString();
            if (p.radek > 0) {
                EXPECT_EQ(e.line(), p.radek) << p.popis;
                EXPECT_FALSE(e.message().contains("řádek")) << p.popis << ": " << e.message().toStdString();
            } else {
                EXPECT_TRUE(e.message().contains(QString("(řádek %1)").arg(e.line()))) << p.popis;
            }
        }
    }
}

// A text that decodes to half of a character has no UTF-8 form and would come back as "?": it is
// refused as other text that does not decode, wherever it stands. A whole character written in
// two halves reads as itself.
TEST(ReportTemplate, PulkaZnakuSeOdmitne) {
    const QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<report>\n";
    const QByteArray pas = "  <band kind=\"title\" height=\"5\">%1</band>\n</report>\n";
    for (const QByteArray& text : {utf7 + QByteArray(pas).replace("%1", "<text name=\"T\">a+2D0-b</text>"),
                                   utf7 + QByteArray(pas).replace("%1", "<text name=\"+2D0-\">x</text>"),
                                   utf7 + QByteArray(pas).replace("%1", "<!-- +2D0- -->"),
                                   utf7 + "<variable name=\"V\">'+3gA-'</variable>\n</report>\n"}) {
        const QString zprava = ZpravaChyby(text);
        EXPECT_TRUE(zprava.contains("Zkouska.fr3") && zprava.contains("neúplný znak") &&
                    zprava.contains("řádek"))
            << text.toStdString() << ": " << zprava.toStdString();
    }
    const QByteArray cela = utf7 + QByteArray(pas).replace("%1", "<text name=\"T\">a+2DTdHg-b</text>");
    EXPECT_EQ(ZpravaChyby(cela), "");
    EXPECT_TRUE(Prepis(cela).contains(QString("a𝄞b").toUtf8())) << Prepis(cela).toStdString();
}

} // namespace
