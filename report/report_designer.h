#pragma once

#include "report_design.h"
#include "report_layout.h"

#include <QDialog>
#include <QList>
#include <QScopedPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QUndoStack;
class Report;
class ReportDesignView;
namespace Ui {
class ReportDesigner;
}

// The modal template designer. Its first tab shows the page of the template, where the user
// places, sizes and edits the objects with the mouse, the keyboard and a property panel, and
// inserts the print job's variables and fields; the second the report as the job prints it; the
// third the template's text. The text is the document: every change on the page writes it anew
// in the template's canonical form as one undoable step, and a change of the text is read back
// into the page when the page is shown again. A text that does not prepare shows the layer's
// error (the template, the object and the expression) in place of the preview, with its line
// marked. Save writes the text to the template file at once, and never a text that does not parse.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // How long the preview waits after the last keystroke before it prepares the text again.
    static constexpr int RefreshDelayMs = 400;

    // Throws ReportError when the report has no template file or the file cannot be read as UTF-8.
    ReportDesigner(Report& report, QWidget* owner = nullptr);
    // The size of a text object the designer adds.
    static constexpr double NewObjectWidth = 40;
    static constexpr double NewObjectHeight = 5;
    // The lines of a text object's content the panel shows at once.
    static constexpr int ContentLines = 4;
    ~ReportDesigner() override;

    QString fileName() const { return m_file; }
    QString text() const;
    // Replaces the editor's text as typing would: the text counts as changed and the preview
    // follows after the delay.
    void setText(const QString& text);
    // The text differs from the file.
    bool isModified() const;

    ReportDesignView* designView() const { return m_view; }
    QUndoStack* undoStack() const { return m_undo; }
    // The template as the page shows it; null while the text does not parse.
    const ReportTemplate* pageTemplate() const { return m_model.get(); }
    // Shows the page, reading a changed text first; false (and the text with its error stays on
    // its tab) when the text does not parse.
    bool showDesignPage();
    // Applies an edit of the template as one undoable change; false (with a message) when the
    // result would not read back. `selection` is what stays selected afterwards.
    bool changeTemplate(const QString& label, const std::function<void(ReportTemplate&)>& edit,
                        const QList<ObjectRef>& selection);
    // Puts a variable's or field's reference into the selected text object, or as a new text
    // object at the point of the band (-1: the band last clicked, or the first).
    void insertReference(const QString& reference, int band = -1, const QPointF& point = QPointF(0, 0));
    // Adds an object of the kind at the top left of the current band; a picture asks for its
    // file unless given one, and copies it beside the template.
    bool addObject(ReportObject::Kind kind, const QString& pictureFile = QString());

    // The error of the last preview, empty when it shows pages; and the line it points at in
    // the text (from 1; 0 when it names no place that can be found).
    QString errorText() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    int pageCount() const;
    // The pages of the last preview; null while it shows an error.
    const PreparedReport* preparedReport() const { return m_prepared ? &*m_prepared : nullptr; }
    int currentPage() const { return m_page; }
    void showPage(int page);
    // A change of the text waits for the preview.
    bool previewPending() const { return m_refreshTimer.isActive(); }

public slots:
    // Prepares the current text now and shows its first page, or its error.
    void refreshPreview();
    // Writes the text to the template file. A text that does not parse is refused with a
    // message; one that parses but does not prepare with this job's data is written only when
    // the user confirms. True when the file was written.
    bool save();
    // Closing asks whether to save a changed text (Yes saves, No drops it, Cancel stays).
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TemplateTextChange;
    void buildDesignTab();
    void buildPanel(QWidget* panel);
    // The colour field in a row with a button that picks the colour in a dialog.
    QWidget* withColorButton(QLineEdit* edit, const char* buttonName);
    void fillFieldList();
    void updatePanel();
    // Shows a text written by a change (or its undo) on the page and in the editor.
    void showText(const QString& text, const QList<ObjectRef>& selection);
    void applyToSelection(const QString& label, const std::function<void(ReportObject&)>& edit);
    void applyToBand(const QString& label, const std::function<void(ReportBand&)>& edit);
    QList<ObjectRef> selectionOrEmpty() const;
    QString pictureCopy(const QString& file);
    // The selected objects to the system clipboard; false with nothing selected.
    bool copyObjects();
    // The objects of the clipboard onto the current band, as one step.
    bool pasteObjects();
    void commitPanelEdit();
    void commitContent();
    bool confirmClose();
    QString baseTitle() const;
    void applyTexts();
    void showCurrentPage();
    void markErrorLine();
    void updateState();
    double shownDpi() const;

    const QScopedPointer<Ui::ReportDesigner> m_ui;
    Report& m_report;
    QString m_file;
    QString m_savedText;
    bool m_crlf = false;
    QList<std::pair<QString, QString>> m_variables;
    std::optional<PreparedReport> m_prepared;
    QString m_error;
    int m_errorLine = 0;
    // The error's text says its line itself.
    bool m_errorNamesLine = false;
    int m_page = 1;
    QTimer m_refreshTimer;

    ReportDesignView* m_view = nullptr;
    QUndoStack* m_undo = nullptr;
    std::shared_ptr<ReportTemplate> m_model;
    // The text the page shows; the editor's text differs from it after an edit on its tab.
    QString m_pageText;
    bool m_showingText = false;
    bool m_fillingPanel = false;
    bool m_shown = false;
    QListWidget* m_fieldList = nullptr;
    QGroupBox* m_objectBox = nullptr;
    QGroupBox* m_bandBox = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QDoubleSpinBox* m_geometrySpins[4] = {};
    QPlainTextEdit* m_contentEdit = nullptr;
    QLineEdit* m_familyEdit = nullptr;
    QDoubleSpinBox* m_sizeSpin = nullptr;
    QCheckBox* m_boldCheck = nullptr;
    QCheckBox* m_italicCheck = nullptr;
    QCheckBox* m_underlineCheck = nullptr;
    QLineEdit* m_colorEdit = nullptr;
    QComboBox* m_alignCombo = nullptr;
    QComboBox* m_valignCombo = nullptr;
    QCheckBox* m_wrapCheck = nullptr;
    QCheckBox* m_growCheck = nullptr;
    QCheckBox* m_shrinkCheck = nullptr;
    QDoubleSpinBox* m_minimumSizeSpin = nullptr;
    QCheckBox* m_shrinkAlikeCheck = nullptr;
    QDoubleSpinBox* m_paddingSpin = nullptr;
    // Left, top, right and bottom.
    QCheckBox* m_frameChecks[4] = {};
    QDoubleSpinBox* m_frameWidthSpin = nullptr;
    QLineEdit* m_frameColorEdit = nullptr;
    QLineEdit* m_fillEdit = nullptr;
    QLineEdit* m_formatEdit = nullptr;
    QLineEdit* m_visibleEdit = nullptr;
    QComboBox* m_bandKindCombo = nullptr;
    QDoubleSpinBox* m_bandHeightSpin = nullptr;
    QLineEdit* m_bandConditionEdit = nullptr;
    QLineEdit* m_bandVisibleEdit = nullptr;
};

// The line of a template's text that an error message of the report layer points at: the line
// number the message gives, or the line that defines the object, band or variable it names;
// 0 when there is none.
int ReportErrorLine(const QString& message, const QString& text);
