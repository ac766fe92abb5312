#pragma once

// A local HTTPS server for the version check's tests, and the certificates it needs. Everything
// stays on the loopback interface; no test reaches the internet.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <memory>
#include <vector>

// A throwaway certificate authority with three server certificates, made by the openssl tool
// when a test first needs them and deleted with the test program.
struct Certifikaty {
    QTemporaryDir slozka;
    // The constructor stops at the first step that fails and leaves that step's message here, so a
    // test should check this before it uses any path.
    QString chyba; // empty when all were made

    QString ca() const { return slozka.filePath("ca.pem"); }
    // Signed by the authority for 127.0.0.1 and localhost.
    QString server() const { return slozka.filePath("server.pem"); }
    QString klicServeru() const { return slozka.filePath("server.key"); }
    // Signed by the authority, but for another host name.
    QString jinyNazev() const { return slozka.filePath("jiny.pem"); }
    QString klicJinehoNazvu() const { return slozka.filePath("jiny.key"); }
    // For 127.0.0.1, signed by nobody the client trusts.
    QString cizi() const { return slozka.filePath("cizi.pem"); }
    QString klicCizi() const { return slozka.filePath("cizi.key"); }

    Certifikaty() {
        const QByteArray konfigurace = "[req]\n"
                                       "distinguished_name = dn\n"
                                       "prompt = no\n"
                                       "[dn]\n"
                                       "CN = Tarvolin test\n"
                                       "[ca]\n"
                                       "basicConstraints = critical,CA:TRUE\n"
                                       "keyUsage = critical,keyCertSign,cRLSign\n"
                                       "subjectKeyIdentifier = hash\n"
                                       "[server]\n"
                                       "basicConstraints = CA:FALSE\n"
                                       "keyUsage = critical,digitalSignature\n"
                                       "extendedKeyUsage = serverAuth\n"
                                       "subjectAltName = IP:127.0.0.1,DNS:localhost\n"
                                       "[jiny]\n"
                                       "basicConstraints = CA:FALSE\n"
                                       "keyUsage = critical,digitalSignature\n"
                                       "extendedKeyUsage = serverAuth\n"
                                       "subjectAltName = DNS:jiny.example\n";
        QFile f(slozka.filePath("openssl.cnf"));
        // A short write counts as a failure, because openssl would otherwise read a truncated
        // configuration.
        if (!f.open(QIODevice::WriteOnly) || f.write(konfigurace) != konfigurace.size()) {
            chyba = "nelze zapsat openssl.cnf";
            return;
        }
        f.close();
        // Every key made below is an unencrypted P-256 EC key, matching the QSsl::Ec that
        // TestovaciServer reads it as.
        const QStringList klic = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        const QStringList kroky[] = {
            QStringList{"req", "-x509", "-config", "openssl.cnf", "-extensions", "ca", "-days", "2", "-subj",
                        "/CN=Tarvolin test CA", "-keyout", "ca.key", "-out", "ca.pem"} +
                klic,
            QStringList{"req", "-new", "-config", "openssl.cnf", "-subj", "/CN=127.0.0.1", "-keyout",
                        "server.key", "-out", "server.csr"} +
                klic,
            {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial", "2",
             "-days", "2", "-extfile", "openssl.cnf", "-extensions", "server", "-out", "server.pem"},
            QStringList{"req", "-new", "-config", "openssl.cnf", "-subj", "/CN=jiny.example", "-keyout",
                        "jiny.key", "-out", "jiny.csr"} +
                klic,
            {"x509", "-req", "-in", "jiny.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial", "3",
             "-days", "2", "-extfile", "openssl.cnf", "-extensions", "jiny", "-out", "jiny.pem"},
            QStringList{"req", "-x509", "-config", "openssl.cnf", "-extensions", "server", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-keyout", "cizi.key", "-out", "cizi.pem"} +
                klic,
        };
        for (const QStringList& argumenty : kroky) {
            QProcess p;
            // The working directory lets the relative file names in the arguments resolve inside
            // the temporary folder.
            p.setWorkingDirectory(slozka.path());
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start("openssl", argumenty);
            // A step fails if it does not start or finish within 30 s, crashes, or exits with a
            // non-zero code; the merged output then goes into the message.
            if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                chyba = "openssl " + argumenty.join(' ') + ": " + QString::fromLocal8Bit(p.readAll()) +
                        p.errorString();
                return;
            }
        }
    }

    static const Certifikaty& Spolecne() {
        // A function-local static is built once, on the first call, and is thread-safe to
        // initialise; its folder is removed at program exit.
        static const Certifikaty certifikaty;
        return certifikaty;
    }
};

// An HTTPS server on 127.0.0.1 in a thread of its own (the version check blocks the test's
// thread). The n-th request gets the n-th reply, the last one repeated. A silent server accepts
// the connection and the TLS handshake and never answers; a plain one speaks HTTP without TLS.
class TestovaciServer {
public:
    enum class Rezim { Odpovida, Mlci, BezTLS };

    // The state is shared because the server thread holds it too. If the certificate file yields
    // nothing or the key file does not open, those stay null and bezi() reports false.
    TestovaciServer(std::vector<QByteArray> odpovedi, const QString& certifikat, const QString& klic,
                    Rezim rezim = Rezim::Odpovida)
        : m_stav(std::make_shared<Stav>()) {
        m_stav->odpovedi = std::move(odpovedi);
        m_stav->rezim = rezim;
        const QList<QSslCertificate> certifikaty = QSslCertificate::fromPath(certifikat);
        if (!certifikaty.isEmpty()) m_stav->certifikat = certifikaty.first();
        QFile f(klic);
        if (f.open(QIODevice::ReadOnly)) m_stav->klic = QSslKey(f.readAll(), QSsl::Ec);
        m_vlakno = std::make_unique<Vlakno>(m_stav);
        std::future<quint16> port = m_vlakno->port.get_future();
        m_vlakno->start();
        // Blocks until run() has tried to listen; the port is 0 if listen failed.
        m_port = port.get();
    }
    ~TestovaciServer() {
        m_vlakno->quit();
        // quit ends the thread's event loop, so run() returns and destroys the server on its own
        // thread before the thread object goes.
        m_vlakno->wait();
    }

    // A certificate and a key are required even in BezTLS mode.
    bool bezi() const { return m_port != 0 && !m_stav->certifikat.isNull() && !m_stav->klic.isNull(); }
    QString server() const {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_stav->rezim == Rezim::BezTLS ? "http" : "https")
            .arg(m_port);
    }
    quint16 port() const { return m_port; }
    // The requests received so far, each up to the end of its headers.
    QList<QByteArray> pozadavky() const {
        QMutexLocker zamek(&m_stav->zamek);
        return m_stav->pozadavky;
    }

    // A whole reply with the status line, the headers and the body.
    static QByteArray Odpoved(int status, const QByteArray& telo, const QByteArray& dalsiHlavicky = {}) {
        // For example, Odpoved(200, "{}") gives "HTTP/1.1 200 X", the JSON content type,
        // "Content-Length: 2" and "Connection: close", then a blank line and "{}". Each extra
        // header must end in \r\n itself.
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\n" +
               dalsiHlavicky + "Content-Length: " + QByteArray::number(telo.size()) +
               "\r\nConnection: close\r\n\r\n" + telo;
    }

private:
    struct Stav {
        std::vector<QByteArray> odpovedi;
        Rezim rezim = Rezim::Odpovida;
        QSslCertificate certifikat;
        QSslKey klic;
        // The test thread reads pozadavky while the server thread appends to it; mutable lets the
        // const pozadavky() lock it.
        mutable QMutex zamek;
        QList<QByteArray> pozadavky;
    };

    class Server : public QTcpServer {
    public:
        explicit Server(std::shared_ptr<Stav> stav)
            : m_stav(std::move(stav)) {}

    protected:
        void incomingConnection(qintptr deskriptor) override {
            auto* spojeni = new QSslSocket(this);
            if (!spojeni->setSocketDescriptor(deskriptor)) {
                delete spojeni;
                return;
            }
            spojeni->setLocalCertificate(m_stav->certifikat);
            spojeni->setPrivateKey(m_stav->klic);
            // The server never asks the client for a certificate.
            spojeni->setPeerVerifyMode(QSslSocket::VerifyNone);
            // Held by shared_ptr so that every readyRead call of this connection appends to the
            // same buffer.
            auto prijato = std::make_shared<QByteArray>();
            QObject::connect(spojeni, &QSslSocket::readyRead, spojeni, [this, spojeni, prijato] {
                prijato->append(spojeni->readAll());
                const qsizetype konec = prijato->indexOf("\r\n\r\n");
                // Bytes arrive in pieces; nothing happens until the blank line that ends the
                // headers, and any body is left unread.
                if (konec < 0) return;
                QByteArray odpoved;
                {
                    QMutexLocker zamek(&m_stav->zamek);
                    // n counts the earlier requests, so the index min(n, size−1) gives the n-th
                    // reply. With two replies, the third and later requests all get the second.
                    // With no replies, an empty reply is written.
                    const size_t n = size_t(m_stav->pozadavky.size());
                    m_stav->pozadavky.append(prijato->left(konec + 4));
                    if (!m_stav->odpovedi.empty())
                        odpoved = m_stav->odpovedi[std::min(n, m_stav->odpovedi.size() - 1)];
                }
                // Cleared so that further bytes on this connection start a new request.
                prijato->clear();
                // A silent server still records the request but never writes or closes.
                if (m_stav->rezim == Rezim::Mlci) return;
                spojeni->write(odpoved);
                spojeni->disconnectFromHost();
            });
            QObject::connect(spojeni, &QSslSocket::disconnected, spojeni, &QObject::deleteLater);
            QObject::connect(spojeni, &QAbstractSocket::errorOccurred, spojeni, [spojeni] {
                if (spojeni->state() == QAbstractSocket::UnconnectedState) spojeni->deleteLater();
            });
            // In BezTLS mode no handshake starts, and readyRead delivers the plain bytes.
            if (m_stav->rezim != Rezim::BezTLS) spojeni->startServerEncryption();
        }

    private:
        std::shared_ptr<Stav> m_stav;
    };

    class Vlakno : public QThread {
    public:
        explicit Vlakno(std::shared_ptr<Stav> stav)
            : m_stav(std::move(stav)) {}
        std::promise<quint16> port;

    protected:
        void run() override {
            Server server(m_stav);
            // The server is built on this thread's stack, so its sockets live on this thread. Port
            // 0 lets the system choose, and the promise is fulfilled before exec so that the
            // constructor can go on.
            port.set_value(server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : quint16(0));
            exec();
        }

    private:
        std::shared_ptr<Stav> m_stav;
    };

    std::shared_ptr<Stav> m_stav;
    std::unique_ptr<Vlakno> m_vlakno;
    quint16 m_port = 0;
};

// A port on 127.0.0.1 that nothing listens on: the connection is refused.
inline quint16 ZavrenyPort() {
    QTcpServer server;
    // If listening fails, port 1 is returned.
    if (!server.listen(QHostAddress::LocalHost, 0)) return 1;
    const quint16 port = server.serverPort();
    // Closing frees the port the system just gave, so a connection to it is refused unless
    // something else binds it first.
    server.close();
    return port;
}
