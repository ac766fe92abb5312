#include "report_preview.h"

#include "report.h"
#include "report_host.h"
#include "report_icon.h"
#include "report_localization.h"
#include "report_page_zoom.h"
#include "report_wheel_guard.h"

#include "ui_report_preview.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace {

// Without a remembered zoom the page is seen whole; a zoom equal to it need not be kept.
constexpr int DefaultZoom = ReportPreview::ZoomWholePage;

// Sets the printer's paper to a page of `size` millimetres: a page wider than high is the
// standard paper turned, so that a print queue feeds the sheet turned instead of taking a paper
// of its own size, which it would shrink onto a portrait sheet.
void SetPrinterPage(QPrinter& printer, const QSizeF& size) {
    const bool landscape = size.width() > size.height();
    printer.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Selects the printer's paper in the page settings of Qt's print and page set-up dialogs. On a
// print queue Qt starts them at the queue's default paper, whatever paper the printer was given,
// so that a dialog confirmed as it came would print on that paper instead of the one previewed.
void OfferPaper(QWidget& dialog, const QPageLayout& printer) {
    const QSizeF upright = printer.pageSize().size(QPageSize::Millimeter);
    if (auto* sizes = dialog.findChild<QComboBox*>("pageSizeCombo")) {
        // The printer's own paper where the list has it, else one of its size (a queue may list
        // the same size under two names).
        int found = -1;
        for (int i = 0; i < sizes->count(); ++i) {
            const QVariant size = sizes->itemData(i);
            if (!size.canConvert<QPageSize>()) continue; // the custom size has no paper of its own
            const QPageSize listed = size.value<QPageSize>();
            if (!Report::samePaper(listed.size(QPageSize::Millimeter), upright)) continue;
            if (found < 0 || listed == printer.pageSize()) found = i;
        }
        if (found >= 0) sizes->setCurrentIndex(found);
    }
    // A click, as the user's, so that the dialog takes the orientation into its page.
    const bool landscape = printer.orientation() == QPageLayout::Landscape;
    if (auto* orientation = dialog.findChild<QRadioButton*>(landscape ? "landscape" : "portrait"))
        if (!orientation->isChecked()) orientation->click();
}

// Watches the print dialog's own page settings ("Vlastnosti"), which Qt builds when they are
// first opened or else when the dialog is confirmed: they are offered with the paper shown,
// and only settings the user confirmed there choose another paper.
class PrintDialogPaper : public QObject {
public:
    PrintDialogPaper(QDialog& dialog, const QPageLayout& paper)
        : m_dialog(dialog)
        , m_paper(paper) {
        dialog.installEventFilter(this);
    }
    bool confirmed() const { return !m_confirmed.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog) {
            if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType()) child->installEventFilter(this);
            }
            return false;
        }
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        auto* settings = qobject_cast<QDialog*>(watched);
        if (!settings || !settings->findChild<QComboBox*>("pageSizeCombo")) return false;
        if (event->type() == QEvent::Show && settings != m_confirmed) OfferPaper(*settings, m_paper);
        if (event->type() == QEvent::Hide && settings->result() == QDialog::Accepted) m_confirmed = settings;
        return false;
    }

private:
    QDialog& m_dialog;
    const QPageLayout m_paper;
    QPointer<QDialog> m_confirmed;
};

// The pictures of the page buttons: a triangle pointing the way, with a bar at its tip for the
// first and the last page.
QIcon PageIcon(bool forward, bool toEnd) {
    return PaintedIcon([=](QPainter& p) {
        if (!forward) {
            p.translate(16, 0);
            p.scale(-1, 1);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        const double shift = toEnd ? -1.5 : 0;
        p.drawPolygon(QPolygonF() << QPointF(5.5 + shift, 3) << QPointF(12 + shift, 8)
                                  << QPointF(5.5 + shift, 13));
        if (toEnd) p.drawRect(QRectF(11.5, 3, 2, 10));
    });
}

// A document's name as a file name: the characters that no file system takes become "-", as a
// document number "2026/001" would otherwise name a folder.
QString FileNameOf(const QString& name) {
    QString file = name.trimmed();
    for (QChar& c : file)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'-';
    return file;
}

} // namespace

ReportPreview::ReportPreview(Report& report, QWidget* owner)
    : QDialog(owner)
    , m_ui(new Ui::ReportPreview)
    , m_report(report)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_ui->setupUi(this);
    setObjectName("ReportPreview");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The white page stands out on a darker ground.
    m_ui->pageArea->setBackgroundRole(QPalette::Dark);
    m_ui->firstPageButton->setIcon(PageIcon(false, true));
    m_ui->previousPageButton->setIcon(PageIcon(false, false));
    m_ui->nextPageButton->setIcon(PageIcon(true, false));
    m_ui->lastPageButton->setIcon(PageIcon(true, true));
    // The page keeps the keyboard: the keys page through the report from the moment the
    // preview opens, and a click on the chrome does not take them away.
    for (QWidget* chrome :
         {static_cast<QWidget*>(m_ui->printButton), static_cast<QWidget*>(m_ui->exportPdfButton),
          static_cast<QWidget*>(m_ui->pageSetupButton), static_cast<QWidget*>(m_ui->zoomBox),
          static_cast<QWidget*>(m_ui->closeButton)})
        chrome->setFocusPolicy(Qt::TabFocus);
    for (QToolButton* button :
         {m_ui->firstPageButton, m_ui->previousPageButton, m_ui->nextPageButton, m_ui->lastPageButton})
        button->setFocusPolicy(Qt::NoFocus);
    m_ui->pageArea->setFocusPolicy(Qt::StrongFocus);
    m_ui->pageArea->installEventFilter(this);
    m_ui->pageArea->setFocus();
    applyTexts();
    m_zoom = new ReportPageZoom(
        m_ui->pageArea, m_ui->zoomBox, [this] { return m_report.preparedReport().pageSize; },
        m_report.settings().intValue("Preview", "Zoom", DefaultZoom), this);
    connect(m_zoom, &ReportPageZoom::zoomChanged, this, [this] {
        // The page follows the zoom also when the preference cannot be kept.
        refresh();
        saveZoom();
    });
    connect(m_zoom, &ReportPageZoom::roomChanged, this, &ReportPreview::refresh);
    connect(m_ui->pageSpin, &QSpinBox::valueChanged, this,
            [this](int page) { ReportHost::runHandler([&] { showPage(page); }); });
    connect(m_ui->firstPageButton, &QToolButton::clicked, this,
            [this] { ReportHost::runHandler([&] { showPage(1); }); });
    connect(m_ui->previousPageButton, &QToolButton::clicked, this,
            [this] { ReportHost::runHandler([&] { showPage(m_page - 1); }); });
    connect(m_ui->nextPageButton, &QToolButton::clicked, this,
            [this] { ReportHost::runHandler([&] { showPage(m_page + 1); }); });
    connect(m_ui->lastPageButton, &QToolButton::clicked, this,
            [this] { ReportHost::runHandler([&] { showPage(pageCount()); }); });
    connect(m_ui->printButton, &QPushButton::clicked, this,
            [this] { ReportHost::runHandler([&] { printReport(); }); });
    connect(m_ui->exportPdfButton, &QPushButton::clicked, this,
            [this] { ReportHost::runHandler([&] { exportPdf(); }); });
    connect(m_ui->pageSetupButton, &QPushButton::clicked, this,
            [this] { ReportHost::runHandler([&] { pageSetup(); }); });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    GuardWheelInside(this);
    sizeToScreen(owner);
    refresh();
}

ReportPreview::~ReportPreview() {
    // The widgets outlive the form's pointers while the dialog goes; they must not call back.
    m_ui->pageArea->removeEventFilter(this);
}

void ReportPreview::applyTexts() {
    using ReportLocalization::text;
    const QString name = m_report.documentTitle();
    setWindowTitle(name.isEmpty() ? text("previewTitle") : text("previewTitle") + " - " + name);
    m_ui->printButton->setText(text("print"));
    m_ui->exportPdfButton->setText(text("exportPdf"));
    m_ui->pageSetupButton->setText(text("pageSetup"));
    m_ui->printButton->setToolTip(text("printHint"));
    m_ui->exportPdfButton->setToolTip(text("exportPdfHint"));
    m_ui->pageSetupButton->setToolTip(text("pageSetupHint"));
    // The page buttons name the key that does the same.
    const auto pageButton = [](QToolButton* button, const QString& name, Qt::Key key) {
        button->setText(name);
        button->setToolTip(name + " (" + QKeySequence(key).toString(QKeySequence::NativeText) + ")");
    };
    pageButton(m_ui->firstPageButton, text("firstPage"), Qt::Key_Home);
    pageButton(m_ui->previousPageButton, text("previousPage"), Qt::Key_PageUp);
    pageButton(m_ui->nextPageButton, text("nextPage"), Qt::Key_PageDown);
    pageButton(m_ui->lastPageButton, text("lastPage"), Qt::Key_End);
    m_ui->pageSpin->setToolTip(text("pageHint"));
    m_ui->zoomLabel->setText(text("zoom"));
    m_ui->closeButton->setText(text("close"));
    m_ui->closeButton->setToolTip(text("closeHint"));
}

void ReportPreview::sizeToScreen(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // As tall as the screen allows, and wide enough for the tool row, the owner's width and a
    // whole page at that height.
    const int height = room.height() * 9 / 10;
    const int chrome = layout()->sizeHint().height() - m_ui->pageArea->sizeHint().height();
    const QSizeF page = m_report.pageSize();
    const int pageWidth = qRound((height - chrome - 8) * page.width() / std::max(page.height(), 1.0)) + 40;
    int width = std::max({pageWidth, layout()->sizeHint().width(), owner ? owner->window()->width() : 0});
    width = std::min(width, room.width() * 19 / 20);
    resize(width, height);
}

int ReportPreview::pageCount() const {
    return m_report.pageCount();
}

int ReportPreview::zoom() const {
    return m_zoom->zoom();
}

int ReportPreview::shownPercent() const {
    return m_zoom->shownPercent();
}

double ReportPreview::shownDpi() const {
    return m_zoom->shownDpi();
}

void ReportPreview::setZoom(int zoom) {
    m_zoom->setZoom(zoom);
}

void ReportPreview::saveZoom() {
    // The last zoom is kept for the next preview, also of another report.
    if (m_report.settings().intValue("Preview", "Zoom", DefaultZoom) != zoom())
        m_report.settings().setValue("Preview", "Zoom", QString::number(zoom()));
}

void ReportPreview::showPage(int page) {
    const int count = pageCount();
    const int shown = m_page;
    m_page = std::clamp(page, 1, std::max(count, 1));
    refresh();
    // Another page is read from its top.
    if (m_page != shown) m_ui->pageArea->verticalScrollBar()->setValue(0);
}

void ReportPreview::refresh() {
    const int count = pageCount();
    m_page = std::clamp(m_page, 1, std::max(count, 1));
    {
        const QSignalBlocker blocker(m_ui->pageSpin);
        m_ui->pageSpin->setMaximum(std::max(count, 1));
        m_ui->pageSpin->setValue(m_page);
    }
    m_ui->pageCountLabel->setText(ReportLocalization::text("pageOf").arg(m_page).arg(count));
    m_ui->firstPageButton->setEnabled(m_page > 1);
    m_ui->previousPageButton->setEnabled(m_page > 1);
    m_ui->nextPageButton->setEnabled(m_page < count);
    m_ui->lastPageButton->setEnabled(m_page < count);
    m_ui->printButton->setEnabled(count > 0);
    m_ui->exportPdfButton->setEnabled(count > 0);
    if (count == 0) {
        m_ui->pageView->setText(ReportLocalization::text("noPages"));
        m_ui->pageView->adjustSize();
        return;
    }
    const QImage image = m_report.pageImage(m_page - 1, shownDpi());
    m_ui->pageView->setPixmap(QPixmap::fromImage(image));
    m_ui->pageView->resize(image.size());
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    ReportHost::runHandler([&] {
        if (watched == m_ui->pageArea && event->type() == QEvent::KeyPress &&
            !(static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            handled = true;
            switch (key->key()) {
            case Qt::Key_PageDown:
                showPage(m_page + 1);
                break;
            case Qt::Key_PageUp:
                showPage(m_page - 1);
                break;
            case Qt::Key_Home:
                showPage(1);
                break;
            case Qt::Key_End:
                showPage(pageCount());
                break;
            default:
                handled = false;
            }
        }
    });
    return handled || QDialog::eventFilter(watched, event);
}

void ReportPreview::exportPdf() {
    const PdfExportOptions& options = m_report.pdfExport();
    QFileDialog dialog(this, ReportLocalization::text("pdfTitle"));
    dialog.setObjectName("pdfFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ReportLocalization::text("pdfFilter"));
    dialog.setDefaultSuffix("pdf");
    // The question about a file that exists goes through our own box, which tests can answer.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QString name = m_report.documentName().isEmpty() ? options.fileName : FileNameOf(m_report.documentName());
    if (name.isEmpty()) name = QStringLiteral("report");
    dialog.selectFile(name.endsWith(".pdf", Qt::CaseInsensitive) ? name : name + ".pdf");
    if (ReportHost::runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
    if (options.overwritePrompt && QFileInfo::exists(path)) {
        QMessageBox question(QMessageBox::Question, ReportLocalization::text("pdfTitle"),
                             ReportLocalization::text("overwrite").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName("overwriteQuestion");
        question.setDefaultButton(QMessageBox::No);
        if (ReportHost::runDialog(question) != QMessageBox::Yes) return;
    }
    m_report.exportPdf(path);
}

void ReportPreview::printReport() {
    m_printer->setFullPage(true);
    // A print queue and a PDF printer name the job, and the file, after the document.
    m_printer->setDocName(m_report.documentTitle());
    // The printer is kept for the next print, and with it the copies, the order and the pages
    // asked for: every print starts anew with one copy of all pages from the first.
    m_printer->setCopyCount(1);
    m_printer->setCollateCopies(true);
    m_printer->setPageOrder(QPrinter::FirstPageFirst);
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setFromTo(1, std::max(pageCount(), 1));
    const QSizeF before = m_report.preparedReport().pageSize;
    for (;;) {
        const QSizeF shown = m_report.preparedReport().pageSize;
        SetPrinterPage(*m_printer, shown);
        const QPageLayout offered = m_printer->pageLayout();
        QPrintDialog dialog(m_printer.get(), this);
        dialog.setObjectName("printDialog");
        dialog.setMinMax(1, std::max(pageCount(), 1));
        PrintDialogPaper paper(dialog, offered);
        if (ReportHost::runDialog(dialog) != QDialog::Accepted) return;
        // A queue's dialog puts the queue's default paper on the printer when confirmed without
        // its page settings: the user chose no paper then, and the paper shown stands.
        if (m_printer->outputFormat() == QPrinter::NativeFormat && !paper.confirmed())
            SetPrinterPage(*m_printer, shown);
        if (m_printer->printRange() != QPrinter::PageRange || !m_report.paperDiffers(*m_printer)) break;
        // The pages were chosen by their numbers on the paper shown, where they held other rows:
        // the report is laid out for the new paper and shown, and the pages chosen again on it.
        m_report.applyPageSetup(Report::printerPaper(*m_printer), m_report.margins());
        showPage(m_page);
        ReportHost::showMessage(ReportLocalization::text("printPagesChanged").arg(pageCount()));
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setFromTo(1, std::max(pageCount(), 1));
    }
    // A paper turned or changed in the dialog for all pages lays the report out again (see
    // Report::print); the preview then shows what went to the printer.
    m_report.print(*m_printer);
    if (m_report.preparedReport().pageSize != before) showPage(m_page);
}

void ReportPreview::pageSetup() {
    SetPrinterPage(*m_printer, m_report.pageSize());
    m_printer->setPageMargins(m_report.margins(), QPageLayout::Millimeter);
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setObjectName("pageSetupDialog");
    OfferPaper(dialog, m_printer->pageLayout());
    if (ReportHost::runDialog(dialog) != QDialog::Accepted) return;
    const QPageLayout layout = m_printer->pageLayout();
    const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size();
    m_report.applyPageSetup(size, layout.margins(QPageLayout::Millimeter));
    showPage(m_page);
}
