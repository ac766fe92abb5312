// Times the overview of a period of 999 invoices, written by the program's own invoice writer,
// beside a plain read and parse of the same files. Goals: the window opens in under 300 ms and
// takes no more than twice the plain read-and-parse; a filter with its sum over the full list
// takes under 10 ms.

#include "archive/prehled_cteni.h"
#include "archive/prehled_f.h"
#include "bench/mereni.h"
#include "invoice/faktura_json.h"
#include "invoice/funkce.h"
#include "invoice/soubory.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int PocetFaktur = 999;
constexpr int Rok = 2024;

// An invoice of five filled item rows; every other one is paid.
SnimekFaktury Faktura(int poradi) {
    SnimekFaktury s;
    s.cislo = QString("%1%2").arg(Rok).arg(poradi, 3, 10, QLatin1Char('0'));
    s.variabilni_symbol = s.cislo;
    s.datum_vystaveni = QDate(Rok, 3, 5);
    s.datum_zdan_plneni = QDate(Rok, 3, 5);
    s.datum_splatnosti = QDate(Rok, 3, 19);
    s.forma_uhrady = "PP";
    s.mena = "CZK";
    s.sazba_dph_zakl = 21;
    s.sazba_dph_sniz = 12;
    s.odberatel = QString("Odběratel číslo %1 s.r.o.").arg(poradi % 400);
    s.ulice = "Dlouhá 1";
    s.psc = "110 00";
    s.mesto = "Praha";
    for (int r = 0; r < 5; ++r)
        s.polozky[r] = {QString("Zboží druhu %1").arg((poradi * 5 + r) % 2000),
                        "ks",
                        "2,00",
                        "50,00",
                        "100,00",
                        "zdanit_zakl",
                        "21",
                        "21,00",
                        "121,00"};
    s.predmet = "Dodávka zboží";
    s.celkem_k_uhrade = FormatujCastku(605.0 + poradi);
    if (poradi % 2) {
        s.datum_uhrady = QDate(Rok, 3, 20);
        s.uhrada_vych_mena = FormatujCastku(605.0 + poradi);
    }
    return s;
}

void Radek(const char* nazev, double ms, double zaklad, double cil, double nejvysPomer) {
    // Padded as text, so that the Czech letters take one column each.
    const QByteArray sloupec = QString::fromUtf8(nazev).leftJustified(40).toUtf8();
    const bool splneno = ms <= cil && (nejvysPomer <= 0 || ms / zaklad <= nejvysPomer);
    std::printf("%s %9.1f ms %9.1f ms %7.2f   %s (cíl %.0f ms", sloupec.constData(), ms, zaklad, ms / zaklad,
                splneno ? "splněno" : "NESPLNĚNO", cil);
    if (nejvysPomer > 0) std::printf(", nejvýš %s", qUtf8Printable(FormatujCastku(nejvysPomer)));
    std::printf(")\n");
}

} // namespace

int main(int argc, char* argv[]) {
    BezObrazovky();
    QApplication aplikace(argc, argv);
    QTemporaryDir docasna;
    if (!docasna.isValid()) return 1;
    const QString program = docasna.path() + "/";
    const QString slozka = program + QString::number(Rok) + "/";
    QDir().mkpath(slozka);
    for (int i = 1; i <= PocetFaktur; ++i)
        UlozFakturuDoSouboru(slozka + QString("%1%2.json").arg(Rok).arg(i, 3, 10, QLatin1Char('0')),
                             Faktura(i));

    std::printf("%s %12s %12s %7s\n", QByteArray(40, ' ').constData(), "přehled", "čtení+JSON", "poměr");
    const double zaklad = Cas([&] { CtiAParsuj(slozka); });
    Radek("Čtení období do tabulky (999 faktur)", Cas([&] {
              MemTable t;
              t.setFieldDefs(prehled_f::DefinicePoli());
              t.createTable();
              t.open();
              prehled_f::NaplnTabulku(t, program, QString::number(Rok));
          }),
          zaklad, 300, 2.0);
    Radek("Otevření přehledu (999 faktur)", Cas([&] { Tprehled d(nullptr, program, Rok, "CZK"); }), zaklad,
          300, 2.0);

    // A filter that keeps every other row, with the match test before it and the sum after,
    // beside the same test and sum over plain lists of the texts and amounts.
    MemTable t;
    t.setFieldDefs(prehled_f::DefinicePoli());
    t.createTable();
    t.open();
    prehled_f::NaplnTabulku(t, program, QString::number(Rok));
    const prehled_f::TPodminkaF podminka{"datum_uhrady", "20. 3."};
    t.setFilterCallback(
        [&podminka](const MemTable& tab, int r) { return prehled_f::ProchaziRadek(tab, r, podminka); });
    QStringList texty;
    std::vector<double> castky;
    for (int r = 0; r < t.recordCount(); ++r) {
        texty << t.text(r, "datum_uhrady");
        castky.push_back(t.value(r, "uhrada_vych_mena").toDouble());
    }
    double soucet = 0;
    const double prosty = Cas([&] {
        soucet = 0;
        bool shoda = false;
        for (const QString& text : texty) shoda = shoda || text.contains(podminka.FiltrHodnota);
        if (!shoda) std::abort();
        for (size_t r = 0; r < castky.size(); ++r)
            if (texty[r].contains(podminka.FiltrHodnota)) soucet += castky[r];
    });
    Radek("Filtr a součet (999 řádků)", Cas([&] {
              t.setFiltered(false);
              if (!prehled_f::ExistujeShoda(t, podminka.FiltrPole, podminka.FiltrHodnota)) std::abort();
              t.setFiltered(true);
              if (prehled_f::SoucetUhrazeno(t) <= 0) std::abort();
          }),
          prosty, 10, 0);
    return 0;
}
