/*
 * Tests the prehled_f functions behind the overview window. NactiZaznam reads one invoice into a
 * TZaznam under member-by-member rules, and NaplnTabulku fills a MemTable with one period. The
 * remaining functions work on a filled table: ProchaziRadek decides a row against a condition, and
 * ExistujeShoda, PosudPodminku and SoucetUhrazeno use the rows that pass. TextSouctu, TextFiltru
 * and StavAkci give the panel texts and action states, and DefinicePoli and Sloupce describe the
 * table and grid. Napln builds tables directly so the filter functions are tested without files,
 * and Filtr wires ProchaziRadek into a table.
 */
#include "archiv_pomoc.h"
#include "archive/prehled_cteni.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace prehled_f;

namespace {

// An open overview table with one row per (customer, total, amount paid), ids "1.", "2.", ...
void Napln(MemTable& t, const QList<std::tuple<QString, double, double>>& radky) {
    // The field definitions, createTable and open must come before the first append. Each row is
    // append, setField calls, then post; numbers are padded to three digits, so i = 1 gives
    // "2024001".
    t.setFieldDefs(DefinicePoli());
    t.createTable();
    t.open();
    int i = 0;
    for (const auto& [odberatel, celkem, uhrazeno] : radky) {
        ++i;
        t.append();
        t.setField("id", QString("%1.").arg(i));
        t.setField("soubor", QString("2024%1.json").arg(i, 3, 10, QLatin1Char('0')));
        t.setField("cislo", QString("2024%1").arg(i, 3, 10, QLatin1Char('0')));
        t.setField("datum_vystaveni", "5. 3. 2024");
        t.setField("odberatel", odberatel);
        t.setField("celkem", celkem);
        t.setField("mena", "CZK");
        t.setField("datum_splatnosti", "19. 3. 2024");
        t.setField("datum_uhrady", "");
        t.setField("uhrada_vych_mena", uhrazeno);
        t.post();
    }
}

// Sets the overview's filter on the table as the window does.
struct Filtr {
    // The callback reads `podminka` on each call, so assigning a new condition changes the filter
    // without registering again. The lambda captures `this`, so the object must stay in place
    // while the table filters.
    TPodminkaF podminka;
    explicit Filtr(MemTable& t) {
        t.setFilterCallback([this](const MemTable& tab, int r) { return ProchaziRadek(tab, r, podminka); });
    }
};

TEST(prehled_NactiZaznam, RulesForEachMember) {
    struct Pripad {
        const char* clen;
        std::optional<QJsonValue> hodnota; // none: the member is removed
        bool chyba;
        const char* ocekavano; // the record's text of the member, or the number in the general format
    };
    const QJsonValue null = QJsonValue::Null;
    // Rules the cases check: cislo, odberatel and mena must exist and not be null, and a numeric
    // cislo reads as its digits. Date members must exist, but null or "" read as empty, an ISO
    // date reads as "d. m. yyyy", and 30 February throws. Amounts may be missing or null, giving
    // 0, but any other non-number throws.
    const QList<Pripad> pripady = {
        {"cislo", std::nullopt, true, ""},
        {"cislo", null, true, ""},
        {"cislo", 2024001, false, "2024001"},
        {"cislo", "", false, ""},
        {"odberatel", std::nullopt, true, ""},
        {"odberatel", null, true, ""},
        {"odberatel", "", false, ""},
        {"mena", std::nullopt, true, ""},
        {"mena", null, true, ""},
        {"datum_vystaveni", std::nullopt, true, ""},
        {"datum_vystaveni", null, false, ""},
        {"datum_vystaveni", "", false, ""},
        {"datum_vystaveni", "2024-12-01", false, "1. 12. 2024"},
        {"datum_splatnosti", std::nullopt, true, ""},
        {"datum_splatnosti", "2024-3", false, "1. 1. 2000"},
        {"datum_uhrady", std::nullopt, true, ""},
        {"datum_uhrady", null, false, ""},
        {"datum_uhrady", "", false, ""},
        {"datum_uhrady", "2024-02-30", true, ""},
        {"datum_uhrady", "2024-04-01", false, "1. 4. 2024"},
        {"celkem_k_uhrade", std::nullopt, false, "0"},
        {"celkem_k_uhrade", null, false, "0"},
        {"celkem_k_uhrade", 1234.567, false, "1234,567"},
        {"celkem_k_uhrade", "nic", true, ""},
        {"celkem_k_uhrade", true, true, ""},
        {"uhrada_vych_mena", std::nullopt, false, "0"},
        {"uhrada_vych_mena", null, false, "0"},
        {"uhrada_vych_mena", 1500, false, "1500"},
        {"uhrada_vych_mena", QJsonArray{}, true, ""},
    };
    for (const Pripad& pr : pripady) {
        ProgramovaSlozka p;
        QJsonObject f = Faktura("2024001");
        // A nonzero paid amount lets the cases expecting "0" show that removal or null really
        // reads as zero.
        f["uhrada_vych_mena"] = 250.5;
        if (pr.hodnota)
            f[pr.clen] = *pr.hodnota;
        else
            f.remove(pr.clen);
        p.Zapis("2024", "2024001.json", f);
        // The value is wrapped in a one-element array because QJsonDocument serializes only arrays
        // and objects; "chybí" marks a removed member.
        const std::string popis =
            QString("%1 = %2")
                .arg(pr.clen, pr.hodnota
                                  ? QJsonDocument(QJsonArray{*pr.hodnota}).toJson(QJsonDocument::Compact)
                                  : QByteArray("chybí"))
                .toStdString();
        TZaznam z;
        try {
            NactiZaznam(p.Cesta() + "2024/2024001.json", z);
            EXPECT_FALSE(pr.chyba) << popis;
        } catch (const Chyba& e) {
            EXPECT_TRUE(pr.chyba) << popis << ": " << e.what();
            EXPECT_TRUE(e.Zprava().contains("2024001.json")) << e.what();
            EXPECT_TRUE(e.Zprava().contains(pr.clen)) << e.what();
            // A case that throws as expected has no value to compare.
            continue;
        }
        const QString clen = pr.clen;
        // Amounts go through FormatujObecne, the general format with a decimal comma and no
        // trailing zeros: 1234.567 gives "1234,567" and 1500 gives "1500".
        const QString ziskano = clen == "cislo"              ? z.cislo
                                : clen == "odberatel"        ? z.odberatel
                                : clen == "mena"             ? z.mena
                                : clen == "datum_vystaveni"  ? z.datum_vystaveni
                                : clen == "datum_splatnosti" ? z.datum_splatnosti
                                : clen == "datum_uhrady"     ? z.datum_uhrady
                                : clen == "celkem_k_uhrade"  ? FormatujObecne(z.celkem)
                                                             : FormatujObecne(z.uhrada_vych_mena);
        EXPECT_EQ(ziskano, QString::fromUtf8(pr.ocekavano)) << popis;
    }
}

// After reading the second file, nothing carries over from the first. Its missing total reads 0,
// and the paid amount and payment date are back to 0 and empty, so each read starts from a cleared
// record.
TEST(prehled_NactiZaznam, TheRecordIsClearedBeforeEachFile) {
    ProgramovaSlozka p;
    QJsonObject a = Faktura("2024001", "Alfa");
    a["uhrada_vych_mena"] = 100;
    a["datum_uhrady"] = "2024-04-01";
    QJsonObject b = Faktura("2024002", "Beta");
    b.remove("celkem_k_uhrade");
    p.Zapis("2024", "2024001.json", a);
    p.Zapis("2024", "2024002.json", b);
    TZaznam z;
    NactiZaznam(p.Cesta() + "2024/2024001.json", z);
    EXPECT_EQ(z.uhrada_vych_mena, 100);
    NactiZaznam(p.Cesta() + "2024/2024002.json", z);
    EXPECT_EQ(z.odberatel, "Beta");
    EXPECT_EQ(z.celkem, 0);
    EXPECT_EQ(z.uhrada_vych_mena, 0);
    EXPECT_EQ(z.datum_uhrady, "");
}

// Files are written 003, 001, 002 but rows come in file-name order. After the fill the last row is
// current, and recNo counts from 1. Amounts are in the general format, and the empty cell is the
// payment date.
TEST(prehled_NaplnTabulku, RowsInListingOrderWithTheLastCurrent) {
    ProgramovaSlozka p;
    QJsonObject c =
        Faktura("2024003", QString("Společnost s velmi dlouhým názvem, která se nevejde, s.r.o."));
    c["uhrada_vych_mena"] = 12100.5;
    p.Zapis("2024", "2024003.json", c);
    p.Zapis("2024", "2024001.json", Faktura("2024001", "Alfa"));
    p.Zapis("2024", "2024002.json", Faktura("2024002", "Beta"));
    MemTable t;
    t.setFieldDefs(DefinicePoli());
    t.createTable();
    t.open();
    NaplnTabulku(t, p.Cesta(), "2024");
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 3);
    QStringList radky;
    for (int r = 0; r < 3; ++r) {
        QStringList bunky;
        for (int f = 0; f < t.fieldCount(); ++f) bunky << t.text(r, f);
        radky << bunky.join('|');
    }
    EXPECT_EQ(radky, QStringList({
                         "1.|2024001.json|2024001|5. 3. 2024|Alfa|12100|CZK|19. 3. 2024||0",
                         "2.|2024002.json|2024002|5. 3. 2024|Beta|12100|CZK|19. 3. 2024||0",
                         // The customer is cut to 50 bytes of UTF-8, between whole letters.
                         "3.|2024003.json|2024003|5. 3. 2024|Společnost s velmi dlouhým názvem, která se ne|"
                         "12100|CZK|19. 3. 2024||12100,5",
                     }));
    EXPECT_LE(t.text(2, "odberatel").toUtf8().size(), 50);
}

// The error leaves NaplnTabulku. The row posted before the broken file stays, and 2024003 after it
// is never read.
TEST(prehled_NaplnTabulku, ABrokenFileStopsTheFillAndKeepsTheRowsBefore) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    QJsonObject b = Faktura("2024002");
    b.remove("datum_splatnosti");
    p.Zapis("2024", "2024002.json", b);
    p.Zapis("2024", "2024003.json", Faktura("2024003"));
    MemTable t;
    t.setFieldDefs(DefinicePoli());
    t.createTable();
    t.open();
    try {
        NaplnTabulku(t, p.Cesta(), "2024");
        ADD_FAILURE() << "bez chyby";
    } catch (const Chyba& e) {
        EXPECT_TRUE(e.Zprava().contains("2024002.json")) << e.what();
        EXPECT_TRUE(e.Zprava().contains("datum_splatnosti")) << e.what();
    }
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.text(0, "cislo"), "2024001");
}

// An empty folder, a missing folder and an empty period name all give no rows, no current row and
// no error.
TEST(prehled_NaplnTabulku, AnEmptyOrMissingPeriodGivesNoRows) {
    ProgramovaSlozka p;
    p.Obdobi("2024");
    for (const char* obdobi : {"2024", "2025", ""}) {
        MemTable t;
        t.setFieldDefs(DefinicePoli());
        t.createTable();
        t.open();
        NaplnTabulku(t, p.Cesta(), obdobi);
        EXPECT_EQ(t.recordCount(), 0) << obdobi;
        EXPECT_EQ(t.recNo(), 0) << obdobi;
    }
}

// Only uhrada_vych_mena of rows that pass the filter is added. 1000 + 250.25 + 500 gives 1750.25.
// With "Novák" only the first and third rows pass, giving 1000 + 500 = 1500.
TEST(prehled_SoucetUhrazeno, OverTheRowsThatPassInWholeCents) {
    {
        MemTable t;
        Napln(t, {});
        EXPECT_EQ(SoucetUhrazeno(t), 0);
    }
    {
        MemTable t;
        // The callback is set before the table has fields, yet it takes effect only once
        // setFiltered(true) is called.
        Filtr f(t);
        Napln(t, {{"Jan Novák", 1210, 1000}, {"Alfa", 500, 250.25}, {"Novák a syn", 605, 500}});
        EXPECT_EQ(FormatujObecne(SoucetUhrazeno(t)), "1750,25");
        f.podminka = {"odberatel", "Novák"};
        t.setFiltered(true);
        EXPECT_EQ(FormatujObecne(SoucetUhrazeno(t)), "1500");
        // The walk leaves the current row where it was.
        t.first();
        SoucetUhrazeno(t);
        EXPECT_EQ(t.recNo(), 1);
    }
    {
        // Three hundred invoices paid 1 234,56 each; added up in binary floating point they
        // would read "370367,999999999".
        MemTable t;
        QList<std::tuple<QString, double, double>> radky;
        for (int i = 0; i < 300; ++i) radky.append({"Alfa", 1234.56, 1234.56});
        Napln(t, radky);
        // Adding in whole cents gives 300 × 123456 cents = 37036800 cents, which formats as
        // "370368".
        EXPECT_EQ(FormatujObecne(SoucetUhrazeno(t)), "370368");
    }
}

// The match is a case-sensitive substring of the field's general-format text, not its grid
// display. 12100 matches "12100" but not "12 100", and 1234.5 matches "1234,5" but not "1234.5".
// An empty payment date contains no space, and an unknown field name throws Chyba.
TEST(prehled_ExistujeShoda, CaseSensitiveInThePlainTextOfTheField) {
    MemTable t;
    Filtr f(t);
    Napln(t, {{"Jan Novák", 12100, 0}, {"Alfa", 1234.5, 1000}});
    struct Pripad {
        const char* pole;
        const char* hodnota;
        bool shoda;
    };
    for (const Pripad& p : {Pripad{"odberatel", "Nov", true},
                            {"odberatel", "nov", false},
                            {"odberatel", "ák", true},
                            {"odberatel", "ÁK", false},
                            {"celkem", "12100", true},
                            {"celkem", "12 100", false},
                            {"celkem", "12 100,00", false},
                            {"celkem", "1234,5", true},
                            {"celkem", "1234.5", false},
                            {"uhrada_vych_mena", "0", true},
                            {"id", "2.", true},
                            {"mena", "czk", false},
                            {"datum_uhrady", " ", false}})
        EXPECT_EQ(ExistujeShoda(t, p.pole, QString::fromUtf8(p.hodnota)), p.shoda)
            << p.pole << " " << p.hodnota;
    // Only the rows that pass the filter in force count.
    f.podminka = {"odberatel", "Alfa"};
    t.setFiltered(true);
    EXPECT_FALSE(ExistujeShoda(t, "odberatel", "Nov"));
    EXPECT_THROW(ExistujeShoda(t, "neni", "x"), Chyba);
}

TEST(prehled_ProchaziRadek, TheFieldContainsTheTextAsTyped) {
    MemTable t;
    QList<std::tuple<QString, double, double>> radky;
    for (int i = 0; i < 26; ++i) radky.append({i == 3 ? "Novák" : "Alfa", 0, 0});
    Napln(t, radky);
    const auto prochazi = [&](const QString& pole, const QString& hodnota) {
        QStringList id;
        // Rows run 0 to 25 with ids "1." to "26."; row 3 has id "4." and the name Novák.
        for (int r = 0; r < t.recordCount(); ++r)
            if (ProchaziRadek(t, r, {pole, hodnota})) id << t.text(r, "id");
        return id;
    };
    // "5." is a substring of "15." and "25." too, so the match is not whole-field.
    EXPECT_EQ(prochazi("id", "5."), QStringList({"5.", "15.", "25."}));
    EXPECT_EQ(prochazi("odberatel", "nov"), QStringList());
    EXPECT_EQ(prochazi("odberatel", "Nov"), QStringList({"4."}));
    // The name starts with "Nov", so a leading space finds nothing.
    EXPECT_EQ(prochazi("odberatel", " Nov"), QStringList());
}

TEST(prehled_NavrhHodnoty, TheCurrentRowsTextOfTheField) {
    MemTable t;
    // After Napln the last appended row is current, so suggestions come from the second row; an
    // empty table gives "".
    Napln(t, {{"Alfa", 500, 0}, {"Jan Novák", 12100, 1234.5}});
    EXPECT_EQ(NavrhHodnoty(t, "odberatel"), "Jan Novák");
    EXPECT_EQ(NavrhHodnoty(t, "celkem"), "12100");
    EXPECT_EQ(NavrhHodnoty(t, "uhrada_vych_mena"), "1234,5");
    EXPECT_EQ(NavrhHodnoty(t, "id"), "2.");
    MemTable prazdna;
    Napln(prazdna, {});
    EXPECT_EQ(NavrhHodnoty(prazdna, "id"), "");
}

TEST(prehled_PosudPodminku, WhatATypedConditionLeadsTo) {
    MemTable t;
    Napln(t, {{"Jan Novák", 12100, 0}});
    MemTable prazdna;
    Napln(prazdna, {});
    struct Pripad {
        const MemTable* tabulka;
        bool potvrzeno;
        const char* hodnota;
        VysledekFiltru vysledek;
    };
    // An unconfirmed dialog gives Zrusen whatever was typed. An empty confirmed value gives
    // NeplatnaHodnota before any match is tried, even on an empty table. A value with no match
    // gives ZadnaShoda.
    for (const Pripad& p : {Pripad{&t, false, "Nov", VysledekFiltru::Zrusen},
                            {&t, true, "", VysledekFiltru::NeplatnaHodnota},
                            {&t, true, "nov", VysledekFiltru::ZadnaShoda},
                            {&t, true, "Nov", VysledekFiltru::Nastaven},
                            {&t, true, " ", VysledekFiltru::Nastaven}, // the space in the name
                            {&prazdna, true, "Nov", VysledekFiltru::ZadnaShoda},
                            {&prazdna, true, "", VysledekFiltru::NeplatnaHodnota}})
        EXPECT_EQ(PosudPodminku(*p.tabulka, "odberatel", p.potvrzeno, QString::fromUtf8(p.hodnota)),
                  p.vysledek)
            << p.hodnota;
}

TEST(prehled_TextyPanelu, SumAndFilter) {
    // The text is the prefix, the amount in general format, a space and the currency, so an empty
    // currency leaves a trailing space.
    EXPECT_EQ(TextSouctu("Celkem: ", 15000, "CZK"), "Celkem: 15000 CZK");
    EXPECT_EQ(TextSouctu("Celkem uhraz.: ", 1234.5, "EUR"), "Celkem uhraz.: 1234,5 EUR");
    EXPECT_EQ(TextSouctu("Celkem: ", 0, ""), "Celkem: 0 ");
    // An empty condition shows "---"; otherwise "field / value" with the value as typed, spaces
    // included.
    EXPECT_EQ(TextFiltru({}), "Filtr: ---");
    EXPECT_EQ(TextFiltru({"odberatel", "Novák"}), "Filtr: odberatel / Novák");
    EXPECT_EQ(TextFiltru({"id", " "}), "Filtr: id /  ");
}

TEST(prehled_StavAkci, MovingFollowsThePositionInTheWholeTable) {
    struct Pripad {
        int radek, pocet;
        bool filtr;
        bool naZacatek, vzad, vpred, naKonec;
    };
    // The position counts from 1. Going to the start and back are on when the row is above 1, and
    // going forward and to the end are on when it is below the count, so zero rows or one row turn
    // all four off. Filtr is on only without a filter and FiltrZrusit only with one.
    for (const Pripad& p : {Pripad{0, 0, false, false, false, false, false},
                            {1, 1, false, false, false, false, false},
                            {1, 3, false, false, false, true, true},
                            {2, 3, false, true, true, true, true},
                            {3, 3, false, true, true, false, false},
                            {9, 20, true, true, true, true, true}}) {
        const TStavAkci s = StavAkci(p.radek, p.pocet, p.filtr);
        EXPECT_EQ(s.NaZacatek, p.naZacatek) << p.radek << " z " << p.pocet;
        EXPECT_EQ(s.Vzad, p.vzad) << p.radek << " z " << p.pocet;
        EXPECT_EQ(s.Vpred, p.vpred) << p.radek << " z " << p.pocet;
        EXPECT_EQ(s.NaKonec, p.naKonec) << p.radek << " z " << p.pocet;
        EXPECT_EQ(s.Filtr, !p.filtr);
        EXPECT_EQ(s.FiltrZrusit, p.filtr);
    }
}

TEST(prehled_Sloupce, NineColumnsOverTenFields) {
    QStringList pole;
    // Ten fields feed nine columns; soubor has no column.
    for (const FieldDef& d : DefinicePoli()) pole << d.name;
    EXPECT_EQ(pole, QStringList({"id", "soubor", "cislo", "datum_vystaveni", "odberatel", "celkem", "mena",
                                 "datum_splatnosti", "datum_uhrady", "uhrada_vych_mena"}));
    QStringList sloupce;
    for (const GridColumn& s : Sloupce()) sloupce << s.field + "/" + s.title + "/" + QString::number(s.width);
    EXPECT_EQ(sloupce, QStringList({"id/Poř./45", "cislo/Číslo/80", "datum_vystaveni/Datum vystav./80",
                                    "odberatel/Odběratel/165", "celkem/Celkem/90", "mena/Měna/40",
                                    "datum_splatnosti/Datum splat./80", "datum_uhrady/Datum úhrady/80",
                                    "uhrada_vych_mena/Uhrazeno/90"}));
    // The amounts are displayed as "#,##0.00".
    EXPECT_EQ(Sloupce()[4].format(QVariant(12100.0)), "12 100,00");
    EXPECT_EQ(Sloupce()[8].format(QVariant(0.0)), "0,00");
}

} // namespace
