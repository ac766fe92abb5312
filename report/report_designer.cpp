#include "report_designer.h"

#include "report.h"
#include "report_error.h"
#include "report_file.h"
#include "report_host.h"
#include "report_localization.h"
#include "report_render.h"
#include "report_template.h"

#include "ui_report_designer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBlock>
#include <algorithm>

namespace {

// The line (from 1) of the first line of `text` that holds all the pieces; 0 when none does.
int LineWith(const QString& text, const QStringList& pieces) {
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i)
        if (std::all_of(pieces.begin(), pieces.end(), [&](const QString& p) { return lines[i].contains(p); }))
            return i + 1;
    return 0;
}

QString NameAttribute(const QString& name) {
    return QStringLiteral("name=\"%1\"").arg(name.toHtmlEscaped());
}

} // namespace

int ReportErrorLine(const QString& message, const QString& text) {
    static const QRegularExpression line(QStringLiteral("\\(řádek (\\d+)\\)"));
    static const QRegularExpression object(QStringLiteral("objekt „([^“]*)“"));
    static const QRegularExpression band(QStringLiteral("pás „([^“]*)“"));
    static const QRegularExpression variable(QStringLiteral("proměnná „([^“]*)“"));
    QRegularExpressionMatch m = line.match(message);
    if (m.hasMatch()) return m.captured(1).toInt();
    m = object.match(message);
    if (m.hasMatch() && !m.captured(1).isEmpty()) return LineWith(text, {NameAttribute(m.captured(1))});
    m = band.match(message);
    if (m.hasMatch() && !m.captured(1).isEmpty())
        return LineWith(text, {QStringLiteral("<band"), NameAttribute(m.captured(1))});
    m = variable.match(message);
    if (m.hasMatch() && !m.captured(1).isEmpty())
        return LineWith(text, {QStringLiteral("<variable"), NameAttribute(m.captured(1))});
    return 0;
}

ReportDesigner::ReportDesigner(Report& report, QWidget* owner)
    : QDialog(owner)
    , m_ui(new Ui::ReportDesigner)
    , m_report(report)
    , m_file(report.templateFile()) {
    if (m_file.isEmpty())
        throw ReportError("Návrh předlohy nelze otevřít: tisková sestava nemá načtenou předlohu.");
    const QByteArray bytes = ReadWholeFile(m_file);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw ReportError(QString("Předlohu tisku „%1“ nelze upravit: není v kódování UTF-8.")
                              .arg(QDir::toNativeSeparators(m_file)));
    m_crlf = text.contains(QStringLiteral("\r\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_savedText = text;
    for (const QString& name : report.variableNames()) m_variables.append({name, report.variable(name)});

    m_ui->setupUi(this);
    setObjectName("ReportDesigner");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_ui->pageArea->setBackgroundRole(QPalette::Dark);
    m_ui->sourceEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->sourceEdit->setPlainText(text);
    m_ui->splitter->setStretchFactor(0, 1);
    m_ui->splitter->setStretchFactor(1, 1);
    applyTexts();

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshDelayMs);
    connect(&m_refreshTimer, &QTimer::timeout, this,
            [this] { ReportHost::runHandler([&] { refreshPreview(); }); });
    connect(m_ui->sourceEdit, &QPlainTextEdit::textChanged, this, [this] {
        m_refreshTimer.start();
        updateState();
    });
    connect(m_ui->saveButton, &QPushButton::clicked, this,
            [this] { ReportHost::runHandler([&] { save(); }); });
    auto* saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, [this] { ReportHost::runHandler([&] { save(); }); });
    connect(m_ui->refreshButton, &QPushButton::clicked, this,
            [this] { ReportHost::runHandler([&] { refreshPreview(); }); });
    connect(m_ui->previousPageButton, &QToolButton::clicked, this,
            [this] { ReportHost::runHandler([&] { showPage(m_page - 1); }); });
    connect(m_ui->nextPageButton, &QToolButton::clicked, this,
            [this] { ReportHost::runHandler([&] { showPage(m_page + 1); }); });
    connect(m_ui->pageSpin, &QSpinBox::valueChanged, this,
            [this](int page) { ReportHost::runHandler([&] { showPage(page); }); });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &ReportDesigner::reject);
    // The page follows the width of its pane.
    connect(m_ui->splitter, &QSplitter::splitterMoved, this,
            [this] { ReportHost::runHandler([&] { showCurrentPage(); }); });
    refreshPreview();
}

ReportDesigner::~ReportDesigner() = default;

void ReportDesigner::applyTexts() {
    using ReportLocalization::text;
    setWindowTitle(text("designerTitle") + " - " + QFileInfo(m_file).fileName());
    m_ui->saveButton->setText(text("designerSave"));
    m_ui->refreshButton->setText(text("designerRefresh"));
    m_ui->previousPageButton->setToolTip(text("previousPage"));
    m_ui->nextPageButton->setToolTip(text("nextPage"));
    m_ui->closeButton->setText(text("close"));
    m_ui->sourceLabel->setText(text("designerSource"));
    m_ui->previewLabel->setText(text("designerPreview"));
    m_ui->errorLabel->setText(text("designerError"));
}

QString ReportDesigner::text() const {
    return m_ui->sourceEdit->toPlainText();
}

void ReportDesigner::setText(const QString& text) {
    m_ui->sourceEdit->setPlainText(text);
}

bool ReportDesigner::isModified() const {
    return text() != m_savedText;
}

int ReportDesigner::pageCount() const {
    return m_prepared ? int(m_prepared->pages.size()) : 0;
}

void ReportDesigner::refreshPreview() {
    m_refreshTimer.stop();
    m_prepared.reset();
    m_error.clear();
    m_errorLine = 0;
    const QString source = text();
    // Showing what is wrong with the text is this window's purpose, so the layer's errors stop
    // here instead of in the error dialog.
    try {
        ReportInputs inputs;
        inputs.source = ParseReportTemplate(source.toUtf8(), m_file);
        inputs.variables = m_variables;
        inputs.dataset = m_report.dataset();
        inputs.datasetName = Report::datasetName();
        m_prepared = PrepareReport(inputs);
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        m_errorLine = ReportErrorLine(m_error, source);
    } catch (...) {
        // Whatever else fails, the text being edited stays and only the preview gives way.
        m_error = QString("Náhled předlohy „%1“ nelze připravit.").arg(QDir::toNativeSeparators(m_file));
    }
    m_page = std::clamp(m_page, 1, std::max(pageCount(), 1));
    markErrorLine();
    updateState();
    showCurrentPage();
}

void ReportDesigner::showPage(int page) {
    m_page = std::clamp(page, 1, std::max(pageCount(), 1));
    updateState();
    showCurrentPage();
}

double ReportDesigner::shownDpi() const {
    const double width = m_prepared ? m_prepared->pageSize.width() : 210;
    // The page fits the pane's width also when a vertical scroll bar appears beside it.
    const QScrollArea& area = *m_ui->pageArea;
    const int room =
        area.width() - 2 * area.frameWidth() - area.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
    return std::max(30.0, room / width * 25.4);
}

void ReportDesigner::showCurrentPage() {
    if (!m_error.isEmpty()) {
        QString shown = m_error;
        if (m_errorLine > 0) shown += "\n\n" + ReportLocalization::text("designerErrorLine").arg(m_errorLine);
        m_ui->errorView->setPlainText(shown);
        m_ui->previewStack->setCurrentWidget(m_ui->errorPage);
        return;
    }
    m_ui->previewStack->setCurrentWidget(m_ui->pageArea);
    if (pageCount() == 0) {
        m_ui->pageView->setPixmap(QPixmap());
        m_ui->pageView->setText(ReportLocalization::text("noPages"));
        m_ui->pageView->adjustSize();
        return;
    }
    const QImage image = RenderReportPageImage(*m_prepared, m_page - 1, shownDpi());
    m_ui->pageView->setPixmap(QPixmap::fromImage(image));
    m_ui->pageView->resize(image.size());
}

void ReportDesigner::markErrorLine() {
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = m_ui->sourceEdit->document()->findBlockByNumber(m_errorLine - 1);
    if (m_errorLine > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xff, 0xd6, 0xd6));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks.append(mark);
    }
    m_ui->sourceEdit->setExtraSelections(marks);
}

void ReportDesigner::updateState() {
    const int count = pageCount();
    {
        const QSignalBlocker blocker(m_ui->pageSpin);
        m_ui->pageSpin->setMaximum(std::max(count, 1));
        m_ui->pageSpin->setValue(m_page);
    }
    m_ui->pageCountLabel->setText(ReportLocalization::text("pageOf").arg(count > 0 ? m_page : 0).arg(count));
    m_ui->previousPageButton->setEnabled(m_page > 1);
    m_ui->nextPageButton->setEnabled(m_page < count);
    m_ui->pageSpin->setEnabled(count > 1);
    const bool modified = isModified();
    m_ui->saveButton->setEnabled(modified);
    QString status = QDir::toNativeSeparators(m_file);
    if (modified) status += "  –  " + ReportLocalization::text("designerModified");
    m_ui->statusLabel->setText(status);
}

bool ReportDesigner::save() {
    const QString source = text();
    const QByteArray bytes = source.toUtf8();
    // A text that does not parse would make every later print fail, so it never reaches the file.
    try {
        ParseReportTemplate(bytes, m_file);
    } catch (const std::exception& e) {
        refreshPreview();
        ReportHost::showMessage(
            ReportLocalization::text("designerCannotSave").arg(QString::fromUtf8(e.what())));
        return false;
    }
    refreshPreview();
    if (!m_error.isEmpty() &&
        ReportHost::ask(windowTitle(), ReportLocalization::text("designerSaveAnyway").arg(m_error), false) !=
            ReportHost::Answer::Yes)
        return false;
    QByteArray written = bytes;
    if (m_crlf) written.replace("\n", "\r\n");
    WriteFileAtomically(m_file, written);
    m_savedText = source;
    updateState();
    return true;
}

bool ReportDesigner::confirmClose() {
    if (!isModified()) return true;
    switch (ReportHost::ask(windowTitle(), ReportLocalization::text("designerSaveChanges"), true)) {
    case ReportHost::Answer::Yes:
        return save();
    case ReportHost::Answer::No:
        return true;
    default:
        return false;
    }
}

void ReportDesigner::reject() {
    bool close = false;
    ReportHost::runHandler([&] { close = confirmClose(); });
    if (close) QDialog::reject();
}

void ReportDesigner::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_prepared) showCurrentPage();
}
