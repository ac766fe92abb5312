/*
 * Shows and edits the properties of the designer's selected objects and of the current band.
 * updatePanel reads the selection from the view, works out through SharedPropertiesOf which values
 * all objects share, and fills the fields while m_fillingPanel is set. Each edit reaches a closure
 * stored in m_commits by onCommit, or a clicked or activated handler. It then goes through
 * applyToSelection or applyToBand, which hand one labelled change to the m_changeTemplate
 * callback. A refused value stays in its field, marked in m_refused, until it is applied or
 * restored; commitPanelEdit and selectionMayChange let the owner settle pending edits before
 * saving or changing the selection.
 */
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

// The text that stands in a field for a property the selected objects do not share.
const QString Differs = QStringLiteral("—");

// The least value a field of the panel takes; one step below it stands for "none" or "they differ".
double SpinMinimum(const QDoubleSpinBox* spin) {
    // The least value is kept in the dynamic property "panelMinimum", set by MmSpin and for width
    // and height rewritten by updatePanel. The spin box's own minimum sits one step lower while it
    // shows "—" or a blank. A spin box without the property reads 0.
    return spin->property("panelMinimum").toDouble();
}

double SpinValue(const QDoubleSpinBox* spin) {
    // Lifts the placeholder one step below the least value back to the least value. For example, a
    // spin box with least value 5 and step 0.5 holds 4.5 while it shows "—", and this gives 5, so
    // the placeholder never reaches the template.
    return std::max(spin->value(), SpinMinimum(spin));
}

// Every millimetre field is made here, and it remembers its least value so that showSpin can lower
// the real minimum for "—" and raise it back again.
QDoubleSpinBox* MmSpin(QWidget* parent, const char* name, double minimum, double maximum) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(2);
    spin->setRange(minimum, maximum);
    spin->setProperty("panelMinimum", minimum);
    spin->setSingleStep(0.5);
    // Millimetres are read and shown as the designer's language writes numbers ("12,5" in Czech
    // and Slovak), not as the machine's locale happens to.
    spin->setLocale(QLocale(ReportLocalization::language() == "Slovak" ? QLocale::Slovak : QLocale::Czech));
    // Without keyboard tracking the value is not taken per keystroke; the panel commits on
    // editingFinished (see onCommit).
    spin->setKeyboardTracking(false);
    return spin;
}

QLineEdit* LineEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

// Check boxes two a row, so that the panel stays narrow.
QGridLayout* CheckGrid(std::initializer_list<QCheckBox*> checks) {
    // Box i goes to row i / 2 and column i % 2. Three boxes fill (0,0), (0,1) and (1,0); four
    // boxes make a two-by-two grid.
    auto* grid = new QGridLayout;
    int i = 0;
    for (QCheckBox* check : checks) {
        grid->addWidget(check, i / 2, i % 2);
        ++i;
    }
    return grid;
}

// The band kinds in the order of a page.
const ReportBand::Kind BandKinds[] = {ReportBand::Kind::Title,     ReportBand::Kind::PageHeader,
                                      ReportBand::Kind::Header,    ReportBand::Kind::Data,
                                      ReportBand::Kind::Footer,    ReportBand::Kind::Summary,
                                      ReportBand::Kind::PageFooter};

QColor ColorOrInvalid(const QString& text) {
    // An empty or blank text gives an invalid colour, which the fill field uses for "no fill". A
    // text QColor cannot parse also gives an invalid colour, so the colour commit checks the text
    // itself to tell the two apart.
    return text.trimmed().isEmpty() ? QColor() : QColor::fromString(text.trimmed());
}

// The sides of a text's frame in the order the panel shows them, with the identifiers of their
// names.
const std::pair<ReportObject::Side, const char*> FrameSides[4] = {
    {ReportObject::Left, "designerFrameLeft"},
    {ReportObject::Top, "designerFrameTop"},
    {ReportObject::Right, "designerFrameRight"},
    {ReportObject::Bottom, "designerFrameBottom"}};

// Which objects a property concerns.
bool IsText(ReportObject::Kind kind) {
    return kind == ReportObject::Kind::Text;
}
bool HasContent(ReportObject::Kind kind) {
    return kind == ReportObject::Kind::Text || kind == ReportObject::Kind::QrCode;
}
bool HasFill(ReportObject::Kind kind) {
    return kind == ReportObject::Kind::Text || kind == ReportObject::Kind::Rect;
}
bool HasStroke(ReportObject::Kind kind) {
    // Lines and rectangles share the frame width field with texts; for them it sets lineWidth.
    return kind == ReportObject::Kind::Text || kind == ReportObject::Kind::Line ||
           kind == ReportObject::Kind::Rect;
}

// The value that every object the property concerns has; nothing when they differ or none has it.
template <class Get>
auto Shared(const QList<ReportObject>& objects, bool (*concerns)(ReportObject::Kind), Get get)
    -> std::optional<std::decay_t<decltype(get(std::declval<const ReportObject&>()))>> {
    // The result holds the getter's type without const or reference. nullopt means either that no
    // object is concerned or that two of them differ; callers tell these apart with the texts,
    // contents, fills and strokes flags.
    std::optional<std::decay_t<decltype(get(std::declval<const ReportObject&>()))>> shared;
    for (const ReportObject& o : objects) {
        // A null filter makes every object count.
        if (concerns && !concerns(o.kind)) continue;
        const auto value = get(o);
        if (!shared)
            shared = value;
        else if (!(*shared == value))
            return std::nullopt;
    }
    return shared;
}

// Spin box commits ignore this text and read SpinValue instead; the text still serves m_refused,
// which compares it to tell whether a refused value was changed. Other widget types give an empty
// text.
QString FieldText(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field)) return text->toPlainText();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) return spin->text();
    return QString();
}

} // namespace

SharedProperties SharedPropertiesOf(const QList<ReportObject>& objects) {
    SharedProperties p;
    // The flags are true when any selected object is of a kind that has the property. updatePanel
    // uses them to enable groups of fields and to choose between "—" and a blank.
    p.objects = int(objects.size());
    for (const ReportObject& o : objects) {
        p.texts = p.texts || IsText(o.kind);
        p.contents = p.contents || HasContent(o.kind);
        p.fills = p.fills || HasFill(o.kind);
        p.strokes = p.strokes || HasStroke(o.kind);
    }
    using O = const ReportObject&;
    p.name = Shared(objects, nullptr, [](O o) { return o.name; });
    p.x = Shared(objects, nullptr, [](O o) { return o.geometry.x(); });
    p.y = Shared(objects, nullptr, [](O o) { return o.geometry.y(); });
    p.width = Shared(objects, nullptr, [](O o) { return o.geometry.width(); });
    p.height = Shared(objects, nullptr, [](O o) { return o.geometry.height(); });
    p.content = Shared(objects, HasContent, [](O o) { return o.content; });
    p.family = Shared(objects, IsText, [](O o) { return o.font.family; });
    p.size = Shared(objects, IsText, [](O o) { return o.font.size; });
    p.bold = Shared(objects, IsText, [](O o) { return o.font.bold; });
    p.italic = Shared(objects, IsText, [](O o) { return o.font.italic; });
    p.underline = Shared(objects, IsText, [](O o) { return o.font.underline; });
    // The colour has no filter, so every kind takes part in it.
    p.color = Shared(objects, nullptr, [](O o) { return o.color; });
    p.horizontal =
        Shared(objects, IsText, [](O o) { return Qt::Alignment(o.alignment & Qt::AlignHorizontal_Mask); });
    p.vertical =
        Shared(objects, IsText, [](O o) { return Qt::Alignment(o.alignment & Qt::AlignVertical_Mask); });
    p.wrap = Shared(objects, IsText, [](O o) { return o.wordWrap; });
    p.grow = Shared(objects, IsText, [](O o) { return o.grow; });
    p.shrink = Shared(objects, IsText, [](O o) { return o.shrink; });
    p.shrinkAlike = Shared(objects, IsText, [](O o) { return o.shrinkAlike; });
    p.minimumSize = Shared(objects, IsText, [](O o) { return o.minimumSize; });
    p.padding = Shared(objects, IsText, [](O o) { return o.padding; });
    // frame[i] is whether the side's bit is set, in the FrameSides order left, top, right, bottom.
    for (int i = 0; i < 4; ++i)
        p.frame[i] = Shared(objects, IsText, [i](O o) { return (o.frameSides & FrameSides[i].first) != 0; });
    p.frameWidth =
        Shared(objects, HasStroke, [](O o) { return IsText(o.kind) ? o.frameWidth : o.lineWidth; });
    p.frameColor = Shared(objects, IsText, [](O o) { return o.frameColor; });
    p.fill = Shared(objects, HasFill, [](O o) { return o.fill; });
    p.format = Shared(objects, IsText, [](O o) { return o.format; });
    // The visibility is compared by its source text, not by the parsed expression.
    p.visible = Shared(objects, nullptr, [](O o) { return o.visibleSource; });
    return p;
}

// First builds the object group and then the band group. Next it wires every field to its edit. It
// ends with updatePanel so that the fields show the current selection from the start.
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
        // The range is 0 to 2000 mm. For width and height, updatePanel replaces the least value
        // with the smallest size the selected kinds take.
        m_geometrySpins[i] = MmSpin(m_objectBox, geometryNames[i], 0, 2000);
        // A size typed below the least one becomes the least, visibly, instead of the old value.
        m_geometrySpins[i]->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        form->addRow(text(geometryTexts[i]), m_geometrySpins[i]);
    }
    // Several lines, so that a long expression and a text of more lines can be read whole.
    m_contentEdit = new QPlainTextEdit(m_objectBox);
    m_contentEdit->setObjectName("contentEdit");
    m_contentEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_contentEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_contentEdit->setTabChangesFocus(true);
    // The height is fixed to ContentLines lines plus the frame and the document margin on both
    // sides, so the field does not grow with the form.
    m_contentEdit->setFixedHeight(
        m_contentEdit->fontMetrics().lineSpacing() * ContentLines +
        2 * (m_contentEdit->frameWidth() + int(std::ceil(m_contentEdit->document()->documentMargin()))));
    form->addRow(text("designerContent"), m_contentEdit);
    m_familyEdit = LineEdit(m_objectBox, "familyEdit");
    // The families of this machine are offered; another one prints in DejaVu Sans.
    auto* families = new QCompleter(QFontDatabase::families(), m_familyEdit);
    families->setCaseSensitivity(Qt::CaseInsensitive);
    m_familyEdit->setCompleter(families);
    form->addRow(text("designerFontFamily"), m_familyEdit);
    m_sizeSpin = MmSpin(m_objectBox, "sizeSpin", 1, 200);
    form->addRow(text("designerFontSize"), m_sizeSpin);
    m_boldCheck = CheckBox(m_objectBox, "boldCheck", text("designerBold"));
    m_italicCheck = CheckBox(m_objectBox, "italicCheck", text("designerItalic"));
    m_underlineCheck = CheckBox(m_objectBox, "underlineCheck", text("designerUnderline"));
    form->addRow(QString(), CheckGrid({m_boldCheck, m_italicCheck, m_underlineCheck}));
    m_colorEdit = LineEdit(m_objectBox, "colorEdit");
    form->addRow(text("designerColor"), withColorButton(m_colorEdit, "colorButton"));
    m_alignCombo = new QComboBox(m_objectBox);
    m_alignCombo->setObjectName("alignCombo");
    // Each item's data is the Qt alignment flag. On activation it is read back and set into the
    // horizontal bits only.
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
    m_wrapCheck = CheckBox(m_objectBox, "wrapCheck", text("designerWrap"));
    m_growCheck = CheckBox(m_objectBox, "growCheck", text("designerGrow"));
    m_shrinkCheck = CheckBox(m_objectBox, "shrinkCheck", text("designerShrink"));
    form->addRow(QString(), CheckGrid({m_wrapCheck, m_growCheck, m_shrinkCheck}));
    // A shrinking text's minimum size cannot be set below MinimumShrinkSize.
    m_minimumSizeSpin = MmSpin(m_objectBox, "minimumSizeSpin", MinimumShrinkSize, 200);
    form->addRow(text("designerMinimumSize"), m_minimumSizeSpin);
    m_shrinkAlikeCheck = CheckBox(m_objectBox, "shrinkAlikeCheck", text("designerShrinkAlike"));
    form->addRow(QString(), m_shrinkAlikeCheck);
    m_paddingSpin = MmSpin(m_objectBox, "paddingSpin", 0, 50);
    form->addRow(text("designerPadding"), m_paddingSpin);
    const char* sideNames[4] = {"frameLeftCheck", "frameTopCheck", "frameRightCheck", "frameBottomCheck"};
    for (int i = 0; i < 4; ++i)
        m_frameChecks[i] = CheckBox(m_objectBox, sideNames[i], text(FrameSides[i].second));
    form->addRow(text("designerFrame"),
                 CheckGrid({m_frameChecks[0], m_frameChecks[1], m_frameChecks[2], m_frameChecks[3]}));
    m_frameWidthSpin = MmSpin(m_objectBox, "frameWidthSpin", 0, 20);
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
    // The item data is the kind as an int, which updatePanel finds again with findData.
    for (ReportBand::Kind kind : BandKinds) m_bandKindCombo->addItem(text(BandKindTextId(kind)), int(kind));
    bandForm->addRow(text("designerBandKind"), m_bandKindCombo);
    m_bandHeightSpin = MmSpin(m_bandBox, "bandHeightSpin", 0, 2000);
    bandForm->addRow(text("designerHeight"), m_bandHeightSpin);
    m_bandConditionEdit = LineEdit(m_bandBox, "bandConditionEdit");
    bandForm->addRow(text("designerCondition"), m_bandConditionEdit);
    m_bandVisibleEdit = LineEdit(m_bandBox, "bandVisibleEdit");
    bandForm->addRow(text("designerVisible"), m_bandVisibleEdit);
    innerLayout->addWidget(m_bandBox);
    // The stretch keeps both groups at the top when the panel is taller than they are.
    innerLayout->addStretch(1);

    // Each control changes its property on every selected object it concerns at once, and only
    // when the user changed it.
    for (int i = 0; i < 4; ++i)
        onCommit(m_geometrySpins[i], [this, i](const QString&) {
            const double v = SpinValue(m_geometrySpins[i]);
            // moveLeft and moveTop keep the size, while setWidth and setHeight keep the top left
            // corner. All four fields share one change label.
            return applyToSelection(ReportLocalization::text("designerMove"), [i, v](ReportObject& o) {
                QRectF& g = o.geometry;
                if (i == 0) g.moveLeft(v);
                if (i == 1) g.moveTop(v);
                if (i == 2) g.setWidth(v);
                if (i == 3) g.setHeight(v);
            });
        });
    onCommit(m_nameEdit, [this](const QString& typed) {
        const QString name = typed.trimmed();
        const QList<ObjectRef> selected = m_view.selection();
        const ReportTemplate* t = m_view.reportTemplate();
        // A name is set only with exactly one object selected. Otherwise true is returned, so that
        // the field is not marked refused.
        if (selected.size() != 1 || !t) return true;
        // An object keeps a name: an empty field gives it back.
        if (name.isEmpty()) {
            restore(m_nameEdit);
            return true;
        }
        // The name is read from the template, not from selectedObjects, because only the stored
        // name matters for uniqueness.
        const ReportObject& current = t->bands[selected[0].band].objects[selected[0].object];
        // Errors name objects by their names, so two objects never share one.
        if (name.compare(current.name, Qt::CaseInsensitive) != 0 && UniqueObjectName(*t, name) != name) {
            ReportHost::showMessage(ReportLocalization::text("designerNameTaken").arg(name));
            // false leaves the typed name in the field, and onCommit marks it refused.
            return false;
        }
        return applyToSelection(ReportLocalization::text("designerName"),
                                [name](ReportObject& o) { o.name = name; });
    });
    onCommit(m_contentEdit, [this](const QString& content) {
        return applyToSelection(
            ReportLocalization::text("designerContent"),
            [this, content](ReportObject& o) {
                SetObjectContent(o, content);
                // Names are checked only after setJobNames has given the known names.
                if (m_knownNames) CheckKnownNames(o.segments, *m_knownNames);
            },
            HasContent);
    });
    onCommit(m_familyEdit, [this](const QString& typed) {
        const QString family = typed.trimmed();
        if (family.isEmpty()) {
            restore(m_familyEdit);
            return true;
        }
        return applyToSelection(
            ReportLocalization::text("designerFontFamily"),
            [family](ReportObject& o) { o.font.family = family; }, IsText);
    });
    onCommit(m_sizeSpin, [this](const QString&) {
        const double size = SpinValue(m_sizeSpin);
        return applyToSelection(
            ReportLocalization::text("designerFontSize"), [size](ReportObject& o) { o.font.size = size; },
            IsText);
    });
    // Connected to clicked, not to a state change, so that updatePanel's setCheckState never
    // writes back into the template.
    const auto checkbox = [this](QCheckBox* box, const char* textId, void (*set)(ReportObject&, bool)) {
        connect(box, &QCheckBox::clicked, this, [this, box, textId, set] {
            // A partly checked box clicked is checked for all.
            const bool on = box->checkState() == Qt::Checked;
            applyToSelection(
                ReportLocalization::text(textId), [set, on](ReportObject& o) { set(o, on); }, IsText);
        });
    };
    checkbox(m_boldCheck, "designerBold", [](ReportObject& o, bool on) { o.font.bold = on; });
    checkbox(m_italicCheck, "designerItalic", [](ReportObject& o, bool on) { o.font.italic = on; });
    checkbox(m_underlineCheck, "designerUnderline", [](ReportObject& o, bool on) { o.font.underline = on; });
    checkbox(m_wrapCheck, "designerWrap", [](ReportObject& o, bool on) { o.wordWrap = on; });
    checkbox(m_growCheck, "designerGrow", [](ReportObject& o, bool on) { o.grow = on; });
    checkbox(m_shrinkCheck, "designerShrink", [](ReportObject& o, bool on) { o.shrink = on; });
    checkbox(m_shrinkAlikeCheck, "designerShrinkAlike", [](ReportObject& o, bool on) { o.shrinkAlike = on; });
    onCommit(m_minimumSizeSpin, [this](const QString&) {
        const double size = SpinValue(m_minimumSizeSpin);
        return applyToSelection(
            ReportLocalization::text("designerMinimumSize"),
            [size](ReportObject& o) { o.minimumSize = size; }, IsText);
    });
    // optional lets an empty field mean an invalid colour, that is no fill, instead of giving back
    // the shown text.
    const auto colorEdit = [this](QLineEdit* edit, const char* textId,
                                  void (*set)(ReportObject&, const QColor&), Concerns concerns,
                                  bool optional) {
        onCommit(edit, [this, edit, textId, set, concerns, optional](const QString& typed) {
            // A colour is always there; an empty field gives it back. Only a fill may be none.
            if (typed.trimmed().isEmpty() && !optional) {
                restore(edit);
                return true;
            }
            const QColor color = ColorOrInvalid(typed);
            // A text that is not blank but cannot be parsed is refused with a message and stays
            // marked in the field.
            if (!color.isValid() && !typed.trimmed().isEmpty()) {
                ReportHost::showMessage(ReportLocalization::text("designerBadColor").arg(typed));
                return false;
            }
            return applyToSelection(
                ReportLocalization::text(textId), [set, color](ReportObject& o) { set(o, color); }, concerns);
        });
    };
    // The text colour concerns every kind, so it has no filter.
    colorEdit(
        m_colorEdit, "designerColor", [](ReportObject& o, const QColor& c) { o.color = c; }, nullptr, false);
    colorEdit(
        m_frameColorEdit, "designerFrameColor", [](ReportObject& o, const QColor& c) { o.frameColor = c; },
        IsText, false);
    colorEdit(
        m_fillEdit, "designerFill", [](ReportObject& o, const QColor& c) { o.fill = c; }, HasFill, true);
    // activated is emitted only on the user's choice, so the setCurrentIndex calls in updatePanel
    // apply nothing.
    connect(m_alignCombo, &QComboBox::activated, this, [this] {
        const int h = m_alignCombo->currentData().toInt();
        applyToSelection(
            ReportLocalization::text("designerAlignment"),
            [h](ReportObject& o) { o.alignment = Qt::Alignment(h) | (o.alignment & Qt::AlignVertical_Mask); },
            IsText);
    });
    connect(m_valignCombo, &QComboBox::activated, this, [this] {
        const int v = m_valignCombo->currentData().toInt();
        applyToSelection(
            ReportLocalization::text("designerVerticalAlignment"),
            [v](ReportObject& o) {
                o.alignment = Qt::Alignment(v) | (o.alignment & Qt::AlignHorizontal_Mask);
            },
            IsText);
    });
    onCommit(m_paddingSpin, [this](const QString&) {
        const double v = SpinValue(m_paddingSpin);
        return applyToSelection(
            ReportLocalization::text("designerPadding"), [v](ReportObject& o) { o.padding = v; }, IsText);
    });
    // A side changes alone, so that the selected texts keep their other sides as they differ.
    for (int i = 0; i < 4; ++i)
        connect(m_frameChecks[i], &QCheckBox::clicked, this, [this, i] {
            const int side = FrameSides[i].first;
            const bool on = m_frameChecks[i]->checkState() == Qt::Checked;
            applyToSelection(
                ReportLocalization::text("designerFrame"),
                [side, on](ReportObject& o) {
                    // Only this side's bit is set or cleared; other bits of frameSides stay as
                    // each object has them.
                    o.frameSides = on ? o.frameSides | side : o.frameSides & ~side;
                },
                IsText);
        });
    onCommit(m_frameWidthSpin, [this](const QString&) {
        const double v = SpinValue(m_frameWidthSpin);
        return applyToSelection(
            ReportLocalization::text("designerFrameWidth"),
            [v](ReportObject& o) {
                // The same value goes to a text's frame or to a line's or rectangle's stroke.
                if (o.kind == ReportObject::Kind::Text)
                    o.frameWidth = v;
                else
                    o.lineWidth = v;
            },
            HasStroke);
    });
    onCommit(m_formatEdit, [this](const QString& typed) {
        const QString format = typed.trimmed();
        return applyToSelection(
            ReportLocalization::text("designerFormat"), [format](ReportObject& o) { o.format = format; },
            IsText);
    });
    // The visibility concerns every kind, so there is no filter.
    onCommit(m_visibleEdit, [this](const QString& condition) {
        return applyToSelection(ReportLocalization::text("designerVisible"),
                                [this, condition](ReportObject& o) {
                                    SetObjectVisibility(o, condition);
                                    checkNames(o.visible);
                                });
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
            // A band still named after its old kind takes the new kind's name; a name of its own
            // stays.
            if (b.name == QLatin1String(BandKindName(b.kind))) b.name = QLatin1String(BandKindName(kind));
            // The kind changes last, because the name check above compares with the old kind's
            // name.
            b.kind = kind;
        });
    });
    onCommit(m_bandHeightSpin, [this](const QString&) {
        const double v = SpinValue(m_bandHeightSpin);
        return applyToBand(ReportLocalization::text("designerBandHeight"), [v](ReportBand& b) {
            double lowest = 0;
            // The height cannot cut off an object. With objects reaching 30 mm, a typed 20 gives
            // 30.
            for (const ReportObject& o : b.objects) lowest = std::max(lowest, o.geometry.bottom());
            b.height = std::max(v, lowest);
        });
    });
    onCommit(m_bandConditionEdit, [this](const QString& condition) {
        return applyToBand(ReportLocalization::text("designerCondition"), [this, condition](ReportBand& b) {
            // Other kinds ignore the condition, but the commit still counts as applied, so the
            // field is not marked refused.
            if (b.kind != ReportBand::Kind::Data) return;
            SetBandCondition(b, condition);
            checkNames(b.condition);
        });
    });
    onCommit(m_bandVisibleEdit, [this](const QString& condition) {
        return applyToBand(ReportLocalization::text("designerVisible"), [this, condition](ReportBand& b) {
            // A blank condition clears both the parsed expression and its source, and then the
            // band has no visibility condition.
            b.visible = condition.trimmed().isEmpty() ? nullptr : ParseExpression(condition);
            b.visibleSource = condition.trimmed().isEmpty() ? QString() : condition;
            checkNames(b.visible);
        });
    });
    updatePanel();
}

void ReportPropertyPanel::setJobNames(const QList<std::pair<QString, QString>>& variables,
                                      const ReportDataset* dataset) {
    // Until this is called, m_knownNames is empty and content and condition names go unchecked.
    m_knownNames = JobNames(variables, dataset, Report::datasetName());
}

void ReportPropertyPanel::checkNames(const ExpressionPtr& expression) const {
    // Checks names only when the field gave an expression and known names are set.
    if (expression && m_knownNames) CheckKnownNames(*expression, *m_knownNames);
}

ReportPropertyPanel::~ReportPropertyPanel() {
    // The fields lose the focus as the window goes; nothing counts then.
    for (auto it = m_commits.constBegin(); it != m_commits.constEnd(); ++it) {
        QWidget* field = it.key();
        disconnect(field, nullptr, this, nullptr);
        field->removeEventFilter(this);
        if (auto* line = field->findChild<QLineEdit*>()) line->removeEventFilter(this);
    }
}

QWidget* ReportPropertyPanel::withColorButton(QLineEdit* edit, const char* buttonName) {
    // The row takes the edit's parent and the edit moves into it. The form holds the row, so
    // parentWidget() of the colour edits is this row, and enabling it in updatePanel enables the
    // button too.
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
            // The dialog starts at the field's colour, or at black when the field is empty or
            // cannot be read.
            QColorDialog dialog(current.isValid() ? current : QColor(Qt::black), this);
            dialog.setObjectName("colorDialog");
            dialog.setWindowTitle(ReportLocalization::text("designerChooseColor"));
            if (ReportHost::runDialog(dialog) != QDialog::Accepted) return;
            // The colour picked counts as typed, for all the selected objects.
            edit->setText(TemplateColor(dialog.currentColor()));
            // The modified flag makes isEdited see the new text. The retry commit tries it even
            // when the same text was refused before.
            edit->setModified(true);
            commit(edit, true);
        });
    });
    return row;
}

void ReportPropertyPanel::onCommit(QWidget* field, std::function<bool(const QString&)> apply) {
    // One closure per field. retry skips the check against the value refused last time.
    m_commits.insert(field, [this, field, apply = std::move(apply)](bool retry) {
        // Nothing is applied while updatePanel fills the fields, while another commit is being
        // applied, or when the field shows what it was given.
        if (m_fillingPanel || m_applying || !isEdited(field)) return;
        // A refused value is said once; it is tried again when it changes, or when the user saves
        // or closes.
        if (const auto refused = m_refused.constFind(field);
            !retry && refused != m_refused.constEnd() && *refused == FieldText(field))
            return;
        // The field keeps what was typed while the change is made: a refused value stays in it,
        // so that the user corrects it instead of typing it anew.
        bool applied = false;
        m_applying = true;
        ReportHost::runHandler([&] { applied = apply(FieldText(field)); });
        m_applying = false;
        if (!applied) {
            markRefused(field, true);
            return;
        }
        // Applied: the field shows the objects again, as the template has them now.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setModified(false);
            m_shownTexts.insert(line, line->text());
        } else if (field == m_contentEdit) {
            m_contentEdit->document()->setModified(false);
        } else {
            m_shownTexts.insert(field, FieldText(field));
        }
        markRefused(field, false);
        updatePanel();
    });
    // Spin boxes and one-line fields commit when editing finishes; the content field has no such
    // signal and commits from eventFilter on focus out.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) {
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, field] { commit(field); });
        if (auto* line = spin->findChild<QLineEdit*>()) {
            // Esc reaches the spin box's own line.
            line->installEventFilter(this);
            // Typed over "—", the field takes the values it takes for one object, so that a value
            // below the least one becomes the least one instead of "—" again.
            connect(line, &QLineEdit::textEdited, this, [spin, line] {
                // This acts only while the real minimum lies below the least value, that is while
                // "—" or a blank is shown.
                if (spin->minimum() >= SpinMinimum(spin)) return;
                const QString typed = line->text();
                const int cursor = line->cursorPosition();
                // Raising the minimum and clearing the special text may rewrite the line, so the
                // typed text and cursor are put back. With least value 5 and "—" at 4.5, a typed
                // "3" stays "3"; on finish the correction mode makes it 5.
                const QSignalBlocker blocker(spin);
                spin->setSpecialValueText(QString());
                spin->setMinimum(SpinMinimum(spin));
                line->setText(typed);
                line->setCursorPosition(cursor);
            });
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        connect(line, &QLineEdit::editingFinished, this, [this, field] { commit(field); });
    }
    // The filter on the field handles Esc, focus out and clicks.
    field->installEventFilter(this);
}

void ReportPropertyPanel::commit(QWidget* field, bool retry) {
    // A field without a commit is ignored.
    if (const auto it = m_commits.constFind(field); it != m_commits.constEnd()) (*it)(retry);
}

bool ReportPropertyPanel::isEdited(QWidget* field) const {
    // The content field uses only its document's modified flag.
    if (field == m_contentEdit) return m_contentEdit->document()->isModified();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->isModified() || line->text() != m_shownTexts.value(field);
    // A spin box is edited only when its text differs from the one shown, so typing the same value
    // back changes nothing.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) return spin->text() != m_shownTexts.value(field);
    return false;
}

void ReportPropertyPanel::restore(QWidget* field) {
    // Line edits take back the text last shown. The content field only loses its modified flag;
    // updatePanel then refills it, since it no longer counts as edited.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(m_shownTexts.value(field));
        line->setModified(false);
    } else if (field == m_contentEdit) {
        m_contentEdit->document()->setModified(false);
    } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) {
        const QSignalBlocker blocker(spin);
        // Setting the value it already holds redraws the text from the value and drops what was
        // typed, with no signal.
        spin->setValue(spin->value());
        m_shownTexts.insert(spin, spin->text());
    }
    markRefused(field, false);
    // updatePanel refills the restored field from the objects.
    updatePanel();
}

void ReportPropertyPanel::markRefused(QWidget* field, bool refused) {
    if (refused) {
        // The refused text is recorded so that onCommit does not repeat its message until the text
        // changes.
        m_refused.insert(field, FieldText(field));
        QPalette marked = field->palette();
        marked.setColor(QPalette::Base, QColor(0xff, 0xd6, 0xd6));
        field->setPalette(marked);
    } else if (m_refused.remove(field)) {
        // The default palette is set back only for a field that was marked.
        field->setPalette(QPalette());
    }
}

// First the spin box holding the focus, found by walking up from the focus widget to the panel,
// takes its typed text as a value. Then every edited field commits with retry, so refused values
// are tried and reported again. Returns true only when no field is left refused.
bool ReportPropertyPanel::commitPanelEdit() {
    // Saving or closing leaves the field the user types in; what waits in the others counts too.
    if (QWidget* focus = window()->focusWidget())
        for (QWidget* w = focus; w && w != this; w = w->parentWidget())
            if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) spin->interpretText();
    for (auto it = m_commits.constBegin(); it != m_commits.constEnd(); ++it)
        if (isEdited(it.key())) (*it)(true);
    return m_refused.isEmpty();
}

bool ReportPropertyPanel::selectionMayChange() {
    // The selection is kept while a field is refused: the panel scrolls to the first field in
    // m_refused and gives it the focus.
    if (m_refused.isEmpty()) return true;
    QWidget* field = m_refused.constBegin().key();
    ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool ReportPropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    // Events of a spin box's inner line edit count for the spin box.
    QWidget* field = qobject_cast<QWidget*>(watched);
    if (field && !m_commits.contains(field) && qobject_cast<QDoubleSpinBox*>(field->parentWidget()))
        field = field->parentWidget();
    if (field && m_commits.contains(field)) {
        // ShortcutOverride is accepted too, so that Esc reaches the field as a key press instead
        // of firing a shortcut.
        const bool escape =
            (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
        // Esc in a field typed into gives back what the objects have; elsewhere it closes the
        // designer as always.
        if (escape && (isEdited(field) || m_refused.contains(field))) {
            event->accept();
            // Only the key press restores; the override merely claims the key.
            if (event->type() == QEvent::KeyPress) restore(field);
            return true;
        }
        // The text field has no signal for being left; it counts then, as the one-line fields do,
        // but not when its own context menu opens.
        if (field == m_contentEdit && watched == m_contentEdit && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            commit(m_contentEdit);
        // "—" stands for values that differ: a click into it selects it, so that typing replaces it.
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto* spin = qobject_cast<QDoubleSpinBox*>(field); spin && spin->value() < SpinMinimum(spin))
                spin->selectAll();
    }
    // Every event not consumed above still goes on to the scroll area's own filter.
    return QScrollArea::eventFilter(watched, event);
}

QList<ReportObject> ReportPropertyPanel::selectedObjects() const {
    QList<ReportObject> objects;
    const ReportTemplate* t = m_view.reportTemplate();
    if (!t) return objects;
    for (const ObjectRef& r : m_view.selection()) {
        // Each object is a copy; only its geometry is replaced by the place shown on the page.
        ReportObject o = t->bands[r.band].objects[r.object];
        // Where the page shows it, which differs from the template while it is dragged. The
        // scene's sums are rounded back to the template's millimetres.
        const QRectF shown = m_view.objectSceneRect(r).translated(-m_view.bandOrigin(r.band));
        // Rounding to a millionth of a millimetre turns 12.4999999997 into 12.5, so equal objects
        // compare equal in SharedPropertiesOf.
        const auto mm = [](double v) { return std::round(v * 1e6) / 1e6; };
        o.geometry = QRectF(mm(shown.x()), mm(shown.y()), mm(shown.width()), mm(shown.height()));
        objects.append(o);
    }
    return objects;
}

void ReportPropertyPanel::showLine(QLineEdit* edit, const std::optional<QString>& value, bool concerned) {
    edit->setText(value.value_or(QString()));
    edit->setModified(false);
    // "—" appears only when the value is missing and the field concerns the selection; otherwise
    // the field is simply empty.
    edit->setPlaceholderText(!value && concerned ? Differs : QString());
    // The recorded text is what isEdited and restore compare with.
    m_shownTexts.insert(edit, edit->text());
    markRefused(edit, false);
}

void ReportPropertyPanel::showSpin(QDoubleSpinBox* spin, const std::optional<double>& value, bool concerned) {
    // The blocker keeps setMinimum and setValue from emitting, so no commit follows.
    const QSignalBlocker blocker(spin);
    const double minimum = SpinMinimum(spin);
    if (value) {
        spin->setSpecialValueText(QString());
        spin->setMinimum(minimum);
        spin->setValue(*value);
    } else {
        // One step below the least value stands for "none" or "they differ".
        spin->setMinimum(minimum - spin->singleStep());
        // A single space shows an unconcerned field blank; an empty special text would show the
        // number.
        spin->setSpecialValueText(concerned ? Differs : QStringLiteral(" "));
        spin->setValue(spin->minimum());
    }
    m_shownTexts.insert(spin, spin->text());
    markRefused(spin, false);
}

void ReportPropertyPanel::showCheck(QCheckBox* check, const std::optional<bool>& value, bool concerned) {
    // Only the panel sets a box partly checked: a click on it checks it for all.
    check->setTristate(!value && concerned);
    check->setCheckState(value       ? (*value ? Qt::Checked : Qt::Unchecked)
                         : concerned ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
}

void ReportPropertyPanel::updatePanel() {
    // While this is set, onCommit, applyToSelection and applyToBand apply nothing, so the panel's
    // own setText calls change no template.
    m_fillingPanel = true;
    using ReportLocalization::text;
    const QList<ObjectRef> selected = m_view.selection();
    const ReportTemplate* t = m_view.reportTemplate();
    // Without a template there is no band, and the band group is disabled.
    const int band = t ? m_view.currentBand() : -1;
    const QList<ReportObject> objects = selectedObjects();
    const SharedProperties p = SharedPropertiesOf(objects);
    const bool any = p.objects > 0;
    m_objectBox->setEnabled(any);
    m_bandBox->setEnabled(band >= 0);
    m_objectBox->setTitle(p.objects > 1 ? text("designerObjects").arg(p.objects) : text("designerObject"));

    // A field typed into keeps its text while it shows the same objects, as when a change the
    // designer refused leaves it or the page changes under it.
    const bool sameObjects = m_filled && selected == m_shownSelection;
    const bool sameBand = m_filled && band == m_shownBand;
    const auto keep = [this](QWidget* field, bool same) { return same && isEdited(field); };
    const auto line = [&](QLineEdit* edit, const std::optional<QString>& value, bool concerned, bool same) {
        if (!keep(edit, same)) showLine(edit, value, concerned);
    };
    const auto spin = [&](QDoubleSpinBox* s, const std::optional<double>& value, bool concerned, bool same) {
        if (!keep(s, same)) showSpin(s, value, concerned);
    };

    line(m_nameEdit, p.name, any, sameObjects);
    // The name field is enabled only for one object, since names must be unique.
    m_nameEdit->setEnabled(p.objects == 1);
    // The least size shows in the spin boxes: the smallest the selected kinds take, so that a
    // size good for some of them is not refused for all; the designer grows the others to theirs.
    for (int i : {2, 3}) {
        // least starts high and takes the smallest least size over the selected kinds; an empty
        // selection gives 0. It is set before the spin boxes are filled, so showSpin uses it.
        double least = objects.isEmpty() ? 0 : std::numeric_limits<double>::max();
        for (const ReportObject& o : objects) {
            const QSizeF size = MinimumObjectSize(o.kind);
            least = std::min(least, i == 2 ? size.width() : size.height());
        }
        m_geometrySpins[i]->setProperty("panelMinimum", least);
    }
    const std::optional<double> geometry[4] = {p.x, p.y, p.width, p.height};
    for (int i = 0; i < 4; ++i) spin(m_geometrySpins[i], geometry[i], any, sameObjects);
    if (!keep(m_contentEdit, sameObjects)) {
        const QString content = p.content.value_or(QString());
        // Set only when it differs, so that the cursor stays where the user types or inserts.
        if (m_contentEdit->toPlainText() != content) {
            const QSignalBlocker blocker(m_contentEdit);
            m_contentEdit->setPlainText(content);
            m_contentEdit->moveCursor(QTextCursor::End);
        }
        m_contentEdit->document()->setModified(false);
        m_contentEdit->setPlaceholderText(!p.content && p.contents ? Differs : QString());
        markRefused(m_contentEdit, false);
    }
    m_contentEdit->setEnabled(p.contents);

    // The frame colour row is enabled as a whole, with its button.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_familyEdit, m_sizeSpin, m_boldCheck, m_italicCheck, m_underlineCheck, m_alignCombo,
             m_valignCombo, m_wrapCheck, m_growCheck, m_shrinkCheck, m_minimumSizeSpin, m_shrinkAlikeCheck,
             m_paddingSpin, m_frameChecks[0], m_frameChecks[1], m_frameChecks[2], m_frameChecks[3],
             m_frameColorEdit->parentWidget(), m_formatEdit})
        w->setEnabled(p.texts);
    m_fillEdit->parentWidget()->setEnabled(p.fills);
    m_frameWidthSpin->setEnabled(p.strokes);

    line(m_familyEdit, p.family, p.texts, sameObjects);
    spin(m_sizeSpin, p.size, p.texts, sameObjects);
    showCheck(m_boldCheck, p.bold, p.texts);
    showCheck(m_italicCheck, p.italic, p.texts);
    showCheck(m_underlineCheck, p.underline, p.texts);
    line(m_colorEdit, p.color ? std::optional(TemplateColor(*p.color)) : std::nullopt, any, sameObjects);
    const auto alignIndex = [](const std::optional<Qt::Alignment>& a, Qt::Alignment center,
                               Qt::Alignment end) {
        // Missing gives -1, leaving the combo box blank; the centre flag gives 1, the end flag 2,
        // and anything else 0 (left or top).
        return !a ? -1 : *a & center ? 1 : *a & end ? 2 : 0;
    };
    m_alignCombo->setCurrentIndex(alignIndex(p.horizontal, Qt::AlignHCenter, Qt::AlignRight));
    m_valignCombo->setCurrentIndex(alignIndex(p.vertical, Qt::AlignVCenter, Qt::AlignBottom));
    showCheck(m_wrapCheck, p.wrap, p.texts);
    showCheck(m_growCheck, p.grow, p.texts);
    showCheck(m_shrinkCheck, p.shrink, p.texts);
    showCheck(m_shrinkAlikeCheck, p.shrinkAlike, p.texts);
    spin(m_minimumSizeSpin, p.minimumSize, p.texts, sameObjects);
    spin(m_paddingSpin, p.padding, p.texts, sameObjects);
    for (int i = 0; i < 4; ++i) showCheck(m_frameChecks[i], p.frame[i], p.texts);
    spin(m_frameWidthSpin, p.frameWidth, p.strokes, sameObjects);
    line(m_frameColorEdit, p.frameColor ? std::optional(TemplateColor(*p.frameColor)) : std::nullopt, p.texts,
         sameObjects);
    // A shared "no fill" shows an empty field without "—"; fills that differ show "—".
    line(m_fillEdit, p.fill ? std::optional(p.fill->isValid() ? TemplateColor(*p.fill) : QString()) : std::nullopt,
         p.fills, sameObjects);
    line(m_formatEdit, p.format, p.texts, sameObjects);
    line(m_visibleEdit, p.visible, any, sameObjects);

    const ReportBand* b = band >= 0 ? &t->bands[band] : nullptr;
    {
        const QSignalBlocker blocker(m_bandKindCombo);
        m_bandKindCombo->setCurrentIndex(b ? m_bandKindCombo->findData(int(b->kind)) : -1);
    }
    // Band fields pass false for concerned, so without a band they show a blank, never "—".
    spin(m_bandHeightSpin, b ? std::optional(b->height) : std::nullopt, false, sameBand);
    line(m_bandConditionEdit, b ? std::optional(b->conditionSource) : std::nullopt, false, sameBand);
    m_bandConditionEdit->setEnabled(b && b->kind == ReportBand::Kind::Data);
    line(m_bandVisibleEdit, b ? std::optional(b->visibleSource) : std::nullopt, false, sameBand);
    QString bandTitle = text("designerBand");
    if (b) {
        // The kind in words; the band's own name only where the template gives it one.
        bandTitle += ": " + text(BandKindTextId(b->kind));
        if (HasOwnName(*b)) bandTitle += QStringLiteral(" „%1“").arg(b->name);
    }
    m_bandBox->setTitle(bandTitle);

    // Remembered for the next call's check of the same objects and band.
    m_shownSelection = selected;
    m_shownBand = band;
    m_filled = true;
    m_fillingPanel = false;
}

// Returns true when there is nothing to change, so that the field is not refused. Otherwise it
// returns what m_changeTemplate returns, and false marks the field refused.
bool ReportPropertyPanel::applyToSelection(const QString& label,
                                           const std::function<void(ReportObject&)>& edit,
                                           Concerns concerns) {
    const QList<ObjectRef> selected = m_view.selection();
    if (m_fillingPanel || selected.isEmpty() || !m_view.reportTemplate()) return true;
    bool applied = false;
    ReportHost::runHandler([&] {
        applied = m_changeTemplate(
            label,
            [&](ReportTemplate& t) {
                for (const ObjectRef& r : selected) {
                    ReportObject& o = t.bands[r.band].objects[r.object];
                    // Objects of kinds the property does not concern stay unchanged.
                    if (concerns && !concerns(o.kind)) continue;
                    edit(o);
                    // After every edit, geometry or not, the object's rectangle is passed through
                    // KeepInside with its band's area.
                    o.geometry = KeepInside(o.geometry, BandArea(t, r.band));
                }
            },
            selected);
    });
    return applied;
}

bool ReportPropertyPanel::applyToBand(const QString& label, const std::function<void(ReportBand&)>& edit) {
    const int band = m_view.currentBand();
    // Band edits apply to the view's current band, with the same return rule as applyToSelection.
    if (m_fillingPanel || band < 0 || !m_view.reportTemplate()) return true;
    bool applied = false;
    ReportHost::runHandler([&] {
        applied = m_changeTemplate(
            label, [&](ReportTemplate& t) { edit(t.bands[band]); }, m_view.selection());
    });
    return applied;
}
