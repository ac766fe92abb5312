#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Widgets run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    aplikace.setApplicationName("Tarvolin");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
