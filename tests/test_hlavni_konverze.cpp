/*
 * Checks the command that converts old .fkt data files in year folders into .json files. Scripted
 * answers from Odpovedi stand in for the user: each handler in the list takes the next dialog in
 * turn, and okna records the title and text of every dialog shown. One test declines the run and
 * then accepts it. The other covers a file that fails part way through the run.
 */
#include "tests/hlavni_pomoc.h"
#include "tests/konverze_pomoc.h"
#include "tests/odpovedi_pomoc.h"

#include "dialogs/interakce.h"
#include "invoice/chyba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The full text the first dialog must show, compared as a whole.
const QString Upozorneni = QStringLiteral(
    "Původní program Brisolet byl určen pro neplátce DPH. Později byl program dodatečně modifikován i pro "
    "plátce DPH. Vzhledem k tomu, že nebylo možné změnit datový formát, jsou sazby DPH přebírány z celkového "
    "nastavení. To je vyhovující kompromis, ale funkční pouze pro určité období. V průběhu doby se rovněž "
    "měnila metodika výpoštu DPH. Pro zpětnou rekonstrukci je to ovšem zásadní problém a proto nelze data, "
    "zejména sazby DPH a výpočet, spolehlivě zpětně rekonstruovat.\n\n"
    "Pokud požadujete mít všechny vystavené faktury v novém datovém formátu, je potřeba je postupně "
    "všechny otevřít, náležitosti faktury a tabulku položek překontrolovat a uložit.");

TEST(HlavniKonverze, PrevedeStareSouboryPoPotvrzeni) {
    Okno o;
    QDir(o.slozka.path()).mkpath("2010");
    QFile f(o.slozka.filePath("2010/2010001.fkt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StarySoubor(TypickeRadky()));
    f.close();

    {
        // Declining the confirmation that follows the warning must leave the folder unconverted.
        Odpovedi ne({Ok(), Ne()});
        o.h().Akce_KonverzeDatovychSouboruExecute();
        ASSERT_EQ(ne.okna.size(), 2u);
        EXPECT_EQ(ne.okna[0].titulek, "Upozornění");
        EXPECT_EQ(ne.okna[0].text, Upozorneni);
        EXPECT_EQ(ne.okna[1].titulek, "Konverze datových souborů");
        EXPECT_EQ(ne.okna[1].text, "Opravdu chcete spustit konverzi?");
        EXPECT_FALSE(QFile::exists(o.slozka.filePath("2010/2010001.json")));
    }
    // Second run: OK to the warning, Yes to the confirmation after its icon and default button are
    // checked, and OK to the closing message.
    Odpovedi ano({Ok(),
                  [](QDialog& okno) {
                      // A warning whose default answer is No.
                      auto* box = qobject_cast<QMessageBox*>(&okno);
                      EXPECT_TRUE(box && box->icon() == QMessageBox::Warning);
                      EXPECT_TRUE(box && static_cast<QAbstractButton*>(box->defaultButton()) ==
                                             box->button(QMessageBox::No));
                      return Ano()(okno);
                  },
                  Ok()});
    o.h().Akce_KonverzeDatovychSouboruExecute();
    ASSERT_EQ(ano.okna.size(), 3u);
    // The closing message reports how many files were converted, here 1.
    EXPECT_EQ(ano.okna[2].text, "Konverze datových souborů je dokončená.\n(1 souborů)");
    EXPECT_TRUE(QFile::exists(o.slozka.filePath("2010/2010001.json")));
    // No wait cursor may be left set after the run.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A file that cannot be converted ends the run with an error: the files before it stay
// converted, the wait cursor goes and no closing message is shown.
TEST(HlavniKonverze, ChybaUkonciBehBezZaverecneZpravy) {
    Okno o;
    QDir(o.slozka.path()).mkpath("2010");
    QStringList vadne = TypickeRadky();
    // Replacing one line of the typical content makes the second file fail to convert.
    vadne[19] = QStringLiteral("2|Kniha");
    // The first entry is written as std::pair, so the braced second entry takes the same type.
    for (const auto& [nazev, radky] : {std::pair{"2010001.fkt", TypickeRadky()}, {"2010002.fkt", vadne}}) {
        QFile f(o.slozka.filePath(QStringLiteral("2010/") + nazev));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StarySoubor(radky));
    }
    // Only two answers are scripted, because no closing message should follow the error.
    Odpovedi ano({Ok(), Ano()});
    try {
        o.h().Akce_KonverzeDatovychSouboruExecute();
        ADD_FAILURE() << "bez chyby";
    } catch (const Chyba& e) {
        // The error must name the file that failed.
        EXPECT_TRUE(e.Zprava().contains("2010002.fkt")) << e.what();
    }
    EXPECT_EQ(ano.okna.size(), 2u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The file converted before the failure stays converted, and the failing file gets no .json.
    EXPECT_TRUE(QFile::exists(o.slozka.filePath("2010/2010001.json")));
    EXPECT_FALSE(QFile::exists(o.slozka.filePath("2010/2010002.json")));
}

} // namespace
