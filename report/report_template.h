#pragma once

#include "report_error.h"
#include "report_expression.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <memory>

// A report template as read from its file (the format is described in report/README.md).
// All lengths are millimetres; object positions are relative to their band.

// The smallest font size (points) that any shrinking text object goes down to; a text that does
// not fit even at its object's floor is broken onto more lines when the object grows, and cut at
// its edges otherwise.
constexpr double MinimumShrinkSize = 5.0;

struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A comment inside an element, at the place in the element's text where it stood (0 for an
// element without text), so that writing the template back keeps it there.
struct InnerComment {
    qsizetype position = 0;
    QString text;
    bool operator==(const InnerComment&) const = default;
};

struct ReportObject {
    enum class Kind { Text, Line, Rect, Picture, QrCode };
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    Kind kind = Kind::Text;
    QString name;
    QRectF geometry;

    // The visibility condition; null means always visible.
    ExpressionPtr visible;
    QString visibleSource;

    // Text objects and QR symbols: the content with its [expressions].
    QString content;
    QList<TextSegment> segments;

    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool grow = false;                      // the height grows with the text (and the band with it)
    bool stretchToBand = false;             // the height reaches the bottom of the band, as table cells do
    bool shrink = false;                    // a text too big for the object is printed smaller, not cut
    double minimumSize = MinimumShrinkSize; // the smallest size (points) a shrinking text goes down to
    bool shrinkAlike = false;               // data band: every row in the size that the widest value needs
    double padding = 0.5;
    QString format;
    QColor color = Qt::black;
    QColor fill; // invalid: no background
    int frameSides = 0;
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;

    // Lines and rectangles.
    double lineWidth = 0.2;

    // Pictures: the file, relative to the template's folder, read when the template is read, and
    // its picture decoded once: the objects that show the same file share both, so that every
    // page draws the one image and a PDF embeds it once.
    QString pictureFile;
    QByteArray pictureData;
    QImage picture;

    // The comments written just before the object and whether a blank line sets it apart from
    // the one above: the file keeps them when it is written back.
    QStringList comments;
    bool gapBefore = false;
    // The comments inside the element, among the characters of `content`.
    QList<InnerComment> innerComments;
};

struct ReportBand {
    enum class Kind { Title, PageHeader, Header, Data, Footer, Summary, PageFooter };

    Kind kind = Kind::Data;
    QString name;
    double height = 0;
    ExpressionPtr visible;
    QString visibleSource;
    // Data band: the dataset it repeats for and the condition that skips a row.
    QString dataset;
    ExpressionPtr condition;
    QString conditionSource;
    // Data header: printed again at the top of every page that continues the rows.
    bool repeatOnEveryPage = true;
    // Page header and page footer: also on the first page.
    bool onFirstPage = true;
    QList<ReportObject> objects;

    // The comments before the band and the ones after its last object.
    QStringList comments;
    QStringList trailingComments;
};

struct ReportTemplate {
    QString fileName;
    QSizeF pageSize = QSizeF(210, 297);
    QMarginsF margins = QMarginsF(10, 10, 10, 10);
    // The font of text objects that name no font of their own.
    ReportFont font;
    QList<std::pair<QString, QString>> variables; // name and expression, as the template defines them
    QList<ReportBand> bands;

    // Comments of the file outside the bands, where it has them: before the root element, before
    // the page, the default font and each variable (a list beside `variables`), before the end
    // of the root element and after it.
    QStringList leadingComments;
    QStringList pageComments;
    QStringList fontComments;
    QList<QStringList> variableComments;
    QStringList trailingComments;
    QStringList closingComments;
    // The comments inside the page, the default font and each variable (a list beside
    // `variables`).
    QList<InnerComment> pageInnerComments;
    QList<InnerComment> fontInnerComments;
    QList<QList<InnerComment>> variableInnerComments;

    // The picture files its objects show, each read once; while a template holds them, the next
    // reading of an unchanged file takes them instead of decoding it again.
    QList<std::shared_ptr<const void>> pictureFiles;

    const ReportBand* band(ReportBand::Kind kind) const;
};

// A template that does not read. The message names the file and the element in words (a line
// only for a mistake of the XML text itself, which no element names); `detail` says what is
// wrong (in which element) and `line` where, for a window that shows the text itself.
class TemplateError : public ReportError {
public:
    TemplateError(const QString& message, QString detail, int line)
        : ReportError(message)
        , m_detail(std::move(detail))
        , m_line(line) {}
    QString detail() const { return m_detail; }
    int line() const { return m_line; }

private:
    QString m_detail;
    int m_line;
};

// What the XML reader found wrong, in the user's language: Qt words its messages in English.
QString XmlProblem(QXmlStreamReader::Error error, const QString& message);

// Reads a template from its text; `fileName` names it in errors and anchors picture paths.
// Throws TemplateError naming the template, the object and what is wrong.
std::shared_ptr<const ReportTemplate> ParseReportTemplate(const QByteArray& text, const QString& fileName);

// The bytes of a template's picture: a PNG or JPEG file of at most MaxPictureBytes that decodes
// to at most MaxPicturePixels. Throws ReportError naming the file and what is wrong with it (no
// file, not a picture, too large a file, too many dots, damaged).
QByteArray ReadReportPicture(const QString& path);

// The template's text in the one form this program writes: every element on a line of its own,
// attributes in a fixed order and only where they differ from the default, numbers and colours
// in the shortest form that reads back as the same value, comments and the blank lines between
// objects where they were. A text in this form reads and writes back to the same bytes, a
// change of one object changes only that object's line, and every value read is written back as
// it was read.
QByteArray WriteReportTemplate(const ReportTemplate& report);

// The band kind as the template writes it ("pageheader").
const char* BandKindName(ReportBand::Kind kind);

// The localisation id of the band kind's name in words ("Zápatí stránky"), as the designer and
// the engine's messages name it.
const char* BandKindTextId(ReportBand::Kind kind);

// Whether the band is named in the template, rather than by the word of its kind that the reader
// gives a band the template leaves unnamed.
bool HasOwnName(const ReportBand& band);

// A band as messages name it: by the name the template gives it, or else by its kind in words,
// never by the word the file writes.
QString BandTitle(const ReportBand& band);

// Whether the object is named in the template, rather than by the name the reader makes up for
// an object of the band that the template leaves unnamed.
bool HasOwnName(const ReportObject& object, const ReportBand& band);

// An object as messages name it: "objekt „Nadpis“", or one the template leaves unnamed by its
// place in its band ("3. objekt pásu „Zápatí stránky“"); `index` counts from 0.
QString ObjectPlace(const ReportObject& object, const ReportBand& band, int index);

// A length or size as the template writes it: the shortest decimal text that reads back as the
// same number, with a decimal point and no exponent ("21.5", "0", "0.35", "0.0004").
QString TemplateNumber(double value);

// A colour as the template writes it: "#rrggbb" when opaque, "#aarrggbb" with its opacity
// ("transparent" for none at all), "#rrrrggggbbbb" for a colour read with more than eight bits a
// channel.
QString TemplateColor(const QColor& color);

// The narrowest QR symbol a template may place, so that phones read it on paper.
constexpr double MinimumQrSize = 25.0;

// Limits no real template reaches, so that a mistyped value is refused when the template is
// read instead of laying out millions of pages or filling the memory: a length (the page,
// margins, bands, objects, padding, strokes) up to three metres, a font from 1 to 200 points
// (as the designer's panel offers), at most 1000 objects in a band, a picture file of at most
// 10 MB and 16 million dots (which Qt decodes within its memory limit also at 16 bits a
// channel), and the pictures of one template together (each file once, however many objects
// show it) at most 20 MB and 32 million dots, some 128 MB decoded. A template's text as a whole is
// held to 1 MB (sixty times the invoice's), and its expressions all together to ten times what
// one may hold: within the other limits a template could otherwise reach gigabytes of text or of
// parsed expressions, which the designer reads again after every change.
constexpr double MaxTemplateLength = 3000.0;
constexpr double MinFontSize = 1.0;
constexpr double MaxFontSize = 200.0;
constexpr int MaxBandObjects = 1000;
constexpr qint64 MaxPictureBytes = 10 * 1024 * 1024;
constexpr qint64 MaxPicturePixels = 16'000'000;
constexpr qint64 MaxTemplatePictureBytes = 20 * 1024 * 1024;
constexpr qint64 MaxTemplatePicturePixels = 32'000'000;
constexpr qint64 MaxTemplateBytes = 1024 * 1024;
constexpr qint64 MaxTemplateExpressionTokens = 100'000;
