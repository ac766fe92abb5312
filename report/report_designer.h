#pragma once

#include "report_layout.h"

#include <QDialog>
#include <QList>
#include <QScopedPointer>
#include <QString>
#include <QTimer>
#include <optional>
#include <utility>

class Report;
namespace Ui {
class ReportDesigner;
}

// The modal template designer: the text of the report's template file in an editor beside a
// live preview of that text, prepared with the report's variables and dataset as the print
// job that opened it has set them. A text that does not prepare shows the layer's error (the
// template, the object and the expression) in place of the preview, with its line marked.
// Save writes the text to the template file at once, and never a text that does not parse.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // How long the preview waits after the last keystroke before it prepares the text again.
    static constexpr int RefreshDelayMs = 400;

    // Throws ReportError when the report has no template file or the file cannot be read as UTF-8.
    ReportDesigner(Report& report, QWidget* owner = nullptr);
    ~ReportDesigner() override;

    QString fileName() const { return m_file; }
    QString text() const;
    // Replaces the editor's text as typing would: the text counts as changed and the preview
    // follows after the delay.
    void setText(const QString& text);
    // The text differs from the file.
    bool isModified() const;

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
    void resizeEvent(QResizeEvent* event) override;

private:
    bool confirmClose();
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
    int m_page = 1;
    QTimer m_refreshTimer;
};

// The line of a template's text that an error message of the report layer points at: the line
// number the message gives, or the line that defines the object, band or variable it names;
// 0 when there is none.
int ReportErrorLine(const QString& message, const QString& text);
