#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces the whole content of a file so that a crash or a full disk never leaves it
// half-written: the bytes go to a hidden temporary file in the same folder, are written whole,
// synced to the disk, and only then renamed over the old file. On any failure the temporary file
// is removed, the old file stays byte for byte as it was, and ReportError names the file and the
// reason. A read-only file is refused; a replaced file keeps its permissions. Through a symbolic
// link, or a chain of them, the file at its end is replaced and every link stays a link.
//
// The temporary file's name has a fixed length (any valid name can be written) and tells which
// file it replaces, so that a write which succeeds removes what interrupted writes of the same
// file (a killed process, a power cut) left behind: only such files of the same user that no
// running write holds.
void WriteFileAtomically(const QString& path, const QByteArray& content);

// The whole content of a file, or its first `atMost` bytes where it is longer; throws ReportError
// naming the file when it cannot be read.
QByteArray ReadWholeFile(const QString& path, qint64 atMost = -1);

// Tests of an interrupted write: a function that WriteFileAtomically calls after the content is
// written and synced, just before the rename (an empty one: nothing).
void SetBeforeRenameForTests(std::function<void()> beforeRename);
