// Times the scans of the archive lists on generated invoice files, each beside a plain read
// and parse of the same files. Goals: one period of 999 invoices listed in under 300 ms, ten
// such periods in under 3 s, and no list more than twice the plain read-and-parse.

#include "archive/otevrit_f.h"
#include "archive/otevrit_fkt_f.h"
#include "archive/otevrit_odber_f.h"
#include "archive/seznam_polozek_f.h"
#include "bench/mereni.h"
#include "invoice/soubory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Three-digit order numbers run from 001 to 999, so the files are named 2015001.json to
// 2015999.json.
constexpr int PocetFaktur = 999;
constexpr int PrvniRok = 2015;
constexpr int PocetObdobi = 10;

// An invoice file laid out as the program writes it: 364 lines, 25 item rows of which the
// first five are filled.
QByteArray TextFaktury(int rok, int poradi) {
    // Year 2015 with poradi 7 gives "2015007".
    const QString cislo = QString("%1%2").arg(rok).arg(poradi, 3, 10, QLatin1Char('0'));
    // For 2015 and poradi 7: (49 + 2015) % 400 = 64. So about 400 customers repeat across a
    // period, and every third one (zakaznik % 3 == 0) gets an empty "ico".
    const int zakaznik = (poradi * 7 + rok) % 400;
    QStringList r;
    // With cislo set, the value is written without quotes, so numbers and null go into the JSON
    // bare.
    const auto par = [](const QString& klic, const QString& hodnota, bool cislo = false) {
        return QString("\"%1\": %2").arg(klic, cislo ? hodnota : "\"" + hodnota + "\"");
    };
    r << "{";
    const QStringList hlavicka = {
        par("cislo", cislo),
        par("variabilni_symbol", cislo),
        par("objednavka", ""),
        par("datum_vystaveni", QString("%1-03-05").arg(rok)),
        par("datum_zdan_plneni", QString("%1-03-05").arg(rok)),
        par("datum_splatnosti", QString("%1-03-19").arg(rok)),
        par("forma_uhrady", "PP"),
        par("mena", "CZK"),
        par("sazba_dph_zakl", "21", true),
        par("sazba_dph_sniz", "12", true),
        "\"zaokrouhlovat\": false",
        par("odberatel", QString("Odběratel číslo %1 s.r.o.").arg(zakaznik)),
        par("provozovna", ""),
        par("ulice", QString("Dlouhá %1").arg(zakaznik)),
        par("psc", "110 00"),
        par("mesto", "Praha"),
        par("stat", "Česká republika"),
        par("ico", zakaznik % 3 == 0 ? QString() : QString::number(10000000 + zakaznik)),
        par("dic", ""),
        par("prijemce", ""),
        par("misto_vyskladneni", ""),
    };
    for (const QString& h : hlavicka) r << "  " + h + ",";
    r << "  \"tabulka\": [";
    for (int radek = 1; radek <= 25; ++radek) {
        const bool plny = radek <= 5;
        // For 2015, poradi 1 and row 1: (5 + 13 + 2015) % 2000 = 33, giving "Zboží druhu 33" at
        // 33.50. With at most 2000 kinds, descriptions repeat across invoices, which exercises the
        // duplicate check of the item catalogue.
        const int druh = (poradi * 5 + radek * 13 + rok) % 2000;
        r << "    {";
        r << "    " + par("radek", QString::number(radek), true) + ",";
        // Blank rows get an empty description and empty "mj" text, with the numbers null, so
        // NactiPolozky reads them and skips them.
        r << "    " + par("polozka", plny ? QString("Zboží druhu %1").arg(druh) : QString()) + ",";
        r << "    " + par("mj", plny ? "ks" : "") + ",";
        r << "    " + par("pocet", plny ? "2.00" : "null", true) + ",";
        r << "    " + par("cena_mj", plny ? QString("%1.50").arg(druh) : "null", true) + ",";
        r << "    " + par("cena_celkem", plny ? "100.00" : "null", true) + ",";
        r << "    " + par("typ_plneni", plny ? "zdanit_zakl" : "") + ",";
        r << "    " + par("dph_sazba", plny ? "21" : "null", true) + ",";
        r << "    " + par("dph_castka", plny ? "21.00" : "null", true) + ",";
        r << "    " + par("cena_vc_dph", plny ? "121.00" : "null", true);
        r << (radek < 25 ? "    }," : "    }");
    }
    r << "  ],";
    r << "  \"rekapitulace\": [";
    const QStringList typy = {"zdanit_zakl", "zdanit_sniz", "osvoboz", "souhrn"};
    for (int radek = 1; radek <= 4; ++radek) {
        r << "    {";
        r << "    " + par("radek", QString::number(radek), true) + ",";
        r << "    " + par("typ_plneni", typy[radek - 1]) + ",";
        r << "    " + par("dph_sazba", "21", true) + ",";
        r << "    " + par("cena_celkem", "500.00", true) + ",";
        r << "    " + par("dph_castka", "105.00", true) + ",";
        r << "    " + par("cena_vc_dph", "605.00", true);
        r << (radek < 4 ? "    }," : "    }");
    }
    r << "  ],";
    r << "  " + par("predmet", "Dodávka zboží") + ",";
    r << "  " + par("text", "") + ",";
    r << "  " + par("celkem_k_uhrade", QString("%1.00").arg(poradi * 121), true) + ",";
    // Odd order numbers carry a payment date; even ones have the empty text, which DatumClenu
    // returns as empty.
    r << "  " + par("datum_uhrady", poradi % 2 ? QString("%1-03-20").arg(rok) : QString()) + ",";
    r << "  " + par("uhrada_vych_mena", "null", true);
    r << "}";
    // CRLF line ends and UTF-8, since the header texts contain Czech letters.
    return r.join("\r\n").toUtf8();
}

void VytvorObdobi(const QString& program, int rok) {
    const QString slozka = program + QString::number(rok) + "/";
    QDir().mkpath(slozka);
    for (int i = 1; i <= PocetFaktur; ++i) {
        QFile soubor(slozka + QString("%1%2.json").arg(rok).arg(i, 3, 10, QLatin1Char('0')));
        // Any file that cannot be written aborts the run, so no timing is taken on an incomplete
        // archive.
        if (!soubor.open(QIODevice::WriteOnly)) std::abort();
        soubor.write(TextFaktury(rok, i));
    }
}

// The plain baseline: read every invoice file of the periods and parse it.
void CtiAParsuj(const QString& program, const QStringList& obdobi) {
    // Each period folder is read separately by the single-folder CtiAParsuj.
    for (const QString& rok : obdobi) CtiAParsuj(program + rok);
}

void Radek(const char* nazev, double ms, double zaklad, double cil) {
    // Padded as text, so that the Czech letters take one column each.
    const QByteArray sloupec = QString::fromUtf8(nazev).leftJustified(40).toUtf8();
    // "splněno" needs both the time within its goal and a ratio to the baseline of at most 2.00.
    std::printf("%s %9.1f ms %9.1f ms %7.2f   %s (cíl %.0f ms, nejvýš 2,00)\n", sloupec.constData(), ms,
                zaklad, ms / zaklad, ms <= cil && ms / zaklad <= 2.0 ? "splněno" : "NESPLNĚNO", cil);
}

} // namespace

int main(int argc, char* argv[]) {
    BezObrazovky();
    QApplication aplikace(argc, argv);
    QTemporaryDir docasna;
    // Without a usable temporary folder the run ends with 1 before any file is written.
    if (!docasna.isValid()) return 1;
    const QString program = docasna.path() + "/";
    QStringList obdobi;
    // Periods 2015 to 2024, 999 files each: 9990 files in all.
    for (int rok = PrvniRok; rok < PrvniRok + PocetObdobi; ++rok) {
        VytvorObdobi(program, rok);
        obdobi << QString::number(rok);
    }
    // The last year, the newest period, is the one the single-period lists are measured on.
    const QString posledni = obdobi.last();

    std::printf("%s %12s %12s %7s\n", QByteArray(40, ' ').constData(), "seznam", "čtení+JSON", "poměr");
    // This is the baseline for the three single-period lists.
    const double jedno = Cas([&] { CtiAParsuj(program, {posledni}); });
    // Each dialog is built and destroyed inside the timed lambda, so the time covers building it
    // with its scan and taking it apart.
    Radek("Otevřít fakturu (999 faktur)", Cas([&] { Totevrit d(nullptr, program, posledni.toInt()); }), jedno,
          300);
    Radek("Vybrat fakturu z archivu (999 faktur)", Cas([&] { Totevrit_fkt d(nullptr, program, obdobi); }),
          jedno, 300);
    Radek("Seznam položek (999 faktur)", Cas([&] { Tseznam_polozek d(nullptr, program, obdobi); }), jedno,
          300);
    // The customer list is compared with reading all ten periods, and against a goal of 3000 ms
    // instead of 300.
    const double deset = Cas([&] { CtiAParsuj(program, obdobi); });
    Radek("Vybrat odběratele (10 × 999 faktur)", Cas([&] { Totevrit_odber d(nullptr, program, obdobi); }),
          deset, 3000);
    return 0;
}
