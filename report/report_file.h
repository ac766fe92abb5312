#pragma once

#include <QByteArray>
#include <QString>

// Replaces the whole content of a file so that a crash or a full disk never leaves it
// half-written: the bytes go to a hidden temporary file in the same folder, are written whole,
// synced to the disk, and only then renamed over the old file. On any failure the temporary file
// is removed, the old file stays byte for byte as it was, and ReportError names the file and the
// reason. A read-only file is refused; a replaced file keeps its permissions, and a symbolic
// link stays a link to the replaced file.
void WriteFileAtomically(const QString& path, const QByteArray& content);

// The whole content of a file; throws ReportError naming the file when it cannot be read.
QByteArray ReadWholeFile(const QString& path);
