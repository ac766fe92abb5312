#include "tests/hlavni_pomoc.h"
#include "tests/konverze_pomoc.h"

#include "dialogs/interakce.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The boxes of one command, answered in turn: each answer names the button to click.
struct Odpovedi {
    QStringList texty;
    std::vector<QMessageBox::StandardButton> tlacitka;

    void Nastav() {
        Interakce::NastavScenar({[this](QDialog& okno) {
                                     auto* box = qobject_cast<QMessageBox*>(&okno);
                                     if (!box) {
                                         ADD_FAILURE() << "čekán box, je " << okno.objectName().toStdString();
                                         return int(QDialog::Rejected);
                                     }
                                     texty << box->windowTitle() + ": " + box->text();
                                     const size_t i = texty.size() - 1;
                                     EXPECT_LT(i, tlacitka.size()) << box->text().toStdString();
                                     if (i < tlacitka.size()) box->button(tlacitka[i])->click();
                                     return box->result();
                                 },
                                 {},
                                 {}});
    }
};

TEST(HlavniKonverze, PrevedeStareSouboryPoPotvrzeni) {
    Okno o;
    QDir(o.slozka.path()).mkpath("2010");
    QFile f(o.slozka.filePath("2010/2010001.fkt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StarySoubor(TypickeRadky()));
    f.close();

    Odpovedi ne{{}, {QMessageBox::Ok, QMessageBox::No}};
    ne.Nastav();
    o.h().Akce_KonverzeDatovychSouboruExecute();
    ASSERT_EQ(ne.texty.size(), 2);
    EXPECT_TRUE(ne.texty[0].startsWith("Upozornění: Původní program Brisolet")) << ne.texty[0].toStdString();
    EXPECT_EQ(ne.texty[1], "Konverze datových souborů: Opravdu chcete spustit konverzi?");
    EXPECT_FALSE(QFile::exists(o.slozka.filePath("2010/2010001.json")));

    Odpovedi ano{{}, {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok}};
    ano.Nastav();
    o.h().Akce_KonverzeDatovychSouboruExecute();
    ASSERT_EQ(ano.texty.size(), 3);
    EXPECT_TRUE(ano.texty[2].endsWith("Konverze datových souborů je dokončená.\n(1 souborů)"))
        << ano.texty[2].toStdString();
    EXPECT_TRUE(QFile::exists(o.slozka.filePath("2010/2010001.json")));
}

TEST(HlavniQR, KontrolaUkazeIBANAPlatbu) {
    Okno o("[Dodavatel]\nUcet=123\nSmerKod=0100\n");
    o.Otevri();
    o.ed("Ed_mena")->setText("CZK");
    o.ed("Ed_celkem_k_uhrade")->setText("1 234,50");
    o.ed("Ed_variabilni_symbol")->setText("123");
    o.ed("Ed_predmet")->setText("Oprava střechy");
    QString titulek, text;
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

} // namespace
