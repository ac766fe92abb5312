#pragma once

#include <QByteArray>
#include <QString>

// Replaces the whole content of a file so that a crash or a full disk never leaves it
// half-written: the bytes go to a hidden temporary file in the same folder, are written whole,
// synced to the disk, and only then renamed over the old file. On any failure the temporary file
// is removed, the old file stays byte for byte as it was, and Chyba names the file and the
// reason. Every file the program writes goes through here.
void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah);

// Called once at start, before anything is written: a write past a file-size limit then fails
// with an error that ZapisSouborAtomicky reports (the file named, the old content kept, the
// temporary file removed), where the kernel's signal would end the program and lose the change.
void PripravZapisSouboru();

// The whole content of a file; throws Chyba naming the file when it cannot be read.
QByteArray PrectiSoubor(const QString& cesta);
