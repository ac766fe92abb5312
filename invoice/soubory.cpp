#include "invoice/soubory.h"

#include "invoice/chyba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah) {
    const auto chyba = [&](const QString& duvod) {
        return Chyba(QString("Soubor „%1“ nelze zapsat: %2").arg(QDir::toNativeSeparators(cesta), duvod));
    };
    // A file the user made read-only stays as it is, although a rename could replace it. The
    // owner's write bit counts too, because the super-user may write anything.
    const QFileInfo info(cesta);
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw chyba("soubor je jen pro čtení.");
    QSaveFile soubor(cesta);
    soubor.setDirectWriteFallback(false);
    if (!soubor.open(QIODevice::WriteOnly)) throw chyba(soubor.errorString());
    if (soubor.write(obsah) != obsah.size()) {
        const QString duvod = soubor.errorString();
        soubor.cancelWriting();
        throw chyba(duvod);
    }
    if (!soubor.commit()) throw chyba(soubor.errorString());
}

QByteArray PrectiSoubor(const QString& cesta) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        throw Chyba(QString("Soubor „%1“ nelze otevřít: %2")
                        .arg(QDir::toNativeSeparators(cesta), soubor.errorString()));
    return soubor.readAll();
}
