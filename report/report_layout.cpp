#include "report_layout.h"

#include "report_error.h"
#include "report_format.h"
#include "report_localization.h"
#include "report_number.h"

#include <QBitArray>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>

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

// A number that does not fit its line shrinks down to this size rather than be broken.
constexpr double MinimumFigureSize = 3.0;

// Metrics come from an image of this resolution: fine enough that hinting plays no part.
constexpr double MetricsDpi = 1200;
constexpr double MmPerDot = 25.4 / MetricsDpi;

struct FontEntry {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
};

QString FontKey(const ReportFont& f) {
    QString key = f.family;
    key += QChar('|');
    key += QString::number(f.size);
    key += QChar(f.bold ? 'b' : '-');
    key += QChar(f.italic ? 'i' : '-');
    key += QChar(f.underline ? 'u' : '-');
    return key;
}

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

FontEntry& Entry(const ReportFont& f) {
    static QHash<QString, std::shared_ptr<FontEntry>> cache;
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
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

double ReportTextMetrics::lineSpacing(const ReportFont& f) {
    return Entry(f).metrics->lineSpacing() * MmPerDot;
}

double ReportTextMetrics::ascent(const ReportFont& f) {
    return Entry(f).metrics->ascent() * MmPerDot;
}

double ReportTextMetrics::width(const ReportFont& f, const QString& text) {
    return Entry(f).metrics->horizontalAdvance(text) * MmPerDot;
}

namespace {

// "123 456,79": a space between digit groups belongs to the number.
bool IsFirstGroup(const QString& part) {
    static const QRegularExpression group(QStringLiteral("^[-\u2212+]?\\d{1,3}$"));
    return group.match(part).hasMatch();
}

bool IsNextGroup(const QString& part) {
    static const QRegularExpression group(QStringLiteral("^\\d{3}(?!\\d)"));
    return group.match(part).hasMatch();
}

} // namespace

QStringList ReportTextMetrics::words(const QString& paragraph) {
    const QStringList parts = paragraph.split(QChar(' '));
    QStringList words;
    words.reserve(parts.size());
    // Whether the last word is a number whose next group may follow. A number has at most six
    // groups (a trillion has five), so that a long list of three-digit codes still wraps.
    bool open = false;
    int groups = 0;
    for (const QString& part : parts) {
        if (open && IsNextGroup(part)) {
            words.last() += QChar(' ') + part;
            open = part.size() == 3 && ++groups < 6;
            continue;
        }
        words.append(part);
        open = IsFirstGroup(part);
        groups = 1;
    }
    return words;
}

bool ReportTextMetrics::isFigure(const QString& word) {
    static const QRegularExpression figure(QStringLiteral("^[-\u2212+]?\\d+(?: \\d{3})*(?:[,.]\\d+)?$"));
    return figure.match(word).hasMatch();
}

QStringList ReportTextMetrics::wrap(const ReportFont& f, const QString& text, double width, qsizetype maxLines) {
    const QFontMetricsF& m = *Entry(f).metrics;
    const double limit = width / MmPerDot;
    QStringList lines;
    const auto enough = [&] { return maxLines >= 0 && lines.size() > maxLines; };
    for (const QString& paragraph : text.split(QChar('\n'))) {
        if (enough()) break;
        if (m.horizontalAdvance(paragraph) <= limit) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        const QStringList parts = words(paragraph);
        for (qsizetype i = 0; i < parts.size() && !enough(); ++i) {
            // The line with the next `count` words added.
            const auto extended = [&](qsizetype count) {
                QString candidate = line.isEmpty() && i == 0 ? parts[i] : line + ' ' + parts[i];
                for (qsizetype k = 1; k < count; ++k) candidate += ' ' + parts[i + k];
                return candidate;
            };
            // The most words the line takes, found by doubling and then halving: adding them one
            // at a time measures the growing line once a word, which for a line of thousands of
            // short words in a wide object at a small size takes minutes.
            qsizetype taken = 0, refused = -1;
            for (qsizetype step = 1;; step *= 2) {
                const qsizetype count = std::min(taken + step, parts.size() - i);
                if (m.horizontalAdvance(extended(count)) > limit) {
                    refused = count;
                    break;
                }
                taken = count;
                if (count == parts.size() - i) break;
            }
            if (refused > 0) {
                qsizetype high = refused - 1;
                while (taken < high) {
                    const qsizetype middle = (taken + high + 1) / 2;
                    if (m.horizontalAdvance(extended(middle)) <= limit)
                        taken = middle;
                    else
                        high = middle - 1;
                }
            }
            if (taken > 0) {
                line = extended(taken);
                i += taken;
                if (i == parts.size()) break;
            }
            QString word = parts[i];
            if (!line.isEmpty()) lines.append(line);
            line.clear();
            // A word wider than the whole line is broken where it reaches the edge; a number is
            // not, as its two halves would read as two numbers: the layout shrinks it to fit. Only
            // one too wide even at the smallest size breaks, between its groups first.
            if (isFigure(word) && word.contains(QChar(' ')) && m.horizontalAdvance(word) > limit) {
                QStringList groups = word.split(QChar(' '));
                word = groups.takeLast();
                for (const QString& group : groups) {
                    const QString joined = line.isEmpty() ? group : line + ' ' + group;
                    if (line.isEmpty() || m.horizontalAdvance(joined) <= limit) {
                        line = joined;
                    } else {
                        lines.append(line);
                        line = group;
                    }
                }
                if (!line.isEmpty() && m.horizontalAdvance(line + ' ' + word) <= limit) {
                    line += ' ' + word;
                    continue;
                }
                if (!line.isEmpty()) lines.append(line);
                line.clear();
            }
            // The pieces of a word wider than the whole line, each the longest start of the
            // rest that fits (a letter at least), found by doubling and then halving. Only
            // starts are measured, never the whole rest: a word of a hundred thousand letters in
            // a narrow column would otherwise be measured once a line, which takes hours.
            qsizetype start = 0;
            while (word.size() - start > 1 && !enough()) {
                const qsizetype rest = word.size() - start;
                // A letter and its surrogate half stay together, also when measured.
                const auto whole = [&](qsizetype length) {
                    return length < rest && word.at(start + length - 1).isHighSurrogate() ? length + 1 : length;
                };
                const auto fitsLine = [&](qsizetype length) {
                    return m.horizontalAdvance(word.mid(start, whole(length))) <= limit;
                };
                qsizetype low = 0, high = 1;
                for (;;) {
                    const qsizetype length = std::min(high, rest);
                    if (!fitsLine(length)) {
                        high = length - 1;
                        break;
                    }
                    low = length;
                    if (length == rest) break;
                    high *= 2;
                }
                if (low == rest) break;
                while (low < high) {
                    const qsizetype middle = (low + high + 1) / 2;
                    if (fitsLine(middle))
                        low = middle;
                    else
                        high = middle - 1;
                }
                low = whole(std::max<qsizetype>(low, 1));
                if (low == rest) break;
                lines.append(word.mid(start, low));
                start += low;
            }
            word = word.mid(start);
            line = word;
        }
        lines.append(line);
    }
    return lines;
}

TextLinesInView LinesInView(const PreparedItem& item) {
    const ReportObject& o = *item.object;
    const qsizetype n = item.lines.size();
    const double spacing = ReportTextMetrics::lineSpacing(item.font);
    const double textHeight = n * spacing;
    const double inner = item.rect.height() - 2 * o.padding;
    TextLinesInView view;
    view.top = item.rect.top() + o.padding;
    if (o.alignment & Qt::AlignVCenter) view.top += (inner - textHeight) / 2;
    if (o.alignment & Qt::AlignBottom) view.top += inner - textHeight;
    // A shrunk text keeps the first baseline of its neighbours in the same row where the box
    // leaves room for it.
    if (o.alignment & Qt::AlignTop && item.font.size < o.font.size)
        view.top += std::clamp(ReportTextMetrics::ascent(o.font) - ReportTextMetrics::ascent(item.font), 0.0,
                               std::max(0.0, inner - textHeight));
    view.overflows = textHeight > inner + 0.01 || o.alignment & (Qt::AlignVCenter | Qt::AlignBottom);
    view.last = n - 1;
    // Only the lines in view count, however many the text holds: a long text in a small box of a
    // band repeated on every page would otherwise be measured whole on each.
    if (view.overflows && spacing > 0) {
        const auto line = [&](double y) {
            return qsizetype(std::clamp((y - view.top) / spacing, -1.0, double(n)));
        };
        view.first = std::max<qsizetype>(0, line(item.rect.top()) - 1);
        view.last = std::min<qsizetype>(n - 1, line(item.rect.bottom()) + 1);
    }
    return view;
}

namespace {

QString Quote(const QString& s) {
    return QStringLiteral("„%1“").arg(s);
}

class Layout : public ExpressionContext {
public:
    explicit Layout(const ReportInputs& inputs)
        : m_in(inputs)
        , m_t(*inputs.source) {
        for (const auto& [name, source] : inputs.variables) {
            Variable v;
            v.name = name;
            v.source = source;
            m_variables.insert(name.toLower(), v);
        }
        m_data = m_t.band(ReportBand::Kind::Data);
    }

    PreparedReport run() {
        check();
        checkPageRoom();
        PreparedReport report;
        report.source = m_in.source;
        report.pageSize = m_t.pageSize;
        m_report = &report;
        layout();
        m_totalPages = int(report.pages.size());
        for (int p = 0; p < report.pages.size(); ++p)
            for (PreparedItem& item : report.pages[p].items)
                if (item.deferred) {
                    m_page = p + 1;
                    m_row = item.row;
                    const ReportObject& o = *item.object;
                    fitText(o, evaluateText(o), item.rect, item);
                    countLines(item);
                }
        return report;
    }

    // ExpressionContext
    void step() override {
        spend(m_evaluations, 1);
    }
    ReportValue name(const QString& name) override {
        auto it = m_variables.find(name.toLower());
        if (it != m_variables.end()) return variable(*it);
        if (name.compare("Page", Qt::CaseInsensitive) == 0) return ReportValue::fromNumber(m_page);
        if (name.compare("TotalPages", Qt::CaseInsensitive) == 0)
            return ReportValue::fromNumber(m_totalPages);
        if (name.compare("Date", Qt::CaseInsensitive) == 0)
            return ReportValue::fromText(m_in.today.toString(QStringLiteral("d. M. yyyy")));
        throw ExpressionError(ReportLocalization::text("layoutUnknownVariable").arg(Quote(name)));
    }

    ReportValue field(const QString& dataset, const QString& field) override {
        const int index = fieldIndex(dataset, field);
        if (m_row < 0 || m_row >= m_in.dataset->rowCount()) return ReportValue::fromText(QString());
        const QVariant v = m_in.dataset->value(m_row, index);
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

    ReportValue sum(const Expression& argument) override {
        auto cached = m_sums.find(&argument);
        if (cached != m_sums.end()) return ReportValue::fromNumber(*cached);
        const int savedRow = m_row;
        double total = 0;
        ++m_summing;
        try {
            for (int r = 0; r < rowCount(); ++r) {
                m_row = r;
                if (!rowPasses()) continue;
                total += argument.evaluate(*this).toNumber();
            }
        } catch (...) {
            --m_summing;
            m_row = savedRow;
            throw;
        }
        --m_summing;
        m_row = savedRow;
        if (!std::isfinite(total)) throw ExpressionError(ReportLocalization::text("layoutSumOutOfRange"));
        m_sums.insert(&argument, total);
        return ReportValue::fromNumber(total);
    }

private:
    struct Known {
        int page = 0, totalPages = 0;
        ReportValue value;
    };
    struct Variable {
        QString name;
        QString source;
        ExpressionPtr expression;
        bool evaluating = false;
        // The value last computed and the row and pages it was computed for: variables that
        // name each other several times would otherwise be evaluated exponentially often.
        bool known = false;
        int row = 0, page = 0, totalPages = 0;
        ReportValue value;
        int depth = 0; // levels of the expression's tree, 0 until first evaluated
        // The values computed under SUM, by row: every SUM over the variable (or over one that
        // names it) goes through all rows again, and would compute it again for each.
        QHash<int, Known> rows;
    };

    // The levels of an expression's tree; the parser keeps it within MaxExpressionDepth.
    static int NestingDepth(const Expression& e) {
        int deepest = 0;
        for (const ExpressionPtr& a : e.arguments) deepest = std::max(deepest, NestingDepth(*a));
        return deepest + 1;
    }

    [[noreturn]] void fail(const QString& where, const QString& source, const QString& what) const {
        throw ReportError(ReportLocalization::text("layoutExpressionError")
                              .arg(templateName(), where, Quote(ExpressionExcerpt(source)), what));
    }
    // The template as errors name it.
    QString templateName() const { return Quote(QDir::toNativeSeparators(m_t.fileName)); }
    // An object by its name, or one the template leaves unnamed by its place in its band.
    QString objectPlace(const ReportObject& o) const {
        for (const ReportBand& b : m_t.bands) {
            const ReportObject* first = b.objects.constData();
            const std::less<const ReportObject*> before;
            if (before(&o, first) || !before(&o, first + b.objects.size())) continue;
            if (!HasOwnName(o, b)) return ObjectPlace(o, b, int(&o - first));
            break;
        }
        return ReportLocalization::text("layoutObject").arg(Quote(o.name));
    }
    static QString bandPlace(const ReportBand& b) {
        return ReportLocalization::text("layoutBand").arg(Quote(BandTitle(b)));
    }

    ReportValue variable(Variable& v) {
        if (v.evaluating)
            throw ExpressionError(ReportLocalization::text("layoutSelfReference").arg(Quote(v.name)));
        if (!v.expression) {
            try {
                v.expression = ParseExpression(v.source);
            } catch (const ExpressionError& e) {
                fail(ReportLocalization::text("layoutVariable").arg(Quote(v.name)), v.source, e.message());
            }
        }
        if (v.known && v.row == m_row && v.page == m_page && v.totalPages == m_totalPages) return v.value;
        if (m_summing > 0) {
            const auto it = v.rows.constFind(m_row);
            if (it != v.rows.constEnd() && it->page == m_page && it->totalPages == m_totalPages)
                return it->value;
        }
        // Variables that name each other in a long chain would exhaust the stack: the chain is
        // limited, and so are the levels of its expressions all together, each of which nests
        // up to MaxExpressionDepth on its own.
        if (v.depth == 0) v.depth = NestingDepth(*v.expression);
        if (m_variableDepth >= MaxExpressionDepth)
            throw ExpressionError(ReportLocalization::text("layoutTooDeep").arg(MaxExpressionDepth));
        if (m_nesting + v.depth > MaxVariableNesting)
            throw ExpressionError(ReportLocalization::text("layoutNestingTooDeep").arg(MaxVariableNesting));
        v.evaluating = true;
        ++m_variableDepth;
        m_nesting += v.depth;
        try {
            const ReportValue value = v.expression->evaluate(*this);
            v.evaluating = false;
            --m_variableDepth;
            m_nesting -= v.depth;
            v.known = true;
            v.row = m_row;
            v.page = m_page;
            v.totalPages = m_totalPages;
            v.value = value;
            if (m_summing > 0) remember(v, value);
            return value;
        } catch (...) {
            v.evaluating = false;
            --m_variableDepth;
            m_nesting -= v.depth;
            throw;
        }
    }

    // Keeps a value computed under SUM for its row, as long as all the kept values stay within
    // bounds: beyond them a value is computed again, as a variable outside SUM is.
    void remember(Variable& v, const ReportValue& value) {
        constexpr qsizetype MaxKept = 1'000'000;
        constexpr qsizetype MaxKeptCharacters = 4'000'000;
        auto it = v.rows.find(m_row);
        if (it != v.rows.end()) {
            m_keptCharacters -= it->value.text.size();
        } else {
            if (m_kept >= MaxKept) return;
            ++m_kept;
        }
        if (m_keptCharacters + value.text.size() > MaxKeptCharacters) {
            if (it != v.rows.end()) {
                v.rows.erase(it);
                --m_kept;
            }
            return;
        }
        m_keptCharacters += value.text.size();
        v.rows.insert(m_row, Known{m_page, m_totalPages, value});
    }

    int fieldIndex(const QString& dataset, const QString& field) {
        if (dataset.compare(m_in.datasetName, Qt::CaseInsensitive) != 0 || !m_in.dataset)
            throw ExpressionError(ReportLocalization::text("layoutNoDataset").arg(Quote(dataset)));
        const QString key = field.toLower();
        auto it = m_fieldIndex.find(key);
        if (it != m_fieldIndex.end()) return *it;
        const int index = m_in.dataset->fieldIndex(field);
        if (index < 0)
            throw ExpressionError(
                ReportLocalization::text("layoutNoField").arg(Quote(dataset), Quote(field)));
        m_fieldIndex.insert(key, index);
        return index;
    }

    int rowCount() const { return m_data && m_in.dataset ? m_in.dataset->rowCount() : 0; }

    bool rowPasses() {
        if (!m_data->condition) return true;
        try {
            return m_data->condition->evaluate(*this).toBoolean();
        } catch (const ExpressionError& e) {
            fail(ReportLocalization::text("layoutRowCondition").arg(bandPlace(*m_data)),
                 m_data->conditionSource, e.message());
        }
    }

    // Refers every name of the template to a variable, a built-in or a field before anything
    // is printed, so that a mistake in a rarely printed object shows at once.
    void check() {
        const KnownNames known = JobNames(m_in.variables, m_in.dataset, m_in.datasetName);
        // `where` names the place only when a name is wrong.
        const auto checkOne = [&](const ExpressionPtr& e, const auto& where, const QString& source) {
            if (!e) return;
            try {
                CheckKnownNames(*e, known);
            } catch (const ExpressionError& err) {
                fail(where(), source, err.message());
            }
        };
        for (auto it = m_variables.begin(); it != m_variables.end(); ++it) {
            Variable& v = *it;
            const auto place = [&] { return ReportLocalization::text("layoutVariable").arg(Quote(v.name)); };
            try {
                v.expression = ParseExpression(v.source);
            } catch (const ExpressionError& e) {
                fail(place(), v.source, e.message());
            }
            checkOne(v.expression, place, v.source);
        }
        checkRowCondition();
        for (const ReportBand& b : m_t.bands) {
            const auto band = [&] { return bandPlace(b); };
            checkOne(b.visible, band, b.visibleSource);
            checkOne(b.condition, band, b.conditionSource);
            if (b.kind == ReportBand::Kind::Data &&
                (b.dataset.compare(m_in.datasetName, Qt::CaseInsensitive) != 0 || !m_in.dataset))
                throw ReportError(ReportLocalization::text("layoutDatasetNotBound")
                                      .arg(templateName(), bandPlace(b), Quote(b.dataset)));
            for (const ReportObject& o : b.objects) {
                const auto place = [&] { return objectPlace(o); };
                checkOne(o.visible, place, o.visibleSource);
                for (const TextSegment& s : o.segments) checkOne(s.expression, place, '[' + s.source + ']');
            }
        }
    }

    // SUM adds up the rows that the row condition lets through, so a condition that sums, itself
    // or through a variable, would ask itself again for every row without end.
    void checkRowCondition() {
        if (!m_data || !m_data->condition) return;
        const QString where = ReportLocalization::text("layoutRowCondition").arg(bandPlace(*m_data));
        const QString why = ReportLocalization::text("layoutSumRows");
        if (m_data->condition->usesSum())
            fail(where, m_data->conditionSource, ReportLocalization::text("layoutConditionSums").arg(why));
        // The variables that sum, found backwards from those that call SUM themselves along the
        // names that refer to them, once each.
        QHash<QString, QStringList> namedBy;
        QSet<QString> summing; // lower-case names
        QStringList open;
        for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
            QStringList names;
            QList<std::pair<QString, QString>> fields;
            it->expression->collectNames(names, fields);
            for (const QString& n : names) namedBy[n.toLower()].append(it.key());
            if (it->expression->usesSum()) {
                summing.insert(it.key());
                open.append(it.key());
            }
        }
        while (!open.isEmpty()) {
            const QString key = open.takeLast();
            for (const QString& user : namedBy.value(key))
                if (!summing.contains(user)) {
                    summing.insert(user);
                    open.append(user);
                }
        }
        QStringList names;
        QList<std::pair<QString, QString>> fields;
        m_data->condition->collectNames(names, fields);
        for (const QString& n : names)
            if (summing.contains(n.toLower()))
                fail(where, m_data->conditionSource,
                     ReportLocalization::text("layoutConditionReadsSum").arg(Quote(n), why));
    }

    // `where` names the place only when the condition fails: an object is asked on every row.
    template <typename Where>
    bool visible(const ExpressionPtr& condition, const Where& where, const QString& source) {
        if (!condition) return true;
        try {
            return condition->evaluate(*this).toBoolean();
        } catch (const ExpressionError& e) {
            fail(where(), source, e.message());
        }
    }
    bool visible(const ReportObject& o) {
        const auto place = [&] { return objectPlace(o); };
        return visible(o.visible, place, o.visibleSource);
    }

    // Whether the template has the band and its condition lets it print here (the data band's
    // on the current row).
    bool shown(const ReportBand* band) {
        if (!band) return false;
        const auto place = [band] { return bandPlace(*band); };
        return visible(band->visible, place, band->visibleSource);
    }

    QString evaluateText(const ReportObject& o) {
        QString text;
        for (const TextSegment& s : o.segments) {
            try {
                text += s.expression ? FormatReportValue(s.expression->evaluate(*this), o.format) : s.literal;
                // Many long values side by side would fill the memory and keep the line
                // breaking busy for ever.
                if (text.size() > MaxTextLength)
                    throw ExpressionError(ReportLocalization::text("layoutTextTooLong").arg(MaxTextLength));
            } catch (const ExpressionError& e) {
                fail(objectPlace(o), s.expression ? '[' + s.source + ']' : o.content, e.message());
            }
        }
        return text;
    }

    static QStringList textLines(const ReportObject& o, const ReportFont& font, const QString& text,
                                 double width, qsizetype maxLines = -1) {
        if (!o.wordWrap) return text.split(QChar('\n'));
        return ReportTextMetrics::wrap(font, text, width - 2 * o.padding, maxLines);
    }

    // Whether the lines stand whole inside the box: no line wider than it, no word broken to fit
    // (the widest word is the one to test) and no line below its bottom (the last line's descent
    // may take the padding there, as a single line in a low box does).
    static bool fits(const ReportObject& o, const ReportFont& font, const QStringList& lines,
                     const QString& widestWord, const QRectF& box) {
        const double width = box.width() - 2 * o.padding + 0.01;
        for (const QString& line : lines)
            if (ReportTextMetrics::width(font, line) > width) return false;
        if (o.wordWrap && ReportTextMetrics::width(font, widestWord) > width) return false;
        return lines.size() * ReportTextMetrics::lineSpacing(font) <= box.height() - o.padding + 0.01;
    }

    // The widest word of a text and the widest number in it, measured in the object's own size:
    // widths grow with the size, so they stay the widest in every smaller one.
    struct Widest {
        QString word;
        QString figure;
        double figureWidth = 0;
    };
    static Widest widestWords(const ReportObject& o, const QString& text) {
        Widest widest;
        double wordWidth = -1;
        for (const QString& paragraph : text.split(QChar('\n')))
            for (const QString& word : ReportTextMetrics::words(paragraph)) {
                if (word.isEmpty()) continue;
                const double w = ReportTextMetrics::width(o.font, word);
                if (w > wordWidth) {
                    wordWidth = w;
                    widest.word = word;
                }
                if (w > widest.figureWidth && ReportTextMetrics::isFigure(word)) {
                    widest.figureWidth = w;
                    widest.figure = word;
                }
            }
        return widest;
    }

    // The largest size in quarter points, from `low` to `high`, for which `ok` holds, found by
    // halving; `low` when none does. Whether a text fits only gets likelier as it gets smaller.
    template <typename Test> static double largestSize(double low, double high, const Test& ok) {
        int lo = int(std::ceil(low * 4 - 1e-9)), hi = int(std::floor(high * 4 + 1e-9));
        if (hi < lo || !ok(lo / 4.0)) return low;
        while (lo < hi) {
            const int middle = (lo + hi + 1) / 2;
            if (ok(middle / 4.0))
                lo = middle;
            else
                hi = middle - 1;
        }
        return lo / 4.0;
    }

    // The size a text is printed in: the object's own, or for a shrinking object whose text does
    // not fit, the largest smaller size (in quarter points, not below the object's floor) at
    // which it does; the floor when none does, where a growing object then breaks it onto more
    // lines. A number wider than the line of a wrapping text is never broken: the text is printed
    // in the size in which the number fits, below the floor and also in an object that does not
    // shrink.
    double fitSize(const ReportObject& o, const QString& text, const QRectF& box) const {
        // A text that neither wraps nor shrinks keeps its size: its words need no measuring.
        if (!o.wordWrap && !o.shrink) return o.font.size;
        const double room = box.width() - 2 * o.padding;
        const Widest widest = widestWords(o, text);
        double figures = o.font.size;
        if (o.wordWrap && widest.figureWidth > room + 0.01 && room > 0) {
            ReportFont font = o.font;
            const auto numberFits = [&](double size) {
                font.size = size;
                return ReportTextMetrics::width(font, widest.figure) <= room + 0.01;
            };
            figures = std::min(o.font.size, largestSize(MinimumFigureSize, o.font.size - 0.25, numberFits));
        }
        if (!o.shrink) return figures;
        ReportFont font = o.font;
        const auto fitsIn = [&](double size) {
            font.size = size;
            // A word wider than the line settles it before the text is broken into lines.
            if (o.wordWrap && ReportTextMetrics::width(font, widest.word) > room + 0.01) return false;
            // Each size tried breaks the text anew, up to the line past the box: a long text that
            // shrinks costs as much again at every size, and counts so.
            countLaidOut(text);
            // Whether it fits shows by the line after the last one the box holds: a long text
            // need not be broken further at every size tried.
            const double room = (box.height() - o.padding + 0.01) / ReportTextMetrics::lineSpacing(font);
            const qsizetype lines = room > 0 ? qsizetype(std::min(room, 1e9)) : 0;
            return fits(o, font, textLines(o, font, text, box.width(), lines), widest.word, box);
        };
        if (figures >= o.font.size && fitsIn(o.font.size)) return o.font.size;
        const double floor = std::max(o.minimumSize, MinimumShrinkSize);
        if (o.font.size <= floor) return std::min(o.font.size, figures);
        return std::min(figures, largestSize(floor, o.font.size - 0.25, fitsIn));
    }

    // Breaks the text into lines in the size it is printed in.
    // The same text in the same box breaks the same way: a header or footer printed on every
    // page, and a band laid out again to see whether it fits, are measured once.
    void fitText(const ReportObject& o, const QString& text, const QRectF& box, PreparedItem& item) const {
        const auto alike = m_alikeSize.find(&o);
        const double alikeSize = alike != m_alikeSize.end() ? *alike : 0;
        Fitted& fitted = m_fitted[&o];
        if (!fitted.valid || fitted.text != text || fitted.box != box.size() || fitted.alikeSize != alikeSize) {
            countLaidOut(text);
            fitted.font = o.font;
            fitted.font.size = alike != m_alikeSize.end() ? *alike : fitSize(o, text, box);
            fitted.lines = textLines(o, fitted.font, text, box.width());
            fitted.text = text;
            fitted.box = box.size();
            fitted.alikeSize = alikeSize;
            fitted.valid = true;
        }
        item.font = fitted.font;
        item.lines = fitted.lines;
    }

    static bool usesTotalPages(const ReportObject& o) {
        for (const TextSegment& s : o.segments)
            if (s.expression && s.expression->usesTotalPages()) return true;
        return false;
    }

    // A band laid out at the top of an empty area: its objects relative to its top, the height it
    // takes and the bottom of what it prints (the empty space below may fall off a page).
    struct Placed {
        QList<PreparedItem> items;
        double height = 0;
        double contentBottom = 0;
    };

    static bool overlapsAcross(const QRectF& a, const QRectF& b) {
        return a.left() < b.right() - 0.01 && b.left() < a.right() - 0.01;
    }

    // How far a grown object moves the others down (in millimetres, per item): an object moves by
    // the growth and the move of every object above it that it stands under; objects that start
    // at the same height side by side (a label and its value, the cells of a row) move together;
    // a frame's bottom edge moves with the objects inside it. Only objects that grew or moved can
    // move another, so a band where nothing grew costs one pass, and only those (and the frames
    // still to be measured) are compared with the objects under them.
    static std::vector<double> shifts(const QList<PreparedItem>& items, std::vector<double>& growth) {
        constexpr double eps = 0.01;
        const size_t n = size_t(items.size());
        std::vector<double> shift(n, 0.0);
        if (std::none_of(growth.begin(), growth.end(), [](double g) { return g > 0; })) return shift;
        const auto box = [&](size_t i) -> const QRectF& { return items[qsizetype(i)].object->geometry; };
        const auto isFrame = [&](size_t i) {
            const ReportObject::Kind k = items[qsizetype(i)].object->kind;
            return k == ReportObject::Kind::Rect || k == ReportObject::Kind::Line;
        };
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return box(a).top() < box(b).top(); });
        // Placed objects that push what stands under them (they grew or moved), and placed frames
        // not yet measured, in the order of the band.
        std::vector<size_t> pushers;
        std::vector<bool> pushing(n, false);
        const auto push = [&](size_t i) {
            if (pushing[i] || shift[i] + growth[i] <= 0) return;
            pushing[i] = true;
            pushers.push_back(i);
        };
        std::set<size_t> unmeasured;
        // Everything that starts inside a frame stands higher than what stands under it, so the
        // frame's growth is known once anything under it asks for it.
        const auto measure = [&](size_t f) {
            unmeasured.erase(f);
            for (size_t k : pushers)
                if (k != f && box(k).top() < box(f).bottom() - eps &&
                    box(k).bottom() <= box(f).bottom() + eps && overlapsAcross(box(k), box(f)))
                    growth[f] = std::max(growth[f], shift[k] + growth[k] - shift[f]);
            push(f);
        };
        for (size_t first = 0; first < n;) {
            size_t end = first;
            while (end < n && box(order[end]).top() <= box(order[first]).top() + eps) ++end;
            for (size_t x = first; x < end; ++x) {
                const size_t i = order[x];
                const auto above = [&](size_t j) {
                    return box(j).bottom() <= box(i).top() + eps && overlapsAcross(box(i), box(j));
                };
                for (auto it = unmeasured.begin(); it != unmeasured.end();) {
                    const size_t f = *it++;
                    if (above(f)) measure(f);
                }
                for (size_t j : pushers)
                    if (above(j)) shift[i] = std::max(shift[i], shift[j] + growth[j]);
            }
            // Objects at this height that touch side by side move as one.
            std::sort(order.begin() + qsizetype(first), order.begin() + qsizetype(end),
                      [&](size_t a, size_t b) { return box(a).left() < box(b).left(); });
            for (size_t run = first; run < end;) {
                size_t next = run + 1;
                double right = box(order[run]).right();
                double most = shift[order[run]];
                while (next < end && box(order[next]).left() - right < 1.0) {
                    right = std::max(right, box(order[next]).right());
                    most = std::max(most, shift[order[next]]);
                    ++next;
                }
                for (size_t x = run; x < next; ++x) shift[order[x]] = most;
                run = next;
            }
            for (size_t x = first; x < end; ++x) {
                const size_t i = order[x];
                push(i);
                if (isFrame(i)) unmeasured.insert(i);
            }
            first = end;
        }
        while (!unmeasured.empty()) measure(*unmeasured.begin());
        return shift;
    }

    // Lays a band out: evaluates its objects, lets texts grow and moves what stands below them.
    Placed place(const ReportBand& band) {
        Placed placed;
        std::vector<double> growth;
        for (const ReportObject& o : band.objects) {
            if (!visible(o)) continue;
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
                        // As in fits(): the last line's descent may take the bottom padding.
                        const double needed =
                            item.lines.size() * ReportTextMetrics::lineSpacing(item.font) + o.padding;
                        item.rect.setHeight(std::max(o.geometry.height(), needed));
                    }
                }
            } else if (o.kind == ReportObject::Kind::QrCode) {
                encodeQr(o, evaluateText(o), item);
            }
            growth.push_back(item.rect.height() - o.geometry.height());
            placed.items.append(item);
        }
        const std::vector<double> shift = shifts(placed.items, growth);
        // The band's bottom edge moves as a frame across the whole band does.
        double height = band.height;
        for (qsizetype i = 0; i < placed.items.size(); ++i) {
            PreparedItem& item = placed.items[i];
            item.rect.translate(0, shift[size_t(i)]);
            item.rect.setBottom(item.rect.top() + item.object->geometry.height() + growth[size_t(i)]);
            if (item.object->geometry.top() < band.height - 0.01)
                height = std::max(height, band.height + shift[size_t(i)] + growth[size_t(i)]);
            height = std::max(height, item.rect.bottom());
        }
        for (PreparedItem& item : placed.items) {
            if (item.object->stretchToBand) item.rect.setBottom(height);
            item.rect.translate(m_t.margins.left(), 0);
            placed.contentBottom = std::max(placed.contentBottom, item.rect.bottom());
        }
        placed.height = height;
        return placed;
    }

    // A value is encoded once, and the items that print it share its modules.
    void encodeQr(const ReportObject& o, const QString& value, PreparedItem& item) {
        if (value.isEmpty()) return;
        auto known = m_symbols.constFind(value);
        if (known == m_symbols.constEnd()) {
            const QByteArray bytes = value.toUtf8();
            QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
            if (!code)
                fail(objectPlace(o), o.content,
                     ReportLocalization::text("layoutQrTooLong").arg(bytes.size()));
            QBitArray modules(code->width * code->width);
            for (int i = 0; i < code->width * code->width; ++i)
                if (code->data[i] & 1) modules.setBit(i);
            known = m_symbols.insert(value, {code->width, modules});
            QRcode_free(code);
        }
        item.qrWidth = known->first;
        item.qrModules = known->second;
    }

    static QString Millimetres(double value) {
        return FormatGeneral(std::round(value * 100) / 100, QLatin1Char(','));
    }

    // The page header, the page footer and a data header that repeats stand on every page that
    // follows the first: when they leave no room between them, every row, or the rest of any
    // band, would be placed over the footer or below the paper and lost from the print. The
    // page checked is the one the report is laid out on, that is also a paper chosen for it.
    void checkPageRoom() const {
        const double printable = m_t.pageSize.height() - m_t.margins.top() - m_t.margins.bottom();
        QStringList bands;
        double taken = 0;
        const auto add = [&](const ReportBand* band) {
            if (!band) return;
            bands << bandPlace(*band);
            taken += band->height;
        };
        add(m_t.band(ReportBand::Kind::PageHeader));
        const ReportBand* dataHeader = m_t.band(ReportBand::Kind::Header);
        if (m_data && dataHeader && dataHeader->repeatOnEveryPage) add(dataHeader);
        add(m_t.band(ReportBand::Kind::PageFooter));
        if (bands.isEmpty() || taken < printable - 1e-6) return;
        const QString file = templateName();
        if (bands.size() == 1)
            throw ReportError(ReportLocalization::text("layoutBandFillsPage")
                                  .arg(file, bands.first(), Millimetres(taken), Millimetres(printable)));
        throw ReportError(ReportLocalization::text("layoutBandsFillPage")
                              .arg(file, bands.join(", "), Millimetres(taken), Millimetres(printable)));
    }

    // A band of which not even a piece fits a page with nothing else on it (a symbol taller
    // than the room between the page header and footer) would be placed where it does not print.
    [[noreturn]] void failNoRoom(const ReportBand* band, const Placed& placed) {
        if (!band) band = m_t.band(ReportBand::Kind::Title);
        const QString place = band ? bandPlace(*band) : ReportLocalization::text("tplTemplate");
        throw ReportError(ReportLocalization::text("layoutBandNoRoom")
                              .arg(templateName(), place, Millimetres(placed.contentBottom),
                                   Millimetres(pageBottom() - m_y)));
    }

    double pageBottom() const {
        const ReportBand* footer = m_t.band(ReportBand::Kind::PageFooter);
        return m_t.pageSize.height() - m_t.margins.bottom() - (footer ? footer->height : 0);
    }

    void startPage() {
        if (m_report->pages.size() >= MaxReportPages)
            throw ReportError(
                ReportLocalization::text("layoutTooManyPages").arg(templateName()).arg(MaxReportPages));
        m_report->pages.append(PreparedPage{});
        m_page = int(m_report->pages.size());
        m_y = m_t.margins.top();
        const ReportBand* header = m_t.band(ReportBand::Kind::PageHeader);
        const bool pageHeader = header && (m_page > 1 || header->onFirstPage);
        if (m_page == 1) printTitle(pageHeader ? header : nullptr);
        m_underTitle = m_y > m_t.margins.top() + 1e-6;
        if (pageHeader) printFixed(ReportBand::Kind::PageHeader);
        const ReportBand* dataHeader = m_t.band(ReportBand::Kind::Header);
        if (m_inData && dataHeader && dataHeader->repeatOnEveryPage) printFixed(ReportBand::Kind::Header);
        m_pageBodyTop = m_y;
    }

    void endPage() {
        const ReportBand* footer = m_t.band(ReportBand::Kind::PageFooter);
        if (!footer || (m_page == 1 && !footer->onFirstPage)) return;
        if (!shown(footer)) return;
        Placed placed = place(*footer);
        for (PreparedItem& item : placed.items) item.rect.translate(0, pageBottom());
        count(placed.items);
        m_report->pages.last().items.append(placed.items);
    }

    void newPage() {
        endPage();
        startPage();
    }

    // Every object put on a page is counted, with what drawing it takes, as it is put: a
    // template whose bands each stay within their limits may still repeat them into millions of
    // objects over thousands of pages, and is refused as soon as it goes beyond what any report
    // needs, long before the memory or the time run out.
    void count(const QList<PreparedItem>& items) {
        spend(m_objects, items.size());
        for (const PreparedItem& item : items) {
            countLines(item);
            spend(m_modules, item.qrModules.size());
        }
    }
    // Breaking a text into lines takes time and memory by its length: every text measured
    // counts, over the whole report.
    void countLaidOut(const QString& text) const {
        spend(m_laidOutCharacters, text.size());
    }
    // The lines of a text in view of its box are drawn on every page it stands on.
    void countLines(const PreparedItem& item) {
        if (item.lines.isEmpty()) return;
        spend(m_drawnCharacters, DrawnCharacters(item));
    }
    // The characters of the lines that stand in the box of a text (a line counts one more, so
    // that empty ones count too): a text cut at its box keeps all its lines, but only these are
    // drawn.
    static qint64 DrawnCharacters(const PreparedItem& item) {
        const TextLinesInView view = LinesInView(item);
        qint64 characters = 0;
        for (qsizetype i = view.first; i <= view.last; ++i) characters += item.lines[i].size() + 1;
        return characters;
    }
    // What the report as a whole takes of one kind, and the message that refuses it beyond its
    // bound.
    struct Budget {
        const char* id;
        qint64 bound;
        qint64 spent = 0;
    };
    void spend(Budget& budget, qint64 amount) const {
        budget.spent += amount;
        if (budget.spent > budget.bound)
            throw ReportError(ReportLocalization::text(budget.id).arg(templateName()).arg(budget.bound));
    }

    // Nothing but the page's fixed bands on it: a new page would offer no more room. The first
    // page's title takes room that the next pages give, so a page under a title is not empty.
    bool pageIsEmpty() const { return m_y <= m_pageBodyTop + 1e-6 && !m_underTitle; }

    // Puts a laid out band at the current position.
    void put(Placed& placed) {
        m_lastBandPage = int(m_report->pages.size()) - 1;
        m_lastBandItem = int(m_report->pages.last().items.size());
        m_lastBandTop = m_y;
        for (PreparedItem& item : placed.items) item.rect.translate(0, m_y);
        count(placed.items);
        m_report->pages.last().items.append(placed.items);
        m_y += placed.height;
    }

    // The title at the top of the first page; a title taller than the room above the page header
    // and footer keeps what fits, and the rest continues on the next page (see layout()).
    void printTitle(const ReportBand* pageHeader) {
        const ReportBand* band = m_t.band(ReportBand::Kind::Title);
        if (!shown(band)) return;
        Placed placed = place(*band);
        double reserve = 0;
        if (shown(pageHeader)) reserve = place(*pageHeader).height;
        const double free = pageBottom() - m_y - reserve;
        if (placed.contentBottom > free + 1e-6) {
            const double cut = cutPoint(placed, free, continuedPageRoom());
            if (cut > 1e-6) m_titleRest = split(placed, cut);
        }
        put(placed);
    }

    // A band printed where it stands, without a page break (title, headers).
    void printFixed(ReportBand::Kind kind) {
        const ReportBand* band = m_t.band(kind);
        if (!shown(band)) return;
        Placed placed = place(*band);
        put(placed);
    }

    // A box the eye takes as one piece: a frame or a filled area, or a text closed by a frame on
    // every side or filled. Cut by a page break it would leave a strip of itself on one page.
    static bool isClosedBox(const ReportObject& o) {
        if (o.kind == ReportObject::Kind::Rect) return o.lineWidth > 0 || o.fill.isValid();
        if (o.kind == ReportObject::Kind::Text)
            return o.fill.isValid() || (o.frameSides & AllSides) == AllSides;
        return false;
    }
    static constexpr int AllSides =
        ReportObject::Left | ReportObject::Top | ReportObject::Right | ReportObject::Bottom;

    // Where a band may be cut so that its first part ends at or above `limit`: between lines of
    // its texts, anywhere through frames and empty parts of boxes; above a symbol or a picture,
    // and above a closed box no taller than `wholeBox`, which goes to the next page whole.
    // 0 when nothing of it fits.
    static double cutPoint(const Placed& band, double limit, double wholeBox) {
        constexpr double eps = 1e-6;
        double cut = limit;
        for (bool changed = true; changed;) {
            changed = false;
            for (const PreparedItem& item : band.items) {
                const double top = item.rect.top(), bottom = item.rect.bottom();
                if (bottom <= cut + eps || top >= cut - eps) continue;
                const ReportObject& o = *item.object;
                double at = top;
                const bool whole = isClosedBox(o) && bottom - top <= wholeBox + eps;
                if (!whole) {
                    if (o.kind == ReportObject::Kind::Rect || o.kind == ReportObject::Kind::Line) continue;
                    if (o.kind == ReportObject::Kind::Text && !item.deferred) {
                        const qsizetype k = linesAbove(item, cut);
                        if (k >= item.lines.size()) continue;
                        if (k > 0) at = top + o.padding + k * ReportTextMetrics::lineSpacing(item.font);
                    }
                }
                if (at < cut - eps) {
                    cut = std::max(0.0, at);
                    changed = true;
                }
            }
        }
        return cut;
    }

    // How many of a text's lines stand whole above `cut`, below the object's padding.
    static qsizetype linesAbove(const PreparedItem& item, double cut) {
        const double spacing = ReportTextMetrics::lineSpacing(item.font);
        const double room = cut - item.rect.top() - item.object->padding;
        if (room < 0 || spacing <= 0) return 0;
        return std::min(item.lines.size(), qsizetype(std::floor(room / spacing + 1e-6)));
    }

    // Cuts a band at `cut`: it keeps what stands above, the rest is returned, moved to the top.
    // A text that continues is drawn in its piece below its padding, as on its first page; the
    // rest is made that much taller where the cut was, so that its last line stays inside.
    static Placed split(Placed& band, double cut) {
        constexpr double eps = 1e-6;
        Placed first, rest;
        double room = 0; // what the continued texts need beyond their pieces
        QList<bool> crossing;
        for (PreparedItem& item : band.items) {
            if (item.rect.bottom() <= cut + eps) {
                first.items.append(item);
                continue;
            }
            PreparedItem below = item;
            below.rect.translate(0, -cut);
            if (item.rect.top() >= cut - eps) {
                rest.items.append(std::move(below));
                crossing.append(false);
                continue;
            }
            PreparedItem above = item;
            above.rect.setBottom(cut);
            above.openSides |= ReportObject::Bottom;
            below.rect.setTop(0);
            below.openSides |= ReportObject::Top;
            if (item.object->kind == ReportObject::Kind::Text) {
                const qsizetype k = linesAbove(item, cut);
                above.lines = item.lines.mid(0, k);
                // The rest gives up its first lines in place, held by nothing else: a text cut
                // over thousands of pages is not copied again for each of them.
                item.lines = QStringList();
                below.lines.remove(0, k);
                if (!below.lines.isEmpty() && !item.deferred) {
                    const double needed =
                        item.object->padding + below.lines.size() * ReportTextMetrics::lineSpacing(item.font);
                    room = std::max(room, needed - below.rect.height());
                }
            }
            first.items.append(above);
            rest.items.append(std::move(below));
            crossing.append(true);
        }
        first.height = cut;
        rest.height = band.height - cut + room;
        for (qsizetype i = 0; i < rest.items.size(); ++i) {
            QRectF& r = rest.items[i].rect;
            if (crossing[i])
                r.setBottom(r.bottom() + room);
            else
                r.translate(0, room);
        }
        for (const PreparedItem& item : first.items)
            first.contentBottom = std::max(first.contentBottom, item.rect.bottom());
        for (const PreparedItem& item : rest.items) {
            rest.height = std::max(rest.height, item.rect.bottom());
            rest.contentBottom = std::max(rest.contentBottom, item.rect.bottom());
        }
        band = first;
        return rest;
    }

    // The room for bands on a page that follows: below the page header and the repeated data
    // header, above the page footer. The first page's title takes room the others give.
    double continuedPageRoom() {
        double top = m_t.margins.top();
        const ReportBand* header = m_t.band(ReportBand::Kind::PageHeader);
        if (shown(header)) top += header->height;
        const ReportBand* dataHeader = m_t.band(ReportBand::Kind::Header);
        if (m_inData && dataHeader && dataHeader->repeatOnEveryPage && shown(dataHeader))
            top += dataHeader->height;
        return pageBottom() - top;
    }

    // Puts a band at the current position. A band that does not fit below goes to the next page
    // whole; one taller than a page is cut and continues on the next pages, under the header
    // that the page repeats. `source` lays the band out again on a new page, so that a page
    // number inside it is the new page's.
    void flow(Placed placed, const ReportBand* source) {
        const ReportBand* band = source;
        for (;;) {
            const double free = pageBottom() - m_y;
            if (placed.contentBottom <= free + 1e-6) {
                put(placed);
                return;
            }
            const double room = continuedPageRoom();
            const bool fitsPage = placed.contentBottom <= room + 1e-6;
            if (fitsPage && !pageIsEmpty()) {
                newPage();
                if (source) placed = place(*source);
                continue;
            }
            double cut = cutPoint(placed, free, room);
            if (cut <= 1e-6 && pageIsEmpty()) cut = cutPoint(placed, free, 0);
            if (cut <= 1e-6) {
                if (!pageIsEmpty()) {
                    newPage();
                    continue;
                }
                failNoRoom(band, placed);
            }
            Placed rest = split(placed, cut);
            put(placed);
            newPage();
            placed = std::move(rest);
            source = nullptr;
        }
    }

    // Whether the start of a band fits below `above` millimetres of other bands: the whole band,
    // or the first piece of one that will be cut anyway.
    bool startFits(const Placed& placed, double above) {
        const double free = pageBottom() - m_y - above;
        if (placed.contentBottom <= free + 1e-6) return true;
        const double room = continuedPageRoom();
        if (placed.contentBottom <= room + 1e-6) return false;
        return cutPoint(placed, free, room) > 1e-6;
    }

    void print(const ReportBand* band) {
        if (!shown(band)) return;
        flow(place(*band), band);
    }

    // A shrinking column of the data band prints every row in the size that its widest value
    // needs, so that its figures stay alike.
    void measureAlikeColumns() {
        for (const ReportObject& o : m_data->objects) {
            if (o.kind != ReportObject::Kind::Text || !o.shrinkAlike || !o.shrink || usesTotalPages(o))
                continue;
            double size = o.font.size;
            for (int r = 0; r < rowCount(); ++r) {
                m_row = r;
                if (!rowPasses() || !shown(m_data) || !visible(o)) continue;
                const QString text = evaluateText(o);
                countLaidOut(text);
                size = std::min(size, fitSize(o, text, o.geometry));
            }
            m_alikeSize.insert(&o, size);
        }
    }

    void layout() {
        if (m_data) measureAlikeColumns();
        // Fields outside the data band read the first row before it and the last one after.
        m_row = rowCount() > 0 ? 0 : -1;
        startPage();
        if (!m_titleRest.items.isEmpty()) {
            Placed rest = std::move(m_titleRest);
            m_titleRest = Placed{};
            newPage();
            flow(std::move(rest), nullptr);
        }
        if (m_data) {
            const ReportBand* header = m_t.band(ReportBand::Kind::Header);
            const bool headerShown = shown(header);
            // The header waits for the first row, so that it never stands alone at a page's end.
            bool headerWaits = headerShown;
            int lastRow = -1;
            bool lastRowFirst = false;
            for (int r = 0; r < rowCount(); ++r) {
                m_row = r;
                // A hidden row is left out as one the condition skips, but its values still
                // count in the sums, which go over the rows the condition chooses.
                if (!rowPasses() || !shown(m_data)) continue;
                Placed row = place(*m_data);
                if (headerWaits) {
                    Placed top = place(*header);
                    m_inData = true;
                    if (!startFits(row, top.height) && !pageIsEmpty()) {
                        newPage();
                        if (!header->repeatOnEveryPage) put(top);
                        row = place(*m_data);
                    } else {
                        put(top);
                    }
                    headerWaits = false;
                }
                m_inData = true;
                flow(std::move(row), m_data);
                lastRow = r;
                lastRowFirst = m_lastRowPage != m_lastBandPage;
                m_lastRowPage = m_lastBandPage;
                m_lastRowItem = m_lastBandItem;
                m_lastRowTop = m_lastBandTop;
            }
            if (headerWaits) print(header);
            m_inData = false;
            printFooter(lastRowFirst ? -1 : lastRow);
        }
        print(m_t.band(ReportBand::Kind::Summary));
        endPage();
    }

    // The data footer (a closing rule under the rows) never starts a page: when it does not fit
    // below the last row, that row goes to the next page with it. `lastRow` is -1 when the last
    // row is the first on its page, where moving it would leave the header alone.
    void printFooter(int lastRow) {
        const ReportBand* footer = m_t.band(ReportBand::Kind::Footer);
        if (!shown(footer)) return;
        Placed placed = place(*footer);
        const bool onThisPage = lastRow >= 0 && m_lastRowPage == m_report->pages.size() - 1;
        if (onThisPage && placed.contentBottom > pageBottom() - m_y + 1e-6) {
            const int savedRow = m_row;
            m_row = lastRow;
            Placed row = place(*m_data);
            m_inData = true;
            const double room = continuedPageRoom();
            m_inData = false;
            if (row.height + placed.contentBottom <= room + 1e-6) {
                QList<PreparedItem>& items = m_report->pages.last().items;
                items.erase(items.begin() + m_lastRowItem, items.end());
                m_y = m_lastRowTop;
                m_inData = true;
                newPage();
                m_inData = false;
                row = place(*m_data);
                put(row);
            }
            m_row = savedRow;
            placed = place(*footer);
        }
        flow(std::move(placed), footer);
    }

    const ReportInputs& m_in;
    const ReportTemplate& m_t;
    const ReportBand* m_data = nullptr;
    QHash<QString, Variable> m_variables;
    QHash<QString, int> m_fieldIndex;
    QHash<const Expression*, double> m_sums;
    int m_summing = 0;                                   // the SUMs being computed
    qsizetype m_kept = 0, m_keptCharacters = 0;          // the values kept for rows under SUM
    QHash<QString, std::pair<int, QBitArray>> m_symbols; // QR symbols by value: width and modules
    // What the pages take so far: the objects placed, the characters of text in view and the
    // modules of QR symbols on them, the characters of the texts broken into lines and the values
    // the expressions computed.
    Budget m_objects{"layoutTooManyObjects", MaxReportObjects};
    Budget m_drawnCharacters{"layoutTooManyCharacters", MaxReportDrawnCharacters};
    Budget m_modules{"layoutTooManyModules", MaxReportQrModules};
    mutable Budget m_laidOutCharacters{"layoutTooMuchText", MaxReportLaidOutCharacters};
    Budget m_evaluations{"layoutTooMuchComputing", MaxReportEvaluations};
    QHash<const ReportObject*, double> m_alikeSize;
    // The last text each object was broken into lines for, and how.
    struct Fitted {
        bool valid = false;
        QString text;
        QSizeF box;
        double alikeSize = 0;
        ReportFont font;
        QStringList lines;
    };
    mutable QHash<const ReportObject*, Fitted> m_fitted;
    PreparedReport* m_report = nullptr;
    Placed m_titleRest; // what did not fit of a title taller than the first page
    int m_page = 0;
    int m_totalPages = 0;
    int m_row = -1;
    double m_y = 0;
    double m_pageBodyTop = 0;
    bool m_underTitle = false;
    bool m_inData = false;
    // Where the last band and the last data row began: page, first item and height on the page.
    int m_lastBandPage = 0;
    int m_lastBandItem = 0;
    double m_lastBandTop = 0;
    int m_lastRowPage = -1;
    int m_lastRowItem = 0;
    double m_lastRowTop = 0;
    int m_variableDepth = 0;
    int m_nesting = 0; // the levels of the variables' expressions being evaluated
};

} // namespace

KnownNames JobNames(const QList<std::pair<QString, QString>>& variables, const ReportDataset* dataset,
                    const QString& datasetName) {
    KnownNames known;
    for (const auto& [name, expression] : variables) known.variables.insert(name.toLower());
    if (dataset) {
        known.dataset = datasetName;
        known.fields = dataset->fieldNames();
    }
    return known;
}

void CheckKnownNames(const Expression& expression, const KnownNames& known) {
    static const QStringList builtins = {"page", "totalpages", "date"};
    QStringList names;
    QList<std::pair<QString, QString>> fields;
    expression.collectNames(names, fields);
    for (const QString& name : names)
        if (!known.variables.contains(name.toLower()) && !builtins.contains(name.toLower()))
            throw ExpressionError(ReportLocalization::text("layoutUnknownVariable").arg(Quote(name)));
    for (const auto& [dataset, field] : fields) {
        if (known.dataset.isEmpty() || dataset.compare(known.dataset, Qt::CaseInsensitive) != 0)
            throw ExpressionError(ReportLocalization::text("layoutNoDataset").arg(Quote(dataset)));
        if (!known.fields.contains(field, Qt::CaseInsensitive))
            throw ExpressionError(ReportLocalization::text("layoutNoField").arg(Quote(dataset), Quote(field)));
    }
}

PreparedReport PrepareReport(const ReportInputs& inputs) {
    if (!inputs.source) throw ReportError(ReportLocalization::text("layoutNoTemplate"));
    Layout layout(inputs);
    return layout.run();
}
