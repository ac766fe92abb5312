/*
 * Covers two things: FormatFixed and FormatGeneral with separators chosen by the caller, and
 * ReportHost when runDialog is the only host function set. The fixture BezHostitele installs a
 * runDialog that records each QMessageBox's icon and text and returns the preset odpoved, so no
 * window is shown. TearDown calls PripojReportKProgramu to connect the program's functions again,
 * so later tests see the normal host.
 */
#include "printing/modul_fr_dm.h"
#include "report/report_error.h"
#include "report/report_host.h"
#include "report/report_number.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// The engine's own forms with separators other than the program's.
TEST(ReportNumber, OddelovaceUrcujeVolajici) {
    // The fourth argument groups thousands; without it there is no grouping. -0.004 rounds to zero
    // and prints with no minus sign.
    EXPECT_EQ(FormatFixed(1234567.891, 2, u'.', u','), "1,234,567.89");
    EXPECT_EQ(FormatFixed(1234567.891, 2, u','), "1234567,89");
    EXPECT_EQ(FormatFixed(-0.004, 2, u'.'), "0.00");
    // 2.675 cannot be held exactly as a double, yet it must round up to 2.68. Likewise 999.5
    // rounds to 1000, which is then grouped as "1 000".
    EXPECT_EQ(FormatFixed(2.675, 2, u'.'), "2.68");
    EXPECT_EQ(FormatFixed(12345678901234.56, 2, u'.', u' '), "12 345 678 901 234.56");
    EXPECT_EQ(FormatFixed(999.5, 0, u'.', u' '), "1 000");
    EXPECT_EQ(FormatGeneral(1234.5, u'.'), "1234.5");
    // Very small values switch to exponent form.
    EXPECT_EQ(FormatGeneral(0.00001, u'.'), "1E-5");
}

// The engine without a host of its own: plain message boxes, shown through the one function a
// host set. The program's functions come back at the end.
struct BezHostitele : testing::Test {
    QList<QMessageBox::Icon> ikony;
    QStringList texty;
    // This is the answer for every box until a test changes it. showMessage gets Ok.
    int odpoved = QMessageBox::Ok;
    void SetUp() override {
        ReportHost::Functions jenOkna;
        // A dialog that is not a QMessageBox fails the check and is answered as Rejected.
        jenOkna.runDialog = [this](QDialog& okno) {
            auto* box = qobject_cast<QMessageBox*>(&okno);
            EXPECT_NE(box, nullptr);
            if (!box) return int(QDialog::Rejected);
            ikony.append(box->icon());
            texty.append(box->text());
            return odpoved;
        };
        ReportHost::set(jenOkna);
    }
    void TearDown() override { PripojReportKProgramu(); }
};

TEST_F(BezHostitele, ChybaObsluhySeUkazeVeZprave) {
    bool dobehla = false;
    // The throwing handler's ReportError becomes a critical box, and runHandler returns normally,
    // so the second handler still runs.
    ReportHost::runHandler([] { throw ReportError("Předlohu „x.fr3“ nelze načíst."); });
    ReportHost::runHandler([&] { dobehla = true; });
    EXPECT_TRUE(dobehla);
    EXPECT_EQ(ikony, QList<QMessageBox::Icon>({QMessageBox::Critical}));
    EXPECT_EQ(texty, QStringList({"Předlohu „x.fr3“ nelze načíst."}));
}

TEST_F(BezHostitele, ZpravaADotazy) {
    ReportHost::showMessage("Zpráva");
    odpoved = QMessageBox::Yes;
    // The expected icons show that ask with false uses Warning and with true uses Question, and
    // that the Yes, No and Cancel buttons map to the matching Answer values.
    EXPECT_EQ(ReportHost::ask("Titulek", "Ano?", false), ReportHost::Answer::Yes);
    odpoved = QMessageBox::No;
    EXPECT_EQ(ReportHost::ask("Titulek", "Ne?", true), ReportHost::Answer::No);
    odpoved = QMessageBox::Cancel;
    EXPECT_EQ(ReportHost::ask("Titulek", "Zrušit?", true), ReportHost::Answer::Cancel);
    EXPECT_EQ(texty, QStringList({"Zpráva", "Ano?", "Ne?", "Zrušit?"}));
    EXPECT_EQ(ikony, QList<QMessageBox::Icon>({QMessageBox::NoIcon, QMessageBox::Warning,
                                               QMessageBox::Question, QMessageBox::Question}));
}

} // namespace
