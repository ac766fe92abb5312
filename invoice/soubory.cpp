#include "invoice/soubory.h"

#include "invoice/chyba.h"
#include "report/report_error.h"
#include "report/report_file.h"

#include <csignal>

// The report engine owns the one atomic writer, so that the program's files and the engine's
// (templates, PDF documents, its preferences) are written alike.

void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah) {
    try {
        WriteFileAtomically(cesta, obsah);
    } catch (const ReportError& e) {
        throw Chyba(e.message());
    }
}

void PripravZapisSouboru() {
    std::signal(SIGXFSZ, SIG_IGN);
}

QByteArray PrectiSoubor(const QString& cesta) {
    try {
        return ReadWholeFile(cesta);
    } catch (const ReportError& e) {
        throw Chyba(e.message());
    }
}
