// The report engine without the program: this file links the engine's library and nothing
// else, and its folder is not on the include path, so it shows that the engine builds, links
// and prints a report on its own, and that its windows keep their controls from the wheel without
// a program that does it for every window.

#include "report.h"
#include "report_design_view.h"
#include "report_designer.h"
#include "report_error.h"
#include "report_file.h"
#include "report_preview.h"
#include "report_property_panel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWheelEvent>
#include <cstdio>

namespace {

int failures = 0;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
}

const QByteArray Template = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <variable name="Title">'Items'</variable>
  <band kind="title" height="10"><text name="Title" w="100" h="8">[Title]</text></band>
  <band kind="data" height="5" dataset="frxDBDataset1">
    <text name="Name" w="100" h="5">[frxDBDataset1."Name"]</text>
    <text name="Price" x="100" w="40" h="5" format="#,##0.00">[frxDBDataset1."Price"]</text>
  </band>
  <band kind="summary" height="40">
    <qr name="Code" w="30" h="30">'payment'</qr>
  </band>
</report>
)";

// A notch of the wheel down over the middle of the widget.
void TurnWheel(QWidget* widget) {
    const QPointF middle = QRectF(widget->rect()).center();
    QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

QString Shown(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    return qobject_cast<QAbstractSpinBox*>(widget)->text();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    ReportMemoryDataset items({"Name", "Price"});
    items.appendRow({"Repair", 1234.5});
    items.appendRow({"Transport", 99.0});
    Report report;
    report.loadFromText(Template, "items.fr3");
    report.bindDataset(items);
    Check(report.pageCount() == 1, "one page");

    QTemporaryDir folder;
    const QString pdf = folder.filePath("items.pdf");
    report.exportPdf(pdf);
    Check(ReadWholeFile(pdf).startsWith("%PDF"), "the PDF is written");

    bool refused = false;
    try {
        report.loadFromText("<report>", "broken.fr3");
    } catch (const ReportError& e) {
        refused = e.message().contains("broken.fr3");
    }
    Check(refused, "a broken template throws ReportError naming it");

    // The engine's windows guard their spin boxes and lists on their own, without a program
    // that guards every window: the wheel over one the user has not entered changes nothing,
    // and over the designer's panel it scrolls the panel.
    const QString file = folder.filePath("items.fr3");
    WriteFileAtomically(file, Template);
    report.loadFromFile(file);
    {
        ReportDesigner designer(report);
        designer.resize(1000, 500);
        designer.show();
        designer.designView()->setSelection({{0, 0}});
        auto* panel = designer.findChild<ReportPropertyPanel*>();
        QScrollBar* bar = panel->verticalScrollBar();
        const int scrolled = bar->value();
        int guarded = 0;
        for (QWidget* control : designer.findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractSpinBox*>(control) && !qobject_cast<QComboBox*>(control)) continue;
            ++guarded;
            const QString before = Shown(control);
            TurnWheel(control);
            Check(Shown(control) == before, "the designer's spin boxes and lists stay under the wheel");
        }
        Check(guarded >= 14, "the designer has its spin boxes and lists");
        Check(bar->value() > scrolled, "the wheel over a field scrolls the designer's panel");
        Check(designer.undoStack()->count() == 0 && !designer.isModified(), "the wheel changes no template");
    }
    {
        ReportPreview preview(report);
        preview.show();
        for (const char* name : {"zoomBox", "pageSpin"}) {
            QWidget* control = preview.findChild<QWidget*>(name);
            const QString before = Shown(control);
            TurnWheel(control);
            Check(Shown(control) == before, "the preview's zoom and page stay under the wheel");
        }
    }
    report.unbindDataset();
    return failures == 0 ? 0 : 1;
}
