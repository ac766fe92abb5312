/*
 * Checks that the Czech translation the test program installs covers the print dialog. It first
 * looks up single texts by Qt context, then reads the texts of a real QPrintDialog's buttons,
 * group boxes, labels and tabs.
 */
#include "dialogs/preklad.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The test program installs the translation as the program does.
TEST(CeskyPreklad, TiskovyDialogBezAnglickychMezer) {
    struct Pripad {
        const char* kontext;
        const char* text;
        const char* cesky;
    };
    // Each case is a context, a source text and the text expected back; the last one expects the
    // English back, so the supplement's texts apply only within the print dialog's contexts.
    for (const Pripad& p : {Pripad{"QPrintSettingsOutput", "Pages", "Strany"},
                            {"QPrintSettingsOutput", "Double Sided Printing", "Oboustranný tisk"},
                            {"QPrintSettingsOutput", "Long side binding", "Vazba na delší straně"},
                            {"QPrintSettingsOutput", "Short side binding", "Vazba na kratší straně"},
                            {"QPrintSettingsOutput", "Off", "Vypnuto"},
                            {"QPrintPropertiesWidget", "Advanced", "Rozšířené"},
                            {"QPrintDialog", "Invalid Pages Definition", "Chybné zadání stran"},
                            // Qt's own Czech stays as it is.
                            {"QPrintSettingsOutput", "Pages from", "Strany od"},
                            {"QPrintDialog", "&Print", "&Tisk"},
                            // The supplement speaks only for the print dialog.
                            {"QFileDialog", "Advanced", "Advanced"}})
        EXPECT_EQ(QCoreApplication::translate(p.kontext, p.text).toStdString(), p.cesky)
            << p.kontext << " " << p.text;
}

TEST(CeskyPreklad, TiskovyDialogJeCesky) {
    QPrinter tiskarna;
    QPrintDialog dialog(&tiskarna);
    QStringList texty;
    // Collects the visible texts of four widget kinds: button texts, group box titles, label texts
    // and tab texts.
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) texty << b->text();
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>()) texty << g->title();
    for (const QLabel* l : dialog.findChildren<QLabel*>()) texty << l->text();
    for (const QTabWidget* t : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) texty << t->tabText(i);
    for (const char* cesky : {"Strany", "Oboustranný tisk", "Vazba na delší straně", "Vypnuto"})
        EXPECT_TRUE(texty.contains(QString::fromUtf8(cesky))) << cesky << "\n"
                                                              << texty.join('|').toStdString();
    // None of the English source texts may remain among them.
    for (const char* anglicky :
         {"Pages", "Double Sided Printing", "Long side binding", "Short side binding", "Off"})
        EXPECT_FALSE(texty.contains(anglicky)) << anglicky;
}

} // namespace
