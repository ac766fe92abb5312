// Speed of the numbering and the recalculation, each beside a plain baseline doing the least
// the same job needs: listing the folder, and parsing and adding 25 numbers.

#include "invoice/obdobi.h"
#include "invoice/rekapitulace.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The median of `opakovani` runs, in milliseconds: steadier than the mean on a busy machine.
double Median(int opakovani, const std::function<void()>& ukol) {
    // Reserving space up front means no allocation happens between timed runs.
    std::vector<double> casy;
    casy.reserve(opakovani);
    for (int i = 0; i < opakovani; ++i) {
        QElapsedTimer t;
        t.start();
        ukol();
        casy.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(casy.begin(), casy.end());
    // After sorting, the middle element is taken. With 200 runs that is index 100, the upper of
    // the two middle values.
    return casy[casy.size() / 2];
}

void Vypis(const char* co, double ms, const char* zaklad, double zakladMs) {
    // The ratio falls back to 0 when the baseline took no measurable time.
    std::printf("%-44s %10.4f ms   %-34s %10.4f ms   poměr %6.1f\n", co, ms, zaklad, zakladMs,
                zakladMs > 0 ? ms / zakladMs : 0.0);
}

volatile double g_propad = 0; // keeps the compiler from dropping the measured work

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication aplikace(argc, argv);

    QTemporaryDir program;
    if (!program.isValid()) {
        std::fprintf(stderr, "nelze založit dočasnou složku\n");
        return EXIT_FAILURE;
    }
    // The period folder comes from SlozkaObdobi for the program path and 2024, the same inputs
    // DalsiPoradoveCislo receives.
    const QString obdobi = SlozkaObdobi(program.path(), 2024);
    QDir().mkpath(obdobi);
    for (int i = 1; i <= 999; ++i) {
        QFile f(QDir(obdobi).filePath(QStringLiteral("2024%1.json").arg(i, 3, 10, QChar(u'0'))));
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "nelze zapsat %s\n", qPrintable(f.fileName()));
            return EXIT_FAILURE;
        }
        // Every file gets the same short content; only their names differ, from 2024001.json to
        // 2024999.json.
        f.write("{\"cislo\": \"2024000\"}\n");
    }

    const int opakovani = 200;
    QString vysledek;
    const double cislo =
        Median(opakovani, [&] { vysledek = DalsiPoradoveCislo(program.path(), 2024, [] {}); });
    qsizetype pocet = 0;
    // The baseline lists the same folder, counting only entries that are files.
    const double vypis = Median(opakovani, [&] { pocet = QDir(obdobi).entryList(QDir::Files).size(); });
    Vypis("DalsiPoradoveCislo, 999 faktur", cislo, "QDir::entryList téže složky", vypis);
    // The goal is under 20 ms for the numbering.
    std::printf("  (výsledek \"%s\", souborů %lld; cíl pod 20 ms: %s)\n", qPrintable(vysledek),
                static_cast<long long>(pocet), cislo < 20.0 ? "splněn" : "NESPLNĚN");

    std::array<RadekPolozky, PocetRadkuPolozek> polozky;
    // Tax codes cycle with i % 3: row 0 gets zdanit_zakl, row 1 zdanit_sniz, row 2 osvoboz, and
    // then the cycle repeats.
    const char* kody[] = {"zdanit_zakl", "zdanit_sniz", "osvoboz"};
    for (int i = 0; i < PocetRadkuPolozek; ++i)
        polozky[i] = {QStringLiteral("Položka %1").arg(i + 1), "ks", "3",      "1 234,50", "3 703,50",
                      QString::fromLatin1(kody[i % 3]),        "21", "777,74", "4 481,24"};
    // The baseline has one number text per item row, written with a dot because std::from_chars
    // does not follow the locale.
    std::vector<QByteArray> texty(PocetRadkuPolozek, QByteArray("4481.24"));

    // Each run takes far less than a millisecond, so many runs are needed for a steady median.
    const int opakovaniPrepoctu = 20000;
    const double prepocet = Median(opakovaniPrepoctu, [&] {
        const Rekapitulace r = SpoctiRekapitulaci(polozky, true);
        // Adding to the volatile g_propad makes the result count as used.
        g_propad = g_propad + r.celkem_k_uhrade.size();
    });
    const double soucet = Median(opakovaniPrepoctu, [&] {
        double s = 0;
        for (const QByteArray& t : texty) {
            double d = 0;
            // Parse errors are ignored; on failure d stays 0.
            std::from_chars(t.constData(), t.constData() + t.size(), d);
            s += d;
        }
        g_propad = g_propad + s;
    });
    Vypis("Přepočet rekapitulace, 25 plných řádků", prepocet, "součet 25 čísel přes from_chars", soucet);
    return EXIT_SUCCESS;
}
