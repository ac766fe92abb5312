#pragma once

#include "report_design.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class ReportDesignView;

// The designer's panel of properties: the selected objects' (all of them at once) and the
// current band's. It reads the selection and the template from the page and hands every edit
// to the designer, which applies it as one undoable change.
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

    // Shows the properties of the page's selection and current band.
    void updatePanel();
    // A value typed but not yet confirmed counts, as when its field is left.
    void commitPanelEdit();
    // The text object's content, where a reference from the list goes in at the cursor.
    QPlainTextEdit* contentEdit() const { return m_contentEdit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The colour field in a row with a button that picks the colour in a dialog.
    QWidget* withColorButton(QLineEdit* edit, const char* buttonName);
    void commitContent();
    void applyToSelection(const QString& label, const std::function<void(ReportObject&)>& edit);
    void applyToBand(const QString& label, const std::function<void(ReportBand&)>& edit);

    ReportDesignView& m_view;
    ChangeTemplate m_changeTemplate;
    bool m_fillingPanel = false;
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
