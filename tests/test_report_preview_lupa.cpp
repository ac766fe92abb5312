#include "dialogs/interakce.h"
#include "report/report.h"
#include "report/report_preview.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The zoom a user picks in the box is the one the next preview opens at, also when it is the
// first zoom ever kept (the preview opened at the whole page) and also for 100 %.
TEST(ReportNahledLupa, VybranaLupaPlatiIProDalsiNahled) {
    for (const int vybrana : {100, 150, int(ReportPreview::ZoomPageWidth)}) {
        SCOPED_TRACE(vybrana);
        QTemporaryDir slozka;
        const auto nahled = [&](const std::function<void(ReportPreview&)>& vNahledu) {
            Report report;
            report.loadFromText("<report><band kind=\"title\"/></report>", "x.fr3");
            report.setSettingsFile(slozka.filePath("FastReport.ini"));
            Interakce::NastavScenar({[&](QDialog& okno) {
                                         if (auto* n = qobject_cast<ReportPreview*>(&okno)) vNahledu(*n);
                                         return int(QDialog::Accepted);
                                     },
                                     nullptr, nullptr});
            report.showPreview();
        };
        nahled([&](ReportPreview& n) {
            QComboBox* lupa = n.findChild<QComboBox*>("zoomBox");
            ASSERT_NE(lupa, nullptr);
            lupa->setCurrentIndex(lupa->findData(vybrana));
            EXPECT_EQ(n.zoom(), vybrana);
        });
        int otevrena = 0;
        nahled([&](ReportPreview& n) { otevrena = n.zoom(); });
        EXPECT_EQ(otevrena, vybrana);
    }
}

} // namespace
