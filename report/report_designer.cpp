#include "report_designer.h"

#include "report.h"
#include "report_design_clipboard.h"
#include "report_design_keys.h"
#include "report_design_view.h"
#include "report_error.h"
#include "report_file.h"
#include "report_host.h"
#include "report_localization.h"
#include "report_page_zoom.h"
#include "report_property_panel.h"
#include "report_render.h"
#include "report_template.h"
#include "report_wheel_guard.h"

#include "ui_report_designer.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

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

// A mistake of the text being edited, by its line: the file does not hold this text yet.
QString SourceError(const TemplateError& error) {
    return ReportLocalization::text("designerSourceError").arg(error.line()).arg(error.detail());
}

} // namespace

int ReportErrorLine(const QString& message, const QString& text) {
    static const QRegularExpression line(QStringLiteral("\\((?:řádek|riadok) (\\d+)\\)"));
    static const QRegularExpression object(QStringLiteral("objekt „([^“]*)“"));
    static const QRegularExpression band(QStringLiteral("pás „([^“]*)“"));
    static const QRegularExpression variable(QStringLiteral("(?:proměnná|premenná) „([^“]*)“"));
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

// One change of the template: the text before and after it, and what was selected.
class TemplateTextChange : public QUndoCommand {
public:
    TemplateTextChange(ReportDesigner& designer, const QString& label, QString before, QString after,
                       QList<ObjectRef> selectionBefore, QList<ObjectRef> selectionAfter)
        : QUndoCommand(label)
        , m_designer(designer)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_selectionBefore(std::move(selectionBefore))
        , m_selectionAfter(std::move(selectionAfter)) {}
    void undo() override { m_designer.showText(m_before, m_selectionBefore); }
    void redo() override { m_designer.showText(m_after, m_selectionAfter); }

private:
    ReportDesigner& m_designer;
    QString m_before;
    QString m_after;
    QList<ObjectRef> m_selectionBefore;
    QList<ObjectRef> m_selectionAfter;
};

ReportDesigner::ReportDesigner(Report& report, QWidget* owner)
    : QDialog(owner)
    , m_ui(new Ui::ReportDesigner)
    , m_report(report)
    , m_file(report.templateFile()) {
    if (m_file.isEmpty()) throw ReportError(ReportLocalization::text("designerNoTemplate"));
    // A file grown beyond a template's bound since it was loaded is refused, not read whole.
    const QByteArray bytes = ReadWholeFile(m_file, MaxTemplateBytes + 1);
    if (bytes.size() > MaxTemplateBytes) ParseReportTemplate(bytes, m_file);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw ReportError(ReportLocalization::text("designerNotUtf8").arg(QDir::toNativeSeparators(m_file)));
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
    m_undo = new QUndoStack(this);
    // The preview's page zooms and fits as the preview window's does, starting whole.
    auto* zoomBox = new QComboBox(this);
    zoomBox->setObjectName("zoomBox");
    zoomBox->setFocusPolicy(Qt::TabFocus);
    m_ui->toolLayout->insertWidget(m_ui->toolLayout->indexOf(m_ui->nextPageButton) + 1, zoomBox);
    m_previewZoom = new ReportPageZoom(
        m_ui->pageArea, zoomBox, [this] { return m_prepared ? m_prepared->pageSize : QSizeF(210, 297); },
        ReportPageZoom::WholePage, this);
    connect(m_previewZoom, &ReportPageZoom::zoomChanged, this, [this] { showCurrentPage(); });
    connect(m_previewZoom, &ReportPageZoom::roomChanged, this, [this] { showCurrentPage(); });
    zoomBox->setVisible(m_ui->tabs->currentWidget() == m_ui->previewTab);
    buildDesignTab();
    applyTexts();
    sizeToScreen(owner);

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshDelayMs);
    connect(&m_refreshTimer, &QTimer::timeout, this,
            [this] { ReportHost::runHandler([&] { refreshPreview(); }); });
    connect(m_ui->sourceEdit, &QPlainTextEdit::textChanged, this, [this] {
        m_refreshTimer.start();
        updateState();
        ReportHost::runHandler([&] { updateSourceError(); });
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
    connect(m_ui->tabs, &QTabWidget::currentChanged, this, [this, zoomBox](int index) {
        ReportHost::runHandler([&] {
            if (m_ui->tabs->widget(index) == m_ui->designTab)
                showDesignPage();
            else if (m_ui->tabs->widget(index) == m_ui->previewTab)
                showCurrentPage();
            // The preview's zoom next to its page buttons, where the page has its own.
            zoomBox->setVisible(m_ui->tabs->widget(index) == m_ui->previewTab);
        });
    });
    // The page is read from the text as it is on the disk; a text that does not parse opens
    // on its own tab with its error.
    m_pageText = QString();
    if (!showDesignPage()) m_ui->tabs->setCurrentWidget(m_ui->sourceTab);
    refreshPreview();
    // The panel is scrolled with the wheel on a small screen; its fields, and the page's and the
    // zoom's, must not change then.
    GuardWheelInside(this);
}

ReportDesigner::~ReportDesigner() {
    // The panel goes while the designer is whole: the window's hiding takes the focus from its
    // fields, and a value left in one must not reach a designer half gone.
    disconnect(m_view, nullptr, this, nullptr);
    delete m_panel;
    // Closed, with or without saving: the file holds what stays, and a picture copied for an
    // object that is gone would only lie beside the templates unused.
    removeUnusedPictureCopies();
}

void ReportDesigner::sizeToScreen(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // Wide enough that no button of the tool bar hides behind its overflow, as tall as the
    // screen allows for the page, and never beyond the screen.
    int bars = 0;
    for (const QToolBar* bar : findChildren<QToolBar*>()) bars = std::max(bars, bar->sizeHint().width());
    const QMargins margins = layout()->contentsMargins();
    const int width = std::max({bars + margins.left() + margins.right() + 24, minimumSizeHint().width(), 1000});
    resize(std::min(width, room.width() * 19 / 20), room.height() * 9 / 10);
}

void ReportDesigner::applyTexts() {
    using ReportLocalization::text;
    updateState();
    m_ui->saveButton->setText(text("designerSave"));
    m_ui->saveButton->setToolTip(QStringLiteral("%1 (%2)").arg(
        text("designerSave"), QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    m_ui->refreshButton->setText(text("designerRefresh"));
    m_ui->previousPageButton->setToolTip(text("previousPage"));
    m_ui->nextPageButton->setToolTip(text("nextPage"));
    m_ui->closeButton->setText(text("close"));
    m_ui->closeButton->setToolTip(QStringLiteral("%1 (%2)").arg(
        text("close"), QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
    m_ui->tabs->setTabText(m_ui->tabs->indexOf(m_ui->designTab), text("designerPage"));
    m_ui->tabs->setTabText(m_ui->tabs->indexOf(m_ui->previewTab), text("designerPreview"));
    m_ui->tabs->setTabText(m_ui->tabs->indexOf(m_ui->sourceTab), text("designerSource"));
    m_ui->errorLabel->setText(text("designerError"));
}

QString ReportDesigner::baseTitle() const {
    return ReportLocalization::text("designerTitle") + " - " + QFileInfo(m_file).fileName();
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
    m_errorNamesLine = false;
    const QString source = text();
    // Showing what is wrong with the text is this window's purpose, so the layer's errors stop
    // here instead of in the error dialog.
    try {
        ReportInputs inputs;
        inputs.source = parse(source);
        inputs.variables = m_variables;
        inputs.dataset = m_report.dataset();
        inputs.datasetName = Report::datasetName();
        m_prepared = PrepareReport(inputs);
    } catch (const TemplateError& e) {
        // The text on the tab is not the file yet, so the error names its line, not the file.
        m_error = SourceError(e);
        m_errorLine = e.line();
        m_errorNamesLine = true;
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        m_errorLine = ReportErrorLine(m_error, source);
    } catch (...) {
        // Whatever else fails, the text being edited stays and only the preview gives way.
        m_error = ReportLocalization::text("designerCannotPrepare").arg(QDir::toNativeSeparators(m_file));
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
    return m_previewZoom->shownDpi();
}

void ReportDesigner::showCurrentPage() {
    if (!m_error.isEmpty()) {
        QString shown = m_error;
        if (m_errorLine > 0 && !m_errorNamesLine)
            shown += "\n\n" + ReportLocalization::text("designerErrorLine").arg(m_errorLine);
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
    setWindowTitle(baseTitle() + (modified ? QStringLiteral(" *") : QString()));
    QString status = QDir::toNativeSeparators(m_file);
    if (modified) status += "  –  " + ReportLocalization::text("designerModified");
    m_ui->statusLabel->setText(status);
}

bool ReportDesigner::save() {
    // A value of the panel that was refused stays in its field and stops the save, whose text
    // would lack it.
    if (!m_panel->commitPanelEdit()) return false;
    const QString source = text();
    // A text that does not parse would make every later print fail, so it never reaches the file.
    try {
        parse(source);
    } catch (const TemplateError& e) {
        refreshPreview();
        ReportHost::showMessage(
            ReportLocalization::text("designerCannotSave")
                .arg(e.detail() + " " + ReportLocalization::text("templateLine").arg(e.line())));
        return false;
    }
    refreshPreview();
    if (!m_error.isEmpty() &&
        ReportHost::ask(baseTitle(), ReportLocalization::text("designerSaveAnyway").arg(m_error), false) !=
            ReportHost::Answer::Yes)
        return false;
    QByteArray written = source.toUtf8();
    if (m_crlf) written.replace("\n", "\r\n");
    WriteFileAtomically(m_file, written);
    m_savedText = source;
    updateState();
    removeUnusedPictureCopies();
    return true;
}

bool ReportDesigner::confirmClose() {
    // The designer stays open over a refused value, so that what was typed is not lost unseen.
    if (!m_panel->commitPanelEdit()) return false;
    if (!isModified()) return true;
    switch (ReportHost::ask(baseTitle(), ReportLocalization::text("designerSaveChanges"), true)) {
    case ReportHost::Answer::Yes:
        return save();
    case ReportHost::Answer::No:
        return true;
    case ReportHost::Answer::Cancel:
        return false;
    }
    return false;
}

void ReportDesigner::reject() {
    bool close = false;
    ReportHost::runHandler([&] { close = confirmClose(); });
    if (!close) return;
    QDialog::reject();
    removeUnusedPictureCopies();
}

void ReportDesigner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page opens whole, with every band in sight.
    if (!std::exchange(m_shown, true)) m_view->zoomToPage();
}

namespace {

// A variable's value as the list shows it: a text literal without its quotes.
QString ShownValue(const QString& expression) {
    const QString t = expression.trimmed();
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return t;
}

// The list of the job's variables and fields: a drag carries the reference as plain text, which
// the page takes where it is dropped.
class ReferenceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        if (items.isEmpty()) return nullptr;
        auto* data = new QMimeData;
        data->setText(items[0]->data(Qt::UserRole).toString());
        return data;
    }
};

} // namespace

void ReportDesigner::buildDesignTab() {
    using ReportLocalization::text;
    // Two rows, so that no button hides behind an overflow in a window of ordinary width: what
    // adds and edits objects, then what arranges them and the zoom.
    QToolBar* toolBars[2];
    for (int i = 0; i < 2; ++i) {
        toolBars[i] = new QToolBar(m_ui->designTab);
        toolBars[i]->setObjectName(i == 0 ? "designToolBar" : "arrangeToolBar");
        toolBars[i]->setFocusPolicy(Qt::NoFocus);
        m_ui->designLayout->addWidget(toolBars[i]);
    }
    QToolBar* toolBar = toolBars[0];
    auto* splitter = new QSplitter(Qt::Horizontal, m_ui->designTab);
    splitter->setObjectName("designSplitter");
    splitter->setChildrenCollapsible(false);
    m_ui->designLayout->addWidget(splitter, 1);
    m_view = new ReportDesignView(splitter);
    auto* side = new QWidget(splitter);
    side->setObjectName("designSide");
    splitter->addWidget(m_view);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // The panel as wide as its labels and fields need; the page takes the rest.
    splitter->setSizes({fontMetrics().averageCharWidth() * 150, fontMetrics().averageCharWidth() * 72});
    buildPanel(side);

    // A value typed into the panel counts as the button leaves the field (the buttons take no
    // focus): it is its own step before the button's, and one refused stays in its field with the
    // button's action not done. Only the zoom and the grid, which change neither the template nor
    // the selection, act without it.
    const auto action = [&](const char* name, const char* textId, const QKeySequence& keys, auto slot,
                            bool panelFirst = true) {
        auto* a = new QAction(text(textId), this);
        a->setObjectName(name);
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            // Undo and redo serve the whole window (UndoKeys lets a text field undo its own
            // typing first); the keys that act on the selected objects only the page, so that
            // Delete or Ctrl+C in the list or a field never touches an object.
            const bool wholeWindow = keys == UndoKeys::Undo || keys == UndoKeys::Redo;
            a->setShortcutContext(wholeWindow ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
            (wholeWindow ? static_cast<QWidget*>(this) : m_view)->addAction(a);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), keys.toString(QKeySequence::NativeText)));
        }
        toolBar->addAction(a);
        connect(a, &QAction::triggered, this, [this, slot, panelFirst] {
            ReportHost::runHandler([&] {
                if (!panelFirst || m_panel->commitPanelEdit()) slot();
            });
        });
        return a;
    };
    new UndoKeys(this);
    // An edit of the text not yet read into the page becomes its step first, so that undo takes
    // it back as a step instead of dropping it (and a text that does not read stays, with its
    // error shown).
    QAction* undo = action("undoAction", "designerUndo", UndoKeys::Undo, [this] {
        if (showDesignPage()) m_undo->undo();
    });
    QAction* redo = action("redoAction", "designerRedo", UndoKeys::Redo, [this] {
        if (showDesignPage()) m_undo->redo();
    });
    redo->setShortcuts({UndoKeys::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The tool tips say which step the keys take back or do again.
    const auto stepTip = [](QAction* a, const char* textId, const QString& step) {
        const QString keys = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(step.isEmpty()
                          ? QStringLiteral("%1 (%2)").arg(ReportLocalization::text(textId), keys)
                          : QStringLiteral("%1: %2 (%3)").arg(ReportLocalization::text(textId), step, keys));
    };
    connect(m_undo, &QUndoStack::undoTextChanged, undo,
            [undo, stepTip](const QString& step) { stepTip(undo, "designerUndo", step); });
    connect(m_undo, &QUndoStack::redoTextChanged, redo,
            [redo, stepTip](const QString& step) { stepTip(redo, "designerRedo", step); });
    connect(m_undo, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_undo, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    undo->setEnabled(false);
    redo->setEnabled(false);
    toolBar->addSeparator();
    action("addTextAction", "designerAddText", {}, [this] { addObject(ReportObject::Kind::Text); });
    action("addLineAction", "designerAddLine", {}, [this] { addObject(ReportObject::Kind::Line); });
    action("addRectAction", "designerAddRect", {}, [this] { addObject(ReportObject::Kind::Rect); });
    action("addPictureAction", "designerAddPicture", {}, [this] { addObject(ReportObject::Kind::Picture); });
    action("addQrAction", "designerAddQr", {}, [this] { addObject(ReportObject::Kind::QrCode); });
    toolBar->addSeparator();
    action("deleteAction", "designerDelete", QKeySequence(Qt::Key_Delete), [this] {
        const QList<ObjectRef> selected = m_view->selection();
        if (!selected.isEmpty())
            changeTemplate(ReportLocalization::text("designerDelete"),
                           [&](ReportTemplate& t) { RemoveObjects(t, selected); }, {});
    });
    action("duplicateAction", "designerDuplicate", QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        const QList<ObjectRef> selected = m_view->selection();
        if (selected.isEmpty()) return;
        if (changeTemplate(ReportLocalization::text("designerDuplicate"),
                           [&](ReportTemplate& t) { return DuplicateObjects(t, selected); }))
            showSelection();
    });
    action("copyAction", "designerCopy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyObjects(); });
    action("cutAction", "designerCut", QKeySequence(Qt::CTRL | Qt::Key_X), [this] {
        const QList<ObjectRef> selected = m_view->selection();
        if (selected.isEmpty() || !copyObjects()) return;
        changeTemplate(ReportLocalization::text("designerCut"),
                       [&](ReportTemplate& t) { RemoveObjects(t, selected); }, {});
    });
    action("pasteAction", "designerPaste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { pasteObjects(); });
    const auto reordering = [this](const char* textId, void (*reorder)(ReportTemplate&, QList<ObjectRef>&)) {
        return [this, textId, reorder] {
            QList<ObjectRef> selected = m_view->selection();
            if (selected.isEmpty()) return;
            changeTemplate(ReportLocalization::text(textId), [&](ReportTemplate& t) {
                reorder(t, selected);
                return selected;
            });
        };
    };
    action("frontAction", "designerFront", {}, reordering("designerFront", BringToFront));
    action("backAction", "designerBack", {}, reordering("designerBack", SendToBack));
    toolBar = toolBars[1];
    const auto aligning = [this](const char* textId, auto edit) {
        return [this, textId, edit] {
            const QList<ObjectRef> selected = m_view->selection();
            if (selected.size() < 2) return;
            // The others follow the object the user selected first (marked on the page).
            QList<ObjectRef> anchored = selected;
            if (selected.contains(m_view->anchor())) {
                anchored.removeAll(m_view->anchor());
                anchored.prepend(m_view->anchor());
            }
            changeTemplate(
                ReportLocalization::text(textId), [&](ReportTemplate& t) { edit(t, anchored); }, selected);
        };
    };
    action("alignLeftAction", "designerAlignLeft", {},
           aligning("designerAlignLeft", [](ReportTemplate& t, const QList<ObjectRef>& s) {
               AlignObjects(t, s, AlignEdge::Left);
           }));
    action("alignRightAction", "designerAlignRight", {},
           aligning("designerAlignRight", [](ReportTemplate& t, const QList<ObjectRef>& s) {
               AlignObjects(t, s, AlignEdge::Right);
           }));
    action("alignTopAction", "designerAlignTop", {},
           aligning("designerAlignTop", [](ReportTemplate& t, const QList<ObjectRef>& s) {
               AlignObjects(t, s, AlignEdge::Top);
           }));
    action("alignBottomAction", "designerAlignBottom", {},
           aligning("designerAlignBottom", [](ReportTemplate& t, const QList<ObjectRef>& s) {
               AlignObjects(t, s, AlignEdge::Bottom);
           }));
    action(
        "sameWidthAction", "designerSameWidth", {},
        aligning("designerSameWidth", [](ReportTemplate& t, const QList<ObjectRef>& s) { SameWidth(t, s); }));
    action("sameHeightAction", "designerSameHeight", {},
           aligning("designerSameHeight",
                    [](ReportTemplate& t, const QList<ObjectRef>& s) { SameHeight(t, s); }));
    toolBar->addSeparator();
    action(
        "zoomPageAction", "zoomWholePage", {}, [this] { m_view->zoomToPage(); }, false);
    action(
        "zoomWidthAction", "zoomPageWidth", {}, [this] { m_view->zoomToWidth(); }, false);
    action(
        "zoomRealAction", "designerZoomReal", {}, [this] { m_view->setZoom(1.0); }, false);
    QAction* snap = action(
        "snapAction", "designerSnap", {}, [] {}, false);
    snap->setCheckable(true);
    snap->setChecked(m_view->snapToGrid());
    connect(snap, &QAction::toggled, m_view, &ReportDesignView::setSnapToGrid);
    for (QToolBar* bar : toolBars)
        for (QAction* a : bar->actions())
            if (QWidget* button = bar->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
    // Ctrl+A and Tab reach every object, also one too small to be clicked.
    auto* selectAll = new QAction(text("designerSelectAll"), this);
    selectAll->setObjectName("selectAllAction");
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_view->addAction(selectAll);
    connect(selectAll, &QAction::triggered, m_view, &ReportDesignView::selectAll);

    connect(m_view, &ReportDesignView::objectsChanged, this,
            [this](const QList<std::pair<ObjectRef, QRectF>>& geometries) {
                ReportHost::runHandler([&] {
                    QList<ObjectRef> selected;
                    for (const auto& [ref, g] : geometries) selected.append(ref);
                    changeTemplate(
                        ReportLocalization::text("designerMove"),
                        [&](ReportTemplate& t) {
                            for (const auto& [ref, g] : geometries)
                                t.bands[ref.band].objects[ref.object].geometry = g;
                        },
                        m_view->selection());
                });
            });
    connect(m_view, &ReportDesignView::objectsMovedToBand, this,
            [this](const QList<std::pair<ObjectRef, QRectF>>& geometries, int band) {
                ReportHost::runHandler([&] {
                    changeTemplate(ReportLocalization::text("designerMove"),
                                   [&](ReportTemplate& t) { return MoveObjectsToBand(t, geometries, band); });
                });
            });
    connect(m_view, &ReportDesignView::bandHeightChanged, this, [this](int band, double height) {
        ReportHost::runHandler([&] {
            changeTemplate(
                ReportLocalization::text("designerBandHeight"),
                [&](ReportTemplate& t) { t.bands[band].height = height; }, m_view->selection());
        });
    });
    connect(m_view, &ReportDesignView::selectionChanged, this, [this] { m_panel->updatePanel(); });
    // A value the panel refused stays with the objects it was typed for until it is corrected or
    // given up with Esc.
    m_view->setSelectionGuard([this] { return m_panel->selectionMayChange(); });
    connect(m_view, &ReportDesignView::textDropped, this,
            [this](const QString& reference, const QPointF& point) {
                ReportHost::runHandler([&] {
                    const auto [band, inBand] = m_view->bandAt(point);
                    // As a button does, a reference waits for a value the panel refused.
                    if (band < 0 || !m_panel->commitPanelEdit()) return;
                    // Dropped on a text object, the reference goes into its text.
                    for (const ObjectRef& ref : m_view->selection())
                        if (m_view->objectSceneRect(ref).contains(point)) {
                            insertReference(reference, band, inBand);
                            return;
                        }
                    m_view->setSelection({});
                    insertReference(reference, band, inBand);
                });
            });
}

void ReportDesigner::buildPanel(QWidget* panel) {
    using ReportLocalization::text;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new ReportPropertyPanel(
        *m_view,
        [this](const QString& label, const std::function<void(ReportTemplate&)>& edit,
               const QList<ObjectRef>& selection) { return changeTemplate(label, edit, selection); },
        panel);
    m_panel->setJobNames(m_variables, m_report.dataset());
    layout->addWidget(m_panel, 3);

    auto* fieldsLabel = new QLabel(text("designerFields"), panel);
    fieldsLabel->setObjectName("fieldsLabel");
    layout->addWidget(fieldsLabel);
    m_fieldList = new ReferenceList(panel);
    m_fieldList->setObjectName("fieldList");
    m_fieldList->setDragEnabled(true);
    m_fieldList->setDragDropMode(QAbstractItemView::DragOnly);
    layout->addWidget(m_fieldList, 2);
    fillFieldList();
    connect(m_fieldList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ReportHost::runHandler([&] {
            if (m_panel->commitPanelEdit()) insertReference(item->data(Qt::UserRole).toString());
        });
    });
}

void ReportDesigner::fillFieldList() {
    m_fieldList->clear();
    for (const auto& [name, value] : m_variables) {
        auto* item = new QListWidgetItem(QString("%1 = %2").arg(name, ShownValue(value)), m_fieldList);
        item->setData(Qt::UserRole, "[" + name + "]");
    }
    if (const ReportDataset* dataset = m_report.dataset())
        for (const QString& field : dataset->fieldNames()) {
            const QString reference = QString("[%1.\"%2\"]").arg(Report::datasetName(), field);
            auto* item = new QListWidgetItem(reference, m_fieldList);
            item->setData(Qt::UserRole, reference);
        }
    for (int i = 0; i < m_fieldList->count(); ++i)
        m_fieldList->item(i)->setToolTip(m_fieldList->item(i)->data(Qt::UserRole).toString());
}

bool ReportDesigner::changeTemplate(const QString& label, const std::function<void(ReportTemplate&)>& edit,
                                    const QList<ObjectRef>& selection) {
    return changeTemplate(label, [&](ReportTemplate& t) {
        edit(t);
        return selection;
    });
}

bool ReportDesigner::changeTemplate(const QString& label,
                                    const std::function<QList<ObjectRef>(ReportTemplate&)>& edit) {
    if (!m_model) return false;
    ReportTemplate changed = *m_model;
    QString after;
    QList<ObjectRef> selection;
    try {
        selection = edit(changed);
        // An object smaller than this could no longer be seen or clicked on the page.
        KeepMinimumSizes(*m_model, changed);
        after = QString::fromUtf8(WriteReportTemplate(changed));
        // A change that would not read back would make the template unusable; it is refused
        // before it reaches the text.
        parse(after);
    } catch (const ExpressionError& e) {
        ReportHost::showMessage(ReportLocalization::text("designerCannotChange").arg(e.message()));
        m_panel->updatePanel();
        return false;
    } catch (const ReportError& e) {
        ReportHost::showMessage(ReportLocalization::text("designerCannotChange").arg(e.message()));
        m_panel->updatePanel();
        return false;
    }
    if (after == m_pageText) {
        m_panel->updatePanel();
        return true;
    }
    m_undo->push(new TemplateTextChange(*this, label, m_pageText, after, m_view->selection(), selection));
    return true;
}

void ReportDesigner::showText(const QString& text, const QList<ObjectRef>& selection) {
    auto parsed = std::make_shared<ReportTemplate>(*parse(text));
    m_model = parsed;
    m_pageText = text;
    if (m_ui->sourceEdit->toPlainText() != text) {
        // Replacing the whole text keeps the place the user was reading.
        const int scroll = m_ui->sourceEdit->verticalScrollBar()->value();
        m_ui->sourceEdit->setPlainText(text);
        m_ui->sourceEdit->verticalScrollBar()->setValue(scroll);
    }
    m_ui->sourceErrorLabel->clear();
    m_view->setTemplate(m_model, selection);
    m_panel->updatePanel();
    updateState();
}

bool ReportDesigner::showDesignPage() {
    const QString source = text();
    if (m_model && source == m_pageText) return true;
    try {
        parse(source);
    } catch (const TemplateError& e) {
        m_ui->sourceErrorLabel->setText(SourceError(e));
        if (m_ui->tabs->currentWidget() != m_ui->sourceTab) m_ui->tabs->setCurrentWidget(m_ui->sourceTab);
        return false;
    }
    if (!m_model) {
        // The text as opened is the start of the history, not a change of it.
        showText(source, {});
        return true;
    }
    // An edit of the text becomes one step of the history, so that undo stays in order.
    m_undo->push(new TemplateTextChange(*this, ReportLocalization::text("designerSource"), m_pageText, source,
                                        m_view->selection(), {}));
    return true;
}

void ReportDesigner::insertReference(const QString& reference, int band, const QPointF& point) {
    if (!m_model && !showDesignPage()) return;
    const QList<ObjectRef> selected = m_view->selection();
    if (selected.size() == 1 && band < 0) {
        const ReportObject& o = m_model->bands[selected[0].band].objects[selected[0].object];
        if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::QrCode) {
            // Into the text at the cursor of the content field (in place of its selection: a new
            // text starts with its placeholder selected), or at its end.
            QString content = m_panel->contentEdit()->toPlainText();
            int at = m_panel->contentEdit()->textCursor().selectionStart();
            int length = m_panel->contentEdit()->textCursor().selectionEnd() - at;
            if (content != o.content) {
                content = o.content;
                at = int(content.size());
                length = 0;
            }
            // The placeholder of a new text is no one's text.
            if (content == ReportLocalization::text("designerNewText")) {
                at = 0;
                length = int(content.size());
            }
            content.replace(at, length, reference);
            changeTemplate(
                ReportLocalization::text("designerInsert"),
                [&](ReportTemplate& t) {
                    SetObjectContent(t.bands[selected[0].band].objects[selected[0].object], content);
                },
                selected);
            QTextCursor cursor = m_panel->contentEdit()->textCursor();
            cursor.setPosition(at + int(reference.size()));
            m_panel->contentEdit()->setTextCursor(cursor);
            return;
        }
    }
    if (selected.size() == 1 && band >= 0) {
        const ReportObject& o = m_model->bands[selected[0].band].objects[selected[0].object];
        if (o.kind == ReportObject::Kind::Text && o.geometry.contains(point) && selected[0].band == band) {
            const QString content = o.content + reference;
            changeTemplate(
                ReportLocalization::text("designerInsert"),
                [&](ReportTemplate& t) {
                    SetObjectContent(t.bands[band].objects[selected[0].object], content);
                },
                selected);
            return;
        }
    }
    if (m_model->bands.isEmpty()) return;
    // Dropped, the text stands where it fell; from the list, where the user last clicked or in
    // the middle of the view; either way in the nearest free space, never over another object.
    QPointF near(SnapTo(point.x(), ReportDesignView::GridStep),
                 SnapTo(point.y(), ReportDesignView::GridStep));
    if (band < 0) std::tie(band, near) = m_view->insertionPlace();
    band = std::max(band, 0);
    changeTemplate(ReportLocalization::text("designerInsert"), [&](ReportTemplate& t) {
        ReportObject o = NewReportObject(t, ReportObject::Kind::Text, QStringLiteral("Text"),
                                         QRectF(0, 0, NewObjectWidth, NewObjectHeight));
        SetObjectContent(o, reference);
        // A band too low or too full for a line of text grows to hold it.
        return PlaceObjects(t, band, {o}, near);
    });
}

QString ReportDesigner::pictureCopy(const QString& file, const QByteArray& data, QStringList& written) {
    const QFileInfo source(file);
    const QDir folder = QFileInfo(m_file).dir();
    // A picture already beside the template is referenced where it is.
    if (source.absoluteDir() == folder) return source.fileName();
    QString name = source.fileName();
    for (int i = 1;; ++i) {
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path)) {
            if (ReadWholeFile(path) == data) return name;
        } else {
            // A copy of this session removed as unused keeps its name for the undo that may
            // bring its object back; only the same picture takes it again.
            const auto kept = m_pictureCopies.constFind(name);
            if (kept == m_pictureCopies.cend() || *kept == data) break;
        }
        name = QString("%1_%2.%3").arg(source.completeBaseName()).arg(i).arg(source.suffix());
    }
    WriteFileAtomically(folder.filePath(name), data);
    m_pictureCopies.insert(name, data);
    written.append(name);
    return name;
}

bool ReportDesigner::changeCopyingPictures(const std::function<bool(QStringList& written)>& change) {
    const QMap<QString, QByteArray> before = m_pictureCopies;
    QStringList written;
    const auto takeBack = [&] {
        const QDir folder = QFileInfo(m_file).dir();
        for (const QString& name : written) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly) && file.readAll() == m_pictureCopies.value(name)) {
                file.close();
                file.remove();
            }
            // A copy an earlier object of this session had keeps its bytes for an undo.
            if (!before.contains(name)) m_pictureCopies.remove(name);
        }
    };
    bool done = false;
    try {
        done = change(written);
    } catch (...) {
        takeBack();
        throw;
    }
    if (!done) takeBack();
    return done;
}

namespace {

// Whether the text may name the file: its name as it stands or as XML writes it.
bool MayName(const QString& text, const QString& name) {
    return text.contains(name) || text.contains(name.toHtmlEscaped());
}

} // namespace

void ReportDesigner::restorePictureCopies(const QString& text) {
    const QDir folder = QFileInfo(m_file).dir();
    for (auto copy = m_pictureCopies.cbegin(); copy != m_pictureCopies.cend(); ++copy)
        if (!QFileInfo::exists(folder.filePath(copy.key())) && MayName(text, copy.key()))
            WriteFileAtomically(folder.filePath(copy.key()), copy.value());
}

std::shared_ptr<const ReportTemplate> ReportDesigner::parse(const QString& text) {
    restorePictureCopies(text);
    return ParseReportTemplate(text.toUtf8(), m_file);
}

void ReportDesigner::removeUnusedPictureCopies() {
    if (m_pictureCopies.isEmpty()) return;
    const QDir folder = QFileInfo(m_file).absoluteDir();
    QStringList used;
    bool unknown = false;
    const auto take = [&](const QByteArray& text, const QDir& base, bool brokenNamesAny = true) {
        const std::optional<QStringList> files = PictureFilesOf(text);
        if (!files && brokenNamesAny) unknown = true;
        for (const QString& f : files.value_or(QStringList()))
            used.append(QDir::cleanPath(base.absoluteFilePath(f)));
    };
    take(m_savedText.toUtf8(), folder);
    // Another template beside this one may have taken a copy (pasted in another window).
    const QFileInfo self(m_file);
    for (const QFileInfo& other :
         folder.entryInfoList({QStringLiteral("*.") + self.suffix()}, QDir::Files | QDir::Hidden)) {
        if (other.absoluteFilePath() == self.absoluteFilePath()) continue;
        // One that cannot be read, or is larger than the reader takes a template, might name
        // any of them.
        QFile file(other.absoluteFilePath());
        if (file.size() > MaxTemplateBytes || !file.open(QIODevice::ReadOnly)) {
            unknown = true;
            continue;
        }
        take(file.readAll(), folder);
    }
    // Objects cut or copied here wait on the clipboard to be pasted, pictures and all; a text
    // there that does not read pastes nothing.
    const auto [clip, from] = ClipTextOf(QGuiApplication::clipboard()->mimeData(), folder.absolutePath());
    if (!clip.isEmpty()) take(clip, QDir(from), false);
    if (unknown) return;
    for (auto copy = m_pictureCopies.cbegin(); copy != m_pictureCopies.cend(); ++copy) {
        const QString path = QDir::cleanPath(folder.absoluteFilePath(copy.key()));
        if (used.contains(path)) continue;
        QFile file(path);
        // A file someone has written over since is no longer this session's copy.
        if (file.size() == copy.value().size() && file.open(QIODevice::ReadOnly) &&
            file.readAll() == copy.value()) {
            file.close();
            file.remove();
        }
    }
}

void ReportDesigner::updateSourceError() {
    if (m_ui->sourceErrorLabel->text().isEmpty()) return;
    try {
        parse(text());
        m_ui->sourceErrorLabel->clear();
    } catch (const TemplateError& e) {
        m_ui->sourceErrorLabel->setText(SourceError(e));
    }
}

bool ReportDesigner::addObject(ReportObject::Kind kind, const QString& pictureFile) {
    if (!m_model && !showDesignPage()) return false;
    if (m_model->bands.isEmpty()) return false;
    // Where the user last clicked, or in the middle of what the view shows.
    auto [band, near] = m_view->insertionPlace();
    if (band < 0) band = 0;
    QByteArray pictureData;
    QString file = pictureFile;
    if (kind == ReportObject::Kind::Picture) {
        if (file.isEmpty()) {
            QFileDialog dialog(this, ReportLocalization::text("designerAddPicture"), QString(),
                               ReportLocalization::text("designerPictureFilter"));
            dialog.setObjectName("pictureDialog");
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            if (ReportHost::runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            file = dialog.selectedFiles().constFirst();
        }
        if (file.isEmpty()) return false;
        // Checked as the template's reader checks it, before anything is copied: a file the
        // template could not take leaves no copy behind.
        try {
            pictureData = ReadReportPicture(file);
        } catch (const ReportError& e) {
            ReportHost::showMessage(ReportLocalization::text("designerBadPicture").arg(e.message()));
            return false;
        }
    }
    static const std::pair<ReportObject::Kind, QSizeF> sizes[] = {
        {ReportObject::Kind::Text, QSizeF(NewObjectWidth, NewObjectHeight)},
        {ReportObject::Kind::Line, QSizeF(NewObjectWidth, 0)},
        {ReportObject::Kind::Rect, QSizeF(NewObjectWidth, 20)},
        {ReportObject::Kind::Picture, QSizeF(40, 20)},
        {ReportObject::Kind::QrCode, QSizeF(MinimumQrSize, MinimumQrSize)}};
    QSizeF size;
    for (const auto& [k, s] : sizes)
        if (k == kind) size = s;
    static const std::pair<ReportObject::Kind, const char*> names[] = {
        {ReportObject::Kind::Text, "Text"},
        {ReportObject::Kind::Line, "Cara"},
        {ReportObject::Kind::Rect, "Ramecek"},
        {ReportObject::Kind::Picture, "Obrazek"},
        {ReportObject::Kind::QrCode, "QR"}};
    QString name;
    for (const auto& [k, n] : names)
        if (k == kind) name = QLatin1String(n);
    // Copied only for the change: a template that refuses the picture (its pictures together
    // beyond their bound) keeps no copy of it.
    const bool added = changeCopyingPictures([&](QStringList& written) {
        const QString picture =
            kind == ReportObject::Kind::Picture ? pictureCopy(file, pictureData, written) : QString();
        return changeTemplate(ReportLocalization::text("designerAdd"), [&](ReportTemplate& t) {
            ReportObject o = NewReportObject(t, kind, name, QRectF(QPointF(0, 0), size));
            if (kind == ReportObject::Kind::Text) SetObjectContent(o, ReportLocalization::text("designerNewText"));
            if (kind == ReportObject::Kind::Picture) {
                o.pictureFile = picture;
                o.pictureData = pictureData;
            }
            // A new object never covers one that stands there already.
            return PlaceObjects(t, band, {o}, near);
        });
    });
    if (added) showSelection();
    if (added && kind == ReportObject::Kind::Text) {
        // A new text waits for its own: typing or a variable replaces the placeholder.
        m_panel->contentEdit()->setFocus(Qt::OtherFocusReason);
        m_panel->contentEdit()->selectAll();
    }
    return added;
}

void ReportDesigner::showSelection() {
    QRectF shown;
    for (const ObjectRef& r : m_view->selection()) shown |= m_view->objectSceneRect(r);
    if (!shown.isNull()) m_view->ensureVisible(shown, 10, 10);
}

bool ReportDesigner::copyObjects() {
    const QList<ObjectRef> selected = m_view->selection();
    if (!m_model || selected.isEmpty()) return false;
    QGuiApplication::clipboard()->setMimeData(
        ObjectsMimeData(*m_model, selected, QFileInfo(m_file).absolutePath()));
    return true;
}

bool ReportDesigner::pasteObjects() {
    if (!m_model && !showDesignPage()) return false;
    if (m_model->bands.isEmpty()) return false;
    const QDir folder = QFileInfo(m_file).absoluteDir();
    const auto [clip, from] = ClipTextOf(QGuiApplication::clipboard()->mimeData(), folder.absolutePath());
    if (clip.isEmpty()) {
        ReportHost::showMessage(ReportLocalization::text("designerNothingToPaste"));
        return false;
    }
    // Objects cut here before a save took their pictures' copies away bring them back.
    if (QDir(from) == folder) restorePictureCopies(QString::fromUtf8(clip));
    QList<ReportObject> objects;
    try {
        objects = ObjectsFromClipText(clip, QDir(from).filePath(QStringLiteral("clipboard.fr3")));
    } catch (const TemplateError& e) {
        // The clipboard is no file: the mistake is told by its line.
        ReportHost::showMessage(
            ReportLocalization::text("designerCannotPaste")
                .arg(e.detail() + " " + ReportLocalization::text("templateLine").arg(e.line())));
        return false;
    }
    if (objects.isEmpty()) return false;
    // Pictures of another template's folder are copied beside this one, as when they are added,
    // and only for the paste: a template that refuses them keeps no copy.
    const bool done = changeCopyingPictures([&](QStringList& written) {
        for (ReportObject& o : objects)
            if (o.kind == ReportObject::Kind::Picture && QDir(from) != folder)
                o.pictureFile = pictureCopy(QDir(from).filePath(o.pictureFile), o.pictureData, written);
        // As a new object from the tool bar goes: where the user last clicked, or in the middle
        // of the view, as one group beside what stands there.
        const auto [band, near] = m_view->insertionPlace();
        return changeTemplate(ReportLocalization::text("designerPaste"), [&](ReportTemplate& t) {
            return PlaceObjects(t, std::max(band, 0), objects, near);
        });
    });
    if (done) showSelection();
    return done;
}
