/*
 * Checks how an invoice snapshot, SnimekFaktury, is turned into JSON text by TextFakturyJSON and
 * written to disk by UlozFakturuDoSouboru. The text is compared byte for byte with two sample
 * files and then checked for its fixed line form, the fixed codes of the VAT summary, and the
 * rules that turn typed amounts, texts, rates and dates into JSON values. Other tests check the
 * inputs that make the save stop with a Chyba. The save tests work in a QTemporaryDir and check
 * that a refused or failed save leaves the earlier bytes in place and no extra file in the folder.
 */
#include "invoice/chyba.h"
#include "invoice/faktura_json.h"
#include "tests/plny_disk_pomoc.h"
#include "tests/soubor_pomoc.h"
#include "tests/vzorove_faktury.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray Golden(const char* nazev) {
    // Reads a sample file from the folder named by TARVOLIN_TEST_DATA; if it cannot be opened, a
    // failure is recorded and the empty content then fails the comparison as well.
    QFile soubor(QString(TARVOLIN_TEST_DATA "/faktura/") + nazev);
    EXPECT_TRUE(soubor.open(QIODevice::ReadOnly)) << nazev;
    return soubor.readAll();
}

TEST(TextFakturyJSON, ShodujeSeVzorovymiSoubory) {
    EXPECT_EQ(TextFakturyJSON(VyplnenaFaktura()), Golden("vyplnena.json"));
    EXPECT_EQ(TextFakturyJSON(PrazdnaFaktura()), Golden("prazdna.json"));
}

TEST(TextFakturyJSON, MaPevnouPodobuRadku) {
    const QByteArray text = TextFakturyJSON(PrazdnaFaktura());
    // The two equal counts show that every newline belongs to a CRLF pair; there are no tabs and
    // no trailing spaces, nothing follows the last brace, and there is no UTF-8 byte order mark.
    EXPECT_EQ(text.count("\r\n"), 363);
    EXPECT_EQ(text.count('\n'), 363);
    EXPECT_FALSE(text.contains('\t'));
    EXPECT_FALSE(text.contains(" \r\n"));
    EXPECT_TRUE(text.endsWith("\r\n}"));
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
}

TEST(TextFakturyJSON, RekapitulaceNeseStaleKody) {
    SnimekFaktury s = PrazdnaFaktura();
    // Summary rows are given labels that do not match them, to show that each row's number and
    // code come from its position and not from its label.
    s.rekapitulace[0][0] = "Osvobozeno";
    s.rekapitulace[3][0] = "Základní sazba";
    const QJsonArray rekapitulace =
        QJsonDocument::fromJson(TextFakturyJSON(s)).object().value("rekapitulace").toArray();
    ASSERT_EQ(rekapitulace.size(), 4);
    const char* kody[] = {"zdanit_zakl", "zdanit_sniz", "osvoboz", "souhrn"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rekapitulace[i].toObject().value("radek").toInt(), i + 1);
        EXPECT_EQ(rekapitulace[i].toObject().value("typ_plneni").toString(), kody[i]);
    }
}

// The amount text of a cell becomes the member's value exactly as written here.
TEST(TextFakturyJSON, CastkyPodleCislicovehoPravidla) {
    struct Pripad {
        const char* bunka;
        const char* zapsano;
    };
    // Amounts use a decimal comma and spaces between digit groups and are written as bare JSON
    // numbers with trailing zeros kept. Exponents stay as written, and surrounding quotes and
    // whitespace are dropped. Leading zeros, a plus sign, a trailing minus, a missing digit on
    // either side of the comma, a too-small exponent, a no-break space, a currency suffix and
    // digits of another script all give null.
    for (const Pripad& p : {Pripad{"12 345,60", "12345.60"},
                            {"1,5", "1.5"},
                            {"-0,50", "-0.50"},
                            {"0,00", "0.00"},
                            {"0", "0"},
                            {"  ", "null"},
                            {"", "null"},
                            {"abc", "null"},
                            {"1,2,3", "null"},
                            {"5-", "null"},
                            {"007", "null"},
                            {"-", "null"},
                            {",5", "null"},
                            {"5,", "null"},
                            {"1e5", "1e5"},
                            {"1E-2", "1E-2"},
                            {"1e-400", "null"},
                            {"1,7976931348623157e308", "1.7976931348623157e308"},
                            {"1e", "null"},
                            {"+5", "null"},
                            {"\"1 500,00\"", "1500.00"},
                            {" \t1 500,00\r\n", "1500.00"},
                            {"1\u00a0500,00", "null"},
                            {"1 500,00 Kč", "null"},
                            {"١٢", "null"}}) {
        SnimekFaktury s = PrazdnaFaktura();
        // Cell 2 of item row 5 is the quantity, written as "pocet" after "polozka" and "mj" in
        // that row's object.
        s.polozky[4][2] = QString::fromUtf8(p.bunka);
        const QByteArray text = TextFakturyJSON(s);
        // The member is found by its exact surrounding text, CRLF breaks and four-space indent
        // included.
        EXPECT_TRUE(
            text.contains(QByteArray("\"radek\": 5,\r\n    \"polozka\": \"\",\r\n    \"mj\": \"\",\r\n"
                                     "    \"pocet\": ") +
                          p.zapsano + ",\r\n"))
            << p.bunka;
        // Whatever the cell held, the whole text must still parse as JSON.
        EXPECT_FALSE(QJsonDocument::fromJson(text).isNull()) << p.bunka;
    }
}

// The amount to pay and the amount paid are typed by the user: an amount with leading zeros is
// that amount, an empty field is null, and a text that is no amount stops the save rather than
// turning into null; the file on disk stays as it was.
TEST(UlozFakturuDoSouboru, CastkyHlavickyJakoCastkaNeboNic) {
    struct Pripad {
        const char* text;
        const char* zapsano; // null: the save stops
    };
    // Through a pointer to member the same cases run over both header amounts, and the key named
    // in the message follows the member.
    for (QString SnimekFaktury::*pole : {&SnimekFaktury::celkem_k_uhrade, &SnimekFaktury::uhrada_vych_mena}) {
        const QByteArray klic =
            pole == &SnimekFaktury::celkem_k_uhrade ? "celkem_k_uhrade" : "uhrada_vych_mena";
        for (const Pripad& p : {Pripad{"19 247,00", "19247.00"},
                                {"0001234", "1234"},
                                {"-0001 234,5", nullptr},
                                {"-0 001 234,5", "-1234.5"},
                                {"", "null"},
                                {"  ", "null"},
                                {"23 801 134 202 005,26", "23801134202005.26"},
                                {"31.02.2026", nullptr},
                                {"1,234", nullptr},
                                {"12 34", nullptr},
                                {"abc", nullptr}}) {
            // Unlike item cells, header fields accept leading zeros: "0001234" gives 1234 and "-0
            // 001 234,5" gives -1234.5, while "-0001 234,5", a date, "1,234", "12 34" and letters
            // stop the save.
            SnimekFaktury s = VyplnenaFaktura();
            s.*pole = QString::fromUtf8(p.text);
            QTemporaryDir slozka;
            const QString cesta = slozka.filePath("2024001.json");
            // A first save of the empty invoice makes a file whose bytes the refused save must
            // leave unchanged.
            UlozFakturuDoSouboru(cesta, PrazdnaFaktura());
            const QByteArray stary = Obsah(cesta);
            try {
                UlozFakturuDoSouboru(cesta, s);
                // Reaching this line means the save went through, which only the cases with an
                // expected value allow.
                ASSERT_TRUE(p.zapsano) << p.text << ": uloženo";
                EXPECT_TRUE(Obsah(cesta).contains("\"" + klic + "\": " + p.zapsano)) << p.text;
            } catch (const Chyba& chyba) {
                EXPECT_FALSE(p.zapsano) << p.text << ": " << chyba.what();
                // The message names the path, the refused text and the key, and shows the accepted
                // form.
                EXPECT_EQ(chyba.Zprava(), "Fakturu „" + cesta + "“ nelze uložit: „" +
                                              QString::fromUtf8(p.text) + "“ („" + klic +
                                              "“) není částka; zapište ji jako 1 234,50.");
                EXPECT_EQ(Obsah(cesta), stary) << p.text;
            }
        }
    }
}

// The text of a field becomes a string that reads back as the trimmed text without quotes.
// A number beyond the range of a double, typed or left by an overflowing computation, has no form
// that a reader parses back; null would empty its cell without a word. The save stops instead,
// naming the cell, and the file on disk stays as it was.
TEST(UlozFakturuDoSouboru, CisloMimoRozsahNeulozi) {
    struct Pripad {
        const char* bunka;
        QString SnimekFaktury::*pole; // a member of the invoice, or null for the item cell
        const char* vZprave;
    };
    // A 401-digit integer part, far beyond the largest double.
    const QByteArray obrovske = "1" + QByteArray(400, '0') + ",00";
    for (const Pripad& p : {Pripad{"1e400", nullptr, "položka 5, „cena_celkem“"},
                            {"-1e400", nullptr, "položka 5, „cena_celkem“"},
                            {"INF", nullptr, "položka 5, „cena_celkem“"},
                            {"-INF", nullptr, "položka 5, „cena_celkem“"},
                            {obrovske.constData(), nullptr, "položka 5, „cena_celkem“"},
                            {"INF", &SnimekFaktury::celkem_k_uhrade, "(„celkem_k_uhrade“)"}}) {
        SnimekFaktury s = VyplnenaFaktura();
        // Cell 4 of item row 5 is its total, named cena_celkem in the message.
        if (p.pole)
            s.*p.pole = QString::fromUtf8(p.bunka);
        else
            s.polozky[4][4] = QString::fromUtf8(p.bunka);
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath("2024001.json");
        UlozFakturuDoSouboru(cesta, PrazdnaFaktura());
        const QByteArray stary = Obsah(cesta);
        try {
            UlozFakturuDoSouboru(cesta, s);
            ADD_FAILURE() << p.bunka << ": uloženo";
        } catch (const Chyba& chyba) {
            EXPECT_TRUE(chyba.Zprava().contains(cesta)) << chyba.what();
            EXPECT_TRUE(chyba.Zprava().contains(QString::fromUtf8(p.vZprave))) << chyba.what();
            EXPECT_TRUE(chyba.Zprava().contains("příliš velké")) << chyba.what();
        }
        EXPECT_EQ(Obsah(cesta), stary) << p.bunka;
    }
}

TEST(TextFakturyJSON, TextyPodleTextovehoPravidla) {
    struct Pripad {
        const char* pole;
        const char* zapsano;
        const char* precteno;
    };
    // Double quotes and outer whitespace and control characters are dropped, inner control
    // characters get JSON escapes, a backslash is doubled, and a slash, apostrophes and non-ASCII
    // text are written as they are.
    for (const Pripad& p : {Pripad{" Novák \"a syn\" ", "Novák a syn", "Novák a syn"},
                            {"C:\\Data", "C:\\\\Data", "C:\\Data"},
                            {"\"\"", "", ""},
                            {"\t\r\n x \x01", "x", "x"},
                            {"a\tb", "a\\tb", "a\tb"},
                            {"řádek 1\r\nřádek 2", "řádek 1\\r\\nřádek 2", "řádek 1\r\nřádek 2"},
                            {"a\x01z", "a\\u0001z", "a\x01z"},
                            {"a\x1f\b\fz", "a\\u001f\\b\\fz", "a\x1f\b\fz"},
                            {"\\\"n", "\\\\n", "\\n"},
                            {"/ ' „“ €", "/ ' „“ €", "/ ' „“ €"}}) {
        SnimekFaktury s = PrazdnaFaktura();
        s.odberatel = QString::fromUtf8(p.pole);
        const QByteArray text = TextFakturyJSON(s);
        EXPECT_TRUE(text.contains(QByteArray("\r\n  \"odberatel\": \"") + p.zapsano + "\",\r\n")) << p.pole;
        EXPECT_EQ(QJsonDocument::fromJson(text).object().value("odberatel").toString(),
                  QString::fromUtf8(p.precteno))
            << p.pole;
    }
}

TEST(TextFakturyJSON, SazbyLogickaHodnotaADatumUhrady) {
    struct Pripad {
        const char* popis;
        void (*uprava)(SnimekFaktury&);
        const char* radek;
    };
    // An empty summary rate is written as null and a filled one as a number; header rates are
    // numbers, rounding is a JSON boolean, a missing or invalid payment date is an empty string,
    // and dates use a four-digit year, zero-padded.
    for (const Pripad& p : {
             Pripad{"prázdná sazba rekapitulace", [](SnimekFaktury& s) { s.rekapitulace[1][1] = ""; },
                    "\"radek\": 2,\r\n    \"typ_plneni\": \"zdanit_sniz\",\r\n    \"dph_sazba\": null,"},
             {"nulová sazba rekapitulace", [](SnimekFaktury& s) { s.rekapitulace[1][1] = "0"; },
              "\"radek\": 2,\r\n    \"typ_plneni\": \"zdanit_sniz\",\r\n    \"dph_sazba\": 0,"},
             {"sazba 21 v rekapitulaci", [](SnimekFaktury& s) { s.rekapitulace[1][1] = "21"; },
              "\"radek\": 2,\r\n    \"typ_plneni\": \"zdanit_sniz\",\r\n    \"dph_sazba\": 21,"},
             {"sazby hlavičky", [](SnimekFaktury& s) { s.sazba_dph_zakl = 21, s.sazba_dph_sniz = 12; },
              "\"sazba_dph_zakl\": 21,\r\n  \"sazba_dph_sniz\": 12,\r\n  \"zaokrouhlovat\": false,"},
             {"zaokrouhlování", [](SnimekFaktury& s) { s.zaokrouhlovat = true; },
              "\r\n  \"zaokrouhlovat\": true,\r\n"},
             {"bez data úhrady", [](SnimekFaktury& s) { s.datum_uhrady = QDate(); },
              "\r\n  \"datum_uhrady\": \"\",\r\n"},
             {"neplatné datum úhrady", [](SnimekFaktury& s) { s.datum_uhrady = QDate(2024, 2, 30); },
              "\r\n  \"datum_uhrady\": \"\",\r\n"},
             {"s datem úhrady", [](SnimekFaktury& s) { s.datum_uhrady = QDate(2024, 3, 8); },
              "\r\n  \"datum_uhrady\": \"2024-03-08\",\r\n"},
             {"datum s rokem pod tisíc", [](SnimekFaktury& s) { s.datum_vystaveni = QDate(999, 1, 9); },
              "\r\n  \"datum_vystaveni\": \"0999-01-09\",\r\n"},
         }) {
        SnimekFaktury s = PrazdnaFaktura();
        p.uprava(s);
        EXPECT_TRUE(TextFakturyJSON(s).contains(p.radek)) << p.popis;
    }
}

TEST(TextFakturyJSON, PrazdneDatumHlavickyNeniMozneUlozit) {
    struct Pripad {
        QDate SnimekFaktury::*datum;
        const char* nazev;
    };
    for (const Pripad& p : {Pripad{&SnimekFaktury::datum_vystaveni, "datum vystavení"},
                            {&SnimekFaktury::datum_zdan_plneni, "datum zdanitelného plnění"},
                            {&SnimekFaktury::datum_splatnosti, "datum splatnosti"}}) {
        SnimekFaktury s = VyplnenaFaktura();
        // Emptying any one of the three header dates makes TextFakturyJSON throw a Chyba that
        // names the date.
        s.*p.datum = QDate();
        try {
            TextFakturyJSON(s);
            ADD_FAILURE() << p.nazev;
        } catch (const Chyba& chyba) {
            EXPECT_TRUE(chyba.Zprava().contains(QString::fromUtf8(p.nazev))) << chyba.what();
        }

        QTemporaryDir slozka;
        const QString stary = slozka.filePath("2024001.json"), novy = slozka.filePath("2024002.json");
        QFile f(stary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("původní obsah");
        f.close();
        try {
            // Saving over an existing file must keep its bytes; saving to a new name must create
            // nothing, so the folder ends with one file.
            UlozFakturuDoSouboru(stary, s);
            ADD_FAILURE() << p.nazev;
        } catch (const Chyba& chyba) {
            EXPECT_TRUE(chyba.Zprava().contains(stary)) << chyba.what();
            EXPECT_TRUE(chyba.Zprava().contains(QString::fromUtf8(p.nazev))) << chyba.what();
        }
        EXPECT_EQ(Obsah(stary), "původní obsah");
        EXPECT_THROW(UlozFakturuDoSouboru(novy, s), Chyba);
        EXPECT_FALSE(QFile::exists(novy));
        EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(TextFakturyJSON, RokMimoCtyriCisliceNelzeUlozit) {
    SnimekFaktury s = VyplnenaFaktura();
    // A five-digit year and a year below zero have no four-digit form and throw, for the due date
    // and for the payment date.
    s.datum_splatnosti = QDate(10000, 1, 1);
    EXPECT_THROW(TextFakturyJSON(s), Chyba);
    s = VyplnenaFaktura();
    s.datum_uhrady = QDate(-5, 1, 1);
    EXPECT_THROW(TextFakturyJSON(s), Chyba);
}

TEST(UlozFakturuDoSouboru, DvojiUlozeniDaStejneBajty) {
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath("2024001.json");
    UlozFakturuDoSouboru(cesta, VyplnenaFaktura());
    const QByteArray prvni = Obsah(cesta);
    // A second save of the same snapshot rewrites identical bytes, equal to the sample file.
    UlozFakturuDoSouboru(cesta, VyplnenaFaktura());
    EXPECT_EQ(Obsah(cesta), prvni);
    EXPECT_EQ(prvni, Golden("vyplnena.json"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"2024001.json"});
}

TEST(UlozFakturuDoSouboru, NezdarenyZapisNechaStarySoubor) {
    QTemporaryDir koren;
    const QString cesta = koren.filePath("2024/2024001.json");
    // The period folder is missing: nothing is created.
    EXPECT_THROW(UlozFakturuDoSouboru(cesta, VyplnenaFaktura()), Chyba);
    // The failed save does not create the missing period folder.
    EXPECT_FALSE(QDir(koren.filePath("2024")).exists());

    ASSERT_TRUE(QDir(koren.path()).mkdir("2024"));
    UlozFakturuDoSouboru(cesta, PrazdnaFaktura());
    const QByteArray stary = Obsah(cesta);

    // A read-only file keeps its content, even for the superuser.
    QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    try {
        UlozFakturuDoSouboru(cesta, VyplnenaFaktura());
        ADD_FAILURE() << "soubor jen pro čtení byl přepsán";
    } catch (const Chyba& chyba) {
        EXPECT_TRUE(chyba.Zprava().contains(cesta)) << chyba.what();
    }
    EXPECT_EQ(Obsah(cesta), stary);
    QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A full disk while an invoice is saved over the one before: the old bytes stay, the message
// names the file and the reason, and no temporary file is left.
TEST(UlozFakturuDoSouboru, PlnyDiskNechaStarySoubor) {
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath("2024001.json");
    UlozFakturuDoSouboru(cesta, PrazdnaFaktura());
    const QByteArray stary = Obsah(cesta);
    // The save runs under SPlnymDiskem with a limit of 0 and of 4096 bytes; the closure returns
    // the error text, or a marker if the save went through, so the message is checked outside it.
    for (const rlim_t mista : {rlim_t(0), rlim_t(4096)}) {
        const QString zprava = QString::fromUtf8(SPlnymDiskem(mista, [&] {
            try {
                UlozFakturuDoSouboru(cesta, VyplnenaFaktura());
                return QByteArray("uloženo");
            } catch (const Chyba& chyba) {
                return QByteArray(chyba.what());
            }
        }));
        EXPECT_TRUE(zprava.contains(cesta)) << zprava.toStdString();
        // The message must name the file and the reason that DuvodPlnehoDisku gives for a full
        // disk.
        EXPECT_TRUE(zprava.contains(DuvodPlnehoDisku())) << zprava.toStdString();
        EXPECT_EQ(Obsah(cesta), stary) << mista;
        EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"2024001.json"});
    }
}

TEST(UlozFakturuDoSouboru, SlozkaJenProCteniNechaStarySoubor) {
    // The superuser may write into any folder.
    if (geteuid() == 0) GTEST_SKIP() << "složku jen pro čtení nelze vyzkoušet pod správcem";
    QTemporaryDir koren;
    const QString cesta = koren.filePath("2024/2024001.json");
    ASSERT_TRUE(QDir(koren.path()).mkdir("2024"));
    UlozFakturuDoSouboru(cesta, PrazdnaFaktura());
    const QByteArray stary = Obsah(cesta);
    // With read and execute but no write on the period folder, no file can be created in it; the
    // write bit is given back before the checks so that the folder can be removed.
    QFile::setPermissions(koren.filePath("2024"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_THROW(UlozFakturuDoSouboru(cesta, VyplnenaFaktura()), Chyba);
    QFile::setPermissions(koren.filePath("2024"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Obsah(cesta), stary);
    // Only the old file remains, so the failed save left no temporary file behind.
    EXPECT_EQ(QDir(koren.filePath("2024")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"2024001.json"});
}

} // namespace
