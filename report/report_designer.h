#pragma once

#include "report_design.h"
#include "report_layout.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QScopedPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QUndoStack;
class Report;
class ReportDesignView;
class ReportPageZoom;
class ReportPropertyPanel;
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
    // object at the free place of the band nearest to the point (-1: placed as addObject places
    // one).
    void insertReference(const QString& reference, int band = -1, const QPointF& point = QPointF(0, 0));
    // Adds an object of the kind where the user last clicked on the page (or in the middle of the
    // view), in free space of that band; a picture asks for its file unless given one, and copies
    // it beside the template once the template's reader takes it.
    bool addObject(ReportObject::Kind kind, const QString& pictureFile = QString());

    // The error of the last preview, empty when it shows pages; and the line it points at in
    // the text (from 1; 0 when it names no place that can be found).
    QString errorText() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    int pageCount() const;
    // The pages of the last preview; null while it shows an error.
    const PreparedReport* preparedReport() const { return m_prepared ? &*m_prepared : nullptr; }
    // The zoom of the preview's page, as the preview window has it.
    ReportPageZoom* previewZoom() const { return m_previewZoom; }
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
    void showEvent(QShowEvent* event) override;

private:
    friend class TemplateTextChange;
    // As changeTemplate above, with what stays selected told by the edit itself (where the
    // objects it moved or made now stand).
    bool changeTemplate(const QString& label, const std::function<QList<ObjectRef>(ReportTemplate&)>& edit);
    void buildDesignTab();
    // A window as large as its tool bar needs, within the screen of the owner.
    void sizeToScreen(const QWidget* owner);
    void buildPanel(QWidget* panel);
    void fillFieldList();
    // Shows a text written by a change (or its undo) on the page and in the editor.
    void showText(const QString& text, const QList<ObjectRef>& selection);
    // The picture's file beside the template, copied there unless it is there already (or a
    // file of the same bytes is); `data` are the bytes the engine's reader took from it. Returns
    // the name the template refers to it by.
    // The name of a file it writes is added to `written`.
    QString pictureCopy(const QString& file, const QByteArray& data, QStringList& written);
    // Runs an add or a paste that copies pictures (`change` gives pictureCopy the list): when the
    // template refuses the change, or it fails, the copies it wrote are taken back, so that no
    // copy stays beside the template for an object that never was there.
    bool changeCopyingPictures(const std::function<bool(QStringList& written)>& change);
    // Writes back the copies of this session that were removed as unused and that the text may
    // name again: an undo brings back the object whose picture went when the template was saved.
    void restorePictureCopies(const QString& text);
    // The template the text makes, read as its file would be: the copies restorePictureCopies
    // writes back go first, since the reader takes the pictures from the template's folder.
    std::shared_ptr<const ReportTemplate> parse(const QString& text);
    // Removes the copies of this session that neither the template file, nor another template
    // beside it, nor the objects on the clipboard refer to; their bytes stay for an undo.
    void removeUnusedPictureCopies();
    // Shows the mistake of the text on its tab anew while one is shown, and none once it reads.
    void updateSourceError();
    // Scrolls the page to the selected objects (new ones, which may stand where the view did not
    // reach).
    void showSelection();
    // The selected objects to the system clipboard; false with nothing selected.
    bool copyObjects();
    // The objects of the clipboard as one group and one step, placed as addObject places a new
    // object.
    bool pasteObjects();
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
    ReportPageZoom* m_previewZoom = nullptr;

    ReportDesignView* m_view = nullptr;
    QUndoStack* m_undo = nullptr;
    std::shared_ptr<ReportTemplate> m_model;
    // The text the page shows; the editor's text differs from it after an edit on its tab.
    QString m_pageText;
    bool m_showingText = false;
    bool m_shown = false;
    ReportPropertyPanel* m_panel = nullptr;
    // The pictures this session copied beside the template (names in its folder), with their
    // bytes: only these are ever removed, and only as long as they still hold those bytes.
    QMap<QString, QByteArray> m_pictureCopies;
    QListWidget* m_fieldList = nullptr;
};

// The line of a template's text that an error message of the report layer points at: the line
// number the message gives, or the line that defines the object, band or variable it names;
// 0 when there is none.
int ReportErrorLine(const QString& message, const QString& text);
