#pragma once

#include "report_page_zoom.h"

#include <QDialog>
#include <QScopedPointer>
#include <memory>

class Report;
class QPrinter;
namespace Ui {
class ReportPreview;
}

// The modal preview of a prepared report: pages one at a time, zoom, page navigation, page
// set-up, printing through the system's print dialog and export to PDF.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Special zoom values beside percentages.
    static constexpr int ZoomWholePage = ReportPageZoom::WholePage;
    static constexpr int ZoomPageWidth = ReportPageZoom::PageWidth;

    ReportPreview(Report& report, QWidget* owner = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; } // from 1
    int pageCount() const;
    void showPage(int page);
    int zoom() const;
    void setZoom(int zoom);
    // Dots per inch of the shown page image at the current zoom.
    double shownDpi() const;
    // The zoom in per cent that the page is shown at, also for a whole page or the page width.
    int shownPercent() const;

public slots:
    void exportPdf();
    void printReport();
    void pageSetup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTexts();
    void sizeToScreen(const QWidget* owner);
    void refresh();
    void saveZoom();

    const QScopedPointer<Ui::ReportPreview> m_ui;
    Report& m_report;
    std::unique_ptr<QPrinter> m_printer;
    int m_page = 1;
    ReportPageZoom* m_zoom = nullptr;
};
