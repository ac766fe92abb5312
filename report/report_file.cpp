#include "report_file.h"

#include "report_error.h"
#include "report_localization.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void()>& BeforeRename() {
    static std::function<void()> function;
    return function;
}

QString ErrorText(int number) {
    return QString::fromLocal8Bit(std::strerror(number)) + '.';
}

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int MaximumLinks = 40;

// Follows `path` through every symbolic link to the file it ends at; the errno of a failure, or
// 0. A path that does not exist (or whose folder cannot be read) is left for the write to report.
int FollowLinks(QByteArray& path) {
    for (int followed = 0;; ++followed) {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
        if (followed == MaximumLinks) return ELOOP;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0) return errno;
        if (length >= target.size()) return ENAMETOOLONG;
        target.truncate(length);
        // A relative target is relative to the link's folder, taken literally: "..", after a
        // folder that is itself a link, is where the kernel goes, not the textual parent.
        path = target.startsWith('/') ? target : path.left(path.lastIndexOf('/') + 1) + target;
    }
}

// The temporary files of one target start with a fingerprint of its name and end with a random
// part of fixed length, so that their names never grow past the longest file name and the
// leftovers of the target are told apart from anything else in its folder.
constexpr qsizetype RandomLength = 10;

QByteArray TemporaryPrefix(const QByteArray& name) {
    return '.' + QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(24) + '~';
}

bool IsTemporaryOf(const char* entry, const QByteArray& prefix) {
    if (std::strncmp(entry, prefix.constData(), size_t(prefix.size())) != 0) return false;
    const char* rest = entry + prefix.size();
    if (std::strlen(rest) != size_t(RandomLength)) return false;
    for (const char* c = rest; *c; ++c)
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z'))) return false;
    return true;
}

// The temporary file beside the target: removed unless it has taken the target's name. It is
// locked while it lives, so that another write of the same file never takes it for a leftover.
class TemporaryFile {
public:
    TemporaryFile(const QByteArray& folder, const QByteArray& prefix) {
        static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
            QByteArray random(RandomLength, Qt::Uninitialized);
            for (char& c : random) c = digits[QRandomGenerator::global()->bounded(36)];
            m_path = folder + '/' + prefix + random;
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST) {
                m_error = errno;
                return;
            }
        }
        if (m_fd < 0) {
            m_error = EEXIST;
            return;
        }
        // The lock belongs to the open file, not to a descriptor: a duplicate holds it after
        // the file is closed for writing, until the rename is done.
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        m_lockFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    }
    ~TemporaryFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_renamed && m_error == 0) ::unlink(m_path.constData());
        if (m_lockFd >= 0) ::close(m_lockFd);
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
    int m_lockFd = -1;
    int m_error = 0;
    bool m_renamed = false;
};

// Removes the temporary files of the target that earlier writes left behind: regular files of
// this user that no running write holds locked. `folderFd` is the open folder; the removals
// reach the disk with its sync.
void RemoveLeftovers(int folderFd, const QByteArray& prefix) {
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0) return;
    DIR* folder = ::fdopendir(listFd);
    if (!folder) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryOf(entry->d_name, prefix)) continue;
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

} // namespace

void SetBeforeRenameForTests(std::function<void()> beforeRename) {
    BeforeRename() = std::move(beforeRename);
}

void WriteFileAtomically(const QString& path, const QByteArray& content) {
    const auto error = [&](const QString& reason) {
        return ReportError(
            ReportLocalization::text("fileCannotWrite").arg(QDir::toNativeSeparators(path), reason));
    };
    // Through symbolic links the file at the end of the chain is replaced; the links stay links.
    QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (const int e = FollowLinks(target); e != 0) throw error(ErrorText(e));
    const QFileInfo info(QFile::decodeName(target));
    // A file the user made read-only stays as it is, although a rename could replace it. The
    // owner's write bit counts too, because the super-user may write anything.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw error(ReportLocalization::text("fileReadOnly"));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray prefix = TemporaryPrefix(target.mid(slash + 1));

    TemporaryFile temporary(folder, prefix);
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
    if (BeforeRename()) BeforeRename()();
    if (::rename(temporary.path().constData(), target.constData()) != 0) throw error(ErrorText(errno));
    temporary.renamed();
    // The file is replaced already, so a failure from here on has nothing left to undo. The new
    // name reaches the disk with its folder, and so does the removal of the leftovers.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        RemoveLeftovers(folderFd, prefix);
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

QByteArray ReadWholeFile(const QString& path, qint64 atMost) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(ReportLocalization::text("fileCannotOpen")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return atMost < 0 ? file.readAll() : file.read(atMost);
}
