/*
 * Tests the period-folder helpers: DalsiPoradoveCislo gives the next three-digit invoice number in
 * the folder of one year, TrojmistnePoradi formats a number as three digits, ObdobiVeSlozce lists
 * the period folders, and SeradJakoVypisSlozky sorts names the way a directory listing is ordered.
 * ProgramovaSlozka provides a temporary program folder and creates files and folders by relative
 * path. Napln fills the 2024 period with them, and Faktury and Spoj build lists of invoice names.
 */
#include "invoice/chyba.h"
#include "invoice/obdobi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A program folder in a temporary folder; paths are relative to it.
class ProgramovaSlozka {
public:
    // A constructor cannot use ASSERT, so an invalid temporary folder is only reported and the
    // test goes on.
    ProgramovaSlozka() { EXPECT_TRUE(m_docasna.isValid()); }
    QString Cesta() const { return m_docasna.path() + u'/'; }
    QString Plna(const QString& relativni) const { return QDir(m_docasna.path()).filePath(relativni); }
    void Slozka(const QString& relativni) const {
        ASSERT_TRUE(QDir().mkpath(Plna(relativni))) << relativni.toStdString();
    }
    void Soubor(const QString& relativni) const {
        // Parent folders are created first, and every file gets the content "{}" so that none is
        // empty.
        Slozka(QFileInfo(relativni).path());
        QFile f(Plna(relativni));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relativni.toStdString();
        f.write("{}");
    }

private:
    QTemporaryDir m_docasna;
};

// File names in the period folder 2024; a name ending in "/" is a folder.
void Napln(const ProgramovaSlozka& program, const std::vector<QString>& polozky) {
    for (const QString& p : polozky) {
        if (p.endsWith(u'/'))
            program.Slozka(QStringLiteral("2024/") + p);
        else
            program.Soubor(QStringLiteral("2024/") + p);
    }
}

std::vector<QString> Faktury(int od, int po) {
    std::vector<QString> nazvy;
    // The number is padded to three digits with '0', so 7 gives "2024007.json".
    for (int i = od; i <= po; ++i) nazvy.push_back(QStringLiteral("2024%1.json").arg(i, 3, 10, QChar(u'0')));
    return nazvy;
}

// a is taken by value, so the caller's list stays unchanged and the joined copy is returned.
std::vector<QString> Spoj(std::vector<QString> a, const std::vector<QString>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The next number is the trailing number of the last ".json" file, matched in any case, in listing
// order, plus one. Hidden files, folders and other endings are skipped, and the year in the name
// is not compared. After 999 the result is "000", which marks a full period. A missing period
// folder is created, as the check after each case confirms.
TEST(DalsiPoradoveCislo, PokracujePoPosledniFakture) {
    struct Pripad {
        const char* popis;
        bool zalozitSlozku;
        std::vector<QString> polozky;
        const char* ocekavano;
    };
    const Pripad pripady[] = {
        {"prázdné období", true, {}, "001"},
        {"chybějící složka období", false, {}, "001"},
        {"faktury 001 až 015", true, Faktury(1, 15), "016"},
        {"998 poslední", true, Spoj(Faktury(1, 3), {"2024998.json"}), "999"},
        {"999 poslední: období je plné", true, Spoj(Faktury(1, 3), {"2024999.json"}), "000"},
        {"přípona velkými písmeny", true, {"2024009.JSON"}, "010"},
        {"jiné přípony se nepočítají", true, {"2024009.JSON", "2024010.json.bak", "2024011.txt"}, "010"},
        {"jen .json.bak a .txt", true, {"2024010.json.bak", "2024011.txt"}, "001"},
        {"krátký název se bere celý", true, {"7.json"}, "008"},
        {"složka s příponou .json se nepočítá", true, Spoj(Faktury(1, 1), {"2024050.json/"}), "002"},
        {"skrytý soubor se nepočítá", true, {".2024050.json"}, "001"},
        {"pořadí bez ohledu na velikost písmen", true, {"x001.json", "X002.json"}, "003"},
        {"rok v názvu se neporovnává", true, {"2023999.json"}, "000"},
        {"cizí soubor řazený dřív se nepočítá", true, Spoj(Faktury(1, 4), {"2024-zaloha.json"}), "005"},
    };
    for (const Pripad& p : pripady) {
        ProgramovaSlozka program;
        if (p.zalozitSlozku) program.Slozka("2024");
        Napln(program, p.polozky);
        EXPECT_EQ(DalsiPoradoveCislo(program.Cesta(), 2024).toStdString(), p.ocekavano) << p.popis;
        EXPECT_TRUE(QFileInfo(program.Plna("2024")).isDir()) << p.popis;
    }
}

TEST(DalsiPoradoveCislo, ZakladaChybejiciRodice) {
    ProgramovaSlozka program;
    const QString vnorena = program.Plna("neni/ani/tato") + u'/';
    EXPECT_EQ(DalsiPoradoveCislo(vnorena, 2025), "001");
    EXPECT_TRUE(QFileInfo(vnorena + "2025").isDir());
}

// A name that does not end in a sequence, or a stray file that points the numbering at a taken
// number, stops the new invoice with a message that says which file to move away.
TEST(DalsiPoradoveCislo, CiziPosledniSouborOznaci) {
    struct Pripad {
        const char* popis;
        std::vector<QString> polozky;
        const char* soubor; // must appear in the message with its full path
    };
    // "2024-zaloha.json" in the success cases sorts before "2024001.json" because '-' comes before
    // '0', so it is never the last file. Here the last file breaks the numbering: a name that does
    // not end in a plain number, or one whose successor already exists. With 2024001, 2024002 and
    // 2025001 the next number would be 002, so the message names 2024002.json.
    const Pripad pripady[] = {
        {"záloha za fakturami", Spoj(Faktury(1, 3), {"zaloha.json"}), "zaloha.json"},
        {"znaménko", {"2024-01.json"}, "2024-01.json"},
        {"plus", {"2024+12.json"}, "2024+12.json"},
        {"mezera", {"2024 12.json"}, "2024 12.json"},
        {"písmeno na konci", Spoj(Faktury(1, 3), {"2024003a.json"}), "2024003a.json"},
        {"velká písmena v názvu", Spoj(Faktury(1, 3), {"ZALOHA.Json"}), "ZALOHA.Json"},
        {"číslo, které už existuje", Spoj(Faktury(1, 2), {"2025001.json"}), "2024002.json"},
        {"existuje s příponou velkými", {"2024002.JSON", "2025001.json"}, "2024002.JSON"},
    };
    for (const Pripad& p : pripady) {
        ProgramovaSlozka program;
        Napln(program, p.polozky);
        const QStringList pred = QDir(program.Plna("2024")).entryList(QDir::AllEntries | QDir::Hidden);
        try {
            DalsiPoradoveCislo(program.Cesta(), 2024);
            ADD_FAILURE() << p.popis << ": bez chyby";
        } catch (const Chyba& e) {
            // The message has to contain the full path with native separators, and the listing
            // afterwards must equal the one taken before, so nothing was moved or created.
            const QString plna = QDir::toNativeSeparators(program.Plna(QStringLiteral("2024/") + p.soubor));
            EXPECT_TRUE(e.Zprava().contains(plna)) << p.popis << ": " << e.what();
        }
        EXPECT_EQ(QDir(program.Plna("2024")).entryList(QDir::AllEntries | QDir::Hidden), pred) << p.popis;
    }
}

// The callback runs once for each counted invoice file, three here; the text file, the folder
// named like a file and the hidden file do not call it.
TEST(DalsiPoradoveCislo, VolaZpetnePoKazdemVypsanemSouboru) {
    ProgramovaSlozka program;
    Napln(program,
          {"2024001.json", "2024002.JSON", "2024003.Json", "poznamky.txt", "x.json/", ".2024004.json"});
    int volani = 0;
    EXPECT_EQ(DalsiPoradoveCislo(program.Cesta(), 2024, [&] { ++volani; }), "004");
    EXPECT_EQ(volani, 3);
}

// Values below 1 or above 999 give "000", for example -1 and 1000.
TEST(TrojmistnePoradi, MaVzdyTriZnaky) {
    struct Pripad {
        int n;
        const char* ocekavano;
    };
    for (const Pripad& p : {Pripad{-1, "000"},
                            {0, "000"},
                            {1, "001"},
                            {9, "009"},
                            {10, "010"},
                            {99, "099"},
                            {100, "100"},
                            {999, "999"},
                            {1000, "000"}})
        EXPECT_EQ(TrojmistnePoradi(p.n), p.ocekavano) << p.n;
}

// Only folders whose whole name is digits count, with any number of digits, sorted like a listing;
// a file named "2026", a hidden ".2022" and "2024 old" are left out.
TEST(ObdobiVeSlozce, VybiraSlozkySeJmenemZCislic) {
    struct Pripad {
        const char* popis;
        std::vector<QString> slozky;
        std::vector<QString> soubory;
        QStringList ocekavano;
    };
    const Pripad pripady[] = {
        {"typická složka programu",
         {"2024", "Ses", "Lokalizace", "2025x", "2023", ".2022", "2024 old"},
         {"2026", "Tarvolin.ini"},
         {"2023", "2024"}},
        {"žádné období", {"Ses"}, {"Tarvolin.ini"}, {}},
        {"počet číslic se nekontroluje",
         {"99999", "2024", "0815", "10000"},
         {},
         {"0815", "10000", "2024", "99999"}},
    };
    for (const Pripad& p : pripady) {
        ProgramovaSlozka program;
        for (const QString& s : p.slozky) program.Slozka(s);
        for (const QString& s : p.soubory) program.Soubor(s);
        EXPECT_EQ(ObdobiVeSlozce(program.Cesta()), p.ocekavano) << p.popis;
        // The folder may be given with or without the trailing separator.
        EXPECT_EQ(ObdobiVeSlozce(program.Plna(".")), p.ocekavano) << p.popis;
    }
}

// Unlike DalsiPoradoveCislo, listing a missing folder creates nothing.
TEST(ObdobiVeSlozce, ChybejiciSlozkaNemaObdobi) {
    ProgramovaSlozka program;
    EXPECT_TRUE(ObdobiVeSlozce(program.Plna("neexistuje/")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(program.Plna("neexistuje")));
}

// Letters compare as capitals, so "x001" and "X002" keep their numeric order, and '_' sorts after
// 'B'. Names that differ only in case fall back to exact codes, so "AB" precedes "Ab". Digits
// compare as text, so "10000" comes before "2024".
TEST(SeradJakoVypisSlozky, RadiJakoNTFS) {
    struct Pripad {
        QStringList vstup;
        QStringList ocekavano;
    };
    const Pripad pripady[] = {
        {{"2024010.json", "2024002.JSON", "2024001.json"}, {"2024001.json", "2024002.JSON", "2024010.json"}},
        {{"X002.json", "x001.json"}, {"x001.json", "X002.json"}},
        // Letters compare as capitals, so "_" comes after them.
        {{"a_", "ab"}, {"ab", "a_"}},
        {{"Ab", "AB"}, {"AB", "Ab"}},
        {{"2024", "0815", "99999", "10000"}, {"0815", "10000", "2024", "99999"}},
    };
    for (const Pripad& p : pripady) {
        QStringList nazvy = p.vstup;
        SeradJakoVypisSlozky(nazvy);
        EXPECT_EQ(nazvy, p.ocekavano) << p.vstup.join(u' ').toStdString();
    }
}

} // namespace
