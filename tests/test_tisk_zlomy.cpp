// Page breaks, shrinking and the print path, checked on the PDF as the paper would show it: the
// word boxes that pdftotext reads back against the boxes the layout drew the texts in.

#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "dialogs/interakce.h"
#include "report/report.h"
#include "report/report_preview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

#include "tests/pdf_pomoc.h"

namespace {

using namespace report_fixture;

// One word of a PDF page as pdftotext reads it, in millimetres from the page's top left corner.
struct Slovo {
    QString text;
    QRectF box;
};

// The words of every page of a PDF file.
QList<QList<Slovo>> SlovaPdf(const QString& cesta) {
    const QString html = QString::fromUtf8(Nastroj("pdftotext", {"-bbox", "-enc", "UTF-8", cesta, "-"}));
    static const QRegularExpression znacka("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                           "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    QList<QList<Slovo>> strany;
    for (auto it = znacka.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == "<page ") {
            strany.append(QList<Slovo>());
            continue;
        }
        if (strany.isEmpty()) continue;
        const QPointF a(m.captured(1).toDouble() * MmNaBod, m.captured(2).toDouble() * MmNaBod);
        const QPointF b(m.captured(3).toDouble() * MmNaBod, m.captured(4).toDouble() * MmNaBod);
        QString text = m.captured(5);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        strany.last().append({text, QRectF(a, b)});
    }
    return strany;
}

// The words that paper would not show whole: drawn outside every text box of their page, where
// the box clips them or they run into what lies beside. Empty when every word stands inside.
QStringList SlovaMimoRamecky(const PreparedReport& sestava, const QString& cesta) {
    const QList<QList<Slovo>> strany = SlovaPdf(cesta);
    QStringList mimo;
    if (strany.size() != sestava.pages.size()) return {QString("PDF má %1 stran").arg(strany.size())};
    for (int s = 0; s < strany.size(); ++s)
        for (const Slovo& slovo : strany[s]) {
            bool uvnitr = false;
            for (const PreparedItem& i : sestava.pages[s].items) {
                const QRectF r(i.rect.topLeft() * sestava.scale, i.rect.size() * sestava.scale);
                uvnitr = uvnitr || (i.object->kind == ReportObject::Kind::Text &&
                                    r.adjusted(-0.15, -0.15, 0.15, 0.15).contains(slovo.box));
            }
            uvnitr = uvnitr && QRectF(QPointF(0, 0), sestava.pageSize).contains(slovo.box);
            if (!uvnitr)
                mimo << QString("strana %1: „%2“ na %3–%4 mm")
                            .arg(s + 1)
                            .arg(slovo.text)
                            .arg(slovo.box.top())
                            .arg(slovo.box.bottom());
        }
    return mimo;
}

// The page on which a word stands, from 1; 0 when it is nowhere.
int StranaSlova(const QList<QList<Slovo>>& strany, const QString& text) {
    for (int s = 0; s < strany.size(); ++s)
        for (const Slovo& slovo : strany[s])
            if (slovo.text == text) return s + 1;
    return 0;
}

QStringList Polozka(const QString& popis, const QString& pocet = "1,00", const QString& mj = "ks") {
    return {popis, mj, pocet, "1 000,00", "1 000,00", "21", "210,00", "1 210,00"};
}

// `radku` lines "<predpona> 1" … "<predpona> N KONEC", one below the other.
QString Radky(const QString& predpona, int radku) {
    QStringList r;
    for (int i = 1; i <= radku; ++i) r << QString("%1 %2").arg(predpona).arg(i);
    return r.join('\n') + " KONEC";
}

// A paragraph of about `znaku` characters without a line break, ending with KONEC.
QString Odstavec(int znaku) {
    QString text;
    for (int i = 1; text.size() < znaku - 6; ++i) text += QString("slovo%1 ").arg(i);
    return text + "KONEC";
}

const QSizeF NaSirku(297, 210);

class TiskZlomy : public testing::Test {
protected:
    // Lays a template out with the invoice's variables and the items given, on the paper given
    // (the template's own when empty), and writes it as PDF.
    QString Vytvor(const QString& predloha, const QList<QStringList>& radky,
                   const QList<std::pair<QString, QString>>& zmeny = {}, const QSizeF& papir = {}) {
        report.unbindDataset();
        EXPECT_TRUE(report.loadFromFile(TemplatePath(predloha)));
        SetInvoiceVariables(report, zmeny);
        if (papir.isValid()) report.setPageSetup(papir, QMarginsF(10, 10, 10, 10));
        polozky = ItemTable(radky);
        report.bindDataset(*polozky);
        const QString cesta = slozka.filePath(QString("zlomy%1.pdf").arg(++m_cislo));
        report.exportPdf(cesta);
        return cesta;
    }

    QTemporaryDir slozka;
    Report report;
    std::unique_ptr<ReportMemoryDataset> polozky;

private:
    int m_cislo = 0;
};

// A text that runs over one or many page breaks loses none of its lines: every word of every
// page stands inside the box that clips it, the last line included, on the invoice and on the
// delivery note, upright and on a landscape sheet.
TEST_F(TiskZlomy, ZalomenyTextMaKazdyRadekCely) {
    QList<QStringList> dlouhe;
    for (int i = 1; i <= 25; ++i) dlouhe << Polozka(Radky(QString("P%1 Řádek").arg(i), 120));
    struct Pripad {
        const char* nazev;
        const char* predloha;
        QList<QStringList> radky;
        QList<std::pair<QString, QString>> zmeny;
        QSizeF papir;
        int konec; // how many times KONEC is printed
    };
    const QList<Pripad> pripady = {
        {"položka o 90 řádcích", "Faktura.fr3", {Polozka("Úvod"), Polozka(Radky("Řádek", 90))}, {}, {}, 1},
        {"položka o 90 řádcích na šířku", "Faktura.fr3", {Polozka(Radky("Řádek", 90))}, {}, NaSirku, 1},
        {"25 položek po 120 řádcích na šířku", "Faktura.fr3", dlouhe, {}, NaSirku, 25},
        {"odstavec o 6 000 znacích", "Faktura.fr3", {Polozka("Úvod")}, {{"Text", Odstavec(6000)}}, {}, 1},
        {"odstavec o 6 000 znacích jako položka", "Faktura.fr3", {Polozka(Odstavec(6000))}, {}, {}, 1},
        {"dodací list, položka o 90 řádcích", "DodaciList.fr3", {Polozka(Radky("Řádek", 90))}, {}, {}, 1},
        {"dodací list na šířku, odstavec", "DodaciList.fr3", {Polozka(Odstavec(6000))}, {}, NaSirku, 1},
        {"dodací list na šířku, 25 položek", "DodaciList.fr3", dlouhe, {}, NaSirku, 25},
    };
    for (const Pripad& p : pripady) {
        const QString cesta = Vytvor(p.predloha, p.radky, p.zmeny, p.papir);
        const PreparedReport& sestava = report.preparedReport();
        EXPECT_GE(sestava.pages.size(), 2) << p.nazev;
        EXPECT_EQ(SlovaMimoRamecky(sestava, cesta), QStringList()) << p.nazev;
        const QString text = TextPdf(cesta);
        EXPECT_EQ(text.count("KONEC"), p.konec) << p.nazev;
        // Every line once: none lost, none printed twice at a break.
        if (p.radky.size() == 1 && p.radky[0][0].startsWith("Řádek")) {
            for (int i = 1; i <= 90; ++i)
                EXPECT_EQ(text.count(QRegularExpression(QString("Řádek %1\\b").arg(i))), 1)
                    << p.nazev << " " << i;
        }
    }
}

// The last line of a text continued over a break is drawn whole on paper: the rows of the page
// image under its word box carry ink down to the box's lower part, not cut off at its middle.
TEST_F(TiskZlomy, PosledniRadekJeNaObrazkuCely) {
    const QString cesta = Vytvor("Faktura.fr3", {Polozka(Radky("Řádek", 90))});
    const QList<QList<Slovo>> strany = SlovaPdf(cesta);
    const int strana = StranaSlova(strany, "KONEC");
    ASSERT_GE(strana, 2);
    QRectF box;
    for (const Slovo& s : strany[strana - 1])
        if (s.text == "KONEC") box = s.box;
    const int dpi = 300;
    const QString predpona = slozka.filePath("strana");
    Nastroj("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(strana), "-l",
                         QString::number(strana), "-singlefile", "-png", cesta, predpona});
    const QImage obraz(predpona + ".png");
    ASSERT_FALSE(obraz.isNull());
    const auto inkoust = [&](double odMm, double doMm) {
        int tmavych = 0;
        for (int y = qRound(odMm * dpi / 25.4); y < qRound(doMm * dpi / 25.4); ++y)
            for (int x = qRound(box.left() * dpi / 25.4); x < qRound(box.right() * dpi / 25.4); ++x)
                tmavych += qGray(obraz.pixel(x, y)) < 128;
        return tmavych;
    };
    // Capitals reach from a fifth of the box down to its baseline at four fifths: the top of the
    // letters and their feet both carry ink.
    const double vyska = box.height();
    EXPECT_GT(inkoust(box.top() + vyska * 0.2, box.top() + vyska * 0.35), 0);
    EXPECT_GT(inkoust(box.top() + vyska * 0.65, box.top() + vyska * 0.78), 0);
}

// A number is never printed on two lines: the quantity, the unit and an amount in the hundreds
// of trillions each stand on one line, in every document where they appear.
TEST_F(TiskZlomy, CisloSeNezalomi) {
    const QString obrovska = "100 012 345 678 901,22";
    const QList<std::pair<QString, QString>> zmeny = {
        {"zaklad_kod0", obrovska},
        {"dph_kod0", "21 002 592 522 569,26"},
        {"celkem_kod0", "121 014 938 201 470,48"},
        {"zaklad_sa", obrovska},
        {"dph_sa", "21 002 592 522 569,26"},
        {"celkem_sa", "121 014 938 201 470,48"},
        {"Uhrnem", "121 014 938 201 470,48"},
    };
    const QStringList radek = {"Cement", "kilogramů", "123 456,79", "999 999,99",
                               obrovska, "21",        obrovska,     obrovska};
    for (const char* predloha : {"Faktura.fr3", "DodaciList.fr3"}) {
        for (const QSizeF& papir : {QSizeF(), NaSirku}) {
            const QString cesta = Vytvor(predloha, {radek, Polozka("Doprava")}, zmeny, papir);
            const QString popis = QString("%1 %2").arg(predloha).arg(papir.isValid() ? "na šířku" : "");
            // Whatever holds a part of these holds all of it on one of its lines.
            for (const PreparedPage& s : report.preparedReport().pages)
                for (const PreparedItem& i : s.items)
                    for (const QString& cele : {QString("123 456,79"), QString("kilogramů"), obrovska,
                                                QString("121 014 938 201 470,48")}) {
                        if (!i.lines.join(' ').contains(cele) && !i.lines.join(QString()).contains(cele))
                            continue;
                        bool naJednomRadku = false;
                        for (const QString& r : i.lines) naJednomRadku = naJednomRadku || r.contains(cele);
                        EXPECT_TRUE(naJednomRadku)
                            << popis.toStdString() << " " << i.object->name.toStdString() << ": "
                            << i.lines.join('|').toStdString();
                    }
            EXPECT_EQ(SlovaMimoRamecky(report.preparedReport(), cesta), QStringList()) << popis.toStdString();
            const QString text = TextPdf(cesta);
            for (const QString& cislo : {QString("123 456,79"), QString("kilogramů"), obrovska})
                EXPECT_TRUE(text.contains(cislo) || QString(predloha) == "DodaciList.fr3")
                    << popis.toStdString() << " " << cislo.toStdString();
            EXPECT_TRUE(text.contains("123 456,79")) << popis.toStdString();
        }
    }
}

// The longest VAT number of the EU, as the customer's and the supplier's DIČ, prints whole in
// its box on one line with its caption (in the invoice's footer too), in every template that
// prints it, on A4 upright and on its side.
TEST_F(TiskZlomy, CeleDICVeSvemRamecku) {
    const QString dic = "NL123456789B01";
    const QString dodavatel = "SK2021234567";
    const QList<std::pair<QString, QString>> zmeny = {{"OdberatelDIC", dic}, {"DodavDIC", dodavatel}};
    for (const char* predloha : {"Faktura.fr3", "DodaciList.fr3", "PrijmovyDoklad.fr3"}) {
        for (const QSizeF& papir : {QSizeF(), NaSirku}) {
            const QString cesta = Vytvor(predloha, {Polozka("Doprava")}, zmeny, papir);
            const QString popis = QString("%1 %2").arg(predloha).arg(papir.isValid() ? "na šířku" : "");
            int nalezeno = 0;
            for (const PreparedPage& s : report.preparedReport().pages)
                for (const PreparedItem& i : s.items)
                    for (const QString& cislo : {dic, dodavatel}) {
                        const QString text = i.lines.join(QString());
                        if (!text.contains(cislo.left(6))) continue;
                        ++nalezeno;
                        bool naRadku = false;
                        for (const QString& r : i.lines)
                            naRadku = naRadku || r.contains("DIČ: " + cislo) || r.contains("DIČ " + cislo);
                        EXPECT_TRUE(naRadku) << popis.toStdString() << " " << i.object->name.toStdString()
                                             << ": " << i.lines.join('|').toStdString();
                    }
            EXPECT_GE(nalezeno, 2) << popis.toStdString();
            EXPECT_EQ(SlovaMimoRamecky(report.preparedReport(), cesta), QStringList()) << popis.toStdString();
            const QString text = TextPdf(cesta);
            EXPECT_TRUE(text.contains("DIČ: " + dic)) << popis.toStdString() << "\n" << text.toStdString();
        }
    }
}

// The signature captions ("podpis …") printed apart from their signature line: the line is the
// caption's own top edge or a line drawn just above it, on the page of the caption's words.
QStringList PodpisyBezCary(const PreparedReport& sestava) {
    QStringList bezCary;
    for (int s = 0; s < sestava.pages.size(); ++s)
        for (const PreparedItem& popisek : sestava.pages[s].items) {
            if (popisek.object->kind != ReportObject::Kind::Text || popisek.lines.isEmpty() ||
                !popisek.lines.join(' ').contains("podpis"))
                continue;
            bool cara = (popisek.object->frameSides & ReportObject::Top) && !(popisek.openSides & ReportObject::Top);
            for (const PreparedItem& i : sestava.pages[s].items)
                cara = cara || (i.object->kind == ReportObject::Kind::Line && i.rect.height() < 0.01 &&
                                i.rect.top() <= popisek.rect.top() + 0.01 && i.rect.top() >= popisek.rect.top() - 2 &&
                                i.rect.left() < popisek.rect.right() && i.rect.right() > popisek.rect.left());
            if (!cara) bezCary << QString("strana %1: %2").arg(s + 1).arg(popisek.lines.join(' '));
        }
    return bezCary;
}

// Every document on every paper: long items, a long closing text and long lists run over
// several pages, and every word printed stands whole inside its box and on the sheet, and every
// signature caption stands on the page of its line, also where a long purpose of the payment
// pushes the cash receipt's signatures to a page break.
TEST_F(TiskZlomy, KazdyDokladNaKazdemPapiru) {
    QList<QStringList> radky;
    for (int i = 1; i <= 25; ++i)
        radky << Polozka(QString("Položka %1 ").arg(i) + Radky("řádek", i % 7 == 0 ? 70 : 6), "123 456,79",
                         "kilogramů");
    const QList<std::pair<QString, QString>> zmeny = {{"Text", Odstavec(3000)}, {"Predmet", Odstavec(400)}};
    for (const QSizeF& papir :
         {QSizeF(), NaSirku, QSizeF(148, 210), QSizeF(210, 148), QSizeF(215.9, 279.4), QSizeF(148, 105)}) {
        const QString jmeno = QString("%1 × %2").arg(papir.width()).arg(papir.height());
        for (const char* predloha : {"Faktura.fr3", "DodaciList.fr3", "PrijmovyDoklad.fr3"}) {
            const QString cesta = Vytvor(predloha, radky, zmeny, papir);
            EXPECT_EQ(SlovaMimoRamecky(report.preparedReport(), cesta), QStringList())
                << predloha << " " << jmeno.toStdString();
            EXPECT_EQ(PodpisyBezCary(report.preparedReport()), QStringList())
                << predloha << " " << jmeno.toStdString();
        }
        for (int znaku = 1000; znaku <= 3000; znaku += 20) {
            report.unbindDataset();
            ASSERT_TRUE(report.loadFromFile(TemplatePath("PrijmovyDoklad.fr3")));
            SetInvoiceVariables(report, {{"Predmet", Odstavec(znaku)}});
            if (papir.isValid()) report.setPageSetup(papir, QMarginsF(10, 10, 10, 10));
            report.bindDataset(*polozky);
            EXPECT_EQ(PodpisyBezCary(report.preparedReport()), QStringList())
                << "příjmový doklad, předmět " << znaku << " znaků, " << jmeno.toStdString();
        }
        report.unbindDataset();
        auto prehled = OverviewRows(150);
        ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
        report.clearVariables();
        report.setVariable("Nadpis", StringExpression("Přehled odeslaných faktur - rok 2026"));
        report.setVariable("VychoziMena", StringExpression("CZK"));
        if (papir.isValid()) report.setPageSetup(papir, QMarginsF(10, 10, 10, 10));
        report.bindDataset(*prehled);
        const QString cesta = slozka.filePath("prehled.pdf");
        report.exportPdf(cesta);
        EXPECT_EQ(SlovaMimoRamecky(report.preparedReport(), cesta), QStringList()) << jmeno.toStdString();
        report.unbindDataset();
    }
}

// Words break only where a line cannot hold them at the floor size, and never inside a number.
TEST(TiskZlomyRadky, SlovaACisla) {
    struct Pripad {
        const char* text;
        QStringList slova;
    };
    for (const Pripad& p :
         {Pripad{"123 456,79", {"123 456,79"}},
          {"Řádek 120 …", {"Řádek", "120", "…"}},
          {"Cena 1 234 567,50 Kč", {"Cena", "1 234 567,50", "Kč"}},
          {"rok 2026 a 10 20", {"rok", "2026", "a", "10", "20"}},
          {"-12 345 kusů", {"-12 345", "kusů"}},
          {"1 000 2026", {"1 000", "2026"}},
          // A list of codes is not one number.
          {"kódy 100 200 300 400 500 600 700 800", {"kódy", "100 200 300 400 500 600", "700 800"}}})
        EXPECT_EQ(ReportTextMetrics::words(p.text), p.slova) << p.text;
    for (const char* cislo : {"123 456,79", "100 012 345 678 901,22", "-5", "12.5"})
        EXPECT_TRUE(ReportTextMetrics::isFigure(cislo)) << cislo;
    for (const char* slovo : {"kilogramů", "12 34", "2026/001", "1 000 Kč"})
        EXPECT_FALSE(ReportTextMetrics::isFigure(slovo)) << slovo;
    // A number that fits a line stays whole on one; a long word wider than the line breaks, and
    // so does a number too wide (which the layout shrinks first), between its groups first.
    ReportFont pismo;
    pismo.size = 10;
    bool cele = false;
    for (const QString& r : ReportTextMetrics::wrap(pismo, "Cena celkem 100 012 345 678 901,22 Kč", 50))
        cele = cele || r.contains("100 012 345 678 901,22");
    EXPECT_TRUE(cele);
    EXPECT_GT(ReportTextMetrics::wrap(pismo, "Nejnevykázanějšími", 10).size(), 1);
    pismo.size = 3;
    EXPECT_EQ(ReportTextMetrics::wrap(pismo, "100 012 345 678 901,22", 5).join('|'),
              QString("100 012|345 678|901,22"));
}

// A text that shrinks from 200 points (the largest size a template takes) with a word of a
// thousand letters is prepared at once, printed at its floor with the word broken into lines
// that fit.
TEST(TiskZlomyRadky, VelkyTextSDlouhymSlovemSeZmensiBezCekani) {
    const QString slovo(1000, QChar('m'));
    Report r;
    r.loadFromText(QString(R"(<report><band kind="title" height="20"><text name="T" w="100" h="20" size="200"
        shrink="true" grow="true">%1</text></band></report>)")
                       .arg(slovo)
                       .toUtf8(),
                   "velky.fr3");
    const PreparedReport& p = r.preparedReport();
    QString vse;
    for (const PreparedPage& s : p.pages)
        for (const PreparedItem& i : s.items) {
            vse += i.lines.join(QString());
            EXPECT_DOUBLE_EQ(i.font.size, MinimumShrinkSize);
            for (const QString& radek : i.lines) EXPECT_LE(ReportTextMetrics::width(i.font, radek), 99.01);
        }
    EXPECT_EQ(vse, slovo);
}

// A shrinking text takes the largest size in quarter points at which it fits, also when its
// size is searched by halving.
TEST(TiskZlomyRadky, ZmenseniNajdeNejvetsiVelikost) {
    for (const char* text : {"Stavební bytové družstvo Žluťoučký kůň a úpějící ďábelské ódy",
                             "Společenství vlastníků jednotek domu Korunní 2569/108, Praha 10"}) {
        Report r;
        r.loadFromText(QString(R"(<report><band kind="title" height="10"><text name="T" w="60" h="9" size="30"
            shrink="true">%1</text></band></report>)")
                           .arg(text)
                           .toUtf8(),
                       "p.fr3");
        const PreparedItem& t = r.preparedReport().pages[0].items[0];
        EXPECT_LT(t.font.size, 30);
        EXPECT_LE(t.lines.size() * ReportTextMetrics::lineSpacing(t.font), 9 - 0.5 + 0.01) << text;
        ReportFont vetsi = t.font;
        vetsi.size += 0.25;
        const QStringList radky = ReportTextMetrics::wrap(vetsi, text, 59);
        bool vejde = radky.size() * ReportTextMetrics::lineSpacing(vetsi) <= 9 - 0.5 + 0.01;
        for (const QString& slovo : QString(text).split(' '))
            vejde = vejde && ReportTextMetrics::width(vetsi, slovo) <= 59.01;
        EXPECT_FALSE(vejde) << text << " " << t.font.size;
    }
}

// The amount box of a landscape invoice is never cut by a page break, whatever the number of
// items: the framed and filled boxes of the summary stand whole on one page with the amount in
// words under them.
TEST_F(TiskZlomy, RamecekCastkyNaSirkuCely) {
    bool dveStrany = false;
    for (int pocet = 1; pocet <= 25; ++pocet) {
        QList<QStringList> radky;
        for (int i = 1; i <= pocet; ++i) radky << Polozka(QString("Položka %1").arg(i));
        report.unbindDataset();
        ASSERT_TRUE(report.loadFromFile(TemplatePath("Faktura.fr3")));
        SetInvoiceVariables(report);
        report.setPageSetup(NaSirku, QMarginsF(10, 10, 10, 10));
        polozky = ItemTable(radky);
        report.bindDataset(*polozky);
        const PreparedReport& p = report.preparedReport();
        dveStrany = dveStrany || p.pages.size() == 2;
        QMap<QString, int> strana;
        for (int s = 0; s < p.pages.size(); ++s)
            for (const PreparedItem& i : p.pages[s].items) {
                if (i.object->name == "UhrnemPodklad" || i.object->name == "QRRamecek" ||
                    i.object->name == "CastkaSlovy") {
                    EXPECT_FALSE(strana.contains(i.object->name))
                        << pocet << " " << i.object->name.toStdString();
                    EXPECT_EQ(i.openSides, 0) << pocet << " " << i.object->name.toStdString();
                    strana[i.object->name] = s;
                }
            }
        EXPECT_EQ(strana.value("UhrnemPodklad", -1), strana.value("CastkaSlovy", -2)) << pocet;
    }
    EXPECT_TRUE(dveStrany);
    // Read back from the PDF: the amount and the words under it on the same, last page.
    const QString cesta = Vytvor("Faktura.fr3", {Polozka("Položka 1"), Polozka("Položka 2")}, {}, NaSirku);
    const QList<QList<Slovo>> strany = SlovaPdf(cesta);
    ASSERT_EQ(strany.size(), 2);
    EXPECT_EQ(StranaSlova(strany, "úhradě"), 2);
    EXPECT_EQ(StranaSlova(strany, "Slovy:"), 2);
}

// The preview's print dialog, answered as a user answers it.
struct DialogTisku {
    std::function<int(QPrintDialog&)> odpoved;
    std::function<void(ReportPreview&)> vNahledu;
    void Nastav() {
        Interakce::NastavScenar({[this](QDialog& okno) {
                                     if (auto* nahled = qobject_cast<ReportPreview*>(&okno)) {
                                         vNahledu(*nahled);
                                         return int(QDialog::Accepted);
                                     }
                                     if (auto* dialog = qobject_cast<QPrintDialog*>(&okno))
                                         return odpoved(*dialog);
                                     ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                                     return int(QDialog::Rejected);
                                 },
                                 {},
                                 {}});
    }
    ~DialogTisku() { Interakce::NastavScenar({}); }
};

void Tiskni(ReportPreview& nahled) {
    QAbstractButton* tisk = nahled.findChild<QAbstractButton*>("printButton");
    ASSERT_NE(tisk, nullptr);
    tisk->click();
}

// Landscape or a smaller paper chosen in the print dialog's own page settings prints whole
// pages, laid out again as the preview's page set-up would: every item and every page number is
// on paper, inside the sheet, and the preview shows what was printed.
TEST_F(TiskZlomy, PapirZDialoguTiskuTiskneCeleStrany) {
    QList<QStringList> radky;
    for (int i = 1; i <= 25; ++i)
        radky << Polozka(QString("Položka%1 ").arg(i) + Radky("text", 4), QString("%1,00").arg(i));
    struct Pripad {
        const char* nazev;
        std::function<void(QPrinter&)> volba;
        QSizeF papir;
    };
    const QList<Pripad> pripady = {
        // What "Vlastnosti" → "Strana" → "Formát na šířku" does to the printer.
        {"na šířku", [](QPrinter& t) { t.setPageOrientation(QPageLayout::Landscape); }, NaSirku},
        {"A5", [](QPrinter& t) { t.setPageSize(QPageSize(QPageSize::A5)); }, QSizeF(148, 210)},
        {"A5 na šířku",
         [](QPrinter& t) {
             t.setPageSize(QPageSize(QPageSize::A5));
             t.setPageOrientation(QPageLayout::Landscape);
         },
         QSizeF(210, 148)},
        {"Letter", [](QPrinter& t) { t.setPageSize(QPageSize(QPageSize::Letter)); }, QSizeF(215.9, 279.4)},
    };
    for (const Pripad& p : pripady) {
        Vytvor("Faktura.fr3", radky);
        ASSERT_EQ(report.pageCount(), 3);
        // The same invoice laid out by the page set-up, for comparison.
        Report srovnani;
        srovnani.loadFromFile(TemplatePath("Faktura.fr3"));
        SetInvoiceVariables(srovnani);
        srovnani.setPageSetup(p.papir, QMarginsF(10, 10, 10, 10));
        srovnani.bindDataset(*polozky);

        const QString cesta = slozka.filePath(QString("dialog %1.pdf").arg(p.nazev));
        int stranVNahledu = 0;
        DialogTisku d;
        d.vNahledu = [&](ReportPreview& n) {
            Tiskni(n);
            stranVNahledu = n.pageCount();
        };
        d.odpoved = [&](QPrintDialog& dialog) {
            p.volba(*dialog.printer());
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(cesta);
            return int(QDialog::Accepted);
        };
        d.Nastav();
        report.showPreview();
        const int stran = PocetStranPdf(cesta);
        EXPECT_EQ(stran, srovnani.pageCount()) << p.nazev;
        EXPECT_EQ(stranVNahledu, stran) << p.nazev;
        const QList<QSizeF> velikosti = VelikostiStran(cesta);
        ASSERT_EQ(velikosti.size(), stran) << p.nazev;
        for (const QSizeF& v : velikosti) {
            EXPECT_NEAR(v.width(), p.papir.width(), 1) << p.nazev;
            EXPECT_NEAR(v.height(), p.papir.height(), 1) << p.nazev;
        }
        const QString text = TextPdf(cesta);
        for (int i = 1; i <= 25; ++i)
            EXPECT_TRUE(text.contains(QString("Položka%1 ").arg(i))) << p.nazev << i;
        for (int s = 1; s <= stran; ++s)
            EXPECT_TRUE(TextPdf(cesta, s).contains(QString("strana %1 z %2").arg(s).arg(stran)))
                << p.nazev << s;
        EXPECT_EQ(SlovaMimoRamecky(report.preparedReport(), cesta), QStringList()) << p.nazev;
    }
}

// The print jobs of the main window, printed through the print dialog on every paper and in
// both orientations chosen there: an invoice whose item, subject and closing text run over many
// pages, with amounts in the trillions. Every numbered word is printed once and stands whole
// inside its box on the sheet, and no amount or quantity is broken over two lines.
TEST_F(TiskZlomy, UlohyOknaNaKazdemPapiruZDialogu) {
    QFile vzor(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
    ASSERT_TRUE(vzor.open(QIODevice::ReadOnly));
    QJsonObject faktura = QJsonDocument::fromJson(vzor.readAll()).object();
    const auto cislovana = [](const char* predpona, int pocet) {
        QStringList slova;
        for (int i = 1; i <= pocet; ++i) slova << QString("%1%2").arg(predpona).arg(i);
        return slova.join(' ');
    };
    faktura["predmet"] = cislovana("P", 150);
    faktura["text"] = cislovana("T", 900);
    QJsonArray tabulka = faktura["tabulka"].toArray();
    QJsonObject prvni = tabulka[0].toObject();
    prvni["polozka"] = cislovana("R", 700);
    prvni["mj"] = "kilogramů";
    prvni["pocet"] = 123456.789;
    prvni["cena_mj"] = 9999999.99;
    prvni["cena_celkem"] = 1234567888765.43;
    prvni["dph_castka"] = 259259256640.74;
    prvni["cena_vc_dph"] = 1493827145406.17;
    tabulka[0] = prvni;
    faktura["tabulka"] = tabulka;
    const QString soubor = slozka.filePath("dlouha.json");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(faktura).toJson());
    f.close();

    struct Papir {
        const char* nazev;
        QPageSize::PageSizeId velikost;
        QPageLayout::Orientation orientace;
    };
    const QList<Papir> papiry = {{"A4", QPageSize::A4, QPageLayout::Portrait},
                                 {"A4 na šířku", QPageSize::A4, QPageLayout::Landscape},
                                 {"A5", QPageSize::A5, QPageLayout::Portrait},
                                 {"A5 na šířku", QPageSize::A5, QPageLayout::Landscape},
                                 {"Letter", QPageSize::Letter, QPageLayout::Portrait},
                                 {"Letter na šířku", QPageSize::Letter, QPageLayout::Landscape}};
    struct Doklad {
        const char* akce;
        QStringList cela; // printed whole on one line
        QStringList cislovane; // the numbered words it prints
    };
    const QList<Doklad> doklady = {
        {"Akce_Tisk_Faktura",
         {"123 456,789", "kilogramů", "9 999 999,99", "1 234 567 888 765,43", "1 493 827 145 406,17"},
         {"P150", "T900", "R700"}},
        {"Akce_Tisk_DodaciList", {"123 456,789", "kilogramů"}, {"R700"}},
    };
    for (const Doklad& d : doklady) {
        tisk_pomoc::TiskoveOkno okno;
        okno.h().NactiFakturu(soubor);
        okno.Otevri();
        const Papir* papir = nullptr;
        QString cesta;
        int vytisteno = 0;
        DialogTisku dialog;
        dialog.vNahledu = [&](ReportPreview& n) {
            for (const Papir& p : papiry) {
                papir = &p;
                cesta = slozka.filePath(QString("%1 %2.pdf").arg(d.akce, p.nazev));
                Tiskni(n);
                vytisteno += PocetStranPdf(cesta) > 0;
                const QString popis = QString("%1 %2").arg(d.akce, p.nazev);
                const PreparedReport& sestava = okno.report().preparedReport();
                EXPECT_GE(sestava.pages.size(), 3) << popis.toStdString();
                EXPECT_EQ(SlovaMimoRamecky(sestava, cesta), QStringList()) << popis.toStdString();
                const QString text = TextPdf(cesta);
                for (const QString& cele : d.cela)
                    EXPECT_TRUE(text.contains(cele)) << popis.toStdString() << " " << cele.toStdString();
                for (const QString& posledni : d.cislovane) {
                    const QString predpona = posledni.left(1);
                    for (int i = 1; i <= posledni.mid(1).toInt(); ++i)
                        EXPECT_EQ(text.count(QRegularExpression(QString("\\b%1%2\\b").arg(predpona).arg(i))), 1)
                            << popis.toStdString() << " " << predpona.toStdString() << i;
                }
            }
        };
        dialog.odpoved = [&](QPrintDialog& p) {
            p.printer()->setPageSize(QPageSize(papir->velikost));
            p.printer()->setPageOrientation(papir->orientace);
            p.printer()->setOutputFormat(QPrinter::PdfFormat);
            p.printer()->setOutputFileName(cesta);
            return int(QDialog::Accepted);
        };
        dialog.Nastav();
        okno.akce(d.akce)->trigger();
        EXPECT_EQ(vytisteno, papiry.size()) << d.akce;
    }
}

// Each print starts with one copy of all pages, whatever the last one asked for.
TEST_F(TiskZlomy, KazdyTiskZacinaJednouKopiiVsechStran) {
    QList<QStringList> radky;
    for (int i = 1; i <= 25; ++i) radky << Polozka(Radky(QString("Položka%1").arg(i), 4));
    Vytvor("Faktura.fr3", radky);
    ASSERT_GE(report.pageCount(), 2);
    struct Stav {
        int kopii;
        QPrinter::PrintRange rozsah;
    };
    QList<Stav> videno;
    const QString cesta = slozka.filePath("kopie.pdf");
    DialogTisku d;
    d.vNahledu = [&](ReportPreview& n) {
        Tiskni(n);
        Tiskni(n);
    };
    d.odpoved = [&](QPrintDialog& dialog) {
        QPrinter* tiskarna = dialog.printer();
        videno.append({tiskarna->copyCount(), tiskarna->printRange()});
        if (videno.size() > 1) return int(QDialog::Rejected);
        tiskarna->setCopyCount(2);
        tiskarna->setPrintRange(QPrinter::PageRange);
        tiskarna->setFromTo(2, 2);
        tiskarna->setOutputFormat(QPrinter::PdfFormat);
        tiskarna->setOutputFileName(cesta);
        return int(QDialog::Accepted);
    };
    d.Nastav();
    report.showPreview();
    ASSERT_EQ(videno.size(), 2);
    EXPECT_EQ(PocetStranPdf(cesta), 1);
    for (const Stav& s : videno) {
        EXPECT_EQ(s.kopii, 1);
        EXPECT_EQ(s.rozsah, QPrinter::AllPages);
    }
}

// The file dialog of the export to PDF names a folder in Czech in its type column.
TEST(TiskZlomyPreklad, DialogExportuNazyvaSlozkuCesky) {
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QString("Složka"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File"), QString("Soubor %1"));
    QTemporaryDir slozka;
    ASSERT_TRUE(QDir(slozka.path()).mkdir("faktury"));
    QFileDialog dialog(nullptr, "Export do PDF");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setDirectory(slozka.path());
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex koren = model->index(slozka.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(koren) == 1; }, 5000));
    EXPECT_EQ(model->index(0, 2, koren).data().toString(), QString("Složka"));
}

} // namespace
