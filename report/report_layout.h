#pragma once

#include "report_dataset.h"
#include "report_template.h"

#include <QBitArray>
#include <QDate>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Lays a template out into pages: evaluates every expression, repeats the data band for the
// rows of the dataset, breaks pages with the page header and footer on each, and breaks text
// into lines. The result holds positions in millimetres and is drawn by report_render.

// One object placed on a page.
struct PreparedItem {
    const ReportObject* object = nullptr;
    QRectF rect;       // millimetres from the page's top left corner
    QStringList lines; // text objects: the lines as broken by the layout
    ReportFont font;   // text objects: the font of the lines, smaller than the object's when shrunk
    int qrWidth = 0;   // QR symbols: modules per side without the quiet zone, 0 = nothing to draw
    QBitArray qrModules;   // row by row; shared by the items that print the same value
    int row = -1;          // the dataset row the object was printed for, -1 outside the data band
    bool deferred = false; // the text needs the page count and is filled in after the layout
    int openSides = 0; // ReportObject::Side: frame sides left open where the object continues on another page
};

struct PreparedPage {
    QList<PreparedItem> items;
};

struct PreparedReport {
    std::shared_ptr<const ReportTemplate> source;
    QSizeF pageSize; // millimetres, of the paper
    // The drawn size of a laid out millimetre: below 1 when the paper is narrower than the
    // template, whose pages are then laid out on a larger page of the paper's shape and drawn
    // smaller, so that no column falls off the paper.
    double scale = 1;
    QList<PreparedPage> pages;
};

struct ReportInputs {
    std::shared_ptr<const ReportTemplate> source;
    QList<std::pair<QString, QString>> variables; // name and report expression
    const ReportDataset* dataset = nullptr;
    QString datasetName;
    QDate today = QDate::currentDate();
};

// The most pages a report may have: far beyond any real one, short of filling the memory with
// a band that repeats without end.
constexpr int MaxReportPages = 10000;

// What one report may take as a whole, whatever its number of pages: the objects placed on all
// of them (ten times those of an overview of a thousand invoices), the characters of the texts
// broken into lines, the characters of the lines drawn (those in view of their objects, on every
// page they stand on) and the modules of the QR symbols drawn. They keep the layout within
// seconds and the pages within some 150 MB, and so the drawing of every page for a print or a
// PDF within seconds too.
constexpr qint64 MaxReportObjects = 100'000;
constexpr qint64 MaxReportLaidOutCharacters = 1'000'000;
constexpr qint64 MaxReportDrawnCharacters = 4'000'000;
constexpr qint64 MaxReportQrModules = 8'000'000;
// The values the expressions of one report compute, each operand and each variable as often as
// it is evaluated anew (a variable once a row and page): chains of long expressions over many
// rows would otherwise take minutes. Some sixty times what the overview of a thousand invoices
// computes.
constexpr qint64 MaxReportEvaluations = 10'000'000;

// The levels of the expressions of a chain of variables, all together, that one evaluation
// goes through: deep enough for any template, shallow enough for the stack.
constexpr int MaxVariableNesting = 1000;

// What a print job gives a template's expressions to name besides the built-in Page, TotalPages
// and Date: its variables and the fields of its dataset.
struct KnownNames {
    QSet<QString> variables; // in lower case, as the preparation looks them up
    // The name the fields are read under; empty when the job binds no dataset.
    QString dataset;
    QStringList fields;
};
// The names of a job's variables (name and report expression) and of its dataset's fields.
KnownNames JobNames(const QList<std::pair<QString, QString>>& variables, const ReportDataset* dataset,
                    const QString& datasetName);
// Throws ExpressionError, worded as the preparation words it, for the first variable or field
// that the expression names and the job does not know: such an expression would not print.
void CheckKnownNames(const Expression& expression, const KnownNames& known);

// Prepares the pages; throws ReportError naming the template, the object and the expression when an
// expression refers to an unknown variable or field, does not evaluate, or a QR value does not
// fit a symbol.
PreparedReport PrepareReport(const ReportInputs& inputs);

// Text metrics in millimetres, measured the same way for every output, so that the preview,
// the printer and the PDF break lines alike.
class ReportTextMetrics {
public:
    static QFont font(const ReportFont& font);
    static double lineSpacing(const ReportFont& font);
    static double ascent(const ReportFont& font);
    static double width(const ReportFont& font, const QString& text);
    // Breaks a text into lines that fit the width: at spaces, and inside a word only when the
    // word alone is wider than the line; "\n" always breaks. A number is never broken, neither
    // inside nor at the spaces between its digit groups. With `maxLines`, stops once the text
    // takes more lines than that (for a test whether it fits a box: the lines after do not count).
    static QStringList wrap(const ReportFont& font, const QString& text, double width, qsizetype maxLines = -1);
    // The words a line of text breaks into: split at spaces, except the spaces between the digit
    // groups of a number ("123 456,79" is one word).
    static QStringList words(const QString& paragraph);
    // Whether a word is a number: digits, grouped by spaces in threes, with decimals.
    static bool isFigure(const QString& word);
};

// Where the lines of a prepared text stand in its box: the top of the first line, and the first
// and last line in view (give or take one at each edge; all of them where the box holds the text
// whole). `overflows` tells a text taller than its box or placed in its middle or at its bottom,
// which is cut at the box. The drawing draws these lines, and the layout counts them.
struct TextLinesInView {
    double top = 0;
    qsizetype first = 0, last = -1;
    bool overflows = false;
};
TextLinesInView LinesInView(const PreparedItem& item);

// Makes sure the DejaVu fonts with Czech letters are known to Qt, also without fontconfig.
void EnsureReportFonts();
