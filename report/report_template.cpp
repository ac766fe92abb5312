#include "report_template.h"

#include "report_error.h"
#include "report_format.h"
#include "report_localization.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

const ReportBand* ReportTemplate::band(ReportBand::Kind kind) const {
    for (const ReportBand& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

namespace {

// Raised inside the reader with the place of the mistake; turned into ReportError with the template.
// The message names the place in words; only a mistake of the XML text itself, which no element
// names, takes its line along, as a window that does not show the text has nothing else to
// point at it with.
struct TemplateMistake {
    QString where;
    QString what;
    int line = 0;
    bool lineNamed = false;
};

// Whether every UTF-16 half of the text stands in its pair: a text that decodes to half of a
// character (UTF-7's "+2D0-") has no UTF-8 form and would be written back as "?".
bool WholeCharacters(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// A picture file read and decoded: the objects of one template that show the same file share
// it, and so does the next reading of an unchanged file while the last one is still held (the
// designer reads its text anew after every change).
struct LoadedPicture {
    QByteArray data;
    QImage image;
};

std::shared_ptr<const LoadedPicture> LoadPicture(const QString& path);

// The band kinds and the object elements by the names the file gives them, for the reader and
// the writer alike.
constexpr std::pair<const char*, ReportBand::Kind> BandKinds[] = {
    {"title", ReportBand::Kind::Title},          {"pageheader", ReportBand::Kind::PageHeader},
    {"header", ReportBand::Kind::Header},        {"data", ReportBand::Kind::Data},
    {"footer", ReportBand::Kind::Footer},        {"summary", ReportBand::Kind::Summary},
    {"pagefooter", ReportBand::Kind::PageFooter}};
constexpr std::pair<const char*, ReportObject::Kind> ObjectKinds[] = {
    {"text", ReportObject::Kind::Text},
    {"line", ReportObject::Kind::Line},
    {"rect", ReportObject::Kind::Rect},
    {"picture", ReportObject::Kind::Picture},
    {"qr", ReportObject::Kind::QrCode}};

// The name the reader gives an object the template leaves unnamed, so that errors can point at
// it; the writer knows it by this name and leaves it out again.
QString UnnamedObjectName(const QString& element, const QString& bandName) {
    return QStringLiteral("%1 v pásu %2").arg(element, bandName);
}

// A quoted piece of the XML reader's message in the user's words: a class of characters by its
// name, a character in quotation marks.
QString XmlSymbol(const QString& quoted) {
    using ReportLocalization::text;
    QString symbol = quoted.trimmed();
    if (symbol.size() >= 2 && symbol.startsWith(u'\'') && symbol.endsWith(u'\''))
        symbol = symbol.mid(1, symbol.size() - 2);
    if (symbol == QLatin1String("[a-zA-Z]")) return text("xmlLetter");
    if (symbol == QLatin1String("[0-9]")) return text("xmlDigit");
    if (symbol == QLatin1String(" ")) return text("xmlSpace");
    if (symbol.isEmpty() || (symbol.size() == 1 && symbol[0].category() == QChar::Other_Control))
        return text("xmlBadCharacter");
    return QStringLiteral("„%1“").arg(symbol);
}

// The pieces of the reader's message in place of %1 and %2 when it is the one given in English
// (or in the words of the Qt translation the program installed, which covers some of them).
std::optional<QStringList> XmlMessageArguments(const QString& message, const char* english) {
    for (const QString& pattern :
         {QString::fromLatin1(english), QCoreApplication::translate("QXmlStream", english)}) {
        QString expression = QRegularExpression::escape(pattern);
        expression.replace(QLatin1String("\\%1"), QLatin1String("(.*)"))
            .replace(QLatin1String("\\%2"), QLatin1String("(.*)"));
        // A full stop at the end or not, as the messages have it.
        if (expression.endsWith(QLatin1String("\\."))) expression.chop(2);
        const QRegularExpressionMatch m = QRegularExpression("^" + expression + "\\.?$").match(message);
        if (m.hasMatch()) return m.capturedTexts().mid(1);
    }
    return std::nullopt;
}

} // namespace

QString XmlProblem(QXmlStreamReader::Error error, const QString& message) {
    using ReportLocalization::text;
    // Qt's reader words its messages in English, or partly in the installed translation; the
    // ones a template's author meets are told again here, any other by its kind.
    if (const auto a = XmlMessageArguments(message, "Expected %1, but got '%2'.")) {
        QStringList wanted;
        static const QRegularExpression quotedPiece(QStringLiteral("'(\\[[^\\]]*\\]|'|[^']*)'"));
        auto it = quotedPiece.globalMatch(a->at(0));
        while (it.hasNext()) wanted.append(XmlSymbol("'" + it.next().captured(1) + "'"));
        QString list;
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (i > 0) list += i == wanted.size() - 1 ? " " + text("xmlOr") + " " : QStringLiteral(", ");
            list += wanted[i];
        }
        return text("xmlExpected").arg(list, XmlSymbol("'" + a->at(1) + "'"));
    }
    if (const auto a = XmlMessageArguments(message, "Unexpected '%1'."))
        return text("xmlUnexpected").arg(XmlSymbol("'" + a->at(0) + "'"));
    static const std::pair<const char*, const char*> named[] = {
        {"Entity '%1' not declared.", "xmlUnknownEntity"},
        {"Attribute '%1' redefined.", "xmlAttributeTwice"},
        {"Namespace prefix '%1' not declared", "xmlUnknownPrefix"},
    };
    for (const auto& [english, id] : named)
        if (const auto a = XmlMessageArguments(message, english)) return text(id).arg(a->at(0));
    static const std::pair<const char*, const char*> fixed[] = {
        {"Opening and ending tag mismatch.", "xmlTagMismatch"},
        {"Premature end of document.", "xmlPrematureEnd"},
        {"Extra content at end of document.", "xmlExtraContent"},
        {"Start tag expected.", "xmlStartTagExpected"},
        {"Invalid character reference.", "xmlBadReference"},
        {"Encountered incorrectly encoded content.", "xmlEncoding"},
        {"Invalid XML character.", "xmlBadCharacter"},
        {"Sequence ']]>' not allowed in content.", "xmlCdataEnd"},
    };
    for (const auto& [english, id] : fixed)
        if (XmlMessageArguments(message, english)) return text(id);
    return text(error == QXmlStreamReader::PrematureEndOfDocumentError ? "xmlPrematureEnd"
                                                                       : "xmlNotWellFormed");
}

namespace {

class TemplateReader {
public:
    TemplateReader(const QByteArray& text, const QString& fileName)
        : m_xml(text)
        , m_fileName(fileName) {}

    std::shared_ptr<ReportTemplate> read() {
        auto report = std::make_shared<ReportTemplate>();
        report->fileName = m_fileName;
        if (!nextElement() || m_xml.name() != QLatin1String("report"))
            fail(QString(), ReportLocalization::text("tplNoReport"));
        report->leadingComments = takeComments();
        checkAttributes({});
        bool pageSeen = false;
        bool fontSeen = false;
        while (nextChild()) {
            const QString element = m_xml.name().toString();
            if (element == "page") {
                if (pageSeen)
                    fail(ReportLocalization::text("tplPage"), ReportLocalization::text("tplPageTwice"));
                pageSeen = true;
                report->pageComments = takeComments();
                readPage(*report);
            } else if (element == "font") {
                if (fontSeen)
                    fail(ReportLocalization::text("tplDefaultFont"),
                         ReportLocalization::text("tplFontTwice"));
                fontSeen = true;
                report->fontComments = takeComments();
                checkAttributes({"family", "size", "bold", "italic", "underline"});
                readFont(report->font, ReportLocalization::text("tplDefaultFont"));
                skipContent(ReportLocalization::text("tplDefaultFont"), report->fontInnerComments);
            } else if (element == "variable") {
                report->variableComments.append(takeComments());
                checkAttributes({"name"});
                const QString name = attribute("name");
                if (name.isEmpty())
                    fail(ReportLocalization::text("tplVariable"), ReportLocalization::text("tplNoName"));
                const QString where = ReportLocalization::text("tplVariableNamed").arg(name);
                // Expressions name variables without regard to case: of two such names, one
                // would never be read.
                for (const auto& [other, expression] : report->variables)
                    if (other.compare(name, Qt::CaseInsensitive) == 0)
                        fail(where, ReportLocalization::text("tplVariableTwice").arg(other));
                const QString value = readText(where, report->variableInnerComments.emplace_back());
                checkExpression(where, value);
                report->variables.append({name, value});
            } else if (element == "band") {
                m_bandLines.append(int(m_xml.lineNumber()));
                report->bands.append(readBand(report->font));
            } else {
                fail(QString(), ReportLocalization::text("tplUnknownElement").arg(element));
            }
        }
        report->trailingComments = takeComments();
        // Whatever follows the root element would be lost on the next save, so it is a mistake.
        while (!m_xml.atEnd()) {
            readNext();
            if (m_xml.isComment())
                m_comments.append(m_xml.text().toString());
            else if (m_xml.hasError() || m_xml.isStartElement() ||
                     (m_xml.isCharacters() && !m_xml.isWhitespace()))
                fail(QString(), ReportLocalization::text("xmlExtraContent"));
        }
        report->closingComments = takeComments();
        checkBands(*report);
        for (const auto& picture : std::as_const(m_pictures)) report->pictureFiles.append(picture);
        return report;
    }

private:
    [[noreturn]] void fail(const QString& where, const QString& what) {
        throw TemplateMistake{where, what, int(m_xml.lineNumber()), where.isEmpty()};
    }
    // A mistake of the template as a whole, found after it was read: the line of the element it
    // concerns goes to the window that shows the text, the message names it in words.
    [[noreturn]] void failAt(int line, const QString& what) {
        throw TemplateMistake{QString(), what, line, false};
    }

    // The next token of the text. Every text the reader takes is checked for halves of
    // characters here, as the XML reader checks the encoding.
    void readNext() {
        m_xml.readNext();
        bool whole = WholeCharacters(m_xml.text()) && WholeCharacters(m_xml.name()) &&
                     WholeCharacters(m_xml.processingInstructionData());
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            whole = whole && WholeCharacters(a.name()) && WholeCharacters(a.value());
        if (!whole) fail(QString(), ReportLocalization::text("xmlHalfCharacter"));
    }
    [[noreturn]] void failXml(const QString& where) {
        fail(where, XmlProblem(m_xml.error(), m_xml.errorString()));
    }

    bool nextElement() {
        while (!m_xml.atEnd()) {
            readNext();
            if (m_xml.isStartElement()) return true;
            if (m_xml.isComment()) m_comments.append(m_xml.text().toString());
        }
        if (m_xml.hasError()) failXml(QString());
        return false;
    }
    // The next child element of the current one, or false at its end. The comments and a blank
    // line before it wait for the element that takes them.
    bool nextChild() {
        m_gap = false;
        while (!m_xml.atEnd()) {
            readNext();
            if (m_xml.isStartElement()) return true;
            if (m_xml.isEndElement()) return false;
            if (m_xml.isComment()) {
                m_comments.append(m_xml.text().toString());
            } else if (m_xml.isCharacters()) {
                if (!m_xml.isWhitespace())
                    fail(
                        QString(),
                        ReportLocalization::text("tplUnexpectedText").arg(m_xml.text().trimmed().toString()));
                if (m_xml.text().count(u'\n') > 1) m_gap = true;
            }
        }
        if (m_xml.hasError()) failXml(QString());
        return false;
    }
    QStringList takeComments() { return std::exchange(m_comments, {}); }
    // The end of an element without text; the comments inside it are kept.
    void skipContent(const QString& where, QList<InnerComment>& comments) {
        while (!m_xml.atEnd()) {
            readNext();
            if (m_xml.isEndElement()) return;
            if (m_xml.isStartElement())
                fail(where, ReportLocalization::text("tplUnexpectedElement").arg(m_xml.name().toString()));
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                fail(where, ReportLocalization::text("tplUnexpectedTextPlain"));
            if (m_xml.isComment()) comments.append({0, m_xml.text().toString()});
        }
        if (m_xml.hasError()) failXml(where);
    }
    // The text of an element up to its end, with the comments inside it where they stand.
    QString readText(const QString& where, QList<InnerComment>& comments) {
        QString text;
        while (!m_xml.atEnd()) {
            readNext();
            if (m_xml.isEndElement()) return text;
            if (m_xml.isStartElement())
                fail(where, ReportLocalization::text("tplUnexpectedElement").arg(m_xml.name().toString()));
            if (m_xml.isCharacters() || m_xml.isEntityReference()) text += m_xml.text();
            if (m_xml.isComment()) comments.append({text.size(), m_xml.text().toString()});
        }
        if (m_xml.hasError()) failXml(where);
        return text;
    }

    void checkAttributes(const QStringList& allowed) {
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            if (!allowed.contains(a.name().toString()))
                fail(ReportLocalization::text("tplElement").arg(m_xml.name().toString()),
                     ReportLocalization::text("tplUnknownAttribute").arg(a.name().toString()));
    }
    QString attribute(const char* name) const {
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }
    bool hasAttribute(const char* name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    // A length or size: a finite number, not negative and not above `maximum`. "nan", "inf" and
    // a mistyped exponent would reach the layout and the page's image as sizes no arithmetic
    // can handle.
    double number(const char* name, double fallback, const QString& where,
                  double maximum = MaxTemplateLength) {
        if (!hasAttribute(name)) return fallback;
        bool ok = false;
        const double v = attribute(name).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < 0)
            fail(where, ReportLocalization::text("tplBadNumber").arg(QLatin1String(name), attribute(name)));
        if (v > maximum)
            fail(where, ReportLocalization::text("tplTooLarge")
                            .arg(QLatin1String(name), TemplateNumber(maximum), attribute(name)));
        return v;
    }
    bool flag(const char* name, bool fallback, const QString& where) {
        if (!hasAttribute(name)) return fallback;
        const QString v = attribute(name);
        if (v == "true") return true;
        if (v == "false") return false;
        fail(where, ReportLocalization::text("tplBadBool").arg(QLatin1String(name), v));
    }
    QColor color(const char* name, const QColor& fallback, const QString& where) {
        if (!hasAttribute(name)) return fallback;
        const QColor c = QColor::fromString(attribute(name));
        if (!c.isValid()) fail(where, ReportLocalization::text("tplBadColor").arg(attribute(name)));
        return c;
    }

    ExpressionPtr checkExpression(const QString& where, const QString& source) {
        ExpressionPtr e;
        int tokens = 0;
        try {
            e = ParseExpression(source, &tokens);
        } catch (const ExpressionError& e) {
            fail(where,
                 ReportLocalization::text("tplExpression").arg(ExpressionExcerpt(source), e.message()));
        }
        countTokens(tokens, where);
        return e;
    }
    // Each expression is held to its own limit; all of them together are held too.
    void countTokens(int tokens, const QString& where) {
        m_expressionTokens += tokens;
        if (m_expressionTokens > MaxTemplateExpressionTokens)
            fail(where, ReportLocalization::text("tplExpressionsTooLong").arg(MaxTemplateExpressionTokens));
    }
    ExpressionPtr condition(const char* name, QString& source, const QString& where) {
        if (!hasAttribute(name)) return nullptr;
        source = attribute(name);
        return checkExpression(where, source);
    }

    void readPage(ReportTemplate& report) {
        checkAttributes({"width", "height", "orientation", "left", "top", "right", "bottom"});
        const QString where = ReportLocalization::text("tplPage");
        report.pageSize = QSizeF(number("width", 210, where), number("height", 297, where));
        const QString orientation = attribute("orientation");
        if (orientation == "landscape" && report.pageSize.width() < report.pageSize.height())
            report.pageSize.transpose();
        else if (!orientation.isEmpty() && orientation != "portrait" && orientation != "landscape")
            fail(where, ReportLocalization::text("tplBadOrientation").arg(orientation));
        report.margins = QMarginsF(number("left", 10, where), number("top", 10, where),
                                   number("right", 10, where), number("bottom", 10, where));
        if (report.pageSize.width() <= report.margins.left() + report.margins.right() ||
            report.pageSize.height() <= report.margins.top() + report.margins.bottom())
            fail(where, ReportLocalization::text("tplMargins"));
        skipContent(where, report.pageInnerComments);
    }

    void readFont(ReportFont& font, const QString& where) {
        if (hasAttribute("family")) font.family = attribute("family");
        font.size = number("size", font.size, where, MaxFontSize);
        if (font.size < MinFontSize)
            fail(where, ReportLocalization::text("tplFontTooSmall").arg(TemplateNumber(MinFontSize)));
        font.bold = flag("bold", font.bold, where);
        font.italic = flag("italic", font.italic, where);
        font.underline = flag("underline", font.underline, where);
    }

    ReportBand readBand(const ReportFont& defaultFont) {
        checkAttributes(
            {"kind", "name", "height", "visible", "dataset", "condition", "repeat", "first-page"});
        ReportBand band;
        band.comments = takeComments();
        const QString kind = attribute("kind");
        band.name = hasAttribute("name") ? attribute("name") : kind;
        bool known = false;
        for (const auto& [text, k] : BandKinds)
            if (kind == QLatin1String(text)) {
                band.kind = k;
                known = true;
            }
        // A kind the reader does not know has no words: the band is named as the file has it.
        if (!known)
            fail(ReportLocalization::text("tplBand").arg(band.name),
                 ReportLocalization::text("tplBadBandKind").arg(kind));
        const QString where = ReportLocalization::text("tplBand").arg(BandTitle(band));
        band.height = number("height", 0, where);
        band.visible = condition("visible", band.visibleSource, where);
        if (band.kind == ReportBand::Kind::Data) {
            band.dataset = attribute("dataset");
            if (band.dataset.isEmpty()) fail(where, ReportLocalization::text("tplNoDataset"));
            band.condition = condition("condition", band.conditionSource, where);
        } else if (hasAttribute("dataset") || hasAttribute("condition")) {
            fail(where, ReportLocalization::text("tplDataOnly")
                            .arg(ReportLocalization::text(BandKindTextId(ReportBand::Kind::Data))));
        }
        band.repeatOnEveryPage = flag("repeat", true, where);
        band.onFirstPage = flag("first-page", true, where);
        while (nextChild()) {
            if (band.objects.size() >= MaxBandObjects)
                fail(where, ReportLocalization::text("tplTooManyObjects").arg(MaxBandObjects));
            band.objects.append(readObject(defaultFont, band));
        }
        band.trailingComments = takeComments();
        return band;
    }

    ReportObject readObject(const ReportFont& defaultFont, const ReportBand& band) {
        const QString& bandName = band.name;
        ReportObject o;
        o.comments = takeComments();
        o.gapBefore = m_gap;
        const QString element = m_xml.name().toString();
        bool known = false;
        for (const auto& [text, k] : ObjectKinds)
            if (element == QLatin1String(text)) {
                o.kind = k;
                known = true;
            }
        o.name = hasAttribute("name") ? attribute("name") : UnnamedObjectName(element, bandName);
        const QString where = ObjectPlace(o, band, int(band.objects.size()));
        if (!known) fail(where, ReportLocalization::text("tplBadObjectKind").arg(element));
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
                fail(where, ReportLocalization::text("tplBadAlign").arg(align));
            if (valign == "center")
                v = Qt::AlignVCenter;
            else if (valign == "bottom")
                v = Qt::AlignBottom;
            else if (!valign.isEmpty() && valign != "top")
                fail(where, ReportLocalization::text("tplBadValign").arg(valign));
            o.alignment = h | v;
            o.wordWrap = flag("wrap", true, where);
            o.grow = flag("grow", false, where);
            o.stretchToBand = flag("stretch", false, where);
            o.shrink = flag("shrink", false, where);
            o.minimumSize = number("min-size", MinimumShrinkSize, where, MaxFontSize);
            if (o.minimumSize < MinimumShrinkSize)
                fail(where, ReportLocalization::text("tplMinSize").arg(MinimumShrinkSize));
            o.shrinkAlike = flag("shrink-alike", false, where);
            o.padding = number("padding", 0.5, where);
            o.format = attribute("format");
            if (!IsValidDisplayFormat(o.format))
                fail(where, ReportLocalization::text("tplBadFormat").arg(o.format));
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
            skipContent(where, o.innerComments);
            break;
        case ReportObject::Kind::Picture: {
            o.pictureFile = attribute("file");
            if (o.pictureFile.isEmpty()) fail(where, ReportLocalization::text("tplNoPictureFile"));
            readPicture(o, where);
            skipContent(where, o.innerComments);
            break;
        }
        case ReportObject::Kind::QrCode:
            if (o.geometry.width() < MinimumQrSize || o.geometry.height() < MinimumQrSize)
                fail(where, ReportLocalization::text("tplQrSize").arg(MinimumQrSize));
            readContent(o, where);
            break;
        }
        return o;
    }

    // The picture is checked here so that a file that is no picture is an error when the
    // template is read and not an empty place on paper. A file is read and decoded once however
    // many objects show it, and the pictures of the template together stay within bounds.
    void readPicture(ReportObject& o, const QString& where) {
        const QString file = QFileInfo(m_fileName).dir().filePath(o.pictureFile);
        const QString path = QFileInfo(file).absoluteFilePath();
        auto it = m_pictures.find(path);
        if (it == m_pictures.end()) {
            std::shared_ptr<const LoadedPicture> picture;
            try {
                picture = LoadPicture(file);
            } catch (const ReportError& e) {
                fail(where, e.message());
            }
            m_pictureBytes += picture->data.size();
            m_picturePixels += qint64(picture->image.width()) * picture->image.height();
            if (m_pictureBytes > MaxTemplatePictureBytes)
                fail(where, ReportLocalization::text("tplPicturesTooLarge")
                                .arg(MaxTemplatePictureBytes / (1024 * 1024)));
            if (m_picturePixels > MaxTemplatePicturePixels)
                fail(where, ReportLocalization::text("tplPicturesTooManyPixels")
                                .arg(MaxTemplatePicturePixels / 1'000'000));
            it = m_pictures.insert(path, picture);
        }
        o.pictureData = (*it)->data;
        o.picture = (*it)->image;
    }

    void readContent(ReportObject& o, const QString& where) {
        o.content = readText(where, o.innerComments);
        try {
            o.segments = ParseTextWithExpressions(o.content);
        } catch (const ExpressionError& e) {
            fail(where, e.message());
        }
        for (const TextSegment& segment : o.segments) countTokens(segment.tokens, where);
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
                fail(where, ReportLocalization::text("tplBadSide").arg(part));
        }
        return sides;
    }

    // Found once the whole text is read: the mistake names the band's kind in words, and the
    // line where the band concerned starts goes to the window that shows the text.
    void checkBands(const ReportTemplate& report) {
        using ReportLocalization::text;
        QList<ReportBand::Kind> seen;
        for (qsizetype i = 0; i < report.bands.size(); ++i) {
            const ReportBand& b = report.bands[i];
            if (seen.contains(b.kind))
                failAt(m_bandLines.value(i), text("tplBandTwice").arg(text(BandKindTextId(b.kind))));
            seen.append(b.kind);
        }
        if (seen.contains(ReportBand::Kind::Data)) return;
        for (qsizetype i = 0; i < report.bands.size(); ++i) {
            const ReportBand::Kind kind = report.bands[i].kind;
            if (kind == ReportBand::Kind::Header || kind == ReportBand::Kind::Footer)
                failAt(m_bandLines.value(i),
                       text("tplHeaderNeedsData")
                           .arg(text(BandKindTextId(kind)), text(BandKindTextId(ReportBand::Kind::Data))));
        }
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
    QStringList m_comments;
    bool m_gap = false;
    QList<int> m_bandLines; // where each band starts
    qint64 m_expressionTokens = 0; // of all expressions read so far
    // The pictures read so far by their absolute paths, and what they take together.
    QHash<QString, std::shared_ptr<const LoadedPicture>> m_pictures;
    qint64 m_pictureBytes = 0;
    qint64 m_picturePixels = 0;
};

} // namespace

namespace {

// The picture in a file, checked and decoded: a regular file of a logo's size holding a PNG or
// JPEG of a bounded number of dots. Throws ReportError naming the file and the reason.
LoadedPicture ReadPictureFile(const QString& path) {
    using ReportLocalization::text;
    const QString shown = QDir::toNativeSeparators(path);
    const QString tooLarge = text("tplPictureTooLarge").arg(shown).arg(MaxPictureBytes / (1024 * 1024));
    // Only a regular file of a logo's size is read: a device or a pipe would never end, and a
    // huge file would fill the memory.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) throw ReportError(text("tplPictureNotFile").arg(shown));
    if (info.exists() && info.size() > MaxPictureBytes) throw ReportError(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(text("tplBadPicture").arg(shown, file.errorString()));
    // The size counts again on what is read, as the file may grow in between.
    LoadedPicture picture;
    picture.data = file.read(MaxPictureBytes + 1);
    if (picture.data.size() > MaxPictureBytes) throw ReportError(tooLarge);
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg") throw ReportError(text("tplPictureNotImage").arg(shown));
    // The dots are known from the header, before anything is unpacked: a picture of too many of
    // them is refused for its size, not taken for a damaged one.
    const QSize size = reader.size();
    const auto tooManyDots = [&](const QSize& s) {
        return qint64(s.width()) * s.height() > MaxPicturePixels;
    };
    const auto refuseDots = [&](const QSize& s) {
        return ReportError(text("tplPictureTooManyPixels")
                               .arg(shown)
                               .arg(s.width())
                               .arg(s.height())
                               .arg(MaxPicturePixels / 1'000'000));
    };
    if (size.isValid() && tooManyDots(size)) throw refuseDots(size);
    picture.image = reader.read();
    if (picture.image.isNull()) throw ReportError(text("tplPictureDamaged").arg(shown));
    if (tooManyDots(picture.image.size())) throw refuseDots(picture.image.size());
    // Sixteen bits a channel would take twice the memory for nothing that paper shows.
    if (picture.image.depth() > 32)
        picture.image.convertTo(picture.image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32);
    return picture;
}

std::shared_ptr<const LoadedPicture> LoadPicture(const QString& path) {
    // The pictures still held by some template, by their absolute paths: an unchanged file is
    // not decoded again. Only what a template holds is kept, nothing beyond it.
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<const LoadedPicture>> held;
    const QString key = QFileInfo(path).absoluteFilePath();
    std::shared_ptr<const LoadedPicture> before;
    {
        const QMutexLocker lock(&mutex);
        before = held.value(key).lock();
    }
    // The file is read again in any case: only its bytes tell whether it is the same picture.
    if (before) {
        QFile file(path);
        const QFileInfo info(path);
        if (info.isFile() && info.size() == before->data.size() && file.open(QIODevice::ReadOnly) &&
            file.read(MaxPictureBytes + 1) == before->data)
            return before;
    }
    auto picture = std::make_shared<const LoadedPicture>(ReadPictureFile(path));
    const QMutexLocker lock(&mutex);
    for (auto it = held.begin(); it != held.end();) it = it->expired() ? held.erase(it) : std::next(it);
    held.insert(key, picture);
    return picture;
}

} // namespace

QByteArray ReadReportPicture(const QString& path) {
    return LoadPicture(path)->data;
}

std::shared_ptr<const ReportTemplate> ParseReportTemplate(const QByteArray& text, const QString& fileName) {
    try {
        // Refused before it is read, at the line it goes beyond the bound.
        if (text.size() > MaxTemplateBytes)
            throw TemplateMistake{QString(),
                                  ReportLocalization::text("tplTextTooLarge").arg(MaxTemplateBytes / (1024 * 1024)),
                                  int(text.left(MaxTemplateBytes).count('\n')) + 1, false};
        TemplateReader reader(text, fileName);
        return reader.read();
    } catch (const TemplateMistake& m) {
        const QString detail = m.where.isEmpty() ? m.what : m.where + ": " + m.what;
        const QString line =
            m.lineNamed ? " " + ReportLocalization::text("templateLine").arg(m.line) : QString();
        throw TemplateError(ReportLocalization::text("templateCannotLoad")
                                .arg(QDir::toNativeSeparators(fileName), detail + line),
                            detail, m.line);
    }
}

const char* BandKindName(ReportBand::Kind kind) {
    for (const auto& [name, k] : BandKinds)
        if (k == kind) return name;
    return "data";
}

const char* BandKindTextId(ReportBand::Kind kind) {
    switch (kind) {
    case ReportBand::Kind::Title:
        return "designerBandTitle";
    case ReportBand::Kind::PageHeader:
        return "designerBandPageHeader";
    case ReportBand::Kind::Header:
        return "designerBandHeader";
    case ReportBand::Kind::Data:
        return "designerBandData";
    case ReportBand::Kind::Footer:
        return "designerBandFooter";
    case ReportBand::Kind::Summary:
        return "designerBandSummary";
    case ReportBand::Kind::PageFooter:
        return "designerBandPageFooter";
    }
    return "designerBandData";
}

bool HasOwnName(const ReportBand& band) {
    return !band.name.isEmpty() && band.name != QLatin1String(BandKindName(band.kind));
}

QString BandTitle(const ReportBand& band) {
    return HasOwnName(band) ? band.name : ReportLocalization::text(BandKindTextId(band.kind));
}

QString ObjectPlace(const ReportObject& object, const ReportBand& band, int index) {
    if (HasOwnName(object, band)) return ReportLocalization::text("tplObject").arg(object.name);
    return ReportLocalization::text("tplUnnamedObject").arg(index + 1).arg(BandTitle(band));
}

QString TemplateNumber(double value) {
    if (value == 0) return QStringLiteral("0");
    // The shortest text that reads back as the same double; fixed notation, since the reader
    // takes no exponent. Independent of the locale.
    char text[400];
    const auto [end, error] =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    if (error != std::errc()) return QString::number(value, 'g', 17);
    return QString::fromLatin1(text, end - text);
}

QString TemplateColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    const QRgba64 c = rgb.rgba64();
    const auto eightBits = [](quint16 channel) { return channel % 0x101 == 0; };
    // The reader gives finer channels only with a form that has no opacity.
    if ((!eightBits(c.red()) || !eightBits(c.green()) || !eightBits(c.blue())) && c.alpha() == 0xffff)
        return QString::asprintf("#%04x%04x%04x", unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
    if (rgb.alpha() == 255) return rgb.name(QColor::HexRgb);
    if (rgb.rgba() == 0) return QStringLiteral("transparent");
    return rgb.name(QColor::HexArgb);
}

namespace {

// Line breaks are written as character references, so that every element keeps a line of its
// own and a change of an object's text changes only its line.
QString EscapedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u'\r')
            out += QLatin1String("&#13;");
        else if (c == u'\n')
            out += QLatin1String("&#10;");
        else
            out += c;
    }
    return out;
}

QString EscapedAttribute(const QString& text) {
    QString out = EscapedText(text);
    out.replace(u'"', QLatin1String("&quot;"));
    out.replace(u'\t', QLatin1String("&#9;"));
    return out;
}

// The text of an element with the comments that stood inside it put back in their places. A
// comment's place beyond the end of a changed text puts it at the end.
QString TextWithComments(const QString& text, const QList<InnerComment>& comments) {
    QString out;
    qsizetype done = 0;
    for (const InnerComment& c : comments) {
        const qsizetype position = std::clamp(c.position, done, text.size());
        out += EscapedText(text.mid(done, position - done)) + QLatin1String("<!--") + c.text +
               QLatin1String("-->");
        done = position;
    }
    return out + EscapedText(text.mid(done));
}

// One element's opening tag, built attribute by attribute in the canonical order.
class Tag {
public:
    explicit Tag(const char* element)
        : m_text(QLatin1Char('<') + QLatin1String(element)) {}

    Tag& text(const char* name, const QString& value) {
        m_text += QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + EscapedAttribute(value) +
                  QLatin1Char('"');
        return *this;
    }
    Tag& textIf(const char* name, const QString& value) {
        return value.isEmpty() ? *this : text(name, value);
    }
    Tag& number(const char* name, double value) { return text(name, TemplateNumber(value)); }
    Tag& numberIf(const char* name, double value, double fallback) {
        return TemplateNumber(value) == TemplateNumber(fallback) ? *this : number(name, value);
    }
    Tag& flagIf(const char* name, bool value, bool fallback) {
        return value == fallback ? *this
                                 : text(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    Tag& colorIf(const char* name, const QColor& value, const QColor& fallback) {
        if (!value.isValid() || (fallback.isValid() && TemplateColor(value) == TemplateColor(fallback)))
            return *this;
        return text(name, TemplateColor(value));
    }
    // An element without text: empty unless comments stood inside it.
    QString empty(const char* element, const QList<InnerComment>& comments = {}) const {
        return comments.isEmpty() ? m_text + QLatin1String("/>") : withContent(element, QString(), comments);
    }
    QString withContent(const char* element, const QString& content,
                        const QList<InnerComment>& comments = {}) const {
        return m_text + QLatin1Char('>') + TextWithComments(content, comments) + QLatin1String("</") +
               QLatin1String(element) + QLatin1Char('>');
    }
    QString open() const { return m_text + QLatin1Char('>'); }

private:
    QString m_text;
};

const char* ObjectElement(ReportObject::Kind kind) {
    for (const auto& [element, k] : ObjectKinds)
        if (k == kind) return element;
    return "text";
}

QString FrameText(int sides) {
    constexpr int all = ReportObject::Left | ReportObject::Top | ReportObject::Right | ReportObject::Bottom;
    if ((sides & all) == all) return QStringLiteral("all");
    QStringList parts;
    if (sides & ReportObject::Left) parts << QStringLiteral("left");
    if (sides & ReportObject::Top) parts << QStringLiteral("top");
    if (sides & ReportObject::Right) parts << QStringLiteral("right");
    if (sides & ReportObject::Bottom) parts << QStringLiteral("bottom");
    return parts.join(u' ');
}

QString ObjectLine(const ReportObject& o, const ReportFont& defaultFont, const QString& bandName) {
    const char* element = ObjectElement(o.kind);
    Tag tag(element);
    // A name the reader made up for an object without one is not written back.
    if (o.name != UnnamedObjectName(QLatin1String(element), bandName)) tag.text("name", o.name);
    tag.number("x", o.geometry.x()).number("y", o.geometry.y());
    tag.number("w", o.geometry.width()).number("h", o.geometry.height());
    switch (o.kind) {
    case ReportObject::Kind::Text: {
        if (o.font.family != defaultFont.family) tag.text("family", o.font.family);
        tag.numberIf("size", o.font.size, defaultFont.size);
        tag.flagIf("bold", o.font.bold, defaultFont.bold);
        tag.flagIf("italic", o.font.italic, defaultFont.italic);
        tag.flagIf("underline", o.font.underline, defaultFont.underline);
        tag.colorIf("color", o.color, Qt::black);
        tag.colorIf("fill", o.fill, QColor());
        if (o.alignment & Qt::AlignHCenter)
            tag.text("align", QStringLiteral("center"));
        else if (o.alignment & Qt::AlignRight)
            tag.text("align", QStringLiteral("right"));
        if (o.alignment & Qt::AlignVCenter)
            tag.text("valign", QStringLiteral("center"));
        else if (o.alignment & Qt::AlignBottom)
            tag.text("valign", QStringLiteral("bottom"));
        tag.flagIf("wrap", o.wordWrap, true);
        tag.flagIf("grow", o.grow, false);
        tag.flagIf("stretch", o.stretchToBand, false);
        tag.flagIf("shrink", o.shrink, false);
        tag.numberIf("min-size", o.minimumSize, MinimumShrinkSize);
        tag.flagIf("shrink-alike", o.shrinkAlike, false);
        tag.numberIf("padding", o.padding, 0.5);
        tag.textIf("format", o.format);
        tag.textIf("frame", FrameText(o.frameSides));
        tag.numberIf("frame-width", o.frameWidth, 0.2);
        tag.colorIf("frame-color", o.frameColor, Qt::black);
        break;
    }
    case ReportObject::Kind::Line:
    case ReportObject::Kind::Rect:
        tag.numberIf("width", o.lineWidth, 0.2);
        tag.colorIf("color", o.color, Qt::black);
        if (o.kind == ReportObject::Kind::Rect) tag.colorIf("fill", o.fill, QColor());
        break;
    case ReportObject::Kind::Picture:
        tag.text("file", o.pictureFile);
        tag.colorIf("color", o.color, Qt::black);
        break;
    case ReportObject::Kind::QrCode:
        tag.colorIf("color", o.color, Qt::black);
        break;
    }
    tag.textIf("visible", o.visibleSource);
    const bool hasContent = o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::QrCode;
    return hasContent ? tag.withContent(element, o.content, o.innerComments)
                      : tag.empty(element, o.innerComments);
}

void WriteComments(QString& out, const QStringList& comments, const char* indent) {
    for (const QString& c : comments)
        out += QLatin1String(indent) + QLatin1String("<!--") + c + QLatin1String("-->\n");
}

} // namespace

bool HasOwnName(const ReportObject& object, const ReportBand& band) {
    return object.name != UnnamedObjectName(QLatin1String(ObjectElement(object.kind)), band.name);
}

QByteArray WriteReportTemplate(const ReportTemplate& report) {
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    WriteComments(out, report.leadingComments, "");
    out += QLatin1String("<report>\n");
    WriteComments(out, report.pageComments, "  ");
    out += QLatin1String("  ") +
           Tag("page")
               .number("width", report.pageSize.width())
               .number("height", report.pageSize.height())
               .number("left", report.margins.left())
               .number("top", report.margins.top())
               .number("right", report.margins.right())
               .number("bottom", report.margins.bottom())
               .empty("page", report.pageInnerComments) +
           QLatin1Char('\n');
    WriteComments(out, report.fontComments, "  ");
    Tag font("font");
    font.text("family", report.font.family).number("size", report.font.size);
    font.flagIf("bold", report.font.bold, false).flagIf("italic", report.font.italic, false);
    font.flagIf("underline", report.font.underline, false);
    out += QLatin1String("  ") + font.empty("font", report.fontInnerComments) + QLatin1Char('\n');
    for (qsizetype i = 0; i < report.variables.size(); ++i) {
        if (i < report.variableComments.size()) WriteComments(out, report.variableComments[i], "  ");
        out += QLatin1String("  ") +
               Tag("variable")
                   .text("name", report.variables[i].first)
                   .withContent("variable", report.variables[i].second,
                                i < report.variableInnerComments.size() ? report.variableInnerComments[i]
                                                                        : QList<InnerComment>()) +
               QLatin1Char('\n');
    }
    for (const ReportBand& band : report.bands) {
        out += QLatin1Char('\n');
        WriteComments(out, band.comments, "  ");
        const char* kind = BandKindName(band.kind);
        Tag tag("band");
        tag.text("kind", QLatin1String(kind));
        if (band.name != QLatin1String(kind)) tag.text("name", band.name);
        tag.number("height", band.height);
        if (band.kind == ReportBand::Kind::Data) {
            tag.text("dataset", band.dataset);
            tag.textIf("condition", band.conditionSource);
        }
        tag.flagIf("repeat", band.repeatOnEveryPage, true);
        tag.flagIf("first-page", band.onFirstPage, true);
        tag.textIf("visible", band.visibleSource);
        if (band.objects.isEmpty() && band.trailingComments.isEmpty()) {
            out += QLatin1String("  ") + tag.empty("band") + QLatin1Char('\n');
            continue;
        }
        out += QLatin1String("  ") + tag.open() + QLatin1Char('\n');
        for (qsizetype i = 0; i < band.objects.size(); ++i) {
            const ReportObject& o = band.objects[i];
            if (o.gapBefore && i > 0) out += QLatin1Char('\n');
            WriteComments(out, o.comments, "    ");
            out += QLatin1String("    ") + ObjectLine(o, report.font, band.name) + QLatin1Char('\n');
        }
        WriteComments(out, band.trailingComments, "    ");
        out += QLatin1String("  </band>\n");
    }
    WriteComments(out, report.trailingComments, "  ");
    out += QLatin1String("</report>\n");
    WriteComments(out, report.closingComments, "");
    return out.toUtf8();
}
