// The report engine without the program: this file links the engine's library and nothing
// else, and its folder is not on the include path, so it shows that the engine builds, links
// and prints a report on its own.

#include "report.h"
#include "report_error.h"
#include "report_file.h"

#include <QApplication>
#include <QTemporaryDir>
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
    return failures == 0 ? 0 : 1;
}
