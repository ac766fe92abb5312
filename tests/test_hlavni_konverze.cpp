#include "tests/hlavni_pomoc.h"
#include "tests/konverze_pomoc.h"
#include "tests/odpovedi_pomoc.h"

#include "dialogs/interakce.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

TEST(HlavniKonverze, PrevedeStareSouboryPoPotvrzeni) {
    Okno o;
    QDir(o.slozka.path()).mkpath("2010");
    QFile f(o.slozka.filePath("2010/2010001.fkt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StarySoubor(TypickeRadky()));
    f.close();

    {
        Odpovedi ne({Ok(), Ne()});
        o.h().Akce_KonverzeDatovychSouboruExecute();
        ASSERT_EQ(ne.okna.size(), 2u);
        EXPECT_EQ(ne.okna[0].titulek, "Upozornění");
        EXPECT_TRUE(ne.okna[0].text.startsWith("Původní program Brisolet")) << ne.okna[0].text.toStdString();
        EXPECT_EQ(ne.okna[1].titulek, "Konverze datových souborů");
        EXPECT_EQ(ne.okna[1].text, "Opravdu chcete spustit konverzi?");
        EXPECT_FALSE(QFile::exists(o.slozka.filePath("2010/2010001.json")));
    }
    Odpovedi ano({Ok(), Ano(), Ok()});
    o.h().Akce_KonverzeDatovychSouboruExecute();
    ASSERT_EQ(ano.okna.size(), 3u);
    EXPECT_EQ(ano.okna[2].text, "Konverze datových souborů je dokončená.\n(1 souborů)");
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
