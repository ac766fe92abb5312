/*
 * Turns a loaded report template, a list of named variable expressions and one optional dataset
 * into prepared pages of placed items, with text already measured and wrapped and QR symbols
 * already encoded. A Layout first checks that every name and field in the template resolves, so
 * errors appear before anything is printed. It then walks the bands in order: title and page
 * headers when each page starts, the data band once per passing row between its header and footer,
 * then the summary, with the page footer closing each page. All text measurement goes through
 * ReportTextMetrics, which caches one font and its metrics per font description and reports
 * lengths in millimetres. Text that uses TotalPages is left deferred and filled in once the page
 * count is known.
 */
#include "printing/report_layout.h"

#include "invoice/chyba.h"
#include "printing/report_format.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <qrencode.h>

// The body runs only once per process, because the flag is set before any work. When DejaVu Sans
// is missing, every DejaVuSans*.ttf in the system folder is registered as an application font, so
// that the fallback in MakeFont exists.
void EnsureReportFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) return;
    const QDir folder(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    for (const QString& file : folder.entryList({QStringLiteral("DejaVuSans*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
}

namespace {

// Metrics come from an image of this resolution: fine enough that hinting plays no part.
constexpr double MetricsDpi = 1200;
// About 0.0212 mm per dot, so an advance of 1200 dots converts to 25.4 mm.
constexpr double MmPerDot = 25.4 / MetricsDpi;

// The cache entry. Metrics are built from this font, so the two stay paired for the life of the
// cache.
struct FontEntry {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
};

// A description such as family Arial, size 10.5, bold and underlined gives "Arial|10.5b-u". Any
// differing attribute gives a separate cache entry.
QString FontKey(const ReportFont& f) {
    QString key = f.family;
    key += QChar('|');
    key += QString::number(f.size);
    key += QChar(f.bold ? 'b' : '-');
    key += QChar(f.italic ? 'i' : '-');
    key += QChar(f.underline ? 'u' : '-');
    return key;
}

// Kerning and hinting are turned off so that a string's advance depends only on its glyphs and
// point size, the same way on every device.
QFont MakeFont(const ReportFont& f) {
    EnsureReportFonts();
    // A family the machine lacks would fall back to a font without Czech letters.
    const QString family = QFontDatabase::hasFamily(f.family) ? f.family : QStringLiteral("DejaVu Sans");
    QFont font(family);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Entries are held through shared_ptr, so the reference returned stays valid when the hash grows
// and moves its values. The 1x1 image only supplies the 1200 dpi resolution that the metrics are
// taken at.
FontEntry& Entry(const ReportFont& f) {
    static QHash<QString, std::shared_ptr<FontEntry>> cache;
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 dots per inch divided by 0.0254 m per inch gives about 47244 dots per metre.
        const int dotsPerMeter = qRound(MetricsDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    const QString key = FontKey(f);
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto entry = std::make_shared<FontEntry>();
        entry->font = MakeFont(f);
        entry->metrics = std::make_unique<QFontMetricsF>(entry->font, &device);
        it = cache.insert(key, entry);
    }
    return **it;
}

} // namespace

QFont ReportTextMetrics::font(const ReportFont& f) {
    // The same font object every time, so that Qt resolves its glyphs once per device.
    return Entry(f).font;
}

// Metrics are in 1200 dpi dots; multiplying by MmPerDot gives millimetres. For example, a line
// spacing of 60 dots is about 1.27 mm.
double ReportTextMetrics::lineSpacing(const ReportFont& f) {
    return Entry(f).metrics->lineSpacing() * MmPerDot;
}

double ReportTextMetrics::ascent(const ReportFont& f) {
    return Entry(f).metrics->ascent() * MmPerDot;
}

double ReportTextMetrics::width(const ReportFont& f, const QString& text) {
    return Entry(f).metrics->horizontalAdvance(text) * MmPerDot;
}

// The width is given in mm and compared in dots. Explicit newlines always break a line. A
// paragraph that fits is kept whole; otherwise words are added greedily while the line stays
// within the limit.
QStringList ReportTextMetrics::wrap(const ReportFont& f, const QString& text, double width) {
    const QFontMetricsF& m = *Entry(f).metrics;
    const double limit = width / MmPerDot;
    QStringList lines;
    for (const QString& paragraph : text.split(QChar('\n'))) {
        if (m.horizontalAdvance(paragraph) <= limit) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(QChar(' '));
        for (int i = 0; i < words.size(); ++i) {
            QString word = words[i];
            // Only the first word of a paragraph starts a line bare. Later words are joined with a
            // single space.
            const QString candidate = line.isEmpty() && i == 0 ? word : line + ' ' + word;
            if (m.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines.append(line);
            line.clear();
            // A word wider than the whole line is broken where it reaches the edge.
            while (m.horizontalAdvance(word) > limit && word.size() > 1) {
                // n starts at 1, so even a character wider than the whole line is emitted on its
                // own and the loop always advances. The last character left over is carried into
                // line instead of being tested again.
                int n = 1;
                while (n < word.size() && m.horizontalAdvance(word.left(n + 1)) <= limit) ++n;
                lines.append(word.left(n));
                word = word.mid(n);
            }
            line = word;
        }
        // The unfinished last line is always appended, so an empty paragraph yields one empty
        // line.
        lines.append(line);
    }
    return lines;
}

namespace {

QString Quote(const QString& s) {
    return QStringLiteral("„%1“").arg(s);
}

// One instance serves one PrepareReport call. It is also the ExpressionContext, so expressions
// evaluated during layout read variables, built-ins, dataset fields at m_row and sums through it.
class Layout : public ExpressionContext {
public:
    explicit Layout(const ReportInputs& inputs)
        : m_in(inputs)
        , m_t(*inputs.source) {
        // Variables are keyed by their lower-cased name, so lookups ignore case. A later name
        // differing only in case replaces the earlier one.
        for (const auto& [name, source] : inputs.variables) {
            Variable v;
            v.name = name;
            v.source = source;
            m_variables.insert(name.toLower(), v);
        }
        // Stays null when the template has no data band. rowCount then reports no rows, and
        // neither sums nor rows are evaluated.
        m_data = m_t.band(ReportBand::Kind::Data);
    }

    PreparedReport run() {
        // The template is checked before any page exists. m_report must be set before layout
        // because startPage appends to it.
        check();
        PreparedReport report;
        report.source = m_in.source;
        report.pageSize = m_t.pageSize;
        m_report = &report;
        layout();
        m_totalPages = int(report.pages.size());
        // This is the second pass. Once the page count is known, each deferred text is evaluated
        // with the page and row it was placed at, so TotalPages is no longer 0. Deferred items
        // never grow: their rect keeps the object's own height.
        for (int p = 0; p < report.pages.size(); ++p)
            for (PreparedItem& item : report.pages[p].items)
                if (item.deferred) {
                    m_page = p + 1;
                    m_row = item.row;
                    const ReportObject& o = *item.object;
                    fitText(o, evaluateText(o), item.rect, item);
                }
        return report;
    }

    // ExpressionContext
    ReportValue name(const QString& name) override {
        auto it = m_variables.find(name.toLower());
        if (it != m_variables.end()) return variable(*it);
        if (name.compare("Page", Qt::CaseInsensitive) == 0) return ReportValue::fromNumber(m_page);
        if (name.compare("TotalPages", Qt::CaseInsensitive) == 0)
            return ReportValue::fromNumber(m_totalPages);
        if (name.compare("Date", Qt::CaseInsensitive) == 0)
            return ReportValue::fromText(m_in.today.toString(QStringLiteral("d. M. yyyy")));
        throw ExpressionError(QString("neznámá proměnná %1").arg(Quote(name)));
    }

    ReportValue field(const QString& dataset, const QString& field) override {
        // The field is resolved before the row check, so an unknown field throws even when there
        // is no current row. Row -1, used when the dataset is empty, reads as empty text.
        const int index = fieldIndex(dataset, field);
        if (m_row < 0 || m_row >= m_in.dataset->rowCount()) return ReportValue::fromText(QString());
        const QVariant v = m_in.dataset->value(m_row, index);
        // Every numeric variant type becomes a number and a bool becomes a boolean. Anything else,
        // including a null variant, is read through toString.
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return ReportValue::fromNumber(v.toDouble());
        case QMetaType::Bool:
            return ReportValue::fromBoolean(v.toBool());
        default:
            return ReportValue::fromText(v.toString());
        }
    }

    // The total covers every row that passes the data band's condition, whatever the current row
    // is. It is cached by the address of the expression node, so each sum is computed once per
    // report, and m_row is restored afterwards.
    ReportValue sum(const Expression& argument) override {
        auto cached = m_sums.find(&argument);
        if (cached != m_sums.end()) return ReportValue::fromNumber(*cached);
        const int savedRow = m_row;
        double total = 0;
        for (int r = 0; r < rowCount(); ++r) {
            m_row = r;
            if (!rowPasses()) continue;
            total += argument.evaluate(*this).toNumber();
        }
        m_row = savedRow;
        m_sums.insert(&argument, total);
        return ReportValue::fromNumber(total);
    }

private:
    // expression is parsed in check, or on first use. evaluating marks a variable whose evaluation
    // is under way, so that a cycle through variables is reported instead of recursing without
    // end.
    struct Variable {
        QString name;
        QString source;
        ExpressionPtr expression;
        bool evaluating = false;
    };

    // Every template error becomes a Chyba that names the template file, the place in the
    // template, the expression source and the cause.
    [[noreturn]] void fail(const QString& where, const QString& source, const QString& what) const {
        throw Chyba(QString("Předloha tisku %1, %2, výraz %3: %4.")
                        .arg(Quote(QDir::toNativeSeparators(m_t.fileName)), where, Quote(source), what));
    }
    static QString objectPlace(const ReportObject& o) { return QString("objekt %1").arg(Quote(o.name)); }
    static QString bandPlace(const ReportBand& b) { return QString("pás %1").arg(Quote(b.name)); }

    // A self-reference throws ExpressionError, which reaches the object, band or variable that
    // started the evaluation and is reported there. The flag is cleared on both paths, so a failed
    // evaluation does not leave the variable marked as busy.
    ReportValue variable(Variable& v) {
        if (v.evaluating)
            throw ExpressionError(QString("proměnná %1 odkazuje sama na sebe").arg(Quote(v.name)));
        if (!v.expression) {
            try {
                v.expression = ParseExpression(v.source);
            } catch (const ExpressionError& e) {
                fail(QString("proměnná %1").arg(Quote(v.name)), v.source, e.message());
            }
        }
        v.evaluating = true;
        try {
            const ReportValue value = v.expression->evaluate(*this);
            v.evaluating = false;
            return value;
        } catch (...) {
            v.evaluating = false;
            throw;
        }
    }

    // The dataset name is compared case-insensitively, and field indexes are cached by lower-cased
    // field name. Only one dataset can be attached, so the field name alone is enough as a key.
    int fieldIndex(const QString& dataset, const QString& field) {
        if (dataset.compare(m_in.datasetName, Qt::CaseInsensitive) != 0 || !m_in.dataset)
            throw ExpressionError(QString("datová sada %1 není připojena").arg(Quote(dataset)));
        const QString key = field.toLower();
        auto it = m_fieldIndex.find(key);
        if (it != m_fieldIndex.end()) return *it;
        const int index = m_in.dataset->fieldIndex(field);
        if (index < 0)
            throw ExpressionError(QString("datová sada %1 nemá pole %2").arg(Quote(dataset), Quote(field)));
        m_fieldIndex.insert(key, index);
        return index;
    }

    int rowCount() const { return m_data && m_in.dataset ? m_in.dataset->rowCount() : 0; }

    // Callers must have a data band: m_data is dereferenced without a check. A failing condition
    // is reported as the band's row condition.
    bool rowPasses() {
        if (!m_data->condition) return true;
        try {
            return m_data->condition->evaluate(*this).toBoolean();
        } catch (const ExpressionError& e) {
            fail(QString("%1, podmínka řádku").arg(bandPlace(*m_data)), m_data->conditionSource, e.message());
        }
    }

    // Refers every name of the template to a variable, a built-in or a field before anything
    // is printed, so that a mistake in a rarely printed object shows at once.
    void check() {
        // Lower case, because each name is lower-cased before it is compared.
        static const QStringList builtins = {"page", "totalpages", "date"};
        const auto checkOne = [&](const ExpressionPtr& e, const QString& where, const QString& source) {
            if (!e) return;
            QStringList names;
            QList<std::pair<QString, QString>> fields;
            e->collectNames(names, fields);
            for (const QString& n : names)
                if (!m_variables.contains(n.toLower()) && !builtins.contains(n.toLower()))
                    fail(where, source, QString("neznámá proměnná %1").arg(Quote(n)));
            for (const auto& [dataset, field] : fields) try {
                    fieldIndex(dataset, field);
                } catch (const ExpressionError& err) {
                    fail(where, source, err.message());
                }
        };
        // Every variable is parsed here, even ones no object uses, and a parse error is reported
        // as that variable's own error.
        for (auto it = m_variables.begin(); it != m_variables.end(); ++it) {
            Variable& v = *it;
            try {
                v.expression = ParseExpression(v.source);
            } catch (const ExpressionError& e) {
                fail(QString("proměnná %1").arg(Quote(v.name)), v.source, e.message());
            }
            checkOne(v.expression, QString("proměnná %1").arg(Quote(v.name)), v.source);
        }
        for (const ReportBand& b : m_t.bands) {
            checkOne(b.visible, bandPlace(b), b.visibleSource);
            checkOne(b.condition, bandPlace(b), b.conditionSource);
            // A data band bound to another dataset, or to none, is rejected even when no field in
            // it is used.
            if (b.kind == ReportBand::Kind::Data &&
                (b.dataset.compare(m_in.datasetName, Qt::CaseInsensitive) != 0 || !m_in.dataset))
                throw Chyba(
                    QString("Předloha tisku %1, %2: datová sada %3 není připojena.")
                        .arg(Quote(QDir::toNativeSeparators(m_t.fileName)), bandPlace(b), Quote(b.dataset)));
            for (const ReportObject& o : b.objects) {
                checkOne(o.visible, objectPlace(o), o.visibleSource);
                for (const TextSegment& s : o.segments)
                    checkOne(s.expression, objectPlace(o), '[' + s.source + ']');
            }
        }
    }

    bool visible(const ExpressionPtr& condition, const QString& where, const QString& source) {
        if (!condition) return true;
        try {
            return condition->evaluate(*this).toBoolean();
        } catch (const ExpressionError& e) {
            fail(where, source, e.message());
        }
    }

    // Literal segments are copied unchanged, and expression results are shaped by the object's
    // display format. An unknown format also throws ExpressionError, so it is reported at this
    // object.
    QString evaluateText(const ReportObject& o) {
        QString text;
        for (const TextSegment& s : o.segments) {
            if (!s.expression) {
                text += s.literal;
                continue;
            }
            try {
                text += FormatReportValue(s.expression->evaluate(*this), o.format);
            } catch (const ExpressionError& e) {
                fail(objectPlace(o), '[' + s.source + ']', e.message());
            }
        }
        return text;
    }

    // Without word wrap, only explicit newlines break the text. With it, the usable width excludes
    // the padding on both sides.
    static QStringList textLines(const ReportObject& o, const ReportFont& font, const QString& text,
                                 double width) {
        if (!o.wordWrap) return text.split(QChar('\n'));
        return ReportTextMetrics::wrap(font, text, width - 2 * o.padding);
    }

    // Whether the lines stand whole inside the box: no line wider than it, no word broken to fit,
    // and, unless the object grows, no line below its bottom (the last line's descent may take
    // the padding there, as a single line in a low box does).
    static bool fits(const ReportObject& o, const PreparedItem& item, const QString& text,
                     const QRectF& box) {
        // The 0.01 mm tolerance keeps rounding in measurement from rejecting text that fits
        // exactly.
        const double width = box.width() - 2 * o.padding + 0.01;
        for (const QString& line : item.lines)
            if (ReportTextMetrics::width(item.font, line) > width) return false;
        static const QRegularExpression gaps(QStringLiteral("[ \n]"));
        if (o.wordWrap)
            for (const QString& word : text.split(gaps, Qt::SkipEmptyParts))
                if (ReportTextMetrics::width(item.font, word) > width) return false;
        // Only the top padding is taken from the height. For example, 2 lines at 4 mm spacing in a
        // 10 mm box with 1 mm padding give 8 ≤ 9, so the text fits.
        return o.grow || item.lines.size() * ReportTextMetrics::lineSpacing(item.font) <=
                             box.height() - o.padding + 0.01;
    }

    // Breaks the text into lines in the object's font; a shrinking object whose text does not fit
    // takes the largest smaller size (in quarter points) at which it does, so that a long name or
    // a large amount is printed whole rather than cut.
    static void fitText(const ReportObject& o, const QString& text, const QRectF& box, PreparedItem& item) {
        item.font = o.font;
        item.lines = textLines(o, item.font, text, box.width());
        if (!o.shrink || fits(o, item, text, box)) return;
        // An object already at or below the minimum size is left unshrunk.
        if (o.font.size <= MinimumShrinkSize) return;
        // Widths grow with the size, so the ratio of the widths is where the search starts.
        double widest = 0;
        for (const QString& line : item.lines)
            widest = std::max(widest, ReportTextMetrics::width(o.font, line));
        const double room = box.width() - 2 * o.padding;
        double size = o.font.size - 0.25;
        if (!o.wordWrap && widest > room && room > 0)
            size = std::min(size, std::floor(o.font.size * room / widest * 4) / 4);
        // The size goes down in 0.25 pt steps and never below MinimumShrinkSize. The loop ends at
        // that minimum even when the text still does not fit, so it always terminates.
        for (size = std::max(size, MinimumShrinkSize);; size = std::max(MinimumShrinkSize, size - 0.25)) {
            item.font.size = size;
            item.lines = textLines(o, item.font, text, box.width());
            if (size <= MinimumShrinkSize || fits(o, item, text, box)) return;
        }
    }

    static bool usesTotalPages(const ReportObject& o) {
        for (const TextSegment& s : o.segments)
            if (s.expression && s.expression->usesTotalPages()) return true;
        return false;
    }

    // Places a band at the current position; returns the band's height.
    double place(const ReportBand& band, double top, QList<PreparedItem>* out) {
        QList<PreparedItem> items;
        double height = band.height;
        for (const ReportObject& o : band.objects) {
            if (!visible(o.visible, objectPlace(o), o.visibleSource)) continue;
            PreparedItem item;
            item.object = &o;
            item.row = m_row;
            item.rect = o.geometry;
            if (o.kind == ReportObject::Kind::Text) {
                if (usesTotalPages(o)) {
                    item.deferred = true;
                } else {
                    fitText(o, evaluateText(o), o.geometry, item);
                    if (o.grow) {
                        const double needed =
                            item.lines.size() * ReportTextMetrics::lineSpacing(item.font) + 2 * o.padding;
                        // The grown height covers padding above and below the lines, and never
                        // drops below the designed height.
                        item.rect.setHeight(std::max(o.geometry.height(), needed));
                    }
                }
            } else if (o.kind == ReportObject::Kind::QrCode) {
                encodeQr(o, evaluateText(o), item);
            }
            height = std::max(height, item.rect.bottom());
            items.append(item);
        }
        for (PreparedItem& item : items) {
            // Stretching waits until every object has been placed, so each stretched object
            // reaches the band's final bottom.
            if (item.object->stretchToBand) item.rect.setBottom(height);
            item.rect.translate(m_t.margins.left(), top);
        }
        if (out) out->append(items);
        return height;
    }

    void encodeQr(const ReportObject& o, const QString& value, PreparedItem& item) {
        if (value.isEmpty()) return;
        const QByteArray bytes = value.toUtf8();
        // Version 0 lets the library pick the smallest symbol that holds the bytes, at error
        // correction level M.
        QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
        if (!code)
            fail(objectPlace(o), o.content,
                 QString("hodnotu o %1 bajtech nelze zakódovat do QR symbolu").arg(bytes.size()));
        item.qrWidth = code->width;
        item.qrModules.resize(size_t(code->width) * size_t(code->width));
        // Only the lowest bit of each module byte marks a dark module. The bits are copied before
        // the code is freed.
        for (int i = 0; i < code->width * code->width; ++i) item.qrModules[size_t(i)] = code->data[i] & 1;
        QRcode_free(code);
    }

    // The page body ends above the page footer, even on a first page that does not print the
    // footer.
    double pageBottom() const {
        const ReportBand* footer = m_t.band(ReportBand::Kind::PageFooter);
        return m_t.pageSize.height() - m_t.margins.bottom() - (footer ? footer->height : 0);
    }

    void startPage() {
        m_report->pages.append(PreparedPage{});
        m_page = int(m_report->pages.size());
        m_y = m_t.margins.top();
        // The title is printed only on the first page. The data header is repeated only while rows
        // are being printed and only if the band asks for it.
        if (m_page == 1) printFixed(ReportBand::Kind::Title);
        const ReportBand* header = m_t.band(ReportBand::Kind::PageHeader);
        if (header && (m_page > 1 || header->onFirstPage)) printFixed(ReportBand::Kind::PageHeader);
        const ReportBand* dataHeader = m_t.band(ReportBand::Kind::Header);
        if (m_inData && dataHeader && dataHeader->repeatOnEveryPage) printFixed(ReportBand::Kind::Header);
        // This marks where the page body starts, so print can tell an empty page from one that
        // already holds bands.
        m_pageBodyTop = m_y;
    }

    void endPage() {
        const ReportBand* footer = m_t.band(ReportBand::Kind::PageFooter);
        if (!footer || (m_page == 1 && !footer->onFirstPage)) return;
        if (!visible(footer->visible, bandPlace(*footer), footer->visibleSource)) return;
        // The footer is placed at an absolute position at the body's bottom, not at the current
        // position.
        place(*footer, pageBottom(), &m_report->pages.last().items);
    }

    // A band printed where it stands, without a page break (title, headers).
    void printFixed(ReportBand::Kind kind) {
        const ReportBand* band = m_t.band(kind);
        if (!band || !visible(band->visible, bandPlace(*band), band->visibleSource)) return;
        m_y += place(*band, m_y, &m_report->pages.last().items);
    }

    // A band that moves to the next page when it does not fit; a band taller than an empty
    // page is printed anyway and overflows, rather than breaking pages for ever.
    void print(const ReportBand* band) {
        if (!band || !visible(band->visible, bandPlace(*band), band->visibleSource)) return;
        QList<PreparedItem> items;
        double height = place(*band, 0, &items);
        // Example: with the body ending at 280 mm, the position at 270 mm and a 15 mm band, 285 >
        // 280 and the page already has body content, so a new page starts. On a page without body
        // content the band is kept and overflows.
        if (m_y + height > pageBottom() + 1e-6 && m_y > m_pageBodyTop + 1e-6) {
            endPage();
            startPage();
            // Placed again, so that a page number inside the band is the new page's.
            items.clear();
            height = place(*band, 0, &items);
        }
        for (PreparedItem& item : items) item.rect.translate(0, m_y);
        m_report->pages.last().items.append(items);
        m_y += height;
    }

    void layout() {
        // Fields outside the data band read the first row before it and the last one after.
        m_row = rowCount() > 0 ? 0 : -1;
        startPage();
        if (m_data) {
            const ReportBand* header = m_t.band(ReportBand::Kind::Header);
            print(header);
            m_inData = true;
            // The header stands at the top of the data on the first page already.
            for (int r = 0; r < rowCount(); ++r) {
                m_row = r;
                if (!rowPasses()) continue;
                print(m_data);
            }
            // After the loop m_row stays on the last row index, whether or not that row passed the
            // condition.
            m_inData = false;
            print(m_t.band(ReportBand::Kind::Footer));
        }
        print(m_t.band(ReportBand::Kind::Summary));
        endPage();
    }

    const ReportInputs& m_in;
    const ReportTemplate& m_t;
    const ReportBand* m_data = nullptr;
    QHash<QString, Variable> m_variables;
    QHash<QString, int> m_fieldIndex;
    // Keyed by the address of the expression node, which the template owns for as long as the
    // layout runs.
    QHash<const Expression*, double> m_sums;
    PreparedReport* m_report = nullptr;
    int m_page = 0;
    int m_totalPages = 0;
    // -1 means there is no current row, in which case fields read as empty text.
    int m_row = -1;
    double m_y = 0;
    double m_pageBodyTop = 0;
    bool m_inData = false;
};

} // namespace

PreparedReport PrepareReport(const ReportInputs& inputs) {
    // Rejects inputs that have no template before a Layout is built from them.
    if (!inputs.source) throw Chyba("Tisková sestava nemá načtenou předlohu.");
    Layout layout(inputs);
    return layout.run();
}
