#pragma once

#include "report_design.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class ReportDataset;
class ReportDesignView;

// What the property panel shows of the selected objects: each property as all of the objects it
// concerns have it, or nothing where they differ (or none of them has it). A property concerns
// the kinds of objects that have it: the font, alignment, flags, padding, frame and format only
// texts, the content texts and QR symbols, the fill texts and rectangles, and `frameWidth` is the
// frame of a text and the stroke of a line or a rectangle.
struct SharedProperties {
    int objects = 0;
    // Whether any of the objects is of a kind the group of fields concerns.
    bool texts = false;
    bool contents = false;
    bool fills = false;
    bool strokes = false;

    std::optional<QString> name;
    std::optional<double> x, y, width, height;
    std::optional<QString> content;
    std::optional<QString> family;
    std::optional<double> size;
    std::optional<bool> bold, italic, underline;
    std::optional<QColor> color;
    std::optional<Qt::Alignment> horizontal, vertical;
    std::optional<bool> wrap, grow, shrink, shrinkAlike;
    std::optional<double> minimumSize, padding;
    // Left, top, right and bottom.
    std::optional<bool> frame[4];
    std::optional<double> frameWidth;
    std::optional<QColor> frameColor;
    // An invalid colour: no fill.
    std::optional<QColor> fill;
    std::optional<QString> format;
    std::optional<QString> visible;
};
SharedProperties SharedPropertiesOf(const QList<ReportObject>& objects);

// The designer's panel of properties: the selected objects' (all of them at once) and the
// current band's. It reads the selection and the template from the page (the positions as the
// page shows them, also during a drag) and hands every edit to the designer, which applies it as
// one undoable change. Only what the user changed is applied: a field entered and left as it
// was changes nothing, and one whose property differs among the selected objects shows that
// ("—") until something is typed into it. A value the designer refuses stays in its field,
// marked, until it is corrected or Esc brings back the property as it is.
class ReportPropertyPanel : public QScrollArea {
    Q_OBJECT
public:
    // Applies an edit of the template as one undoable change; false when it was refused.
    using ChangeTemplate =
        std::function<bool(const QString& label, const std::function<void(ReportTemplate&)>& edit,
                           const QList<ObjectRef>& selection)>;
    // The lines of a text object's content the panel shows at once.
    static constexpr int ContentLines = 4;

    ReportPropertyPanel(ReportDesignView& view, ChangeTemplate changeTemplate, QWidget* parent = nullptr);
    ~ReportPropertyPanel() override;

    // Shows the properties of the page's selection and current band.
    void updatePanel();
    // Values typed but not yet confirmed count, as when their fields are left; false when one
    // of them was refused (and stays in its field).
    bool commitPanelEdit();
    // Whether the selection may change under the panel: not while a refused value waits in a
    // field, which gets the focus back instead.
    bool selectionMayChange();
    // The text object's content, where a reference from the list goes in at the cursor.
    QPlainTextEdit* contentEdit() const { return m_contentEdit; }
    // The print job's variables (name and expression) and dataset: an expression typed into the
    // panel that names anything else is refused, as one that does not parse is, since it would
    // not print. Until they are given, any name is taken.
    void setJobNames(const QList<std::pair<QString, QString>>& variables, const ReportDataset* dataset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Concerns = bool (*)(ReportObject::Kind);
    // The colour field in a row with a button that picks the colour in a dialog.
    QWidget* withColorButton(QLineEdit* edit, const char* buttonName);
    // Connects a field whose value counts when it is left or confirmed; `apply` gets its text and
    // returns false when the value was refused.
    void onCommit(QWidget* field, std::function<bool(const QString&)> apply);
    // `retry`: also a value refused before and not changed since.
    void commit(QWidget* field, bool retry = false);
    // The user typed into the field something the panel did not show.
    bool isEdited(QWidget* field) const;
    void restore(QWidget* field);
    void markRefused(QWidget* field, bool refused);
    void showLine(QLineEdit* edit, const std::optional<QString>& value, bool concerned);
    void showSpin(QDoubleSpinBox* spin, const std::optional<double>& value, bool concerned);
    void showCheck(QCheckBox* check, const std::optional<bool>& value, bool concerned);
    // The selected objects with the geometry the page shows.
    QList<ReportObject> selectedObjects() const;
    bool applyToSelection(const QString& label, const std::function<void(ReportObject&)>& edit,
                          Concerns concerns = nullptr);
    bool applyToBand(const QString& label, const std::function<void(ReportBand&)>& edit);
    // Throws ExpressionError for a name the print job does not know.
    void checkNames(const ExpressionPtr& expression) const;

    ReportDesignView& m_view;
    ChangeTemplate m_changeTemplate;
    bool m_fillingPanel = false;
    // Nothing is shown yet: the first filling shows every field, none of them typed into.
    bool m_filled = false;
    std::optional<KnownNames> m_knownNames;
    bool m_applying = false;
    // What the panel shows, for the objects and the band it shows them of.
    QList<ObjectRef> m_shownSelection;
    int m_shownBand = -1;
    QHash<QWidget*, QString> m_shownTexts;
    QHash<QWidget*, std::function<void(bool retry)>> m_commits;
    // The fields whose values were refused, with the values.
    QHash<QWidget*, QString> m_refused;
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
