#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/preklad.h"
#include "printing/modul_fr_dm.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// A modal window that a test did not script would wait for a person: fail instead of hanging.
class BezNecekanychOken : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Interakce::NastavScenar({
            [](QDialog& okno) {
                ADD_FAILURE() << "nečekané modální okno " << okno.objectName().toStdString() << " „"
                              << okno.windowTitle().toStdString() << "“";
                return int(QDialog::Rejected);
            },
            [](const QUrl& adresa) {
                ADD_FAILURE() << "nečekané otevření " << adresa.toString().toStdString();
                return false;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
    void OnTestEnd(const testing::TestInfo&) override { Interakce::ZrusScenar(); }
};

} // namespace

int main(int argc, char* argv[]) {
    // Widgets run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application class, so that errors leaving event handlers are caught
    // as in the program; and its Czech button texts.
    TAplikace aplikace(argc, argv);
    aplikace.setApplicationName("Tarvolin");
    NactiCeskyPreklad(aplikace);
    // The report engine's windows answer through the same seam as the program's.
    PripojReportKProgramu();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new BezNecekanychOken);
    return RUN_ALL_TESTS();
}
