/*
 * Tests the customer picker that collects one record per customer from all archive periods.
 * SeznamOdberatelu takes records in scan order and drops repeats by IČO or exact name.
 * NactiZaznamOdberatele reads the name, the joined address and IČO from one invoice and requires
 * every member. RelativniCesta shortens a full path to period/file. Totevrit_odber runs that scan
 * over the given periods, shows the kept customers in a grid and puts the chosen record's
 * period-relative file into `soubor`.
 */
#include "archiv_pomoc.h"
#include "archive/otevrit_odber_cteni.h"
#include "archive/otevrit_odber_f.h"
#include "invoice/chyba.h"

#include <gtest/gtest.h>

namespace {

using otevrit_odber_f::TZaznam;

// Takes an invoice with the given number and customer and overrides its ico member.
QJsonObject Odberatel(const QString& cislo, const QString& jmeno, const QString& ico) {
    QJsonObject f = Faktura(cislo, jmeno);
    f["ico"] = ico;
    return f;
}

// A record with an IČO is dropped when that IČO is already listed, even under another name. A
// record without an IČO is dropped when the exact same name, counting case and trailing spaces, is
// listed. "Gama" without an IČO after "Gama" with one is dropped. The reverse order keeps both,
// because the later IČO is new. An IČO alone is enough to keep a record, and one with neither name
// nor IČO is never kept.
TEST(SeznamOdberatelu, KeepsEachCustomerOnceByICOOrExactName) {
    struct Pripad {
        const char* popis;
        QList<TZaznam> soubory; // in scan order
        QStringList jmena;      // the kept customers
    };
    // Record members in order are customer, address, IČO and file; the file is built from the
    // name.
    const auto z = [](const char* jmeno, const char* ico) {
        return TZaznam{QString::fromUtf8(jmeno), "adresa", ico, QString("2024/%1.json").arg(jmeno)};
    };
    for (const Pripad& p : {
             Pripad{"same IČO, other name", {z("Alfa", "12345678"), z("Alfa s.r.o.", "12345678")}, {"Alfa"}},
             {"same name without IČO", {z("Beta", ""), z("Beta", "")}, {"Beta"}},
             {"other case", {z("Beta", ""), z("BETA", "")}, {"Beta", "BETA"}},
             {"trailing space", {z("Beta", ""), z("Beta ", "")}, {"Beta", "Beta "}},
             {"no IČO after the same name with one", {z("Gama", "111"), z("Gama", "")}, {"Gama"}},
             {"IČO after the same name without one", {z("Gama", ""), z("Gama", "111")}, {"Gama", "Gama"}},
             {"IČO but no name", {z("", "222")}, {""}},
             {"neither name nor IČO", {z("", "")}, {}},
         }) {
        otevrit_odber_f::SeznamOdberatelu seznam;
        for (const TZaznam& s : p.soubory) seznam.PridejNoveho(s);
        QStringList jmena;
        for (const TZaznam& k : seznam.Zaznamy()) jmena << k.odberatel;
        EXPECT_EQ(jmena, p.jmena) << p.popis;
    }
}

// PridejNoveho returns whether the record was kept. A dropped record does not change the address
// or file of the one kept first.
TEST(SeznamOdberatelu, TheFirstFileWins) {
    otevrit_odber_f::SeznamOdberatelu seznam;
    EXPECT_TRUE(seznam.PridejNoveho({"Alfa", "Dlouhá 1, Praha", "123", "2024/2024001.json"}));
    EXPECT_FALSE(seznam.PridejNoveho({"Alfa a.s.", "Krátká 2, Brno", "123", "2025/2025001.json"}));
    ASSERT_EQ(seznam.Zaznamy().size(), 1);
    EXPECT_EQ(seznam.Zaznamy()[0].adresa, "Dlouhá 1, Praha");
    EXPECT_EQ(seznam.Zaznamy()[0].soubor, "2024/2024001.json");
    EXPECT_TRUE(seznam.ICOJeVSeznamu("123"));
    EXPECT_TRUE(seznam.OdberatelJeVSeznamu("Alfa"));
    // Only the kept record's name is known to the list, not the dropped record's other name.
    EXPECT_FALSE(seznam.OdberatelJeVSeznamu("Alfa a.s."));
}

// Street, postcode and city are joined with ", ". An empty postcode or city is left out, but an
// empty street still leads with ", " when something follows it. When all three are empty the
// address is empty.
TEST(NactiZaznamOdberatele, JoinsTheAddress) {
    struct Pripad {
        const char* ulice;
        const char* psc;
        const char* mesto;
        const char* adresa;
    };
    for (const Pripad& pr : {Pripad{"Dlouhá 1", "110 00", "Praha", "Dlouhá 1, 110 00, Praha"},
                             {"Dlouhá 1", "", "Praha", "Dlouhá 1, Praha"},
                             {"", "110 00", "Praha", ", 110 00, Praha"},
                             {"Dlouhá 1", "", "", "Dlouhá 1"},
                             {"", "", "", ""}}) {
        ProgramovaSlozka p;
        QJsonObject f = Faktura("2024001");
        // fromUtf8 is needed for the street's á; the other fields are plain ASCII.
        f["ulice"] = QString::fromUtf8(pr.ulice);
        f["psc"] = pr.psc;
        f["mesto"] = pr.mesto;
        p.Zapis("2024", "2024001.json", f);
        TZaznam z;
        otevrit_odber_f::NactiZaznamOdberatele(p.Cesta() + "2024/2024001.json", z);
        EXPECT_EQ(z.adresa, QString::fromUtf8(pr.adresa));
        EXPECT_EQ(z.odberatel, "Jan Novák");
    }
}

// Every member must be present and non-null. For each of the five, both removal and null must
// throw a message quoting the member name in „…“.
TEST(NactiZaznamOdberatele, EveryMemberMustBeThere) {
    for (const char* clen : {"odberatel", "ulice", "psc", "mesto", "ico"}) {
        for (bool odstranit : {true, false}) {
            ProgramovaSlozka p;
            QJsonObject f = Faktura("2024001");
            if (odstranit)
                f.remove(clen);
            else
                f[clen] = QJsonValue::Null;
            p.Zapis("2024", "2024001.json", f);
            TZaznam z;
            try {
                otevrit_odber_f::NactiZaznamOdberatele(p.Cesta() + "2024/2024001.json", z);
                // Reached only if the reader did not throw.
                ADD_FAILURE() << clen;
            } catch (const Chyba& e) {
                EXPECT_TRUE(e.Zprava().contains(QString("„%1“").arg(clen))) << e.what();
            }
        }
    }
}

// The last two path parts are kept, and doubled slashes do not create empty parts. A path of one
// or two parts comes back unchanged.
TEST(RelativniCesta, PeriodAndFileName) {
    struct Pripad {
        const char* cesta;
        const char* vysledek;
    };
    for (const Pripad& p : {Pripad{"/opt/tarvolin/2024/2024001.json", "2024/2024001.json"},
                            {"/opt/tarvolin//2024//2024001.json", "2024/2024001.json"},
                            {"2024/2024001.json", "2024/2024001.json"},
                            {"2024001.json", "2024001.json"}})
        EXPECT_EQ(otevrit_odber_f::RelativniCesta(p.cesta), p.vysledek) << p.cesta;
}

// The 2025 Alfa record shares IČO 12345678 with 2024's and is dropped. Beta without an IČO appears
// twice and is kept once. Rows follow first occurrence, and the last row, Gama, is current.
// Clicking row 0 moves `soubor` to that record, and a double-click accepts without changing it.
TEST(Totevrit_odber, AllPeriodsFirstOccurrenceAndTheLastRowCurrent) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Odberatel("2024001", "Alfa", "12345678"));
    p.Zapis("2024", "2024002.json", Odberatel("2024002", "Beta", ""));
    p.Zapis("2025", "2025001.json", Odberatel("2025001", "Alfa nový název", "12345678"));
    p.Zapis("2025", "2025002.json", Odberatel("2025002", "Gama", "87654321"));
    p.Zapis("2025", "2025003.json", Odberatel("2025003", "Beta", ""));
    Totevrit_odber d(nullptr, p.Cesta(), {"2024", "2025"});
    EXPECT_EQ(d.windowTitle(), "Vybrat odběratele z archivu");
    EXPECT_EQ(TitulkyMrizky(d), QStringList({"Poř.", "Odběratel", "Adresa", "IČO"}));
    EXPECT_EQ(RadkyMrizky(d),
              QStringList({"1.|Alfa|Dlouhá 1, 110 00, Praha|12345678", "2.|Beta|Dlouhá 1, 110 00, Praha|",
                           "3.|Gama|Dlouhá 1, 110 00, Praha|87654321"}));
    EXPECT_EQ(Pocitadlo(d), "3 z 3");
    EXPECT_EQ(d.soubor, "2025/2025002.json");
    EXPECT_TRUE(OkPovoleno(d));
    KlikniNaRadek(d, 0);
    EXPECT_EQ(d.soubor, "2024/2024001.json");
    DvojklikNaMrizku(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.soubor, "2024/2024001.json");
}

TEST(Totevrit_odber, TheWindowAndItsGrid) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Odberatel("2024001", "Alfa", "12345678"));
    Totevrit_odber d(nullptr, p.Cesta(), {"2024"});
    EXPECT_EQ(d.objectName(), "otevrit_odber");
    OverPevneOkno(d, QSize(696, 532), "DBGrid1");
    EXPECT_EQ(PoradiTabulatoru(d), QStringList({"DBGrid1", "Tl_Ok", "Tl_Storno"}));
    EXPECT_EQ(SloupceMrizky(d),
              QStringList({"Poř.|40|c|c", "Odběratel|190|c|l", "Adresa|340|c|l", "IČO|70|c|c"}));
}

// In the grid the long names are cut to 50 bytes of UTF-8 and show alike. The nine-digit IČO of
// the second row shows as its first eight digits.
TEST(Totevrit_odber, LongValuesAreCutInTheListButCompareWhole) {
    ProgramovaSlozka p;
    const QString dlouhe = QString("Stavební firma Novák a synové, společnost s ručením omezeným");
    p.Zapis("2024", "2024001.json", Odberatel("2024001", dlouhe + " Praha", ""));
    p.Zapis("2024", "2024002.json", Odberatel("2024002", dlouhe + " Brno", "123456789"));
    p.Zapis("2024", "2024003-oprava-puvodni-faktury.json", Odberatel("2024003", "Delta", ""));
    Totevrit_odber d(nullptr, p.Cesta(), {"2024"});
    const QStringList radky = RadkyMrizky(d);
    ASSERT_EQ(radky.size(), 3);
    const QString jmeno = radky[0].section('|', 1, 1);
    // MemTable::cutToBytes gives the expected cut text.
    EXPECT_EQ(jmeno, MemTable::cutToBytes(dlouhe, 50));
    EXPECT_LE(jmeno.toUtf8().size(), 50);
    EXPECT_EQ(radky[1].section('|', 1, 1), jmeno);
    EXPECT_EQ(radky[1].section('|', 3, 3), "12345678");
    // The file is handed back whole, however long its name.
    EXPECT_EQ(d.soubor, "2024/2024003-oprava-puvodni-faktury.json");
}

// One broken file in the period reports one error quoting the missing member and leaves no rows at
// all, unlike the invoice list, which keeps the rows read before the broken file.
TEST(Totevrit_odber, ABrokenFileLeavesTheListEmpty) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001", "Alfa"));
    QJsonObject f = Faktura("2024002", "Beta");
    f.remove("mesto");
    p.Zapis("2024", "2024002.json", f);
    p.Zapis("2024", "2024003.json", Faktura("2024003", "Gama"));
    ChybovaHlaseni chyby;
    Totevrit_odber d(nullptr, p.Cesta(), {"2024"});
    ASSERT_EQ(chyby.texty.size(), 1);
    EXPECT_TRUE(chyby.texty[0].contains("2024002.json")) << chyby.texty[0].toStdString();
    EXPECT_TRUE(chyby.texty[0].contains("„mesto“")) << chyby.texty[0].toStdString();
    EXPECT_EQ(Pocitadlo(d), "0 z 0");
    // The failed scan skips the step that sets OK, which keeps the layout's state.
    EXPECT_TRUE(OkPovoleno(d));
    EXPECT_EQ(d.soubor, "");
}

// Both an empty period list and a period folder without invoices give no rows, disabled OK and an
// empty `soubor`.
TEST(Totevrit_odber, NoPeriodOrNoInvoice) {
    ProgramovaSlozka p;
    p.Obdobi("2024");
    for (const QStringList& obdobi : {QStringList(), QStringList({"2024"})}) {
        Totevrit_odber d(nullptr, p.Cesta(), obdobi);
        EXPECT_EQ(Pocitadlo(d), "0 z 0");
        EXPECT_FALSE(OkPovoleno(d));
        EXPECT_EQ(d.soubor, "");
    }
}

} // namespace
