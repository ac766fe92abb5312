/*
 * Each entry point calls the matching function of the process-wide script when it is set and does
 * the real action otherwise. ZrusScenar puts back the real behaviour for all three.
 */
#include "dialogs/interakce.h"

#include <QDesktopServices>
#include <QDialog>
#include <cstdlib>

namespace Interakce {
namespace {
Scenar g_scenar;

bool Otevri(const QUrl& adresa) {
    if (g_scenar.odkaz) return g_scenar.odkaz(adresa);
    return QDesktopServices::openUrl(adresa);
}
} // namespace

int Spust(QDialog& okno) {
    if (g_scenar.okno) return g_scenar.okno(okno);
    return okno.exec();
}

bool OtevriDokument(const QString& cesta) {
    return Otevri(QUrl::fromLocalFile(cesta));
}

bool OtevriOdkaz(const QString& adresa) {
    return Otevri(QUrl(adresa));
}

void UkonciProgram() {
    if (g_scenar.konec) return g_scenar.konec();
    // _Exit ends the process at once with status 1, without running destructors or atexit
    // handlers.
    std::_Exit(1);
}

void NastavScenar(Scenar scenar) {
    g_scenar = std::move(scenar);
}
void ZrusScenar() {
    g_scenar = Scenar{};
}

} // namespace Interakce
