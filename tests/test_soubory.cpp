#include "invoice/chyba.h"
#include "invoice/soubory.h"
#include "tests/soubor_pomoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The replacement is a new file under the old name: it must not lose what the user set on the
// old one, the permissions of a file kept private or a link to a file kept elsewhere.
TEST(ZapisSouborAtomicky, ZachovaPravaAOdkaz) {
    QTemporaryDir slozka;
    const QString soukromy = slozka.filePath("Tarvolin.ini");
    ZapisSouborAtomicky(soukromy, "[Nastaveni]\r\n");
    const QFileDevice::Permissions jenVlastnik = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(soukromy, jenVlastnik));
    ZapisSouborAtomicky(soukromy, "[Nastaveni]\r\nAktualniRok=2026\r\n");
    EXPECT_EQ(Obsah(soukromy), "[Nastaveni]\r\nAktualniRok=2026\r\n");
    // Owner, group and others; the bits of the user running the test repeat the owner's.
    EXPECT_EQ(QFile::permissions(soukromy) & 0xf0ff, jenVlastnik);

    ASSERT_TRUE(QDir(slozka.path()).mkdir("jinde"));
    const QString cil = slozka.filePath("jinde/2026001.json");
    ZapisSouborAtomicky(cil, "{}");
    const QString odkaz = slozka.filePath("2026001.json");
    ASSERT_TRUE(QFile::link(cil, odkaz));
    ZapisSouborAtomicky(odkaz, "{\"cislo\": \"2026001\"}");
    EXPECT_TRUE(QFileInfo(odkaz).isSymLink());
    EXPECT_EQ(Obsah(cil), "{\"cislo\": \"2026001\"}");
    EXPECT_EQ(QDir(slozka.filePath("jinde")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"2026001.json"});
}

} // namespace
