#include "plny_disk_pomoc.h"
#include "report_fixture.h"
#include "soubor_pomoc.h"
#include "vzorove_faktury.h"

#include "app/nastaveni.h"
#include "invoice/chyba.h"
#include "invoice/faktura_json.h"
#include "invoice/soubory.h"
#include "report/report.h"
#include "report/report_designer.h"
#include "report/report_error.h"
#include "report/report_file.h"
#include "report/report_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace report_fixture;

// The hidden files of a folder: what an interrupted or failed write leaves behind.
QStringList Skryte(const QString& slozka) {
    return QDir(slozka)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QRegularExpression("^\\."));
}

const QByteArray MalaPredloha = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<report>\n"
                                "  <band kind=\"title\" height=\"10\">\n"
                                "    <text name=\"Nadpis\" w=\"150\" h=\"7\">[Nadpis]</text>\n"
                                "  </band>\n"
                                "</report>\n";

// Every writer of the program and of the report engine, each with a file it may replace: the
// content before, and the write of a new one (which throws as the program's error dialog gets it).
struct Zapisovac {
    const char* jmeno;
    const char* pripona;
    QByteArray puvodni;
    std::function<void(const QString&)> zapis;
};

std::vector<Zapisovac> Zapisovace() {
    return {
        {"převod", ".json", "{}", [](const QString& c) { ZapisSouborAtomicky(c, QByteArray(4000, 'x')); }},
        {"faktura", ".json", "{}", [](const QString& c) { UlozFakturuDoSouboru(c, VyplnenaFaktura()); }},
        {"nastavení", ".ini", "[Nastaveni]\n",
         [](const QString& c) {
             SouborNastaveni nastaveni(c);
             nastaveni.ZapisText("Nastaveni", "Jazyk", QString(200, 'C'));
             nastaveni.Uloz();
         }},
        {"předvolby náhledu", ".ini", "[Preview]\n",
         [](const QString& c) {
             ReportSettings predvolby;
             predvolby.setFile(c);
             predvolby.setValue("Preview", "Zoom", QString(200, '1'));
         }},
        {"předloha", ".fr3", MalaPredloha,
         [](const QString& c) {
             Report report;
             if (!report.loadFromFile(c)) throw Chyba("předloha se nenačetla");
             SetInvoiceVariables(report);
             ReportDesigner navrhar(report);
             navrhar.setText(navrhar.text().replace("[Nadpis]", "Doklad: [Nadpis]" + QString(200, ' ')));
             if (!navrhar.save()) throw Chyba("návrhář neuložil");
         }},
        {"PDF", ".pdf", "%PDF-stary",
         [](const QString& c) {
             Report report;
             report.loadFromFile(TemplatePath("Faktura.fr3"));
             SetInvoiceVariables(report);
             const auto polozky = InvoiceItems();
             report.bindDataset(*polozky);
             try {
                 report.exportPdf(c);
             } catch (...) {
                 report.unbindDataset();
                 throw;
             }
             report.unbindDataset();
         }},
    };
}

// The file of the writer's kind in the folder, holding the content it had before.
QString PuvodniSoubor(const QTemporaryDir& slozka, const Zapisovac& z) {
    const QString soubor = slozka.filePath(QString("cil") + z.pripona);
    Zapis(soubor, z.puvodni);
    return soubor;
}

// The message of what the write threw, or empty when it succeeded.
QString ChybaZapisu(const std::function<void()>& prace) {
    try {
        prace();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// A chain of links a → b → the file: every writer replaces the file at the end, and both links
// stay links pointing where they pointed.
TEST(ZapisSouboru, ProjdeRetezcemOdkazu) {
    for (const Zapisovac& z : Zapisovace()) {
        SCOPED_TRACE(z.jmeno);
        QTemporaryDir slozka;
        ASSERT_TRUE(QDir(slozka.path()).mkdir("skutecne"));
        const QString soubor = slozka.filePath(QString("skutecne/cil") + z.pripona);
        Zapis(soubor, z.puvodni);
        const QString b = slozka.filePath(QString("b") + z.pripona);
        const QString a = slozka.filePath(QString("a") + z.pripona);
        // The middle link is relative to its folder, the first one absolute.
        ASSERT_EQ(
            ::symlink((QString("skutecne/cil") + z.pripona).toUtf8().constData(), b.toUtf8().constData()), 0);
        ASSERT_TRUE(QFile::link(b, a));

        EXPECT_EQ(ChybaZapisu([&] { z.zapis(a); }), "");
        EXPECT_TRUE(QFileInfo(a).isSymLink());
        EXPECT_TRUE(QFileInfo(b).isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(a), b);
        EXPECT_EQ(QFile::symLinkTarget(b), soubor);
        const QByteArray novy = Obsah(soubor);
        EXPECT_NE(novy, z.puvodni);
        EXPECT_GT(novy.size(), 200);
        EXPECT_EQ(Skryte(slozka.path()), QStringList());
        EXPECT_EQ(Skryte(slozka.filePath("skutecne")), QStringList());
    }
}

TEST(ZapisSouboru, KruhOdkazuJeChyba) {
    QTemporaryDir slozka;
    const QString a = slozka.filePath("a.json");
    const QString b = slozka.filePath("b.json");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    const QString zprava = ChybaZapisu([&] { ZapisSouborAtomicky(a, "{}"); });
    EXPECT_TRUE(zprava.contains(QDir::toNativeSeparators(a)) &&
                zprava.contains(QString::fromLocal8Bit(std::strerror(ELOOP))))
        << zprava.toStdString();
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_TRUE(QFileInfo(b).isSymLink());
}

// Under a file-size limit a process that has run the program's start-up code is not ended by
// the kernel's signal: every writer reports the error naming the file, the old content stays and
// no temporary file is left.
TEST(ZapisSouboru, LimitVelikostiJeChybaNeKonecProgramu) {
    for (const Zapisovac& z : Zapisovace()) {
        SCOPED_TRACE(z.jmeno);
        QTemporaryDir slozka;
        const QString soubor = PuvodniSoubor(slozka, z);
        const auto [zprava, stav] = VDetskemProcesu([&] {
            PripravZapisSouboru();
            if (!OmezVelikostSouboru(100)) return QByteArray("limit nelze nastavit");
            return ChybaZapisu([&] { z.zapis(soubor); }).toUtf8();
        });
        ASSERT_TRUE(WIFEXITED(stav)) << "dětský proces ukončil signál " << WTERMSIG(stav);
        const QString text = QString::fromUtf8(zprava);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(soubor)) && text.contains(DuvodPlnehoDisku()))
            << text.toStdString();
        EXPECT_EQ(Obsah(soubor), z.puvodni);
        EXPECT_EQ(Skryte(slozka.path()), QStringList());
    }
}

// A process killed between the last write and the rename leaves its temporary file; the next
// write of the same file that succeeds removes it.
TEST(ZapisSouboru, DalsiZapisOdstraniPozustatekPrerusenehoZapisu) {
    for (const Zapisovac& z : Zapisovace()) {
        SCOPED_TRACE(z.jmeno);
        QTemporaryDir slozka;
        const QString soubor = PuvodniSoubor(slozka, z);
        const auto [zprava, stav] = VDetskemProcesu([&] {
            SetBeforeRenameForTests([] { ::raise(SIGKILL); });
            return ChybaZapisu([&] { z.zapis(soubor); }).toUtf8();
        });
        ASSERT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL) << zprava.toStdString();
        EXPECT_EQ(Obsah(soubor), z.puvodni);
        ASSERT_EQ(Skryte(slozka.path()).size(), 1);

        EXPECT_EQ(ChybaZapisu([&] { z.zapis(soubor); }), "");
        EXPECT_NE(Obsah(soubor), z.puvodni);
        EXPECT_EQ(Skryte(slozka.path()), QStringList());
    }
}

// Only the leftovers of the file written go: not those of another file in the folder, not a
// temporary file that a running write still holds, not anything else hidden there.
TEST(ZapisSouboru, OdstraniJenPozustatkyTehozSouboru) {
    QTemporaryDir slozka;
    const QString prvni = slozka.filePath("2026001.json");
    const QString druhy = slozka.filePath("2026002.json");
    const auto prerusZapis = [](const QString& cesta) {
        const int stav = VDetskemProcesu([&] {
                             SetBeforeRenameForTests([] { ::raise(SIGKILL); });
                             ZapisSouborAtomicky(cesta, "nedokončený");
                             return QByteArray();
                         }).second;
        EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL);
    };
    prerusZapis(prvni);
    const QStringList poPrvnim = Skryte(slozka.path());
    ASSERT_EQ(poPrvnim.size(), 1);
    prerusZapis(druhy);
    QStringList pozustatekDruheho = Skryte(slozka.path());
    pozustatekDruheho.removeAll(poPrvnim[0]);
    ASSERT_EQ(pozustatekDruheho.size(), 1);
    // Files of the user that look alike: a backup, a name of the same length and form.
    QString podobny = poPrvnim[0];
    podobny[podobny.size() - 1] = podobny.back() == u'A' ? u'B' : u'A';
    const QStringList cizi = {".2026001.json.bak", podobny, poPrvnim[0] + "x"};
    for (const QString& jmeno : cizi) Zapis(slozka.filePath(jmeno), "cizí");

    // A write of the second file that is still running holds its temporary file.
    const int drzeny = ::open(slozka.filePath(pozustatekDruheho[0]).toUtf8().constData(), O_RDONLY);
    ASSERT_GE(drzeny, 0);
    ASSERT_EQ(::flock(drzeny, LOCK_EX), 0);

    ZapisSouborAtomicky(prvni, "{}");
    ZapisSouborAtomicky(druhy, "{}");
    QStringList zbyva = cizi + pozustatekDruheho;
    zbyva.sort();
    EXPECT_EQ(Skryte(slozka.path()), zbyva);

    ::close(drzeny);
    ZapisSouborAtomicky(druhy, "{}");
    zbyva.removeAll(pozustatekDruheho[0]);
    EXPECT_EQ(Skryte(slozka.path()), zbyva);
    for (const QString& jmeno : cizi) EXPECT_EQ(Obsah(slozka.filePath(jmeno)), "cizí") << jmeno.toStdString();
}

// The longest names a folder takes are written too: the temporary name does not grow with them.
TEST(ZapisSouboru, ZapiseSouborSNejdelsimJmenem) {
    for (const Zapisovac& z : Zapisovace()) {
        SCOPED_TRACE(z.jmeno);
        for (const int delka : {246, 250, 255}) {
            QTemporaryDir slozka;
            const QString pripona = z.pripona;
            const QString jmeno = QString(delka - int(pripona.size()), u'x') + pripona;
            ASSERT_EQ(jmeno.toUtf8().size(), delka);
            const QString soubor = slozka.filePath(jmeno);
            Zapis(soubor, z.puvodni);
            EXPECT_EQ(ChybaZapisu([&] { z.zapis(soubor); }), "") << delka;
            EXPECT_NE(Obsah(soubor), z.puvodni) << delka;
            EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{jmeno});
        }
    }
}

} // namespace
