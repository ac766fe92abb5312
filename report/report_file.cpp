#include "report_file.h"

#include "report_error.h"
#include "report_localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrorText(int number) {
    return QString::fromLocal8Bit(std::strerror(number)) + '.';
}

// The temporary file beside the target: removed unless it has taken the target's name.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& folder, const QByteArray& name) {
        // Hidden, so that a folder listing never shows one left behind by a crash.
        for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
            m_path =
                folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST) {
                m_error = errno;
                return;
            }
        }
        if (m_fd < 0) m_error = EEXIST;
    }
    ~TemporaryFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_renamed && m_error == 0) ::unlink(m_path.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // 0 when the file exists, else the errno of its creation.
    int creationError() const { return m_error; }
    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }
    // Closes the file; the errno of the failure, or 0.
    int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }
    void renamed() { m_renamed = true; }

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_error = 0;
    bool m_renamed = false;
};

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& content) {
    const auto error = [&](const QString& reason) {
        return ReportError(
            ReportLocalization::text("fileCannotWrite").arg(QDir::toNativeSeparators(path), reason));
    };
    QFileInfo info(path);
    // Through a symbolic link the file it points to is replaced; the link stays a link.
    if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
    // A file the user made read-only stays as it is, although a rename could replace it. The
    // owner's write bit counts too, because the super-user may write anything.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw error(ReportLocalization::text("fileReadOnly"));
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());

    TemporaryFile temporary(folder, QFile::encodeName(info.fileName()));
    if (temporary.creationError() != 0) throw error(ErrorText(temporary.creationError()));
    // The replacement keeps the permissions of the file it replaces.
    struct stat original;
    if (::stat(target.constData(), &original) == 0 && ::fchmod(temporary.fd(), original.st_mode & 07777) != 0)
        throw error(ErrorText(errno));
    // Every byte is written and reaches the disk before the old file goes: a short write (a full
    // disk, a file-size limit) or a failing sync leaves the old file as it was.
    const char* rest = content.constData();
    qsizetype length = content.size();
    while (length > 0) {
        const ssize_t written = ::write(temporary.fd(), rest, size_t(length));
        if (written < 0) {
            if (errno == EINTR) continue;
            throw error(ErrorText(errno));
        }
        rest += written;
        length -= written;
    }
    if (::fsync(temporary.fd()) != 0) throw error(ErrorText(errno));
    if (const int e = temporary.close(); e != 0) throw error(ErrorText(e));
    if (::rename(temporary.path().constData(), target.constData()) != 0) throw error(ErrorText(errno));
    temporary.renamed();
    // The new name reaches the disk with its folder; the file is replaced already, so a failure
    // here has nothing left to undo.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(ReportLocalization::text("fileCannotOpen")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return file.readAll();
}
