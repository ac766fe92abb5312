#pragma once

#include <QByteArray>
#include <QString>

// Replaces the whole content of a file so that a crash or a full disk never leaves it
// half-written: the bytes go to a temporary file in the same folder, reach the disk, and only
// then take the old file's name. On any failure the old file is untouched and Chyba is thrown.
void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah);

// The whole content of a file; throws Chyba naming the file when it cannot be read.
QByteArray PrectiSoubor(const QString& cesta);
