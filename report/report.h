#pragma once

#include "report_dataset.h"
#include "report_layout.h"
#include "report_render.h"
#include "report_settings.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPageRanges;
class QPrinter;
class QWidget;

// Which of the pages chosen for a print go to the printer: all, or only those whose numbers in
// the report are odd or even (the print dialog's "Sada stran").
enum class ReportPageSet { All, Odd, Even };

// The pages of a report of `count` pages that a print sends, in the order it sends them: those
// the ranges name (all for none), of those the odd or even ones as `set` says, in reverse for
// `lastFirst`. Throws ReportError, so that nothing is printed, for a report without pages, for
// ranges beyond its last page and for a set that leaves none of the pages chosen.
QList<int> ReportPagesToPrint(int count, const QPageRanges& ranges, ReportPageSet set, bool lastFirst);

// Takes off a print queue's options (a name and its value in turn) those that pick pages out of
// the job, "page-ranges" and "page-set", and returns the set the user chose. The job holds only
// the pages chosen, in the order they print, so the queue would pick among them by the wrong
// numbers. Qt's print dialog expects a job to start with the first page of its range and asks
// the queue for the other set where that page is even (`rangeStartsEven`): turned back, it is the
// set the user chose.
ReportPageSet TakePageChoiceFromQueue(QStringList& options, bool rangeStartsEven);

// What the PDF export writes into the document and offers in its file dialog.
struct PdfExportOptions {
    QString title;
    QString author;
    QString producer;
    QString creator;
    QString fileName;            // offered by the export dialog, without the extension
    bool overwritePrompt = true; // the export dialog asks before it replaces a file
};

// A report: a template, its variables and at most one bound dataset, prepared into pages that
// the preview shows, the printer prints and the PDF export writes.
class Report {
public:
    // The name under which templates refer to the bound dataset.
    static QString datasetName() { return QStringLiteral("frxDBDataset1"); }

    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The layer's preferences file; read at once, written when a preference changes.
    void setSettingsFile(const QString& path);
    ReportSettings& settings() { return m_settings; }

    // Loads a template file. A missing file is no error: the result is false and the report
    // keeps the template and variables it had. A file that does not parse throws ReportError and
    // likewise leaves the report as it was. A loaded template replaces the variables with the
    // ones it defines itself and drops the page set-up.
    bool loadFromFile(const QString& path);
    // The same for a template at hand; `fileName` names it in errors.
    void loadFromText(const QByteArray& text, const QString& fileName);
    QString templateFile() const;
    bool hasTemplate() const { return m_template != nullptr; }

    // Variables: a name and a report expression, such as 'O''Brien' for the text O'Brien.
    void clearVariables();
    // Adds the variable or replaces the expression of one of the same name (any letter case).
    void setVariable(const QString& name, const QString& expression);
    QString variable(const QString& name) const;
    bool hasVariable(const QString& name) const;
    QStringList variableNames() const;

    // The dataset bridge holds at most one table; binding while another is bound throws ReportError,
    // binding the same table again is harmless. The report never owns the table.
    void bindDataset(const ReportDataset& dataset);
    void unbindDataset();
    const ReportDataset* dataset() const { return m_dataset; }

    // Paper and margins chosen in the page set-up, in place of the template's, until the next
    // template is loaded.
    void setPageSetup(const QSizeF& pageSize, const QMarginsF& margins);
    void clearPageSetup();
    // Sets the page set-up and prepares the report on it at once. A paper on which the template
    // does not prepare (a page header and footer that leave no room between them) throws
    // ReportError and leaves the set-up and the pages as they were.
    void applyPageSetup(const QSizeF& pageSize, const QMarginsF& margins);
    QSizeF pageSize() const;
    QMarginsF margins() const;

    // The date that [Date] prints; today unless set.
    void setToday(const QDate& date);

    // Lays the pages out anew from the template, the variables and the dataset.
    void prepare();
    bool isPrepared() const { return m_prepared.has_value(); }
    // The last prepared pages; prepares them when nothing changed since.
    const PreparedReport& preparedReport();
    int pageCount();

    // The name of the printed document ("Faktura 2026001"): the print job's name, the PDF's
    // title and the file name the PDF export offers, in place of the export's defaults. A loaded
    // template clears it, so that a job never goes out under the name of the one before.
    void setDocumentName(const QString& name) { m_documentName = name; }
    QString documentName() const { return m_documentName; }
    // What the window, the print job and the PDF are titled: the document's name, else the
    // PDF export's title.
    QString documentTitle() const { return m_documentName.isEmpty() ? m_pdf.title : m_documentName; }

    PdfExportOptions& pdfExport() { return m_pdf; }
    const PdfExportOptions& pdfExport() const { return m_pdf; }
    // Writes the prepared pages as a PDF file, replacing it whole; throws ReportError on failure.
    void exportPdf(const QString& path);
    QByteArray pdfBytes();
    QImage pageImage(int page, double dpi);
    // Prints the pages the printer's range asks for (all when it asks for none), only the odd or
    // even ones where the print queue is asked for them (see TakePageChoiceFromQueue), in reverse
    // when its page order is the last page first. A printer whose paper differs from the laid out
    // pages' (turned or changed in the print dialog) has the report laid out again for its paper,
    // as the page set-up does, and keeps it so; pages asked for by number are then refused with
    // ReportError naming the new number of pages, since they were chosen on the old paper. Pages
    // beyond the last, a set that leaves none of them, and a report without pages, are refused
    // likewise: nothing is printed.
    void print(QPrinter& printer);
    // The paper of a printer in millimetres, turned as its orientation says.
    static QSizeF printerPaper(const QPrinter& printer);
    // Whether two papers in millimetres are the same one: a print queue gives its papers in
    // points, so a millimetre's difference is its rounding.
    static bool samePaper(const QSizeF& a, const QSizeF& b);
    // Whether the printer's paper differs from the one the pages are laid out on, so that
    // printing would lay them out anew.
    bool paperDiffers(const QPrinter& printer);

    // Prepares the report anew and shows the modal preview; returns when it closes.
    void showPreview(QWidget* parent = nullptr);
    // Opens the modal designer on the loaded template's file, previewed with the variables and
    // the dataset as they are; returns when it closes. The report keeps its template.
    void showDesigner(QWidget* parent = nullptr);

private:
    void changed() { m_prepared.reset(); }

    ReportSettings m_settings;
    std::shared_ptr<const ReportTemplate> m_template;
    QList<std::pair<QString, QString>> m_variables;
    const ReportDataset* m_dataset = nullptr;
    std::optional<std::pair<QSizeF, QMarginsF>> m_pageSetup;
    QDate m_today;
    PdfExportOptions m_pdf;
    QString m_documentName;
    std::optional<PreparedReport> m_prepared;
};
