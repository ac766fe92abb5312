// Speed of the invoice file: writing one invoice and reading one back into the editor, each
// beside a plain read of the same bytes, over a period of 999 invoices in a temporary folder.

#include "invoice/cteni_faktury.h"
#include "invoice/faktura_json.h"
#include "invoice/funkce.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Invoices are numbered 2024001 to 2024999 with a three-digit zero-padded order, and the file
// names in main use the same pattern.
constexpr int PocetFaktur = 999;
// Each measurement makes this many passes and keeps the fastest. The plain read adds bytes in
// every pass, so the average size printed at the end divides by PocetFaktur × Opakovani.
constexpr int Opakovani = 5;

// An invoice of a busy period: every third row filled up to the whole grid.
SnimekFaktury Faktura(int n) {
    SnimekFaktury s;
    s.cislo = QString("2024%1").arg(n, 3, 10, QLatin1Char('0'));
    s.variabilni_symbol = s.cislo;
    s.objednavka = QString("OBJ-%1/2024").arg(n);
    // The issue date wraps around the year, so n = 400 gives 1 January plus 35 days, which is 5
    // February 2024.
    s.datum_vystaveni = QDate(2024, 1, 1).addDays(n % 365);
    s.datum_zdan_plneni = s.datum_vystaveni;
    s.datum_splatnosti = s.datum_vystaveni.addDays(14);
    s.forma_uhrady = "PP";
    s.mena = "CZK";
    s.sazba_dph_zakl = 21;
    s.sazba_dph_sniz = 12;
    // Even invoices have rounding on and odd ones off, so the files contain both settings.
    s.zaokrouhlovat = n % 2 == 0;
    s.odberatel = QString("Odběratel číslo %1 s.r.o.").arg(n % 97);
    s.ulice = "Dlouhá 12";
    s.psc = "602 00";
    s.mesto = "Brno";
    s.stat = "Česká republika";
    s.ico = "12345678";
    s.dic = "CZ12345678";
    // There is always at least one row and never more than the grid holds. The count rises with n
    // up to the whole grid at n % PocetRadkuPolozek = PocetRadkuPolozek − 1, then starts again at
    // one.
    const int radku = 1 + n % PocetRadkuPolozek;
    double zaklad = 0;
    for (int r = 0; r < radku; ++r) {
        // Row r has quantity r + 1 and price 100.5 × (r + 1). For r = 1 that is 2 × 201 = 402, and
        // these row totals add up into zaklad.
        const double pocet = 1 + r, cena = 100.5 * (r + 1), celkem = pocet * cena;
        zaklad += celkem;
        s.polozky[r] = {QString("Položka %1 faktury %2").arg(r + 1).arg(n),
                        "ks",
                        FormatujCastku(pocet),
                        FormatujCastku(cena),
                        FormatujCastku(celkem),
                        "zdanit_zakl",
                        "21",
                        FormatujCastku(celkem * 0.21),
                        FormatujCastku(celkem * 1.21)};
    }
    // The first recapitulation row carries the base of all rows at 21 %, its tax and its total,
    // matching celkem_k_uhrade below.
    s.rekapitulace[0] = {"", "21", FormatujCastku(zaklad), FormatujCastku(zaklad * 0.21),
                         FormatujCastku(zaklad * 1.21)};
    // Row 3 repeats row 0 with its second field emptied.
    s.rekapitulace[3] = s.rekapitulace[0];
    s.rekapitulace[3][1] = "";
    s.predmet = "Fakturujeme Vám:";
    s.text = "Děkujeme za spolupráci.";
    s.celkem_k_uhrade = FormatujCastku(zaklad * 1.21);
    return s;
}

// Microseconds per invoice of one pass over the period, the best of several passes.
double Mereni(const std::function<void(int)>& krok) {
    // Starting above any real time makes the first pass always the best so far.
    double nejlepsi = 1e300;
    for (int o = 0; o < Opakovani; ++o) {
        QElapsedTimer hodiny;
        hodiny.start();
        for (int n = 1; n <= PocetFaktur; ++n) krok(n);
        // Nanoseconds become microseconds per invoice: a pass of 49,950,000 ns over 999 invoices
        // gives 50 µs.
        nejlepsi = std::min(nejlepsi, hodiny.nsecsElapsed() / 1000.0 / PocetFaktur);
    }
    return nejlepsi;
}

void Vypis(const char* co, double mikrosekundy, double zaklad) {
    std::printf("%-34s %9.1f µs   prosté čtení týchž bajtů %7.1f µs   poměr %7.1f×\n", co, mikrosekundy,
                zaklad, mikrosekundy / zaklad);
}

} // namespace

int main() {
    QTemporaryDir slozka;
    // The "2024" subfolder must exist before anything is written, because every path built below
    // points into it.
    if (!slozka.isValid() || !QDir(slozka.path()).mkdir("2024")) {
        std::fprintf(stderr, "Dočasnou složku nelze vytvořit.\n");
        return 1;
    }
    // Paths and snapshots are all built before timing starts, so the passes measure only the file
    // work.
    QStringList cesty;
    std::vector<SnimekFaktury> faktury;
    for (int n = 1; n <= PocetFaktur; ++n) {
        cesty << slozka.filePath(QString("2024/2024%1.json").arg(n, 3, 10, QLatin1Char('0')));
        faktury.push_back(Faktura(n));
    }

    // Writing must run first: the plain read and the editor read both use the files it leaves
    // behind.
    const double zapis = Mereni([&](int n) { UlozFakturuDoSouboru(cesty[n - 1], faktury[n - 1]); });
    // Calling size() uses the built text, so only the text assembly that is part of the write is
    // timed.
    const double text = Mereni([&](int n) { (void)TextFakturyJSON(faktury[n - 1]).size(); });
    qint64 bajtu = 0;
    const double prosteCteni = Mereni([&](int n) {
        QFile soubor(cesty[n - 1]);
        // A file that does not open adds no bytes and reports nothing.
        if (soubor.open(QIODevice::ReadOnly)) bajtu += soubor.readAll().size();
    });
    const double cteni = Mereni([&](int n) {
        // A new editor is made for each invoice, so its construction is counted in the read time.
        EditorSnimku editor;
        NactiFakturu(cesty[n - 1], editor);
    });

    std::printf("Období s %d fakturami, průměrně %lld bajtů na soubor.\n", PocetFaktur,
                bajtu / (qint64(PocetFaktur) * Opakovani));
    Vypis("zápis jedné faktury (celý soubor)", zapis, prosteCteni);
    Vypis("  z toho sestavení textu", text, prosteCteni);
    Vypis("čtení jedné faktury do editoru", cteni, prosteCteni);
    // The goal is under 1000 µs, which is 1 ms per read.
    std::printf("Cíl: čtení jedné faktury pod 1 ms: %s.\n", cteni < 1000 ? "splněn" : "NESPLNĚN");
    return 0;
}
