// Speed of the conversion of a full period of old files, beside two baselines doing the least the
// same job needs: reading each old file and writing about as many bytes beside it, once plainly
// and once through the durable write that every invoice file goes through.

#include "invoice/konverze.h"
#include "invoice/soubory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The old files are named 2010001.fkt to 2010999.fkt by three-digit zero padding.
constexpr int PocetSouboru = 999;

// A full old file of 47 lines: header, 25 filled item rows, closing lines.
QByteArray StarySoubor(int poradi) {
    // Only the first field changes between files: it is the file's own number. The other header
    // lines are the same in every file.
    QStringList r = {QStringLiteral("2010%1").arg(poradi, 3, 10, QChar(u'0')),
                     "2010001",
                     "obj. 15/2010",
                     "Jan Novák",
                     "Sklad Brno",
                     "PP",
                     "",
                     "5.3.2010",
                     "19.03.2010",
                     "",
                     "Žluťoučký kůň, s.r.o.",
                     "Provozovna Jih",
                     "",
                     "Dlouhá 12",
                     "602 00",
                     "Brno",
                     "12345678",
                     "CZ12345678"};
    // There are 25 item rows, each with a rate of 10 on every third row and 20 otherwise. So i = 3
    // gives 10 and i = 4 gives 20.
    for (int i = 1; i <= 25; ++i)
        r.append(QStringLiteral("%1|Položka číslo %1|ks|3|1 234,50|%2").arg(i).arg(i % 3 ? 20 : 10));
    r << "Oprava a materiál"
      << "Děkujeme"
      << "95 000,00"
      << "20.3.2010";
    // The lines are joined with CRLF and also end with one, then encoded to windows-1250 bytes,
    // where each Czech letter takes a single byte.
    QStringEncoder kodovani("windows-1250");
    return kodovani.encode(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool Zapis(const QString& cesta, const QByteArray& obsah) {
    QFile f(cesta);
    // This is true only when the file opens and every byte is written; a short write counts as
    // failure.
    return f.open(QIODevice::WriteOnly) && f.write(obsah) == obsah.size();
}

// Removes the invoice files of the previous round, so that each round converts every file.
void Uklid(QDir obdobi) {
    // Only *.json and *.kopie are removed, so the .fkt sources stay for the next timing and the
    // next round.
    for (const QString& n :
         obdobi.entryList({QStringLiteral("*.json"), QStringLiteral("*.kopie")}, QDir::Files))
        obdobi.remove(n);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication aplikace(argc, argv);

    QTemporaryDir program;
    if (!program.isValid()) {
        std::fprintf(stderr, "nelze založit dočasnou složku\n");
        return EXIT_FAILURE;
    }
    // The period is the "2010" folder under the program folder. The conversion is given the
    // program folder, not the period.
    const QDir obdobi(QDir(program.path()).filePath("2010"));
    QDir().mkpath(obdobi.path());
    // The setup stops at the first file that cannot be written.
    for (int i = 1; i <= PocetSouboru; ++i)
        if (!Zapis(obdobi.filePath(QStringLiteral("2010%1.fkt").arg(i, 3, 10, QChar(u'0'))),
                   StarySoubor(i))) {
            std::fprintf(stderr, "nelze zapsat do %s\n", qPrintable(obdobi.path()));
            return EXIT_FAILURE;
        }

    const int kol = 5;
    // Each of the three figures keeps its lowest time in milliseconds over the rounds.
    double konverze = 1e300, zaklad = 1e300, trvaly = 1e300;
    int prevedeno = 0;
    for (int k = 0; k < kol; ++k) {
        // Clearing before each of the three timings makes every timing start with only the old
        // files present.
        Uklid(obdobi);
        QElapsedTimer t;
        t.start();
        // Pocet() from the last round is the converted count printed at the end.
        prevedeno = Konverze::KonverzeDatovychSouboru(program.path()).Pocet();
        konverze = std::min(konverze, t.nsecsElapsed() / 1e6);

        Uklid(obdobi);
        t.start();
        // Files are listed in name order, so both baselines handle them in the same sequence.
        for (const QString& n : obdobi.entryList({QStringLiteral("*.fkt")}, QDir::Files, QDir::Name)) {
            QFile f(obdobi.filePath(n));
            // An unreadable source ends the program with failure in the middle of timing.
            if (!f.open(QIODevice::ReadOnly)) return EXIT_FAILURE;
            const QByteArray obsah = f.readAll();
            // Three copies of the old bytes are written beside each file under the .kopie suffix,
            // which Uklid removes later.
            Zapis(obdobi.filePath(n + ".kopie"), obsah + obsah + obsah);
        }
        zaklad = std::min(zaklad, t.nsecsElapsed() / 1e6);

        Uklid(obdobi);
        t.start();
        for (const QString& n : obdobi.entryList({QStringLiteral("*.fkt")}, QDir::Files, QDir::Name)) {
            QFile f(obdobi.filePath(n));
            if (!f.open(QIODevice::ReadOnly)) return EXIT_FAILURE;
            const QByteArray obsah = f.readAll();
            // This is the same loop as the first baseline, so the gap between the two baselines is
            // the cost of ZapisSouborAtomicky alone.
            ZapisSouborAtomicky(obdobi.filePath(n + ".kopie"), obsah + obsah + obsah);
        }
        trvaly = std::min(trvaly, t.nsecsElapsed() / 1e6);
    }
    const auto vypis = [](const char* co, double ms, const char* zaklad, double zakladMs) {
        std::printf("%-44s %10.2f ms   %-40s %10.2f ms   poměr %6.1f\n", co, ms, zaklad, zakladMs,
                    zakladMs > 0 ? ms / zakladMs : 0.0);
    };
    vypis("Konverze 999 souborů jednoho období", konverze, "čtení a prostý zápis týchž souborů", zaklad);
    vypis("Konverze 999 souborů jednoho období", konverze, "čtení a ZapisSouborAtomicky týchž", trvaly);
    std::printf("  (převedeno %d souborů)\n", prevedeno);
    return EXIT_SUCCESS;
}
