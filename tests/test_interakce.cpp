#include "dialogs/interakce.h"
#include "tests/odpovedi_pomoc.h"

#include <gtest/gtest.h>

namespace {

// A file path is no web address: a "#" or "%" in a folder name must reach the desktop as part
// of the path, while an address keeps its query.
TEST(Interakce, DokumentJakoCestaOdkazJakoAdresa) {
    const QString cesta = "/home/účetní/Faktury #2 (100%)/2026/2026001.json";
    const QString adresa = "https://www.tarvolin.cz/produkty.php?typ=verze&kod=KV";
    Odpovedi odpovedi;
    EXPECT_TRUE(Interakce::OtevriDokument(cesta));
    EXPECT_TRUE(Interakce::OtevriOdkaz(adresa));
    ASSERT_EQ(odpovedi.odkazy.size(), 2u);
    EXPECT_TRUE(odpovedi.odkazy[0].isLocalFile());
    EXPECT_EQ(odpovedi.odkazy[0].toLocalFile(), cesta);
    EXPECT_EQ(odpovedi.odkazy[1].toString(), adresa);
}

} // namespace
