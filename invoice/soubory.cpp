#include "invoice/soubory.h"

#include "invoice/chyba.h"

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

QString TextChyby(int cislo) {
    return QString::fromLocal8Bit(std::strerror(cislo)) + '.';
}

// The temporary file beside the target: removed unless it has taken the target's name.
class DocasnySoubor {
public:
    explicit DocasnySoubor(const QByteArray& slozka, const QByteArray& nazev) {
        // Hidden, so that the lists of a period never show one left behind by a crash.
        for (int pokus = 0; m_fd < 0 && pokus < 100; ++pokus) {
            m_cesta =
                slozka + "/." + nazev + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            m_fd = ::open(m_cesta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST) {
                m_chyba = errno;
                return;
            }
        }
        if (m_fd < 0) m_chyba = EEXIST;
    }
    ~DocasnySoubor() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_prejmenovany && m_chyba == 0) ::unlink(m_cesta.constData());
    }
    DocasnySoubor(const DocasnySoubor&) = delete;
    DocasnySoubor& operator=(const DocasnySoubor&) = delete;

    // 0 when the file exists, else the errno of its creation.
    int ChybaVytvoreni() const { return m_chyba; }
    int Fd() const { return m_fd; }
    const QByteArray& Cesta() const { return m_cesta; }
    // Closes the file; the errno of the failure, or 0.
    int Zavri() {
        const int vysledek = ::close(m_fd);
        m_fd = -1;
        return vysledek == 0 ? 0 : errno;
    }
    void Prejmenovany() { m_prejmenovany = true; }

private:
    QByteArray m_cesta;
    int m_fd = -1;
    int m_chyba = 0;
    bool m_prejmenovany = false;
};

} // namespace

void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah) {
    const auto chyba = [&](const QString& duvod) {
        return Chyba(QString("Soubor „%1“ nelze zapsat: %2").arg(QDir::toNativeSeparators(cesta), duvod));
    };
    QFileInfo info(cesta);
    // Through a symbolic link the file it points to is replaced; the link stays a link.
    if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
    // A file the user made read-only stays as it is, although a rename could replace it. The
    // owner's write bit counts too, because the super-user may write anything.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw chyba("soubor je jen pro čtení.");
    const QByteArray cil = QFile::encodeName(info.absoluteFilePath());
    const QByteArray slozka = QFile::encodeName(info.absolutePath());

    DocasnySoubor docasny(slozka, QFile::encodeName(info.fileName()));
    if (docasny.ChybaVytvoreni() != 0) throw chyba(TextChyby(docasny.ChybaVytvoreni()));
    // The replacement keeps the permissions of the file it replaces.
    struct stat puvodni;
    if (::stat(cil.constData(), &puvodni) == 0 && ::fchmod(docasny.Fd(), puvodni.st_mode & 07777) != 0)
        throw chyba(TextChyby(errno));
    // Every byte is written and reaches the disk before the old file goes: a short write (a full
    // disk, a file-size limit) or a failing sync leaves the old file as it was.
    const char* zbyva = obsah.constData();
    qsizetype delka = obsah.size();
    while (delka > 0) {
        const ssize_t zapsano = ::write(docasny.Fd(), zbyva, size_t(delka));
        if (zapsano < 0) {
            if (errno == EINTR) continue;
            throw chyba(TextChyby(errno));
        }
        zbyva += zapsano;
        delka -= zapsano;
    }
    if (::fsync(docasny.Fd()) != 0) throw chyba(TextChyby(errno));
    if (const int e = docasny.Zavri(); e != 0) throw chyba(TextChyby(e));
    if (::rename(docasny.Cesta().constData(), cil.constData()) != 0) throw chyba(TextChyby(errno));
    docasny.Prejmenovany();
    // The new name reaches the disk with its folder; the file is replaced already, so a failure
    // here has nothing left to undo.
    const int fdSlozky = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdSlozky >= 0) {
        ::fsync(fdSlozky);
        ::close(fdSlozky);
    }
}

QByteArray PrectiSoubor(const QString& cesta) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        throw Chyba(QString("Soubor „%1“ nelze otevřít: %2")
                        .arg(QDir::toNativeSeparators(cesta), soubor.errorString()));
    return soubor.readAll();
}
