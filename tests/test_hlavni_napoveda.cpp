/*
 * Tests the help, home page, about and version-check commands of the main window. Zaznam installs
 * scripted handlers through Interakce::NastavScenar. These record every dialog and every opened
 * address instead of acting on them, and fail the test if the program tries to quit. The version
 * check runs against a local TestovaciServer with certificates from Certifikaty::Spolecne, after
 * proxy variables are cleared. Each case compares the single message that was shown.
 */
#include "app/hlavni_f.h"
#include "dialogs/interakce.h"
#include "dialogs/verze.h"
#include "tests/hlavni_pomoc.h"
#include "tests/https_pomoc.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// What the commands showed and opened.
struct Zaznam {
    // One line per dialog. A message box gives its object name and text. Any other dialog gives
    // its object name, its title and the texts of those of three named labels that exist.
    QStringList okna;
    // Each address passed to the opening handler, as a string.
    QStringList odkazy;
    Zaznam() {
        Interakce::NastavScenar({
            [this](QDialog& okno) {
                if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
                    okna << box->objectName() + "|" + box->text();
                    // Clicking OK closes the box so the command can go on; okno.result() then
                    // hands back that outcome.
                    box->button(QMessageBox::Ok)->click();
                } else {
                    QStringList texty;
                    for (const char* nazev : {"La_Titul", "La_CisloVerze", "La_URL"})
                        if (auto* popisek = okno.findChild<QLabel*>(nazev)) texty << popisek->text();
                    okna << okno.objectName() + "|" + okno.windowTitle() + "|" + texty.join('|');
                    // Other dialogs are rejected once their texts have been read.
                    okno.reject();
                }
                return okno.result();
            },
            [this](const QUrl& adresa) {
                odkazy << adresa.toString();
                return false; // the desktop refused: nothing is reported
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
};

TEST(Akce_Napoveda, OdkazyOtevreProhlizecVKazdemStavu) {
    struct Pripad {
        const char* akce;
        const char* adresa;
    };
    // Both commands are tried with no invoice open and with one open, each time in a fresh window.
    for (const bool otevrena : {false, true})
        for (const Pripad& p : {Pripad{"Akce_Napoveda", "https://www.tarvolin.cz/help/tarvolin/index.php"},
                                {"Akce_Domu", "https://www.tarvolin.cz/tarvolin.html"}}) {
            Okno o;
            if (otevrena) o.Otevri();
            Zaznam z;
            // The action must be enabled in either state before it is triggered.
            ASSERT_TRUE(o.akce(p.akce)->isEnabled());
            o.akce(p.akce)->trigger();
            EXPECT_EQ(z.odkazy, QStringList{p.adresa}) << p.akce;
            // The handler reports that opening failed, yet no message box may follow.
            EXPECT_TRUE(z.okna.isEmpty()) << z.okna.join('\n').toStdString();
        }
}

TEST(Akce_Napoveda, F1PatriOknu) {
    Okno o;
    QAction* napoveda = o.akce("Akce_Napoveda");
    EXPECT_EQ(napoveda->shortcut(), QKeySequence(Qt::Key_F1));
    // The window carries the action, so that F1 works whatever has the focus in it.
    EXPECT_TRUE(o.h().actions().contains(napoveda));
    EXPECT_EQ(napoveda->shortcutContext(), Qt::WindowShortcut);
}

TEST(Akce_OProgramu, UkazeNazevVerziAWeb) {
    Okno o;
    Zaznam z;
    o.akce("Akce_OProgramu")->trigger();
    // The about dialog shows the name, version and web address through its three labels, then
    // Zaznam rejects it.
    EXPECT_EQ(z.okna,
              QStringList{"OProgramu|O programu|Tarvolin|" + VerzeProgramu() + "|https://www.tarvolin.cz/"});
    EXPECT_FALSE(VerzeProgramu().isEmpty());
}

class Akce_KontrolaNoveVerze : public testing::Test {
protected:
    void SetUp() override {
        // Clearing the proxy variables sends the requests straight to the local server.
        for (const char* promenna : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(promenna);
        // An error in the certificate setup stops the test before any case runs.
        ASSERT_TRUE(Certifikaty::Spolecne().chyba.isEmpty()) << Certifikaty::Spolecne().chyba.toStdString();
    }
    // Runs the command against a server that answers `odpoved` and returns what it showed.
    static QStringList Zkontroluj(const QByteArray& odpoved, const QString& certifikat, const QString& klic) {
        // The server holds one canned reply and serves it with the given certificate and key.
        TestovaciServer server({odpoved}, certifikat, klic);
        EXPECT_TRUE(server.bezi());
        Okno o;
        SpojeniSluzby spojeni;
        spojeni.server = server.server();
        spojeni.souborCA = Certifikaty::Spolecne().ca();
        // The client is pointed at this server and given the CA file of the shared certificates.
        o.h().NastavSluzbuVerze(spojeni);
        Zaznam z;
        o.akce("Akce_KontrolaNoveVerze")->trigger();
        // The check never opens a link, whatever the reply.
        EXPECT_TRUE(z.odkazy.isEmpty());
        return z.okna;
    }
};

const char* const BezOdpovedi =
    "Zprava|Nepodařilo se získat aktuální verzi. Možná nejste on-line nebo je program je "
    "blokovaný firewallem. Zkuste to později...";

TEST_F(Akce_KontrolaNoveVerze, ZpravyPodleOdpovedi) {
    const Certifikaty& c = Certifikaty::Spolecne();
    const QString vlastni = VerzeProgramu();
    struct Pripad {
        const char* popis;
        QByteArray odpoved;
        QString certifikat, klic;
        QString zprava;
    };
    // Worked cases. 2999.2.3 is newer and is named in the message. The program's own version and
    // 2000.1.2 both give the up-to-date message. A 404 status, an HTML body, a bare 1.0 body and a
    // server using the other certificate pair all fall back to the no-answer message.
    for (const Pripad& p : {
             Pripad{"novější verze", TestovaciServer::Odpoved(200, R"({"produkt":"KV","verze":"2999.2.3"})"),
                    c.server(), c.klicServeru(),
                    "Zprava|Aktuální verze programu je " + vlastni +
                        "\nNa domovské stránce produktu je dostupná verze 2999.2.3"},
             {"stejná verze",
              TestovaciServer::Odpoved(200, "{\"produkt\":\"KV\",\"verze\":\"" + vlastni.toUtf8() + "\"}"),
              c.server(), c.klicServeru(), "Zprava|Vaše verze " + vlastni + " je aktuální."},
             {"starší verze", TestovaciServer::Odpoved(200, R"({"produkt":"KV","verze":"2000.1.2"})"),
              c.server(), c.klicServeru(), "Zprava|Vaše verze " + vlastni + " je aktuální."},
             {"stav 404", TestovaciServer::Odpoved(404, R"({"produkt":"KV","verze":"2999.2.3"})"), c.server(),
              c.klicServeru(), BezOdpovedi},
             {"nesmyslná odpověď", TestovaciServer::Odpoved(200, "<html>chyba databáze</html>"), c.server(),
              c.klicServeru(), BezOdpovedi},
             {"krátká odpověď", TestovaciServer::Odpoved(200, "1.0"), c.server(), c.klicServeru(),
              BezOdpovedi},
             {"cizí certifikát", TestovaciServer::Odpoved(200, R"({"produkt":"KV","verze":"2999.2.3"})"),
              c.cizi(), c.klicCizi(), BezOdpovedi},
         }) {
        const QStringList okna = Zkontroluj(p.odpoved, p.certifikat, p.klic);
        EXPECT_EQ(okna, QStringList{p.zprava}) << p.popis;
    }
}

TEST_F(Akce_KontrolaNoveVerze, OdmitnuteSpojeniJeBezOdpovedi) {
    Okno o;
    SpojeniSluzby spojeni;
    // A port from ZavrenyPort on the loopback address. The refused connection must give the same
    // no-answer message.
    spojeni.server = QStringLiteral("https://127.0.0.1:%1").arg(ZavrenyPort());
    spojeni.souborCA = Certifikaty::Spolecne().ca();
    o.h().NastavSluzbuVerze(spojeni);
    Zaznam z;
    o.akce("Akce_KontrolaNoveVerze")->trigger();
    EXPECT_EQ(z.okna, QStringList{BezOdpovedi});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "kurzor čekání zmizí";
}

} // namespace
