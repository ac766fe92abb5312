#include "report_template.h"

#include "report_error.h"
#include "report_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

const ReportBand* ReportTemplate::band(ReportBand::Kind kind) const {
    for (const ReportBand& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

namespace {

// Raised inside the reader with the place of the mistake; turned into ReportError with the template.
struct TemplateMistake {
    QString where;
    QString what;
};

class TemplateReader {
public:
    TemplateReader(const QByteArray& text, const QString& fileName)
        : m_xml(text)
        , m_fileName(fileName) {}

    std::shared_ptr<ReportTemplate> read() {
        auto report = std::make_shared<ReportTemplate>();
        report->fileName = m_fileName;
        if (!nextElement() || m_xml.name() != QLatin1String("report"))
            fail("soubor", "nezačíná prvkem <report>");
        checkAttributes({});
        ReportFont defaultFont;
        bool pageSeen = false;
        while (nextChild()) {
            const QString element = m_xml.name().toString();
            if (element == "page") {
                if (pageSeen) fail("stránka", "prvek <page> je uveden dvakrát");
                pageSeen = true;
                readPage(*report);
            } else if (element == "font") {
                checkAttributes({"family", "size", "bold", "italic", "underline"});
                readFont(defaultFont, "výchozí písmo");
                skipContent("výchozí písmo");
            } else if (element == "variable") {
                checkAttributes({"name"});
                const QString name = attribute("name");
                if (name.isEmpty()) fail("proměnná", "chybí jméno");
                const QString value = m_xml.readElementText();
                checkExpression(QString("proměnná „%1“").arg(name), value);
                report->variables.append({name, value});
            } else if (element == "band") {
                report->bands.append(readBand(defaultFont));
            } else {
                fail("soubor", QString("neznámý prvek <%1>").arg(element));
            }
        }
        if (m_xml.hasError()) fail("soubor", m_xml.errorString());
        checkBands(*report);
        return report;
    }

private:
    [[noreturn]] void fail(const QString& where, const QString& what) {
        throw TemplateMistake{where, QString("%1 (řádek %2)").arg(what).arg(m_xml.lineNumber())};
    }

    bool nextElement() {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) return true;
        }
        if (m_xml.hasError()) fail("soubor", m_xml.errorString());
        return false;
    }
    // The next child element of the current one, or false at its end.
    bool nextChild() {
        if (m_xml.readNextStartElement()) return true;
        if (m_xml.hasError()) fail("soubor", m_xml.errorString());
        return false;
    }
    void skipContent(const QString& where) {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement()) return;
            if (m_xml.isStartElement())
                fail(where, QString("nečekaný prvek <%1>").arg(m_xml.name().toString()));
            if (m_xml.isCharacters() && !m_xml.isWhitespace()) fail(where, "nečekaný text");
        }
        if (m_xml.hasError()) fail(where, m_xml.errorString());
    }

    void checkAttributes(const QStringList& allowed) {
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            if (!allowed.contains(a.name().toString()))
                fail(QString("prvek <%1>").arg(m_xml.name().toString()),
                     QString("neznámý atribut „%1“").arg(a.name().toString()));
    }
    QString attribute(const char* name) const {
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }
    bool hasAttribute(const char* name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    double number(const char* name, double fallback, const QString& where, bool allowNegative = false) {
        if (!hasAttribute(name)) return fallback;
        bool ok = false;
        const double v = attribute(name).toDouble(&ok);
        if (!ok || (!allowNegative && v < 0))
            fail(where,
                 QString("atribut „%1“ není platné číslo: „%2“").arg(QLatin1String(name), attribute(name)));
        return v;
    }
    bool flag(const char* name, bool fallback, const QString& where) {
        if (!hasAttribute(name)) return fallback;
        const QString v = attribute(name);
        if (v == "true") return true;
        if (v == "false") return false;
        fail(where, QString("atribut „%1“ má být true nebo false, ne „%2“").arg(QLatin1String(name), v));
    }
    QColor color(const char* name, const QColor& fallback, const QString& where) {
        if (!hasAttribute(name)) return fallback;
        const QColor c = QColor::fromString(attribute(name));
        if (!c.isValid()) fail(where, QString("neznámá barva „%1“").arg(attribute(name)));
        return c;
    }

    ExpressionPtr checkExpression(const QString& where, const QString& source) {
        try {
            return ParseExpression(source);
        } catch (const ExpressionError& e) {
            fail(where, QString("výraz „%1“: %2").arg(ExpressionExcerpt(source), e.message()));
        }
    }
    ExpressionPtr condition(const char* name, QString& source, const QString& where) {
        if (!hasAttribute(name)) return nullptr;
        source = attribute(name);
        return checkExpression(where, source);
    }

    void readPage(ReportTemplate& report) {
        checkAttributes({"width", "height", "orientation", "left", "top", "right", "bottom"});
        const QString where = "stránka";
        report.pageSize = QSizeF(number("width", 210, where), number("height", 297, where));
        const QString orientation = attribute("orientation");
        if (orientation == "landscape" && report.pageSize.width() < report.pageSize.height())
            report.pageSize.transpose();
        else if (!orientation.isEmpty() && orientation != "portrait" && orientation != "landscape")
            fail(where, QString("neznámá orientace „%1“").arg(orientation));
        report.margins = QMarginsF(number("left", 10, where), number("top", 10, where),
                                   number("right", 10, where), number("bottom", 10, where));
        if (report.pageSize.width() <= report.margins.left() + report.margins.right() ||
            report.pageSize.height() <= report.margins.top() + report.margins.bottom())
            fail(where, "okraje jsou větší než stránka");
        skipContent(where);
    }

    void readFont(ReportFont& font, const QString& where) {
        if (hasAttribute("family")) font.family = attribute("family");
        font.size = number("size", font.size, where);
        if (font.size <= 0) fail(where, "velikost písma musí být kladná");
        font.bold = flag("bold", font.bold, where);
        font.italic = flag("italic", font.italic, where);
        font.underline = flag("underline", font.underline, where);
    }

    ReportBand readBand(const ReportFont& defaultFont) {
        static const QList<std::pair<QString, ReportBand::Kind>> kinds = {
            {"title", ReportBand::Kind::Title},          {"pageheader", ReportBand::Kind::PageHeader},
            {"header", ReportBand::Kind::Header},        {"data", ReportBand::Kind::Data},
            {"footer", ReportBand::Kind::Footer},        {"summary", ReportBand::Kind::Summary},
            {"pagefooter", ReportBand::Kind::PageFooter}};
        checkAttributes(
            {"kind", "name", "height", "visible", "dataset", "condition", "repeat", "first-page"});
        ReportBand band;
        const QString kind = attribute("kind");
        band.name = hasAttribute("name") ? attribute("name") : kind;
        const QString where = QString("pás „%1“").arg(band.name);
        bool known = false;
        for (const auto& [text, k] : kinds)
            if (text == kind) {
                band.kind = k;
                known = true;
            }
        if (!known) fail(where, QString("neznámý druh pásu „%1“").arg(kind));
        band.height = number("height", 0, where);
        band.visible = condition("visible", band.visibleSource, where);
        if (band.kind == ReportBand::Kind::Data) {
            band.dataset = attribute("dataset");
            if (band.dataset.isEmpty()) fail(where, "datový pás nemá atribut „dataset“");
            band.condition = condition("condition", band.conditionSource, where);
        } else if (hasAttribute("dataset") || hasAttribute("condition")) {
            fail(where, "datovou sadu a podmínku řádku má jen datový pás");
        }
        band.repeatOnEveryPage = flag("repeat", true, where);
        band.onFirstPage = flag("first-page", true, where);
        while (nextChild()) band.objects.append(readObject(defaultFont, band.name));
        return band;
    }

    ReportObject readObject(const ReportFont& defaultFont, const QString& bandName) {
        static const QList<std::pair<QString, ReportObject::Kind>> kinds = {
            {"text", ReportObject::Kind::Text},
            {"line", ReportObject::Kind::Line},
            {"rect", ReportObject::Kind::Rect},
            {"picture", ReportObject::Kind::Picture},
            {"qr", ReportObject::Kind::QrCode}};
        ReportObject o;
        const QString element = m_xml.name().toString();
        bool known = false;
        for (const auto& [text, k] : kinds)
            if (text == element) {
                o.kind = k;
                known = true;
            }
        o.name = hasAttribute("name") ? attribute("name") : QString("%1 v pásu %2").arg(element, bandName);
        const QString where = QString("objekt „%1“").arg(o.name);
        if (!known) fail(where, QString("neznámý druh objektu <%1>").arg(element));
        QStringList allowed = {"name", "x", "y", "w", "h", "visible", "color"};
        if (o.kind == ReportObject::Kind::Text)
            allowed << "family"
                    << "size"
                    << "bold"
                    << "italic"
                    << "underline"
                    << "align"
                    << "valign"
                    << "wrap"
                    << "grow"
                    << "stretch"
                    << "shrink"
                    << "min-size"
                    << "shrink-alike"
                    << "padding"
                    << "format"
                    << "fill"
                    << "frame"
                    << "frame-width"
                    << "frame-color";
        if (o.kind == ReportObject::Kind::Line || o.kind == ReportObject::Kind::Rect) allowed << "width";
        if (o.kind == ReportObject::Kind::Rect) allowed << "fill";
        if (o.kind == ReportObject::Kind::Picture) allowed << "file";
        checkAttributes(allowed);
        o.geometry = QRectF(number("x", 0, where), number("y", 0, where), number("w", 0, where),
                            number("h", 0, where));
        o.visible = condition("visible", o.visibleSource, where);
        o.color = color("color", Qt::black, where);

        switch (o.kind) {
        case ReportObject::Kind::Text: {
            o.font = defaultFont;
            readFont(o.font, where);
            const QString align = attribute("align");
            const QString valign = attribute("valign");
            Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
            if (align == "center")
                h = Qt::AlignHCenter;
            else if (align == "right")
                h = Qt::AlignRight;
            else if (!align.isEmpty() && align != "left")
                fail(where, QString("neznámé zarovnání „%1“").arg(align));
            if (valign == "center")
                v = Qt::AlignVCenter;
            else if (valign == "bottom")
                v = Qt::AlignBottom;
            else if (!valign.isEmpty() && valign != "top")
                fail(where, QString("neznámé svislé zarovnání „%1“").arg(valign));
            o.alignment = h | v;
            o.wordWrap = flag("wrap", true, where);
            o.grow = flag("grow", false, where);
            o.stretchToBand = flag("stretch", false, where);
            o.shrink = flag("shrink", false, where);
            o.minimumSize = number("min-size", MinimumShrinkSize, where);
            if (o.minimumSize < MinimumShrinkSize)
                fail(where, QString("atribut „min-size“ nesmí být menší než %1").arg(MinimumShrinkSize));
            o.shrinkAlike = flag("shrink-alike", false, where);
            o.padding = number("padding", 0.5, where);
            o.format = attribute("format");
            if (!IsValidDisplayFormat(o.format))
                fail(where, QString("neznámý formát zobrazení „%1“").arg(o.format));
            o.fill = color("fill", QColor(), where);
            o.frameSides = frameSides(attribute("frame"), where);
            o.frameWidth = number("frame-width", 0.2, where);
            o.frameColor = color("frame-color", Qt::black, where);
            readContent(o, where);
            break;
        }
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Rect:
            o.lineWidth = number("width", 0.2, where);
            o.fill = color("fill", QColor(), where);
            skipContent(where);
            break;
        case ReportObject::Kind::Picture: {
            o.pictureFile = attribute("file");
            if (o.pictureFile.isEmpty()) fail(where, "obrázek nemá atribut „file“");
            const QString path = QFileInfo(m_fileName).dir().filePath(o.pictureFile);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                fail(where, QString("obrázek „%1“ nelze přečíst: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
            o.pictureData = file.readAll();
            skipContent(where);
            break;
        }
        case ReportObject::Kind::QrCode:
            if (o.geometry.width() < MinimumQrSize || o.geometry.height() < MinimumQrSize)
                fail(where, QString("QR symbol musí mít aspoň %1 × %1 mm").arg(MinimumQrSize));
            readContent(o, where);
            break;
        }
        return o;
    }

    void readContent(ReportObject& o, const QString& where) {
        o.content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) fail(where, m_xml.errorString());
        try {
            o.segments = ParseTextWithExpressions(o.content);
        } catch (const ExpressionError& e) {
            fail(where, e.message());
        }
    }

    int frameSides(const QString& text, const QString& where) {
        int sides = 0;
        for (const QString& part : text.split(' ', Qt::SkipEmptyParts)) {
            if (part == "all")
                sides |= ReportObject::Left | ReportObject::Top | ReportObject::Right | ReportObject::Bottom;
            else if (part == "left")
                sides |= ReportObject::Left;
            else if (part == "top")
                sides |= ReportObject::Top;
            else if (part == "right")
                sides |= ReportObject::Right;
            else if (part == "bottom")
                sides |= ReportObject::Bottom;
            else
                fail(where, QString("neznámá strana rámečku „%1“").arg(part));
        }
        return sides;
    }

    void checkBands(const ReportTemplate& report) {
        QList<ReportBand::Kind> seen;
        for (const ReportBand& b : report.bands) {
            if (seen.contains(b.kind))
                fail(QString("pás „%1“").arg(b.name), "tento druh pásu je v předloze dvakrát");
            seen.append(b.kind);
        }
        const bool data = seen.contains(ReportBand::Kind::Data);
        if (!data && (seen.contains(ReportBand::Kind::Header) || seen.contains(ReportBand::Kind::Footer)))
            fail("předloha", "hlavička a patička dat potřebují datový pás");
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace

std::shared_ptr<const ReportTemplate> ParseReportTemplate(const QByteArray& text, const QString& fileName) {
    try {
        TemplateReader reader(text, fileName);
        return reader.read();
    } catch (const TemplateMistake& m) {
        throw ReportError(QString("Předlohu tisku „%1“ nelze načíst: %2: %3.")
                              .arg(QDir::toNativeSeparators(fileName), m.where, m.what));
    }
}
