/*
 * Drives a report from its template to its output. Loading parses a template and resets the
 * variables, the page set-up and the document name. Each setter that affects the layout calls
 * changed(), which drops the prepared pages, and preparedReport() lays them out again through
 * PrepareReport when next asked. Preview, PDF, page images and printing all read those prepared
 * pages. Printing first lays the report out again if the printer's paper differs, then takes the
 * page choices off the queue so the job is not filtered twice, and sends only the pages that
 * ReportPagesToPrint selects.
 */
#include "report.h"

#include "report_designer.h"
#include "report_error.h"
#include "report_file.h"
#include "report_host.h"
#include "report_localization.h"
#include "report_preview.h"

#include <QDir>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The print queue's options that the system's print dialog leaves on the printer, a name and its
// value in turn.
constexpr auto QueueOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The choices of pages the system's print dialog left for the print queue taken off the
// printer; the set of pages the user chose.
ReportPageSet TakePageChoiceFromPrinter(QPrinter& printer) {
    QPrintEngine* engine = printer.printEngine();
    // Without a print engine there are no queue options to read, so all pages are printed.
    if (!engine) return ReportPageSet::All;
    QStringList options = engine->property(QueueOptions).toStringList();
    const qsizetype before = options.size();
    // Qt's dialog swaps odd and even when the range starts on an even page. This flag lets
    // TakePageChoiceFromQueue swap them back. For pages 4-9 with odd chosen, the queue holds even,
    // and the result is odd.
    const bool rangeStartsEven = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0 &&
                                 printer.fromPage() % 2 == 0;
    const ReportPageSet set = TakePageChoiceFromQueue(options, rangeStartsEven);
    if (options.size() != before) engine->setProperty(QueueOptions, options);
    return set;
}

} // namespace

QList<int> ReportPagesToPrint(int count, const QPageRanges& ranges, ReportPageSet set, bool lastFirst) {
    // A report without pages is refused first, so nothing is sent.
    if (count <= 0) throw ReportError(ReportLocalization::text("noPages"));
    // For a 3-page report and ranges "2-5", lastPage is 5, so this throws, naming 3 and the
    // ranges.
    if (ranges.lastPage() > count)
        throw ReportError(ReportLocalization::text("printPagesMissing").arg(count).arg(ranges.toString()));
    QList<int> chosen;
    if (ranges.isEmpty()) {
        for (int page = 1; page <= count; ++page) chosen.append(page);
    } else {
        for (const QPageRanges::Range& range : ranges.toRangeList())
            for (int page = range.from; page <= range.to; ++page) chosen.append(page);
    }
    QList<int> pages;
    for (int page : chosen)
        if (set == ReportPageSet::All || (page % 2 == 1) == (set == ReportPageSet::Odd)) pages.append(page);
    if (pages.isEmpty()) {
        // With no ranges, the message names the whole report, e.g. "1-7"; otherwise it names the
        // ranges the user typed.
        const QString asked = ranges.isEmpty() ? QStringLiteral("1-%1").arg(count) : ranges.toString();
        throw ReportError(
            ReportLocalization::text(set == ReportPageSet::Odd ? "printNoOddPages" : "printNoEvenPages").arg(asked));
    }
    // Reversing comes after filtering, so pages 1-5 with Odd and last-first give 5, 3, 1.
    if (lastFirst) std::reverse(pages.begin(), pages.end());
    return pages;
}

ReportPageSet TakePageChoiceFromQueue(QStringList& options, bool rangeStartsEven) {
    ReportPageSet set = ReportPageSet::All;
    // Walks the name/value pairs. i advances only past kept pairs, because removing a pair shifts
    // the next one to i. A trailing name with no value is left alone.
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == QLatin1String("page-set")) {
            const QString value = options[i + 1];
            // The last page-set pair wins. Any value other than odd or even means all pages.
            set = value == QLatin1String("odd")    ? ReportPageSet::Odd
                  : value == QLatin1String("even") ? ReportPageSet::Even
                                                   : ReportPageSet::All;
        } else if (options[i] != QLatin1String("page-ranges")) {
            i += 2;
            continue;
        }
        options.remove(i, 2);
    }
    // Undoes the dialog's swap when the range starts on an even page; All needs no swap.
    if (rangeStartsEven && set != ReportPageSet::All)
        set = set == ReportPageSet::Odd ? ReportPageSet::Even : ReportPageSet::Odd;
    return set;
}

Report::Report() = default;
Report::~Report() = default;

void Report::setSettingsFile(const QString& path) {
    m_settings.setFile(path);
}

bool Report::loadFromFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    // A file beyond a template's bound is refused by its first bytes, not read whole.
    loadFromText(ReadWholeFile(path, MaxTemplateBytes + 1), path);
    return true;
}

void Report::loadFromText(const QByteArray& text, const QString& fileName) {
    // Parsing into a local first means a throwing parse leaves the current template and variables
    // untouched.
    std::shared_ptr<const ReportTemplate> loaded = ParseReportTemplate(text, fileName);
    m_template = std::move(loaded);
    // The template's own variables replace any set earlier, so callers must set theirs after
    // loading.
    m_variables = m_template->variables;
    // Paper chosen in the preview and the document's name belonged to the previous template.
    m_pageSetup.reset();
    m_documentName.clear();
    changed();
}

QString Report::templateFile() const {
    return m_template ? m_template->fileName : QString();
}

void Report::clearVariables() {
    m_variables.clear();
    changed();
}

void Report::setVariable(const QString& name, const QString& expression) {
    // Any call drops the prepared pages, even when the expression is unchanged.
    changed();
    // Names match regardless of case, and the first stored spelling is kept. A new name goes to
    // the end, which keeps the order of setting.
    for (auto& [n, e] : m_variables)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            e = expression;
            return;
        }
    m_variables.append({name, expression});
}

QString Report::variable(const QString& name) const {
    for (const auto& [n, e] : m_variables)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return e;
    return QString();
}

bool Report::hasVariable(const QString& name) const {
    for (const auto& [n, e] : m_variables)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList Report::variableNames() const {
    QStringList names;
    for (const auto& [n, e] : m_variables) names.append(n);
    return names;
}

void Report::bindDataset(const ReportDataset& dataset) {
    // Binding the same object again changes nothing and keeps the prepared pages.
    if (m_dataset == &dataset) return;
    // Binding a different dataset while one is bound is refused; unbindDataset must come first.
    if (m_dataset) throw ReportError(ReportLocalization::text("datasetBound").arg(datasetName()));
    m_dataset = &dataset;
    changed();
}

void Report::unbindDataset() {
    m_dataset = nullptr;
    changed();
}

void Report::setPageSetup(const QSizeF& pageSize, const QMarginsF& margins) {
    m_pageSetup = std::make_pair(pageSize, margins);
    changed();
}

void Report::applyPageSetup(const QSizeF& pageSize, const QMarginsF& margins) {
    // Keeps the old set-up and the old prepared pages so a failed prepare can restore both.
    // setPageSetup clears m_prepared through changed().
    const auto setup = m_pageSetup;
    auto prepared = std::move(m_prepared);
    setPageSetup(pageSize, margins);
    try {
        prepare();
    } catch (...) {
        // Restores both and rethrows, so the caller gets the ReportError with nothing changed.
        m_pageSetup = setup;
        m_prepared = std::move(prepared);
        throw;
    }
}

void Report::clearPageSetup() {
    m_pageSetup.reset();
    changed();
}

QSizeF Report::pageSize() const {
    if (m_pageSetup) return m_pageSetup->first;
    return m_template ? m_template->pageSize : QSizeF(210, 297);
}

QMarginsF Report::margins() const {
    if (m_pageSetup) return m_pageSetup->second;
    return m_template ? m_template->margins : QMarginsF(10, 10, 10, 10);
}

void Report::setToday(const QDate& date) {
    m_today = date;
    changed();
}

void Report::prepare() {
    // Reset first, so a throwing PrepareReport leaves the report unprepared rather than holding
    // old pages.
    m_prepared.reset();
    ReportInputs inputs;
    inputs.source = m_template;
    double scale = 1;
    if (m_template && m_pageSetup) {
        // A copy of the template receives the chosen paper and margins; the shared template itself
        // stays as loaded.
        auto adjusted = std::make_shared<ReportTemplate>(*m_template);
        const auto& [paper, margins] = *m_pageSetup;
        // The objects stand where the template put them; on a paper too narrow for them the
        // pages are drawn smaller rather than cut at the paper's edge.
        const QMarginsF& own = m_template->margins;
        const double needed = m_template->pageSize.width() - own.left() - own.right();
        const double room = paper.width() - margins.left() - margins.right();
        // Scales only when the room falls short by more than 0.01. Example: paper 210 with 15
        // margins gives room 180; for a template needing 190, scale is 180/190, about 0.947.
        if (needed > 0 && room > 0 && room < needed - 0.01) scale = room / needed;
        // Dividing by the scale lays the report out on a larger page in template units. In that
        // example the paper becomes about 221.7 and each margin about 15.8, so exactly 190 fits
        // between them.
        adjusted->pageSize = paper / scale;
        adjusted->margins = margins / scale;
        inputs.source = adjusted;
    }
    inputs.variables = m_variables;
    inputs.dataset = m_dataset;
    inputs.datasetName = datasetName();
    // Only a set date overrides the default in the inputs.
    if (m_today.isValid()) inputs.today = m_today;
    m_prepared = PrepareReport(inputs);
    // The prepared pages keep the real paper size, not the enlarged one, and carry the scale used
    // to draw them.
    if (m_pageSetup) m_prepared->pageSize = m_pageSetup->first;
    m_prepared->scale = scale;
}

const PreparedReport& Report::preparedReport() {
    // Prepares only when there are no prepared pages. Every change drops them, so the pages
    // returned reflect the last change.
    if (!m_prepared) prepare();
    return *m_prepared;
}

int Report::pageCount() {
    return int(preparedReport().pages.size());
}

QByteArray Report::pdfBytes() {
    PdfMetadata metadata;
    metadata.title = documentTitle();
    metadata.author = m_pdf.author;
    metadata.producer = m_pdf.producer;
    metadata.creator = m_pdf.creator;
    return RenderReportPdf(preparedReport(), metadata);
}

void Report::exportPdf(const QString& path) {
    WriteFileAtomically(path, pdfBytes());
}

QImage Report::pageImage(int page, double dpi) {
    return RenderReportPageImage(preparedReport(), page, dpi);
}

QSizeF Report::printerPaper(const QPrinter& printer) {
    // fullRect covers the whole sheet, edges included, in millimetres and turned by the
    // orientation, the same units as pageSize.
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
}

bool Report::samePaper(const QSizeF& a, const QSizeF& b) {
    // Allows 1 mm in each direction: 210 x 297 and 209.4 x 297.6 count as the same paper.
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

bool Report::paperDiffers(const QPrinter& printer) {
    const QSizeF paper = printerPaper(printer);
    // An invalid printer paper counts as no difference, so the layout is kept.
    return paper.isValid() && !samePaper(paper, preparedReport().pageSize);
}

void Report::print(QPrinter& printer) {
    // Full-page mode puts the painter's origin at the sheet's corner; the report places its own
    // margins.
    printer.setFullPage(true);
    // Read before any re-layout, because a re-layout makes numbered pages refused.
    const bool byNumber = printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty();
    // The system's print dialog may have turned the paper or chosen another one: pages laid out
    // for the old paper would be cut on it, so the report is laid out for the paper it gets.
    if (paperDiffers(printer)) {
        // Keeps the current margins and changes only the paper. A ReportError here leaves the old
        // layout and prints nothing.
        applyPageSetup(printerPaper(printer), margins());
        // The numbers were chosen on the old paper, where they held other rows than now.
        if (byNumber) throw ReportError(ReportLocalization::text("printPagesChanged").arg(pageCount()));
    }
    const PreparedReport& report = preparedReport();
    // Runs only after the page count is final. It also removes the queue's page options that would
    // pick pages again.
    const ReportPageSet set = TakePageChoiceFromPrinter(printer);
    // Ranges count only in PageRange mode; otherwise an empty QPageRanges asks for all pages.
    const QList<int> pages = ReportPagesToPrint(int(report.pages.size()), byNumber ? printer.pageRanges() : QPageRanges(),
                                                set, printer.pageOrder() == QPrinter::LastPageFirst);
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(ReportLocalization::text("printCannotOpen"));
    for (int i = 0; i < pages.size(); ++i) {
        // A new sheet comes between pages but not before the first, so no blank sheet leads.
        if (i > 0) printer.newPage();
        // Page numbers are 1-based; the renderer's indexes are 0-based.
        RenderReportPage(painter, report, pages[i] - 1, printer.resolution());
    }
    painter.end();
}

void Report::showPreview(QWidget* parent) {
    prepare();
    ReportPreview preview(*this, parent);
    ReportHost::runDialog(preview);
}

void Report::showDesigner(QWidget* parent) {
    ReportDesigner designer(*this, parent);
    ReportHost::runDialog(designer);
}
