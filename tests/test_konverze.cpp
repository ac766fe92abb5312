/*
 * Tests the conversion of old invoice files in year folders into JSON invoice files written next
 * to them. Most tests make a throwaway program folder with ProgramovaSlozka and write an old file
 * from the shared helper lines (TypickeRadky, StarySoubor). They then run KonverzeSouboru,
 * PrevedStarySoubor or KonverzeDatovychSouboru and compare the output bytes, or single output
 * lines, with expected text. TypickaFaktura is the one complete expected output, and many tests
 * index its 364 CR LF lines by position: the header is at 0–21, 25 item blocks of 12 lines start
 * at 23, four recapitulation blocks of 8 lines start at 325, and the footer is at 358–363. The
 * remaining tests pin down the helpers the conversion relies on: rates per year, type from rate,
 * number and date formatting, year from file name, recapitulation sums and the completion text.
 */
#include "invoice/chyba.h"
#include "invoice/json_soubor.h"
#include "invoice/konverze.h"
#include "tests/konverze_pomoc.h"
#include "tests/plny_disk_pomoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace Konverze;

namespace {

// The invoice file that the typical old file gives, line by line as the conversion lays it out.
QByteArray TypickaFaktura() {
    // Items 1 and 4 are both "zdanit_zakl", so recapitulation row 1 sums them: base 1000 + 1000 =
    // 2000, VAT 200 + 210 = 410, total 2410. Item 4 keeps its own rate 21 and its leading and
    // trailing spaces. Item 2 works out as 3 × 99.90 = 299.70, with 10 % VAT = 29.97.
    QStringList r = {
        R"({)",
        R"(  "cislo": "2010001",)",
        R"(  "variabilni_symbol": "2010001",)",
        R"(  "objednavka": "obj. 15/2010",)",
        R"(  "datum_vystaveni": "2010-03-05",)",
        R"(  "datum_zdan_plneni": "2010-03-05",)",
        R"(  "datum_splatnosti": "2010-03-19",)",
        R"(  "forma_uhrady": "PP",)",
        R"(  "mena": "CZK",)",
        R"(  "sazba_dph_zakl": 20,)",
        R"(  "sazba_dph_sniz": 10,)",
        R"(  "zaokrouhlovat": false,)",
        R"(  "odberatel": "Žluťoučký kůň, s.r.o.",)",
        R"(  "provozovna": "Provozovna Jih",)",
        R"(  "ulice": "Dlouhá 12",)",
        R"(  "psc": "602 00",)",
        R"(  "mesto": "Brno",)",
        R"(  "stat": "Česká republika",)",
        R"(  "ico": "12345678",)",
        R"(  "dic": "CZ12345678",)",
        R"(  "prijemce": "Jan Novák",)",
        R"(  "misto_vyskladneni": "Sklad Brno",)",
        R"(  "tabulka": [)",
        R"(    {)",
        R"(      "radek": 1,)",
        R"(      "polozka": "Oprava střechy",)",
        R"(      "mj": "hod",)",
        R"(      "pocet": 2.00,)",
        R"(      "cena_mj": 500.00,)",
        R"(      "cena_celkem": 1000.00,)",
        R"(      "typ_plneni": "zdanit_zakl",)",
        R"(      "dph_sazba": 20,)",
        R"(      "dph_castka": 200.00,)",
        R"(      "cena_vc_dph": 1200.00)",
        R"(    },)",
        R"(    {)",
        R"(      "radek": 2,)",
        R"(      "polozka": "Kniha",)",
        R"(      "mj": "ks",)",
        R"(      "pocet": 3.00,)",
        R"(      "cena_mj": 99.90,)",
        R"(      "cena_celkem": 299.70,)",
        R"(      "typ_plneni": "zdanit_sniz",)",
        R"(      "dph_sazba": 10,)",
        R"(      "dph_castka": 29.97,)",
        R"(      "cena_vc_dph": 329.67)",
        R"(    },)",
        R"(    {)",
        R"(      "radek": 3,)",
        R"(      "polozka": "Poštovné",)",
        R"(      "mj": "ks",)",
        R"(      "pocet": 1.00,)",
        R"(      "cena_mj": 50.00,)",
        R"(      "cena_celkem": 50.00,)",
        R"(      "typ_plneni": "osvoboz",)",
        R"(      "dph_sazba": 0,)",
        R"(      "dph_castka": 0.00,)",
        R"(      "cena_vc_dph": 50.00)",
        R"(    },)",
        R"(    {)",
        R"(      "radek": 4,)",
        R"(      "polozka": " Montáž ",)",
        R"(      "mj": "ks",)",
        R"(      "pocet": 1.00,)",
        R"(      "cena_mj": 1000.00,)",
        R"(      "cena_celkem": 1000.00,)",
        R"(      "typ_plneni": "zdanit_zakl",)",
        R"(      "dph_sazba": 21,)",
        R"(      "dph_castka": 210.00,)",
        R"(      "cena_vc_dph": 1210.00)",
        R"(    },)",
    };
    // Item rows 5 to 25 carry no data: their texts are empty strings and their numbers are null.
    // Only the last block closes without a comma, since it ends the array.
    for (int n = 5; n <= 25; ++n) {
        r << R"(    {)" << QStringLiteral(R"(      "radek": %1,)").arg(n) << R"(      "polozka": "",)"
          << R"(      "mj": "",)"
          << R"(      "pocet": null,)"
          << R"(      "cena_mj": null,)"
          << R"(      "cena_celkem": null,)"
          << R"(      "typ_plneni": "",)"
          << R"(      "dph_sazba": null,)"
          << R"(      "dph_castka": null,)"
          << R"(      "cena_vc_dph": null)" << (n < 25 ? R"(    },)" : R"(    })");
    }
    // The summary row 4 adds the three typed rows, giving base 2000 + 299.70 + 50 = 2349.70, VAT
    // 410 + 29.97 + 0 = 439.97 and total 2789.67. That total is the same value as
    // "celkem_k_uhrade" and "uhrada_vych_mena".
    r << R"(  ],)"
      << R"(  "rekapitulace": [)"
      << R"(    {)"
      << R"(    "radek": 1,)"
      << R"(    "typ_plneni": "zdanit_zakl",)"
      << R"(    "dph_sazba": 20,)"
      << R"(    "cena_celkem": 2000.00,)"
      << R"(    "dph_castka": 410.00,)"
      << R"(    "cena_vc_dph": 2410.00)"
      << R"(    },)"
      << R"(    {)"
      << R"(    "radek": 2,)"
      << R"(    "typ_plneni": "zdanit_sniz",)"
      << R"(    "dph_sazba": 10,)"
      << R"(    "cena_celkem": 299.70,)"
      << R"(    "dph_castka": 29.97,)"
      << R"(    "cena_vc_dph": 329.67)"
      << R"(    },)"
      << R"(    {)"
      << R"(    "radek": 3,)"
      << R"(    "typ_plneni": "osvoboz",)"
      << R"(    "dph_sazba": 0,)"
      << R"(    "cena_celkem": 50.00,)"
      << R"(    "dph_castka": 0.00,)"
      << R"(    "cena_vc_dph": 50.00)"
      << R"(    },)"
      << R"(    {)"
      << R"(    "radek": 4,)"
      << R"(    "typ_plneni": "souhrn",)"
      << R"(    "dph_sazba": null,)"
      << R"(    "cena_celkem": 2349.70,)"
      << R"(    "dph_castka": 439.97,)"
      << R"(    "cena_vc_dph": 2789.67)"
      << R"(    })"
      << R"(  ],)"
      << R"(  "predmet": "Oprava a materiál",)"
      << R"(  "text": "Cesta C:\\Data, \"zboží\"",)"
      << R"(  "celkem_k_uhrade": 2789.67,)"
      << R"(  "datum_uhrady": "2010-03-20",)"
      << R"(  "uhrada_vych_mena": 2789.67)"
      << R"(})";
    // A CR LF also follows the closing brace, and the result is UTF-8 with no BOM, which is
    // exactly what TypickySouborBajtZaBajtem checks the real output against.
    return (r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// A program folder in a temporary folder; paths are relative to it.
class ProgramovaSlozka {
public:
    // A failure to create the temporary folder is reported, but construction still goes on, so the
    // following file operations fail with their own messages.
    ProgramovaSlozka() { EXPECT_TRUE(m_docasna.isValid()); }
    // The trailing slash makes this the form of program folder path that StareDatoveSoubory and
    // KonverzeDatovychSouboru receive here.
    QString Cesta() const { return m_docasna.path() + u'/'; }
    QString Plna(const QString& relativni) const { return QDir(m_docasna.path()).filePath(relativni); }
    void Slozka(const QString& relativni) const {
        // ASSERT in a void helper ends only this helper, not the calling test, so the caller's
        // later checks still run and report too.
        ASSERT_TRUE(QDir().mkpath(Plna(relativni))) << relativni.toStdString();
    }
    void Soubor(const QString& relativni, const QByteArray& obsah) const {
        // Parent folders are created first. For a name without a folder, such as "2014001.fkt",
        // the path is "." and mkpath simply succeeds on the temporary folder itself.
        Slozka(QFileInfo(relativni).path());
        QFile f(Plna(relativni));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relativni.toStdString();
        f.write(obsah);
    }
    QByteArray Obsah(const QString& relativni) const {
        QFile f(Plna(relativni));
        // A missing or unreadable file gives empty bytes, so a comparison with the expected
        // invoice fails instead of the test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool Existuje(const QString& relativni) const { return QFileInfo::exists(Plna(relativni)); }
    QStringList Polozky(const QString& relativni) const {
        // Hidden entries are listed too, which lets tests prove that no leftover or partly written
        // file stayed in the folder. The order is the QDir default, by name.
        return QDir(Plna(relativni)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    // QTemporaryDir removes the folder with all its contents when the ProgramovaSlozka goes out of
    // scope, so each case starts empty.
    QTemporaryDir m_docasna;
};

// Converts the lines as the old file "2010/2010001.fkt" and returns the invoice file's bytes.
QByteArray Preved(const QStringList& radky, const QString& nazev = QStringLiteral("2010001.fkt")) {
    // Each call gets a fresh folder, so one conversion never sees an invoice left by an earlier
    // one.
    ProgramovaSlozka program;
    const QString stary = QStringLiteral("2010/") + nazev;
    program.Soubor(stary, StarySoubor(radky));
    EXPECT_TRUE(KonverzeSouboru(program.Plna(stary))) << nazev.toStdString();
    // The output name swaps the last suffix for ".json": "2010/2024001.FKT" is read back as
    // "2010/2024001.json".
    return program.Obsah(QFileInfo(stary).path() + u'/' + QFileInfo(stary).completeBaseName() + ".json");
}

QStringList RadkyFaktury(const QByteArray& faktura) {
    QStringList radky = QString::fromUtf8(faktura).split(QStringLiteral("\r\n"));
    // Splitting bytes that end in CR LF leaves one empty last piece. Checking it proves the final
    // line end is there, and removing it leaves index 363 as the closing brace.
    EXPECT_EQ(radky.takeLast(), QString()) << "po posledním řádku chybí CR LF";
    return radky;
}

TEST(KonverzeSouboru, TypickySouborBajtZaBajtem) {
    const QByteArray faktura = Preved(TypickeRadky());
    const QStringList ocekavane = RadkyFaktury(TypickaFaktura());
    const QStringList radky = RadkyFaktury(faktura);
    // ASSERT stops here, so the indexed comparisons below never read past the end of a short
    // output.
    ASSERT_EQ(radky.size(), 364);
    for (qsizetype i = 0; i < ocekavane.size(); ++i)
        EXPECT_EQ(radky.value(i).toStdString(), ocekavane[i].toStdString()) << "řádek " << i + 1;
    EXPECT_EQ(faktura, TypickaFaktura());
    EXPECT_FALSE(faktura.startsWith("\xEF\xBB\xBF"));
    // After every CR LF is removed, no LF may remain, so the output contains no bare LF line end.
    EXPECT_FALSE(QString::fromUtf8(faktura).remove(QStringLiteral("\r\n")).contains(u'\n'));
}

TEST(KonverzeSouboru, VystupPrectePrevadecJSON) {
    const QByteArray faktura = Preved(TypickeRadky());
    const QJsonObject o = ParsujObjektJSON(faktura, QStringLiteral("2010001.json"));
    // There are 28 members: 21 header texts and numbers, the two arrays, and five footer members
    // from "predmet" to "uhrada_vych_mena".
    EXPECT_EQ(o.size(), 28);
    ASSERT_EQ(o["tabulka"].toArray().size(), 25);
    ASSERT_EQ(o["rekapitulace"].toArray().size(), 4);
    for (const QJsonValue& p : o["tabulka"].toArray()) EXPECT_EQ(p.toObject().size(), 10);
    for (const QJsonValue& r : o["rekapitulace"].toArray()) EXPECT_EQ(r.toObject().size(), 6);
    EXPECT_EQ(o["odberatel"].toString(), QStringLiteral("Žluťoučký kůň, s.r.o."));
    EXPECT_EQ(o["text"].toString(), QStringLiteral("Cesta C:\\Data, \"zboží\""));
    EXPECT_EQ(o["sazba_dph_zakl"].toInt(), 20);
    // The default of true makes a missing or non-boolean member fail the check as well.
    EXPECT_FALSE(o["zaokrouhlovat"].toBool(true));
    EXPECT_DOUBLE_EQ(o["uhrada_vych_mena"].toDouble(), 2789.67);
}

// Any text of the old file reads back exactly as it stood in its line.
TEST(KonverzeSouboru, TextyZustanouCitelne) {
    // The cases cover quotes, backslashes, a tab, control characters, an embedded NUL, surrounding
    // spaces, non-ASCII characters and an empty text. Each must survive JSON escaping and read
    // back unchanged.
    const QString texty[] = {
        QStringLiteral("Firma \"ABC\" s.r.o."),
        QStringLiteral("C:\\Data\\"),
        QStringLiteral("\\\""),
        QStringLiteral("tab\tuvnitř"),
        QStringLiteral("řídicí \x01 a \x1f znak"),
        QString(QStringLiteral("nula ")) + QChar(0) + QStringLiteral(" uvnitř"),
        QStringLiteral("  mezery kolem  "),
        QStringLiteral("€ a „uvozovky“"),
        QString(),
    };
    for (const QString& t : texty) {
        QStringList radky = TypickeRadky();
        radky[10] = t;                                       // customer
        // The item line's fields are separated by "|": row, description, unit, quantity, unit
        // price and VAT rate.
        radky[18] = QStringLiteral("1|") + t + "|ks|1|1|21"; // item description
        const QByteArray faktura = Preved(radky);
        const QJsonObject o = ParsujObjektJSON(faktura, QStringLiteral("2010001.json"));
        EXPECT_EQ(o["odberatel"].toString(), t) << t.toStdString();
        EXPECT_EQ(o["tabulka"][0]["polozka"].toString(), t) << t.toStdString();
    }
}

TEST(KonverzeSouboru, KonceRadkuCRLFCRiLF) {
    const QStringList radky = TypickeRadky();
    const QByteArray ocekavano = TypickaFaktura();
    struct Pripad {
        const char* popis;
        QByteArray obsah;
    };
    QByteArray smisene;
    for (qsizetype i = 0; i < radky.size(); ++i)
        smisene += Windows1250(radky[i]) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    const Pripad pripady[] = {
        {"CR LF", StarySoubor(radky)},
        {"LF", StarySoubor(radky, "\n")},
        {"CR", StarySoubor(radky, "\r")},
        {"smíšené", smisene},
        {"bez konce za posledním řádkem", StarySoubor(radky).chopped(2)},
    };
    for (const Pripad& p : pripady) {
        ProgramovaSlozka program;
        program.Soubor("2010/2010001.fkt", p.obsah);
        EXPECT_TRUE(KonverzeSouboru(program.Plna("2010/2010001.fkt"))) << p.popis;
        // Every variant must give the very same bytes as the CR LF file.
        EXPECT_EQ(program.Obsah("2010/2010001.json"), ocekavano) << p.popis;
    }
}

TEST(RadkyStarehoSouboru, DeliJakoSeznamRadku) {
    struct Pripad {
        QByteArray obsah;
        QStringList ocekavano;
    };
    // An empty input gives no lines, and a line end after the last line adds no empty line. CR, LF
    // and CR LF each end one line, so "a\n\r\nb" is LF followed by CR LF, giving "a", "" and "b".
    const Pripad pripady[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb\r", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\x8a\x9e\xe8", {QStringLiteral("Šžč")}},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(RadkyStarehoSouboru(p.obsah), p.ocekavano) << p.obsah.toHex().toStdString();
}

// The lines after the item rows: a cut-off file is not converted at all, a missing or blank
// payment date gives an empty one, lines after the 47th do not matter.
TEST(KonverzeSouboru, ChybejiciRadky) {
    struct Pripad {
        const char* popis;
        int radku; // the typical file cut after this many lines
        QStringList pridat;
        VysledekSouboru vysledek;
        const char* datumUhrady; // the member's line when converted
    };
    // The 47th line is the payment date, and lines beyond it are ignored. With 46 lines the file
    // still converts, with an empty date; with 45 lines or fewer the result is Neuplny and nothing
    // is written.
    const Pripad pripady[] = {
        {"47 řádků", 47, {}, VysledekSouboru::Prevedeno, R"(  "datum_uhrady": "2010-03-20",)"},
        {"46 řádků", 46, {}, VysledekSouboru::Prevedeno, R"(  "datum_uhrady": "",)"},
        {"prázdný řádek 47", 46, {""}, VysledekSouboru::Prevedeno, R"(  "datum_uhrady": "",)"},
        {"řádek 47 jen z mezer", 46, {" \t "}, VysledekSouboru::Prevedeno, R"(  "datum_uhrady": "",)"},
        {"datum úhrady s mezerami",
         46,
         {" 1.4.2010 "},
         VysledekSouboru::Prevedeno,
         R"(  "datum_uhrady": "2010-04-01",)"},
        {"řádky za 47. se nečtou",
         47,
         {"navíc", "31.2.2010|x"},
         VysledekSouboru::Prevedeno,
         R"(  "datum_uhrady": "2010-03-20",)"},
        {"45 řádků", 45, {}, VysledekSouboru::Neuplny, nullptr},
        {"jen hlavička", 18, {}, VysledekSouboru::Neuplny, nullptr},
        {"prázdný soubor", 0, {}, VysledekSouboru::Neuplny, nullptr},
    };
    for (const Pripad& p : pripady) {
        ProgramovaSlozka program;
        // The typical file is cut after the given number of lines, then the extra lines are
        // appended.
        const QStringList radky = TypickeRadky().mid(0, p.radku) + p.pridat;
        program.Soubor("2010/2010001.fkt", StarySoubor(radky));
        EXPECT_EQ(PrevedStarySoubor(program.Plna("2010/2010001.fkt")), p.vysledek) << p.popis;
        // A null expected date marks the cases that must not convert; there only the old file may
        // remain in the folder.
        if (!p.datumUhrady) {
            EXPECT_EQ(program.Polozky("2010"), QStringList{"2010001.fkt"}) << p.popis;
            continue;
        }
        const QByteArray faktura = program.Obsah("2010/2010001.json");
        const QStringList vystup = RadkyFaktury(faktura);
        ASSERT_EQ(vystup.size(), 364) << p.popis;
        // Output index 361 is the "datum_uhrady" line, and 362 is the last member, which has no
        // comma.
        EXPECT_EQ(vystup[361], p.datumUhrady) << p.popis;
        EXPECT_EQ(vystup[362], R"(  "uhrada_vych_mena": 2789.67)") << p.popis;
        const QJsonObject o = ParsujObjektJSON(faktura, QStringLiteral("2010001.json"));
        EXPECT_EQ(o.size(), 28) << p.popis;
    }
}

// The ten members of item row 1 after "radek", and the base, VAT and total of the four
// recapitulation rows, for one item line in an invoice of 2010 (rates 20 and 10).
TEST(KonverzeSouboru, PolozkaARekapitulace) {
    using Trojice = std::array<const char*, 3>;
    constexpr Trojice Nuly = {"0.00", "0.00", "0.00"};
    struct Pripad {
        const char* radek;
        std::array<const char*, 9> clenove; // "polozka" to "cena_vc_dph"
        std::array<Trojice, 4> rekapitulace;
    };
    // The rate chooses the type: 16–30 gives "zdanit_zakl", 1–15 gives "zdanit_sniz", and anything
    // else gives "osvoboz". A row with no quantity keeps a 0.00 base and sums nowhere. "1,5" and
    // "1 000,00" read as 1.5 and 1000, giving 1500 × 21 % = 315. Fields after the sixth are
    // ignored. The test expects "12.50" to read as 1250.00, "abc" as 0.00 and "21%" as 21.
    const Pripad pripady[] = {
        {"x|Kniha|ks|2|500|21",
         {R"("Kniha")", R"("ks")", "2.00", "500.00", "1000.00", R"("zdanit_zakl")", "21", "210.00",
          "1210.00"},
         {{{"1000.00", "210.00", "1210.00"}, Nuly, Nuly, {"1000.00", "210.00", "1210.00"}}}},
        {"x|a|ks|1|100|16",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("zdanit_zakl")", "16", "16.00", "116.00"},
         {{{"100.00", "16.00", "116.00"}, Nuly, Nuly, {"100.00", "16.00", "116.00"}}}},
        {"x|a|ks|1|100|15",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("zdanit_sniz")", "15", "15.00", "115.00"},
         {{Nuly, {"100.00", "15.00", "115.00"}, Nuly, {"100.00", "15.00", "115.00"}}}},
        {"x|a|ks|1|100|1",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("zdanit_sniz")", "1", "1.00", "101.00"},
         {{Nuly, {"100.00", "1.00", "101.00"}, Nuly, {"100.00", "1.00", "101.00"}}}},
        {"x|a|ks|1|100|0",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("osvoboz")", "0", "0.00", "100.00"},
         {{Nuly, Nuly, {"100.00", "0.00", "100.00"}, {"100.00", "0.00", "100.00"}}}},
        // The VAT of an exempt row with a rate is written on the row but summed nowhere.
        {"x|a|ks|1|100|31",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("osvoboz")", "31", "31.00", "131.00"},
         {{Nuly, Nuly, {"100.00", "0.00", "131.00"}, {"100.00", "0.00", "131.00"}}}},
        {"x|a|ks|1|100|-5",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("osvoboz")", "-5", "-5.00", "95.00"},
         {{Nuly, Nuly, {"100.00", "0.00", "95.00"}, {"100.00", "0.00", "95.00"}}}},
        {"x|a|ks|1|100|",
         {R"("a")", R"("ks")", "1.00", "100.00", "100.00", R"("")", "null", "null", "100.00"},
         {{Nuly, Nuly, {"100.00", "0.00", "100.00"}, {"100.00", "0.00", "100.00"}}}},
        {"x|||||",
         {R"("")", R"("")", "null", "null", "null", R"("")", "null", "null", "null"},
         {{Nuly, Nuly, Nuly, Nuly}}},
        {"x|a|ks||100|21",
         {R"("a")", R"("ks")", "null", "100.00", "0.00", R"("zdanit_zakl")", "21", "0.00", "0.00"},
         {{Nuly, Nuly, Nuly, Nuly}}},
        {"x|a|ks|2||21",
         {R"("a")", R"("ks")", "2.00", "null", "null", R"("zdanit_zakl")", "21", "0.00", "null"},
         {{Nuly, Nuly, Nuly, Nuly}}},
        {"x|a|ks|1,5|1 000,00|21|navíc|a ještě",
         {R"("a")", R"("ks")", "1.50", "1000.00", "1500.00", R"("zdanit_zakl")", "21", "315.00", "1815.00"},
         {{{"1500.00", "315.00", "1815.00"}, Nuly, Nuly, {"1500.00", "315.00", "1815.00"}}}},
        {"x|a|ks|-1|100|21",
         {R"("a")", R"("ks")", "-1.00", "100.00", "-100.00", R"("zdanit_zakl")", "21", "-21.00", "-121.00"},
         {{{"-100.00", "-21.00", "-121.00"}, Nuly, Nuly, {"-100.00", "-21.00", "-121.00"}}}},
        // The unit price keeps its third decimal, so that the row multiplies out.
        {"x|a|ks|1|0,125|21",
         {R"("a")", R"("ks")", "1.00", "0.125", "0.13", R"("zdanit_zakl")", "21", "0.03", "0.15"},
         {{{"0.13", "0.03", "0.15"}, Nuly, Nuly, {"0.13", "0.03", "0.15"}}}},
        {"x|a|ks|abc|12.50|21%",
         {R"("a")", R"("ks")", "0.00", "1250.00", "0.00", R"("zdanit_zakl")", "21", "0.00", "0.00"},
         {{Nuly, Nuly, Nuly, Nuly}}},
    };
    constexpr const char* Klice[] = {"polozka",    "mj",        "pocet",      "cena_mj",    "cena_celkem",
                                     "typ_plneni", "dph_sazba", "dph_castka", "cena_vc_dph"};
    constexpr const char* KliceRekapitulace[] = {"cena_celkem", "dph_castka", "cena_vc_dph"};
    for (const Pripad& p : pripady) {
        QStringList radky = TypickeRadky();
        // All 25 item lines (indices 18 to 42) are blanked first, so that only the item under test
        // reaches the recapitulation.
        for (int i = 18; i < 43; ++i) radky[i] = PrazdnaPolozka;
        // The row field "x" is not a number, yet the output row is still numbered 1 (checked
        // below), so numbering follows position.
        radky[18] = QString::fromUtf8(p.radek);
        const QStringList vystup = RadkyFaktury(Preved(radky));
        ASSERT_EQ(vystup.size(), 364) << p.radek;
        EXPECT_EQ(vystup[24], R"(      "radek": 1,)") << p.radek;
        // The nine members after "radek" sit at output indices 25 to 33, and only the last has no
        // trailing comma.
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(vystup[25 + k],
                      QStringLiteral("      \"%1\": %2%3")
                          .arg(QLatin1String(Klice[k]), QString::fromUtf8(p.clenove[k]), k < 8 ? "," : ""))
                << p.radek;
        // Recapitulation row r begins at 325 + 8r. Its base, VAT and total lines are 4 to 6 lines
        // into the block.
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(vystup[325 + r * 8 + 4 + k], QStringLiteral("    \"%1\": %2%3")
                                                           .arg(QLatin1String(KliceRekapitulace[k]),
                                                                p.rekapitulace[r][k], k < 2 ? "," : ""))
                    << p.radek << ": rekapitulace " << r + 1;
    }
}

TEST(KonverzeSouboru, RadkyPolozekCisluje) {
    const QStringList vystup = RadkyFaktury(Preved(TypickeRadky()));
    for (int n = 1; n <= 25; ++n) {
        // Each item block is 12 lines long, with its opening brace at index 23 + 12(n − 1) and its
        // "radek" on the following line.
        EXPECT_EQ(vystup[23 + (n - 1) * 12], "    {") << n;
        EXPECT_EQ(vystup[24 + (n - 1) * 12], QStringLiteral("      \"radek\": %1,").arg(n));
    }
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(vystup[326 + (n - 1) * 8], QStringLiteral("    \"radek\": %1,").arg(n));
}

// The rates of the invoice year go to the header and to recapitulation rows 1 and 2.
TEST(KonverzeSouboru, SazbyPodleRokuVNazvu) {
    struct Pripad {
        const char* nazev;
        int zakladni;
        int snizena;
    };
    // The year is taken from the first four characters of the file name, not from the folder,
    // which is "2010" in every case. "1992.fkt" falls back to 21/12, "20130.fkt" reads as 2013,
    // and an upper-case suffix is accepted.
    for (const Pripad& p : {Pripad{"2010001.fkt", 20, 10},
                            {"2007015.fkt", 19, 5},
                            {"2024001.FKT", 21, 12},
                            {"1992.fkt", 21, 12},
                            {"20130.fkt", 21, 15}}) {
        const QStringList vystup = RadkyFaktury(Preved(TypickeRadky(), p.nazev));
        ASSERT_EQ(vystup.size(), 364) << p.nazev;
        EXPECT_EQ(vystup[9], QStringLiteral("  \"sazba_dph_zakl\": %1,").arg(p.zakladni)) << p.nazev;
        EXPECT_EQ(vystup[10], QStringLiteral("  \"sazba_dph_sniz\": %1,").arg(p.snizena)) << p.nazev;
        EXPECT_EQ(vystup[328], QStringLiteral("    \"dph_sazba\": %1,").arg(p.zakladni)) << p.nazev;
        EXPECT_EQ(vystup[336], QStringLiteral("    \"dph_sazba\": %1,").arg(p.snizena)) << p.nazev;
        // Recapitulation row 3, the exempt one, always carries the rate 0.
        EXPECT_EQ(vystup[344], QStringLiteral("    \"dph_sazba\": 0,")) << p.nazev;
    }
}

TEST(KonverzeSouboru, DataVHlavicce) {
    struct Pripad {
        const char* vystaveni; // line 8
        const char* splatnost; // line 9
        const char* ocekavanoVystaveni;
        const char* ocekavanoSplatnost;
    };
    // The issue date fills both "datum_vystaveni" and "datum_zdan_plneni". A two-digit year, four
    // parts, or a blank or dotted mask give an empty date instead of an error, and 29.2.2012 is
    // accepted as a leap day.
    for (const Pripad& p : {Pripad{"5.3.2010", "05.03.2010", "2010-03-05", "2010-03-05"},
                            {"5.3.10", "1.2.3.2010", "", ""},
                            {"", "  .  .    ", "", ""},
                            {"31.12.2010", "29.2.2012", "2010-12-31", "2012-02-29"}}) {
        QStringList radky = TypickeRadky();
        radky[7] = p.vystaveni;
        radky[8] = p.splatnost;
        const QStringList vystup = RadkyFaktury(Preved(radky));
        ASSERT_EQ(vystup.size(), 364) << p.vystaveni;
        EXPECT_EQ(vystup[4], QStringLiteral("  \"datum_vystaveni\": \"%1\",").arg(p.ocekavanoVystaveni));
        EXPECT_EQ(vystup[5], QStringLiteral("  \"datum_zdan_plneni\": \"%1\",").arg(p.ocekavanoVystaveni));
        EXPECT_EQ(vystup[6], QStringLiteral("  \"datum_splatnosti\": \"%1\",").arg(p.ocekavanoSplatnost));
    }
}

// A file that cannot be converted stops with an error naming it, and nothing is written.
TEST(KonverzeSouboru, ChybaVSouboruNicNezapise) {
    // A quantity and a price that the conversion takes, with a base of 10^12.
    const QByteArray obrovskaPolozka = "2|Kniha|ks|1000000|1000000|10";
    struct Pripad {
        const char* popis;
        const char* nazev;
        int radek; // 1-based line replaced, 0 for none
        const char* text;
        const char* vZprave;
    };
    // The expected message parts name the faulty line, 1-based, together with its item number
    // where it has one. An empty item line is an error, unlike an empty payment-date line. The
    // name cases fail on the year rule, whatever the file holds.
    const Pripad pripady[] = {
        {"položka s pěti částmi", "2010001.fkt", 20, "2|Kniha|ks|3|99,90", "řádek 20 (položka 2)"},
        {"prázdný řádek položky", "2010001.fkt", 43, "", "řádek 43 (položka 25)"},
        {"neplatné datum vystavení", "2010001.fkt", 8, "31.2.2010", "řádku 8"},
        {"datum z písmen", "2010001.fkt", 9, "aa.bb.cccc", "řádku 9"},
        {"nulový rok", "2010001.fkt", 9, "01.01.0000", "řádku 9"},
        {"neplatné datum úhrady", "2010001.fkt", 47, "32.1.2010", "řádku 47"},
        {"název bez roku", "faktura.fkt", 0, "", "název souboru nezačíná rokem"},
        {"krátký název", "201.fkt", 0, "", "název souboru nezačíná rokem"},
        {"součin mimo rozsah částek", "2010001.fkt", 20, obrovskaPolozka.constData(),
         "částka na řádku 20 (položka 2) je příliš velká"},
    };
    for (const Pripad& p : pripady) {
        ProgramovaSlozka program;
        QStringList radky = TypickeRadky();
        // The case line is 1-based, while the list index is 0-based.
        if (p.radek > 0) radky[p.radek - 1] = QString::fromUtf8(p.text);
        const QString stary = QStringLiteral("2010/") + p.nazev;
        program.Soubor(stary, StarySoubor(radky));
        // The call must throw a Chyba. Returning normally, whether true or false, counts as a
        // failure.
        try {
            KonverzeSouboru(program.Plna(stary));
            ADD_FAILURE() << p.popis << ": bez chyby";
        } catch (const Chyba& e) {
            // The message must contain the full path in native separators, as a user would see it.
            EXPECT_TRUE(e.Zprava().contains(QDir::toNativeSeparators(program.Plna(stary)))) << e.what();
            EXPECT_TRUE(e.Zprava().contains(QString::fromUtf8(p.vZprave))) << e.what();
        }
        // After any error the folder holds only the old file, so no invoice was written, not even
        // partly.
        EXPECT_EQ(program.Polozky("2010"), QStringList{p.nazev}) << p.popis;
    }
}

// An invoice of the output name may have been converted and edited since, or created in the
// program: it stays as it is, in any letter case of its name.
TEST(KonverzeSouboru, ExistujiciFakturuNeprepise) {
    // The existing invoice is found in any letter case of ".json". It is left byte for byte as it
    // was, and no second invoice file appears beside it.
    for (const char* existujici : {"2010001.json", "2010001.JSON", "2010001.Json"}) {
        ProgramovaSlozka program;
        program.Soubor("2010/2010001.fkt", StarySoubor(TypickeRadky()));
        program.Soubor(QStringLiteral("2010/") + existujici, "{\"upraveno\": true}");
        EXPECT_EQ(PrevedStarySoubor(program.Plna("2010/2010001.fkt")), VysledekSouboru::FakturaExistuje)
            << existujici;
        EXPECT_EQ(program.Obsah(QStringLiteral("2010/") + existujici), "{\"upraveno\": true}") << existujici;
        EXPECT_EQ(program.Polozky("2010").size(), 2) << existujici;
        // ExistujiciFaktura returns the path as the existing file actually spells it, not the
        // lower-case name CestaFaktury would build.
        EXPECT_EQ(ExistujiciFaktura(program.Plna("2010/2010001.fkt")),
                  program.Plna(QStringLiteral("2010/") + existujici));
    }
}

TEST(KonverzeSouboru, ChybejiciSouborVratiNepravdu) {
    ProgramovaSlozka program;
    // A folder named like an old file makes PrevedStarySoubor report Chybi, as it does for a path
    // that does not exist.
    program.Slozka("2010/2010002.fkt");
    // A missing old file gives false rather than a Chyba.
    EXPECT_FALSE(KonverzeSouboru(program.Plna("2010/2010001.fkt")));
    EXPECT_EQ(PrevedStarySoubor(program.Plna("2010/2010002.fkt")), VysledekSouboru::Chybi);
    EXPECT_EQ(program.Polozky("2010"), QStringList{"2010002.fkt"});
}

TEST(CestaFaktury, MeniPriponu) {
    struct Pripad {
        const char* stary;
        const char* faktura;
    };
    // Only the last suffix is replaced, whatever its case, always by lower-case ".json"; inner
    // dots stay.
    for (const Pripad& p : {Pripad{"/p/2010/2010001.fkt", "/p/2010/2010001.json"},
                            {"/p/2010/2010001.FKT", "/p/2010/2010001.json"},
                            {"/p/2010/2010.001.fkt", "/p/2010/2010.001.json"}})
        EXPECT_EQ(CestaFaktury(p.stary), p.faktura);
}

TEST(SazbyProRok, HraniceLet) {
    struct Pripad {
        int rok;
        int zakladni;
        int snizena;
    };
    // Each change year is paired with the year before it: 1993 gives 23/5, 1995 gives 22/5, 2005
    // gives 19/5, 2008 gives 19/9, 2010 gives 20/10, 2012 gives 20/14, 2013 gives 21/15 and 2024
    // gives 21/12. Years before 1993, including 0 and negatives, fall back to 21/12.
    for (const Pripad& p : {Pripad{0, 21, 12},
                            {1992, 21, 12},
                            {1993, 23, 5},
                            {1994, 23, 5},
                            {1995, 22, 5},
                            {2004, 22, 5},
                            {2005, 19, 5},
                            {2007, 19, 5},
                            {2008, 19, 9},
                            {2009, 19, 9},
                            {2010, 20, 10},
                            {2011, 20, 10},
                            {2012, 20, 14},
                            {2013, 21, 15},
                            {2023, 21, 15},
                            {2024, 21, 12},
                            {-2010, 21, 12},
                            {9999, 21, 12}}) {
        EXPECT_EQ(SazbaZakladniProRok(p.rok), p.zakladni) << p.rok;
        EXPECT_EQ(SazbaSnizenaProRok(p.rok), p.snizena) << p.rok;
    }
}

TEST(TypPlneniZeSazby, PodleSazbyPolozky) {
    struct Pripad {
        int sazba;
        int typ;
    };
    // The table covers the edges of every range: 0 and below give 2, 1–15 give 1, 16–30 give 0,
    // and 31 and above give 2.
    for (const Pripad& p : {Pripad{-5, 2},
                            {-1, 2},
                            {0, 2},
                            {1, 1},
                            {10, 1},
                            {15, 1},
                            {16, 0},
                            {21, 0},
                            {30, 0},
                            {31, 2},
                            {100, 2}})
        EXPECT_EQ(TypPlneniZeSazby(p.sazba), p.typ) << p.sazba;
}

TEST(CisloJSON, DvaDesetinneMistaSTeckou) {
    struct Pripad {
        double hodnota;
        const char* ocekavano;
    };
    // The expected texts show two decimals with a dot and no thousands separator. A negative value
    // that rounds to zero drops its minus sign, and 3 × 99.9 is written as 299.70 despite binary
    // error. Values up to about 10^13 keep all their cents.
    for (const Pripad& p : {Pripad{1234.5, "1234.50"},
                            {-3, "-3.00"},
                            {0, "0.00"},
                            {-0.0, "0.00"},
                            {-0.004, "0.00"},
                            {0.005, "0.01"},
                            {3 * 99.9, "299.70"},
                            {1e6, "1000000.00"},
                            {1234567.891, "1234567.89"},
                            {12345678901234.56, "12345678901234.56"},
                            {-12345678901234.56, "-12345678901234.56"}})
        EXPECT_EQ(CisloJSON(p.hodnota), p.ocekavano) << p.hodnota;
    // The largest double is written whole and reads back as itself.
    const double nejvetsi = std::numeric_limits<double>::max();
    // The text is wrapped in an array so that QJsonDocument can parse a bare number. Equality
    // proves that no digit of the largest double is lost.
    EXPECT_EQ(QJsonDocument::fromJson("[" + CisloJSON(nejvetsi).toLatin1() + "]").array()[0].toDouble(),
              nejvetsi);
    // No JSON number stands for an overflow: no reader could open the file.
    for (const double mimo :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(CisloJSON(mimo), Chyba) << mimo;
}

TEST(DatumNaISO, CteStaraData) {
    struct Pripad {
        const char* text;
        const char* ocekavano;
    };
    // Day, month and four-digit year may be separated by "." or "|", with spaces around the parts
    // and leading zeros optional. A two-digit year, a fourth part, "-" separators, an empty text
    // or a blank mask give "".
    for (const Pripad& p : {Pripad{"5.3.2010", "2010-03-05"},
                            {"05.03.2010", "2010-03-05"},
                            {"31.12.1999", "1999-12-31"},
                            {" 5. 3. 2010 ", "2010-03-05"},
                            {"5|3|2010", "2010-03-05"},
                            {"5.3.10", ""},
                            {"1.2.3.2010", ""},
                            {"5-3-2010", ""},
                            {"", ""},
                            {"  .  .    ", ""}})
        EXPECT_EQ(DatumNaISO(p.text), p.ocekavano) << p.text;
}

TEST(DatumNaISO, NeplatneDatumHlasiChybu) {
    // These texts have the shape of a date but cannot be one: 31 February, letters, trailing text,
    // day 0, month 13, year 0, an empty middle part or a year that is too long. Each throws rather
    // than returning "".
    for (const char* text : {"31.2.2010", "aa.bb.cccc", "5.3.2010x", "0.1.2010", "1.13.2010", "1.1.0000",
                             "1..2010 ", "1.1.12345678901"})
        EXPECT_THROW(DatumNaISO(text), Chyba) << text;
}

TEST(RokZNazvuSouboru, PrvniCtyriZnaky) {
    struct Pripad {
        const char* cesta;
        int rok;
    };
    // The first four characters of the file name are read as a number: "0815" gives 815, and the
    // folder name plays no part.
    for (const Pripad& p : {Pripad{"/p/2010/2010001.fkt", 2010},
                            {"/p/1999/1999.fkt", 1999},
                            {"/p/2010/0815xyz.fkt", 815},
                            {"2024abc.fkt", 2024}})
        EXPECT_EQ(RokZNazvuSouboru(p.cesta), p.rok) << p.cesta;
    // A name whose first four characters are not all digits throws: one too short, one with a
    // space, and one with an empty base name.
    for (const char* cesta : {"/p/2010/faktura.fkt", "/p/2010/201.fkt", "/p/2010/20 1.fkt", "/2010/.fkt"})
        EXPECT_THROW(RokZNazvuSouboru(cesta), Chyba) << cesta;
}

TEST(PridejDoRekapitulace, PodleTypu) {
    struct Pripad {
        const char* popis;
        int typ;
        double zaklad, dph, celkem;
        SoucetRekapitulace ocekavano;
    };
    // An exempt row has no VAT sum, so its 31 of VAT shows only in its total of 131. A row with a
    // base but zero VAT and total adds nothing.
    const Pripad pripady[] = {
        {"základní", 0, 100, 21, 121, {100, 21, 121, 0, 0, 0, 0, 0}},
        {"snížená", 1, 100, 15, 115, {0, 0, 0, 100, 15, 115, 0, 0}},
        {"osvobozené bez DPH", 2, 100, 0, 100, {0, 0, 0, 0, 0, 0, 100, 100}},
        {"osvobozené s DPH", 2, 100, 31, 131, {0, 0, 0, 0, 0, 0, 100, 131}},
        {"nulový řádek", 0, 0, 0, 0, {}},
        {"jen základ", 0, 100, 0, 0, {}},
    };
    // Each row is added twice and compared with double the expected sums, which proves that the
    // sums accumulate rather than being overwritten.
    for (const Pripad& p : pripady) {
        SoucetRekapitulace s;
        TRec r;
        r.typ_plneni = p.typ;
        r.cena_celkem = p.zaklad;
        r.dph_castka = p.dph;
        r.cena_vc_dph = p.celkem;
        PridejDoRekapitulace(s, r);
        PridejDoRekapitulace(s, r);
        const SoucetRekapitulace& o = p.ocekavano;
        EXPECT_EQ(s.zaklad_zakl, 2 * o.zaklad_zakl) << p.popis;
        EXPECT_EQ(s.dph_zakl, 2 * o.dph_zakl) << p.popis;
        EXPECT_EQ(s.celkem_zakl, 2 * o.celkem_zakl) << p.popis;
        EXPECT_EQ(s.zaklad_sniz, 2 * o.zaklad_sniz) << p.popis;
        EXPECT_EQ(s.dph_sniz, 2 * o.dph_sniz) << p.popis;
        EXPECT_EQ(s.celkem_sniz, 2 * o.celkem_sniz) << p.popis;
        EXPECT_EQ(s.zaklad_osvoboz, 2 * o.zaklad_osvoboz) << p.popis;
        EXPECT_EQ(s.celkem_osvoboz, 2 * o.celkem_osvoboz) << p.popis;
    }
}

// A program folder with old files in periods and elsewhere.
void NaplnProgram(const ProgramovaSlozka& program) {
    // The files cover every case the scan has to tell apart: lower- and upper-case ".fkt",
    // existing invoices in either case, a hidden file, other suffixes, a folder named like an old
    // file, a cut-off file, folders that are not plain year names, a file outside any folder, and
    // an empty year folder.
    const QByteArray typicky = StarySoubor(TypickeRadky());
    program.Soubor("2010/2010002.FKT", typicky);
    program.Soubor("2010/2010001.fkt", typicky);
    program.Soubor("2010/2010003.fkt", typicky);
    program.Soubor("2010/2010003.json", "{\"upraveno\": true}");
    program.Soubor("2010/2010004.fkt", typicky);
    program.Soubor("2010/2010004.JSON", "{\"upraveno\": true}");
    program.Soubor("2010/.2010005.fkt", typicky);
    program.Soubor("2010/2010006.txt", typicky);
    program.Soubor("2010/2010007.fkt.bak", typicky);
    program.Slozka("2010/2010008.fkt");
    // Cut to 20 lines, this file counts as Neuplny.
    program.Soubor("2009/2009001.fkt", StarySoubor(TypickeRadky().mid(0, 20)));
    program.Soubor("Ses/2012001.fkt", typicky);
    program.Soubor("2012x/2012001.fkt", typicky);
    program.Soubor(".2013/2013001.fkt", typicky);
    program.Soubor("2014001.fkt", typicky);
    program.Slozka("2015");
}

TEST(StareDatoveSoubory, JenFktVObdobich) {
    ProgramovaSlozka program;
    NaplnProgram(program);
    int volani = 0;
    // The callback's count is checked against the number of files found.
    const QStringList soubory = StareDatoveSoubory(program.Cesta(), [&] { ++volani; });
    // Only ".fkt" files in any case count, and only those directly inside the "2009" and "2010"
    // folders. The list is ordered by full path, and the old files beside existing invoices are
    // still listed.
    const QStringList ocekavano = {program.Plna("2009/2009001.fkt"), program.Plna("2010/2010001.fkt"),
                                   program.Plna("2010/2010002.FKT"), program.Plna("2010/2010003.fkt"),
                                   program.Plna("2010/2010004.fkt")};
    EXPECT_EQ(soubory, ocekavano);
    EXPECT_EQ(volani, 5);
}

TEST(KonverzeDatovychSouboru, PreskociCoNelzePrevest) {
    ProgramovaSlozka program;
    NaplnProgram(program);
    int volani = 0;
    const VysledekKonverze v = KonverzeDatovychSouboru(program.Cesta(), [&] { ++volani; });
    EXPECT_EQ(volani, 5);
    // Pocet counts only files converted in this run, while the files with existing invoices are
    // reported separately.
    EXPECT_EQ(v.Pocet(), 2);
    ASSERT_EQ(v.prevedene.size(), 2);
    EXPECT_EQ(v.prevedene[0].stary, program.Plna("2010/2010001.fkt"));
    EXPECT_EQ(v.prevedene[0].faktura, program.Plna("2010/2010001.json"));
    EXPECT_EQ(v.prevedene[1].stary, program.Plna("2010/2010002.FKT"));
    // The upper-case old file gets a lower-case ".json" invoice.
    EXPECT_EQ(v.prevedene[1].faktura, program.Plna("2010/2010002.json"));
    ASSERT_EQ(v.existujici.size(), 2);
    EXPECT_EQ(v.existujici[0].faktura, program.Plna("2010/2010003.json"));
    EXPECT_EQ(v.existujici[1].faktura, program.Plna("2010/2010004.JSON"));
    // The cut-off file is listed as incomplete and gets no invoice; the run goes on past it.
    EXPECT_EQ(v.neuplne, QStringList{program.Plna("2009/2009001.fkt")});
    EXPECT_TRUE(v.chybejici.isEmpty());

    EXPECT_EQ(program.Obsah("2010/2010001.json"), TypickaFaktura());
    EXPECT_EQ(program.Obsah("2010/2010002.json"), TypickaFaktura());
    EXPECT_EQ(program.Obsah("2010/2010003.json"), "{\"upraveno\": true}");
    EXPECT_EQ(program.Obsah("2010/2010004.JSON"), "{\"upraveno\": true}");
    for (const char* nevznikl : {"2009/2009001.json", "2010/.2010005.json", "Ses/2012001.json",
                                 "2012x/2012001.json", ".2013/2013001.json", "2014001.json"})
        EXPECT_FALSE(program.Existuje(nevznikl)) << nevznikl;
    // The old files stay where they were.
    EXPECT_TRUE(program.Existuje("2010/2010001.fkt"));

    // A second run converts nothing and leaves the invoices written by the first one alone.
    const VysledekKonverze znovu = KonverzeDatovychSouboru(program.Cesta());
    EXPECT_EQ(znovu.Pocet(), 0);
    // The two invoices written in the first run now join the two that existed before.
    EXPECT_EQ(znovu.existujici.size(), 4);
}

// Copied from Windows, "2010001.fkt" and "2010001.FKT" may both be there; the second must not
// replace the invoice just written from the first.
TEST(KonverzeDatovychSouboru, DvaStareSouboryJednehoJmena) {
    ProgramovaSlozka program;
    QStringList druhy = TypickeRadky();
    druhy[10] = QStringLiteral("Jiný odběratel");
    program.Soubor("2010/2010001.FKT", StarySoubor(druhy));
    // The ".FKT" file is written first, and the test expects it to be the one converted. The
    // ".fkt" file is then reported as having an existing invoice, so the first invoice is not
    // replaced.
    program.Soubor("2010/2010001.fkt", StarySoubor(TypickeRadky()));
    const VysledekKonverze v = KonverzeDatovychSouboru(program.Cesta());
    EXPECT_EQ(v.Pocet(), 1);
    ASSERT_EQ(v.existujici.size(), 1);
    EXPECT_EQ(v.existujici[0].stary, program.Plna("2010/2010001.fkt"));
    EXPECT_EQ(v.existujici[0].faktura, program.Plna("2010/2010001.json"));
    EXPECT_TRUE(program.Obsah("2010/2010001.json").contains("Jiný odběratel"));
}

TEST(KonverzeDatovychSouboru, BezObdobiNicNeprevede) {
    ProgramovaSlozka program;
    // Neither a file at the top level nor an empty year folder yields anything.
    program.Soubor("2014001.fkt", StarySoubor(TypickeRadky()));
    program.Slozka("2015");
    const VysledekKonverze v = KonverzeDatovychSouboru(program.Cesta());
    EXPECT_EQ(v.Pocet(), 0);
    EXPECT_TRUE(v.existujici.isEmpty() && v.neuplne.isEmpty() && v.chybejici.isEmpty());
}

// The first file that fails ends the run: those before it stay converted, the rest waits.
TEST(PrevedSoubory, ChybaUkonciBeh) {
    ProgramovaSlozka program;
    QStringList vadne = TypickeRadky();
    vadne[19] = QStringLiteral("2|Kniha");
    program.Soubor("2010/2010001.fkt", StarySoubor(TypickeRadky()));
    program.Soubor("2010/2010002.fkt", StarySoubor(vadne));
    program.Soubor("2010/2010003.fkt", StarySoubor(TypickeRadky()));
    try {
        KonverzeDatovychSouboru(program.Cesta());
        ADD_FAILURE() << "bez chyby";
    } catch (const Chyba& e) {
        EXPECT_TRUE(e.Zprava().contains(QDir::toNativeSeparators(program.Plna("2010/2010002.fkt"))))
            << e.what();
    }
    // 2010001 keeps its invoice written before the error, while 2010003 after it stays
    // unconverted.
    EXPECT_EQ(program.Polozky("2010"),
              (QStringList{"2010001.fkt", "2010001.json", "2010002.fkt", "2010003.fkt"}));
}

// A full disk stops the run at the file it could not write: that one gets no invoice file, not
// even a part of one, and the message names the file and the reason.
TEST(PrevedSoubory, PlnyDiskNicNeprevedeNapul) {
    ProgramovaSlozka program;
    program.Soubor("2010/2010001.fkt", StarySoubor(TypickeRadky()));
    // The lambda returns "převedeno" on success or the error text on failure, so a run that does
    // not fail leaves both checks below unmet.
    const QString zprava = QString::fromUtf8(SPlnymDiskem(1024, [&] {
        try {
            KonverzeDatovychSouboru(program.Cesta());
            return QByteArray("převedeno");
        } catch (const Chyba& e) {
            return QByteArray(e.what());
        }
    }));
    // The message names the invoice file that could not be written, not the old file.
    EXPECT_TRUE(zprava.contains(QDir::toNativeSeparators(program.Plna("2010/2010001.json"))))
        << zprava.toStdString();
    EXPECT_TRUE(zprava.contains(DuvodPlnehoDisku())) << zprava.toStdString();
    // No partial invoice remains beside the old file.
    EXPECT_EQ(program.Polozky("2010"), QStringList{"2010001.fkt"});
}

TEST(PrevedSoubory, ZmizelySouborSeNepocita) {
    ProgramovaSlozka program;
    program.Soubor("2010/2010001.fkt", StarySoubor(TypickeRadky()));
    const VysledekKonverze v =
        PrevedSoubory({program.Plna("2010/2010000.fkt"), program.Plna("2010/2010001.fkt")});
    EXPECT_EQ(v.Pocet(), 1);
    EXPECT_EQ(v.chybejici, QStringList{program.Plna("2010/2010000.fkt")});
}

TEST(TextDokonceniKonverze, PocetVeStejnychSlovech) {
    const QString program = QStringLiteral("/program/");
    VysledekKonverze v;
    // The count line keeps the same wording for 0, 1 and 3 files.
    EXPECT_EQ(TextDokonceniKonverze(v, program),
              QStringLiteral("Konverze datových souborů je dokončená.\n(0 souborů)"));
    v.prevedene.append(DvojiceSouboru{"/program/2010/2010001.fkt", "/program/2010/2010001.json"});
    EXPECT_EQ(TextDokonceniKonverze(v, program),
              QStringLiteral("Konverze datových souborů je dokončená.\n(1 souborů)"));
    v.prevedene.append(DvojiceSouboru{"/program/2010/2010002.fkt", "/program/2010/2010002.json"});
    v.prevedene.append(DvojiceSouboru{"/program/2011/2011001.fkt", "/program/2011/2011001.json"});
    EXPECT_EQ(TextDokonceniKonverze(v, program),
              QStringLiteral("Konverze datových souborů je dokončená.\n(3 souborů)"));

    v.existujici.append(DvojiceSouboru{"/program/2010/2010003.fkt", "/program/2010/2010003.json"});
    v.neuplne.append("/program/2009/2009001.fkt");
    v.neuplne.append("/program/2009/2009002.fkt");
    // Each non-empty group follows after a blank line, with its count and then one path per line,
    // relative to the program folder.
    EXPECT_EQ(TextDokonceniKonverze(v, program),
              QStringLiteral("Konverze datových souborů je dokončená.\n(3 souborů)\n\n"
                             "Nepřevedeno, protože faktura se stejným názvem již existuje a zůstala beze "
                             "změny (1):\n2010/2010003.fkt\n\n"
                             "Nepřevedeno, protože soubor je neúplný (končí před řádkem s částkou k úhradě) "
                             "(2):\n2009/2009001.fkt\n2009/2009002.fkt"));
}

} // namespace
