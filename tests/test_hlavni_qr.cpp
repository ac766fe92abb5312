/*
 * Runs the main window's QR payment check from start to finish. The configuration sets supplier
 * account 123 with bank code 0100, and the test fills the payment fields. A scripted dialog
 * handler then captures the title and text of the dialog the check opens, instead of showing it.
 * The assertions look for the built IBAN, its verdict and the payment string in that text.
 */
#include "tests/hlavni_pomoc.h"

#include "dialogs/interakce.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {

TEST(HlavniQR, KontrolaUkazeIBANAPlatbu) {
    // Account 123 at bank 0100 is the pair that builds CZ7801000000000000000123, the IBAN the
    // assertions look for.
    Okno o("[Dodavatel]\nUcet=123\nSmerKod=0100\n");
    o.Otevri();
    o.ed("Ed_mena")->setText("CZK");
    o.ed("Ed_celkem_k_uhrade")->setText("1 234,50");
    o.ed("Ed_variabilni_symbol")->setText("123");
    o.ed("Ed_predmet")->setText("Oprava střechy");
    QString titulek, text;
    // The handler reads whichever text editor the dialog holds, plain or rich, and answers
    // Rejected so the check returns without waiting for a user.
    Interakce::NastavScenar({[&](QDialog& okno) {
                                 titulek = okno.windowTitle();
                                 if (auto* memo = okno.findChild<QPlainTextEdit*>())
                                     text = memo->toPlainText();
                                 if (auto* memo = okno.findChild<QTextEdit*>()) text = memo->toPlainText();
                                 return int(QDialog::Rejected);
                             },
                             {},
                             {}});
    o.h().Akce_VypisQRCodeExecute();
    EXPECT_EQ(titulek, "Test IBAN a sestavení QR code");
    EXPECT_TRUE(text.contains("CZ7801000000000000000123")) << text.toStdString();
    EXPECT_TRUE(text.contains("IBAN je správný")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.50*CC:CZK*X-VS:123*MSG:OPRAVA STRECHY"))
        << text.toStdString();
}

// The check shows the payment string that the print would carry: an amount typed with leading
// zeros and one decimal is that amount in cents.
TEST(HlavniQR, KontrolaCteCastkuJakoTisk) {
    Okno o("[Dodavatel]\nUcet=123\nSmerKod=0100\n");
    o.Otevri();
    o.ed("Ed_mena")->setText("CZK");
    // The amount is typed key by key rather than set, so the field gets real input. The check must
    // leave this text exactly as typed.
    QTest::keyClicks(o.ed("Ed_celkem_k_uhrade"), "0001234,5");
    QString text;
    Interakce::NastavScenar({[&](QDialog& okno) {
                                 if (auto* memo = okno.findChild<QPlainTextEdit*>())
                                     text = memo->toPlainText();
                                 if (auto* memo = okno.findChild<QTextEdit*>()) text = memo->toPlainText();
                                 return int(QDialog::Rejected);
                             },
                             {},
                             {}});
    o.akce("Akce_VypisQRCode")->trigger();
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "0001234,5");
    EXPECT_TRUE(text.contains("*AM:1234.50*CC:CZK")) << text.toStdString();
}

} // namespace
