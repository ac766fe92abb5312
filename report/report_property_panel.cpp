#include "report_property_panel.h"

#include "report.h"
#include "report_design_view.h"
#include "report_host.h"
#include "report_localization.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QDoubleSpinBox* MmSpin(QWidget* parent, const char* name, double maximum) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(2);
    spin->setRange(0, maximum);
    spin->setSingleStep(0.5);
    // Millimetres are read and shown as the designer's language writes numbers ("12,5" in Czech
    // and Slovak), not as the machine's locale happens to.
    spin->setLocale(QLocale(ReportLocalization::language() == "Slovak" ? QLocale::Slovak : QLocale::Czech));
    spin->setKeyboardTracking(false);
    return spin;
}

QLineEdit* LineEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* CheckBox(QWidget* parent, const char* name) {
    auto* check = new QCheckBox(parent);
    check->setObjectName(name);
    return check;
}

// The band kinds in the order of a page, with the identifiers of their names.
QList<std::pair<ReportBand::Kind, const char*>> BandKindTexts() {
    return {{ReportBand::Kind::Title, "designerBandTitle"},
            {ReportBand::Kind::PageHeader, "designerBandPageHeader"},
            {ReportBand::Kind::Header, "designerBandHeader"},
            {ReportBand::Kind::Data, "designerBandData"},
            {ReportBand::Kind::Footer, "designerBandFooter"},
            {ReportBand::Kind::Summary, "designerBandSummary"},
            {ReportBand::Kind::PageFooter, "designerBandPageFooter"}};
}

QColor ColorOrInvalid(const QString& text) {
    return text.trimmed().isEmpty() ? QColor() : QColor::fromString(text.trimmed());
}

// The sides of a text's frame in the order the panel shows them, with the identifiers of their
// names.
const std::pair<ReportObject::Side, const char*> FrameSides[4] = {
    {ReportObject::Left, "designerFrameLeft"},
    {ReportObject::Top, "designerFrameTop"},
    {ReportObject::Right, "designerFrameRight"},
    {ReportObject::Bottom, "designerFrameBottom"}};

} // namespace

ReportPropertyPanel::ReportPropertyPanel(ReportDesignView& view, ChangeTemplate changeTemplate,
                                         QWidget* parent)
    : QScrollArea(parent)
    , m_view(view)
    , m_changeTemplate(std::move(changeTemplate)) {
    using ReportLocalization::text;
    setObjectName("propertyPanel");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(this);
    auto* innerLayout = new QVBoxLayout(inner);
    setWidget(inner);

    m_objectBox = new QGroupBox(text("designerObject"), inner);
    m_objectBox->setObjectName("objectBox");
    auto* form = new QFormLayout(m_objectBox);
    m_nameEdit = LineEdit(m_objectBox, "nameEdit");
    form->addRow(text("designerName"), m_nameEdit);
    const char* geometryNames[4] = {"xSpin", "ySpin", "widthSpin", "heightSpin"};
    const char* geometryTexts[4] = {"designerX", "designerY", "designerWidth", "designerHeight"};
    for (int i = 0; i < 4; ++i) {
        m_geometrySpins[i] = MmSpin(m_objectBox, geometryNames[i], 2000);
        form->addRow(text(geometryTexts[i]), m_geometrySpins[i]);
    }
    // Several lines, so that a long expression and a text of more lines can be read whole.
    m_contentEdit = new QPlainTextEdit(m_objectBox);
    m_contentEdit->setObjectName("contentEdit");
    m_contentEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_contentEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_contentEdit->setTabChangesFocus(true);
    m_contentEdit->setFixedHeight(
        m_contentEdit->fontMetrics().lineSpacing() * ContentLines +
        2 * (m_contentEdit->frameWidth() + int(std::ceil(m_contentEdit->document()->documentMargin()))));
    m_contentEdit->installEventFilter(this);
    form->addRow(text("designerContent"), m_contentEdit);
    m_familyEdit = LineEdit(m_objectBox, "familyEdit");
    // The families of this machine are offered; another one prints in DejaVu Sans.
    auto* families = new QCompleter(QFontDatabase::families(), m_familyEdit);
    families->setCaseSensitivity(Qt::CaseInsensitive);
    m_familyEdit->setCompleter(families);
    form->addRow(text("designerFontFamily"), m_familyEdit);
    m_sizeSpin = MmSpin(m_objectBox, "sizeSpin", 200);
    m_sizeSpin->setMinimum(1);
    form->addRow(text("designerFontSize"), m_sizeSpin);
    // Two check boxes a row, so that the panel stays narrow.
    auto* styles = new QGridLayout;
    m_boldCheck = CheckBox(m_objectBox, "boldCheck");
    m_italicCheck = CheckBox(m_objectBox, "italicCheck");
    m_underlineCheck = CheckBox(m_objectBox, "underlineCheck");
    m_boldCheck->setText(text("designerBold"));
    m_italicCheck->setText(text("designerItalic"));
    m_underlineCheck->setText(text("designerUnderline"));
    styles->addWidget(m_boldCheck, 0, 0);
    styles->addWidget(m_italicCheck, 0, 1);
    styles->addWidget(m_underlineCheck, 1, 0);
    form->addRow(QString(), styles);
    m_colorEdit = LineEdit(m_objectBox, "colorEdit");
    form->addRow(text("designerColor"), withColorButton(m_colorEdit, "colorButton"));
    m_alignCombo = new QComboBox(m_objectBox);
    m_alignCombo->setObjectName("alignCombo");
    m_alignCombo->addItem(text("designerAlignLeft"), int(Qt::AlignLeft));
    m_alignCombo->addItem(text("designerAlignCenter"), int(Qt::AlignHCenter));
    m_alignCombo->addItem(text("designerAlignRight"), int(Qt::AlignRight));
    form->addRow(text("designerAlignment"), m_alignCombo);
    m_valignCombo = new QComboBox(m_objectBox);
    m_valignCombo->setObjectName("valignCombo");
    m_valignCombo->addItem(text("designerAlignTop"), int(Qt::AlignTop));
    m_valignCombo->addItem(text("designerAlignCenter"), int(Qt::AlignVCenter));
    m_valignCombo->addItem(text("designerAlignBottom"), int(Qt::AlignBottom));
    form->addRow(text("designerVerticalAlignment"), m_valignCombo);
    auto* flags = new QGridLayout;
    m_wrapCheck = CheckBox(m_objectBox, "wrapCheck");
    m_growCheck = CheckBox(m_objectBox, "growCheck");
    m_shrinkCheck = CheckBox(m_objectBox, "shrinkCheck");
    m_wrapCheck->setText(text("designerWrap"));
    m_growCheck->setText(text("designerGrow"));
    m_shrinkCheck->setText(text("designerShrink"));
    flags->addWidget(m_wrapCheck, 0, 0);
    flags->addWidget(m_growCheck, 0, 1);
    flags->addWidget(m_shrinkCheck, 1, 0);
    form->addRow(QString(), flags);
    m_minimumSizeSpin = MmSpin(m_objectBox, "minimumSizeSpin", 200);
    m_minimumSizeSpin->setMinimum(MinimumShrinkSize);
    form->addRow(text("designerMinimumSize"), m_minimumSizeSpin);
    m_shrinkAlikeCheck = CheckBox(m_objectBox, "shrinkAlikeCheck");
    m_shrinkAlikeCheck->setText(text("designerShrinkAlike"));
    form->addRow(QString(), m_shrinkAlikeCheck);
    m_paddingSpin = MmSpin(m_objectBox, "paddingSpin", 50);
    form->addRow(text("designerPadding"), m_paddingSpin);
    auto* sides = new QGridLayout;
    const char* sideNames[4] = {"frameLeftCheck", "frameTopCheck", "frameRightCheck", "frameBottomCheck"};
    for (int i = 0; i < 4; ++i) {
        m_frameChecks[i] = CheckBox(m_objectBox, sideNames[i]);
        m_frameChecks[i]->setText(text(FrameSides[i].second));
        sides->addWidget(m_frameChecks[i], i / 2, i % 2);
    }
    form->addRow(text("designerFrame"), sides);
    m_frameWidthSpin = MmSpin(m_objectBox, "frameWidthSpin", 20);
    form->addRow(text("designerFrameWidth"), m_frameWidthSpin);
    m_frameColorEdit = LineEdit(m_objectBox, "frameColorEdit");
    form->addRow(text("designerFrameColor"), withColorButton(m_frameColorEdit, "frameColorButton"));
    m_fillEdit = LineEdit(m_objectBox, "fillEdit");
    form->addRow(text("designerFill"), withColorButton(m_fillEdit, "fillButton"));
    m_formatEdit = LineEdit(m_objectBox, "formatEdit");
    form->addRow(text("designerFormat"), m_formatEdit);
    m_visibleEdit = LineEdit(m_objectBox, "visibleEdit");
    form->addRow(text("designerVisible"), m_visibleEdit);
    innerLayout->addWidget(m_objectBox);

    m_bandBox = new QGroupBox(text("designerBand"), inner);
    m_bandBox->setObjectName("bandBox");
    auto* bandForm = new QFormLayout(m_bandBox);
    m_bandKindCombo = new QComboBox(m_bandBox);
    m_bandKindCombo->setObjectName("bandKindCombo");
    for (const auto& [kind, id] : BandKindTexts()) m_bandKindCombo->addItem(text(id), int(kind));
    bandForm->addRow(text("designerBandKind"), m_bandKindCombo);
    m_bandHeightSpin = MmSpin(m_bandBox, "bandHeightSpin", 2000);
    bandForm->addRow(text("designerHeight"), m_bandHeightSpin);
    m_bandConditionEdit = LineEdit(m_bandBox, "bandConditionEdit");
    bandForm->addRow(text("designerCondition"), m_bandConditionEdit);
    m_bandVisibleEdit = LineEdit(m_bandBox, "bandVisibleEdit");
    bandForm->addRow(text("designerVisible"), m_bandVisibleEdit);
    innerLayout->addWidget(m_bandBox);
    innerLayout->addStretch(1);

    // Each control changes its property on every selected object at once.
    for (int i = 0; i < 4; ++i)
        connect(m_geometrySpins[i], &QDoubleSpinBox::editingFinished, this, [this, i] {
            const double v = m_geometrySpins[i]->value();
            applyToSelection(ReportLocalization::text("designerMove"), [i, v](ReportObject& o) {
                QRectF& g = o.geometry;
                if (i == 0) g.moveLeft(v);
                if (i == 1) g.moveTop(v);
                if (i == 2) g.setWidth(v);
                if (i == 3) g.setHeight(v);
            });
        });
    connect(m_nameEdit, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_nameEdit->text().trimmed();
        const QList<ObjectRef> selected = m_view.selection();
        if (name.isEmpty() || selected.size() != 1 || !m_view.reportTemplate()) return;
        const ReportObject& current =
            m_view.reportTemplate()->bands[selected[0].band].objects[selected[0].object];
        // Errors name objects by their names, so two objects never share one.
        if (name.compare(current.name, Qt::CaseInsensitive) != 0 &&
            UniqueObjectName(*m_view.reportTemplate(), name) != name) {
            ReportHost::showMessage(ReportLocalization::text("designerNameTaken").arg(name));
            updatePanel();
            return;
        }
        applyToSelection(ReportLocalization::text("designerName"),
                         [name](ReportObject& o) { o.name = name; });
    });
    connect(m_familyEdit, &QLineEdit::editingFinished, this, [this] {
        const QString family = m_familyEdit->text().trimmed();
        if (!family.isEmpty())
            applyToSelection(ReportLocalization::text("designerFontFamily"),
                             [family](ReportObject& o) { o.font.family = family; });
    });
    connect(m_sizeSpin, &QDoubleSpinBox::editingFinished, this, [this] {
        const double size = m_sizeSpin->value();
        applyToSelection(ReportLocalization::text("designerFontSize"),
                         [size](ReportObject& o) { o.font.size = size; });
    });
    const auto checkbox = [this](QCheckBox* box, const char* textId, void (*set)(ReportObject&, bool)) {
        connect(box, &QCheckBox::clicked, this, [this, textId, set](bool on) {
            applyToSelection(ReportLocalization::text(textId), [set, on](ReportObject& o) { set(o, on); });
        });
    };
    checkbox(m_boldCheck, "designerBold", [](ReportObject& o, bool on) { o.font.bold = on; });
    checkbox(m_italicCheck, "designerItalic", [](ReportObject& o, bool on) { o.font.italic = on; });
    checkbox(m_underlineCheck, "designerUnderline", [](ReportObject& o, bool on) { o.font.underline = on; });
    checkbox(m_wrapCheck, "designerWrap", [](ReportObject& o, bool on) { o.wordWrap = on; });
    checkbox(m_growCheck, "designerGrow", [](ReportObject& o, bool on) { o.grow = on; });
    checkbox(m_shrinkCheck, "designerShrink", [](ReportObject& o, bool on) { o.shrink = on; });
    checkbox(m_shrinkAlikeCheck, "designerShrinkAlike", [](ReportObject& o, bool on) { o.shrinkAlike = on; });
    connect(m_minimumSizeSpin, &QDoubleSpinBox::editingFinished, this, [this] {
        const double size = m_minimumSizeSpin->value();
        applyToSelection(ReportLocalization::text("designerMinimumSize"),
                         [size](ReportObject& o) { o.minimumSize = size; });
    });
    const auto colorEdit = [this](QLineEdit* edit, const char* textId,
                                  void (*set)(ReportObject&, const QColor&), bool optional) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, textId, set, optional] {
            const QColor color = ColorOrInvalid(edit->text());
            if (!color.isValid() && !(optional && edit->text().trimmed().isEmpty())) {
                ReportHost::showMessage(ReportLocalization::text("designerBadColor").arg(edit->text()));
                updatePanel();
                return;
            }
            applyToSelection(ReportLocalization::text(textId),
                             [set, color](ReportObject& o) { set(o, color); });
        });
    };
    colorEdit(
        m_colorEdit, "designerColor", [](ReportObject& o, const QColor& c) { o.color = c; }, false);
    colorEdit(
        m_frameColorEdit, "designerFrameColor", [](ReportObject& o, const QColor& c) { o.frameColor = c; },
        false);
    colorEdit(
        m_fillEdit, "designerFill", [](ReportObject& o, const QColor& c) { o.fill = c; }, true);
    connect(m_alignCombo, &QComboBox::activated, this, [this] {
        const int h = m_alignCombo->currentData().toInt();
        applyToSelection(ReportLocalization::text("designerAlignment"), [h](ReportObject& o) {
            o.alignment = Qt::Alignment(h) | (o.alignment & Qt::AlignVertical_Mask);
        });
    });
    connect(m_valignCombo, &QComboBox::activated, this, [this] {
        const int v = m_valignCombo->currentData().toInt();
        applyToSelection(ReportLocalization::text("designerVerticalAlignment"), [v](ReportObject& o) {
            o.alignment = Qt::Alignment(v) | (o.alignment & Qt::AlignHorizontal_Mask);
        });
    });
    connect(m_paddingSpin, &QDoubleSpinBox::editingFinished, this, [this] {
        const double v = m_paddingSpin->value();
        applyToSelection(ReportLocalization::text("designerPadding"),
                         [v](ReportObject& o) { o.padding = v; });
    });
    // A side changes alone, so that the selected texts keep their other sides as they differ.
    for (int i = 0; i < 4; ++i)
        connect(m_frameChecks[i], &QCheckBox::clicked, this, [this, i] {
            const int side = FrameSides[i].first;
            const bool on = m_frameChecks[i]->checkState() == Qt::Checked;
            applyToSelection(ReportLocalization::text("designerFrame"), [side, on](ReportObject& o) {
                if (o.kind == ReportObject::Kind::Text)
                    o.frameSides = on ? o.frameSides | side : o.frameSides & ~side;
            });
        });
    connect(m_frameWidthSpin, &QDoubleSpinBox::editingFinished, this, [this] {
        const double v = m_frameWidthSpin->value();
        applyToSelection(ReportLocalization::text("designerFrameWidth"), [v](ReportObject& o) {
            if (o.kind == ReportObject::Kind::Text)
                o.frameWidth = v;
            else
                o.lineWidth = v;
        });
    });
    connect(m_formatEdit, &QLineEdit::editingFinished, this, [this] {
        const QString format = m_formatEdit->text().trimmed();
        applyToSelection(ReportLocalization::text("designerFormat"),
                         [format](ReportObject& o) { o.format = format; });
    });
    connect(m_visibleEdit, &QLineEdit::editingFinished, this, [this] {
        const QString condition = m_visibleEdit->text();
        applyToSelection(ReportLocalization::text("designerVisible"),
                         [condition](ReportObject& o) { SetObjectVisibility(o, condition); });
    });
    connect(m_bandKindCombo, &QComboBox::activated, this, [this] {
        const auto kind = ReportBand::Kind(m_bandKindCombo->currentData().toInt());
        applyToBand(ReportLocalization::text("designerBandKind"), [kind](ReportBand& b) {
            // Only a data band repeats for the rows of the dataset and has their condition.
            if (kind == ReportBand::Kind::Data && b.dataset.isEmpty()) b.dataset = Report::datasetName();
            if (kind != ReportBand::Kind::Data) {
                b.dataset.clear();
                SetBandCondition(b, QString());
            }
            if (b.name == QLatin1String(BandKindName(b.kind))) b.name = QLatin1String(BandKindName(kind));
            b.kind = kind;
        });
    });
    connect(m_bandHeightSpin, &QDoubleSpinBox::editingFinished, this, [this] {
        const double v = m_bandHeightSpin->value();
        applyToBand(ReportLocalization::text("designerBandHeight"), [v](ReportBand& b) {
            double lowest = 0;
            for (const ReportObject& o : b.objects) lowest = std::max(lowest, o.geometry.bottom());
            b.height = std::max(v, lowest);
        });
    });
    connect(m_bandConditionEdit, &QLineEdit::editingFinished, this, [this] {
        const QString condition = m_bandConditionEdit->text();
        applyToBand(ReportLocalization::text("designerCondition"), [condition](ReportBand& b) {
            if (b.kind == ReportBand::Kind::Data) SetBandCondition(b, condition);
        });
    });
    connect(m_bandVisibleEdit, &QLineEdit::editingFinished, this, [this] {
        const QString condition = m_bandVisibleEdit->text();
        applyToBand(ReportLocalization::text("designerVisible"), [condition](ReportBand& b) {
            b.visible = condition.trimmed().isEmpty() ? nullptr : ParseExpression(condition);
            b.visibleSource = condition.trimmed().isEmpty() ? QString() : condition;
        });
    });
}

QWidget* ReportPropertyPanel::withColorButton(QLineEdit* edit, const char* buttonName) {
    auto* row = new QWidget(edit->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("…"));
    button->setToolTip(ReportLocalization::text("designerChooseColor"));
    layout->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, edit] {
        ReportHost::runHandler([&] {
            const QColor current = ColorOrInvalid(edit->text());
            QColorDialog dialog(current.isValid() ? current : QColor(Qt::black), this);
            dialog.setObjectName("colorDialog");
            dialog.setWindowTitle(ReportLocalization::text("designerChooseColor"));
            if (ReportHost::runDialog(dialog) != QDialog::Accepted) return;
            edit->setText(dialog.currentColor().name());
            emit edit->editingFinished();
        });
    });
    return row;
}

void ReportPropertyPanel::commitPanelEdit() {
    // A value typed into the panel counts when the field is left; saving or closing leaves it.
    QWidget* focus = window()->focusWidget();
    if (!focus || !m_objectBox || !(m_objectBox->isAncestorOf(focus) || m_bandBox->isAncestorOf(focus)))
        return;
    auto* spin = qobject_cast<QDoubleSpinBox*>(focus);
    if (!spin) spin = qobject_cast<QDoubleSpinBox*>(focus->parentWidget());
    if (spin) {
        spin->interpretText();
        emit spin->editingFinished();
    } else if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
        emit edit->editingFinished();
    } else if (focus == m_contentEdit) {
        commitContent();
    }
}

void ReportPropertyPanel::commitContent() {
    // Only a typed text: with several objects selected the field shows the first one's.
    if (!m_contentEdit->document()->isModified()) return;
    m_contentEdit->document()->setModified(false);
    const QString content = m_contentEdit->toPlainText();
    applyToSelection(ReportLocalization::text("designerContent"), [content](ReportObject& o) {
        if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::QrCode)
            SetObjectContent(o, content);
    });
}

bool ReportPropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    // The text field has no signal for being left; it counts then, as the one-line fields do,
    // but not when its own context menu opens.
    if (watched == m_contentEdit && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        commitContent();
    return QScrollArea::eventFilter(watched, event);
}

void ReportPropertyPanel::updatePanel() {
    m_fillingPanel = true;
    const QList<ObjectRef> selected = m_view.selection();
    const ReportTemplate* t = m_view.reportTemplate();
    m_objectBox->setEnabled(t && !selected.isEmpty());
    const int band = m_view.currentBand();
    m_bandBox->setEnabled(t && band >= 0);
    if (t && !selected.isEmpty()) {
        const ReportObject& o = t->bands[selected[0].band].objects[selected[0].object];
        m_nameEdit->setText(o.name);
        m_nameEdit->setEnabled(selected.size() == 1);
        const QRectF g = o.geometry;
        const double values[4] = {g.x(), g.y(), g.width(), g.height()};
        for (int i = 0; i < 4; ++i) {
            const QSignalBlocker b(m_geometrySpins[i]);
            m_geometrySpins[i]->setValue(values[i]);
        }
        // Set only when it differs, so that the cursor stays where the user types or inserts.
        if (m_contentEdit->toPlainText() != o.content) {
            m_contentEdit->setPlainText(o.content);
            m_contentEdit->moveCursor(QTextCursor::End);
        }
        m_familyEdit->setText(o.font.family);
        {
            const QSignalBlocker b(m_sizeSpin);
            m_sizeSpin->setValue(o.font.size);
        }
        m_boldCheck->setChecked(o.font.bold);
        m_italicCheck->setChecked(o.font.italic);
        m_underlineCheck->setChecked(o.font.underline);
        m_colorEdit->setText(o.color.name());
        m_alignCombo->setCurrentIndex(o.alignment & Qt::AlignHCenter ? 1
                                      : o.alignment & Qt::AlignRight ? 2
                                                                     : 0);
        m_valignCombo->setCurrentIndex(o.alignment & Qt::AlignVCenter  ? 1
                                       : o.alignment & Qt::AlignBottom ? 2
                                                                       : 0);
        m_wrapCheck->setChecked(o.wordWrap);
        m_growCheck->setChecked(o.grow);
        m_shrinkCheck->setChecked(o.shrink);
        m_shrinkAlikeCheck->setChecked(o.shrinkAlike);
        {
            const QSignalBlocker b1(m_paddingSpin), b2(m_frameWidthSpin), b3(m_minimumSizeSpin);
            m_minimumSizeSpin->setValue(o.minimumSize);
            m_paddingSpin->setValue(o.padding);
            m_frameWidthSpin->setValue(o.kind == ReportObject::Kind::Text ? o.frameWidth : o.lineWidth);
        }
        // A side that some of the selected texts have and others not shows partly checked.
        for (int i = 0; i < 4; ++i) {
            int texts = 0, framed = 0;
            for (const ObjectRef& r : selected) {
                const ReportObject& s = t->bands[r.band].objects[r.object];
                if (s.kind != ReportObject::Kind::Text) continue;
                ++texts;
                if (s.frameSides & FrameSides[i].first) ++framed;
            }
            const Qt::CheckState state = framed == 0       ? Qt::Unchecked
                                         : framed == texts ? Qt::Checked
                                                           : Qt::PartiallyChecked;
            // Only the panel sets a side partly checked: a click on it checks it for all.
            m_frameChecks[i]->setTristate(state == Qt::PartiallyChecked);
            m_frameChecks[i]->setCheckState(state);
        }
        m_frameColorEdit->setText(o.frameColor.name());
        m_fillEdit->setText(o.fill.isValid() ? o.fill.name() : QString());
        m_formatEdit->setText(o.format);
        m_visibleEdit->setText(o.visibleSource);
        const bool text = o.kind == ReportObject::Kind::Text;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 m_familyEdit, m_sizeSpin, m_boldCheck, m_italicCheck, m_underlineCheck, m_alignCombo,
                 m_valignCombo, m_wrapCheck, m_growCheck, m_shrinkCheck, m_minimumSizeSpin,
                 m_shrinkAlikeCheck, m_paddingSpin, m_frameChecks[0], m_frameChecks[1], m_frameChecks[2],
                 m_frameChecks[3], m_frameColorEdit->parentWidget(), m_formatEdit})
            w->setEnabled(text);
        m_contentEdit->setEnabled(text || o.kind == ReportObject::Kind::QrCode);
    }
    if (t && band >= 0) {
        const ReportBand& b = t->bands[band];
        m_bandKindCombo->setCurrentIndex(m_bandKindCombo->findData(int(b.kind)));
        {
            const QSignalBlocker blockHeight(m_bandHeightSpin);
            m_bandHeightSpin->setValue(b.height);
        }
        m_bandConditionEdit->setText(b.conditionSource);
        m_bandConditionEdit->setEnabled(b.kind == ReportBand::Kind::Data);
        m_bandVisibleEdit->setText(b.visibleSource);
        m_bandBox->setTitle(ReportLocalization::text("designerBand") + ": " + b.name);
    }
    m_fillingPanel = false;
}

void ReportPropertyPanel::applyToSelection(const QString& label,
                                           const std::function<void(ReportObject&)>& edit) {
    const QList<ObjectRef> selected = m_view.selection();
    if (m_fillingPanel || selected.isEmpty() || !m_view.reportTemplate()) return;
    ReportHost::runHandler([&] {
        m_changeTemplate(
            label,
            [&](ReportTemplate& t) {
                for (const ObjectRef& r : selected) {
                    ReportObject& o = t.bands[r.band].objects[r.object];
                    edit(o);
                    o.geometry = KeepInside(o.geometry, BandArea(t, r.band));
                }
            },
            selected);
    });
}

void ReportPropertyPanel::applyToBand(const QString& label, const std::function<void(ReportBand&)>& edit) {
    const int band = m_view.currentBand();
    if (m_fillingPanel || band < 0 || !m_view.reportTemplate()) return;
    ReportHost::runHandler([&] {
        m_changeTemplate(
            label, [&](ReportTemplate& t) { edit(t.bands[band]); }, m_view.selection());
    });
}
