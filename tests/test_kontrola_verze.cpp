/*
 * Runs the version lookup against a local HTTPS test server that answers with canned responses and
 * records the requests it receives. The fixture clears proxy variables and makes sure the shared
 * test certificates loaded. Spojeni points a connection at a given server and trusts the test
 * authority. Each test checks that a version comes back only from a well-formed 200 answer over
 * verified TLS, and that every other outcome gives an empty string.
 */
#include "dialogs/kontrola_verze.h"
#include "tests/https_pomoc.h"

#include <gtest/gtest.h>

namespace {

class KontrolaVerze : public testing::Test {
protected:
    void SetUp() override {
        // A proxy of the machine would stand between the client and the local server.
        for (const char* promenna : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(promenna);
        // Every test needs these certificates. A non-empty error text means they could not be
        // prepared, and that text is printed.
        ASSERT_TRUE(Certifikaty::Spolecne().chyba.isEmpty()) << Certifikaty::Spolecne().chyba.toStdString();
    }
    static const Certifikaty& C() { return Certifikaty::Spolecne(); }
    // Trusts the test authority's CA file so the server's certificate verifies. Tests clear
    // souborCA to leave only the system store.
    static SpojeniSluzby Spojeni(const TestovaciServer& server) {
        SpojeniSluzby s;
        s.server = server.server();
        s.souborCA = C().ca();
        return s;
    }
};

const QByteArray NovaVerze = R"({"produkt":"KV","verze":"2099.1.2"})";

// Only status 200 yields a version, taken from the JSON verze field or from a body that is just
// the version. An error status, HTML, truncated JSON or an empty body each give an empty string.
// Each case starts a fresh server and expects exactly one request, so nothing is retried.
TEST_F(KontrolaVerze, OdpovedSeStatusem200DavaVerzi) {
    struct Pripad {
        int status;
        QByteArray telo;
        const char* ocekavano;
    };
    for (const Pripad& p : {
             Pripad{200, NovaVerze, "2099.1.2"},
             {200, R"({"produkt":"KV","verze":"2026.12.12"})", "2026.12.12"},
             {200, "2099.1.2", "2099.1.2"},
             {404, NovaVerze, ""},
             {500, NovaVerze, ""},
             {204, "", ""},
             {200, "<html><body>Nic tu není</body></html>", ""},
             {200, R"({"produkt":"KV","verze":)", ""},
             {200, "", ""},
         }) {
        TestovaciServer server({TestovaciServer::Odpoved(p.status, p.telo)}, C().server(), C().klicServeru());
        ASSERT_TRUE(server.bezi());
        EXPECT_EQ(ZjistiAktualniVerzi(KodProduktu, Spojeni(server)).toStdString(), p.ocekavano)
            << p.status << " " << p.telo.toStdString();
        EXPECT_EQ(server.pozadavky().size(), 1);
    }
}

TEST_F(KontrolaVerze, PozadavekNeseCestuAHlavickyVPoradi) {
    TestovaciServer server({TestovaciServer::Odpoved(200, NovaVerze)}, C().server(), C().klicServeru());
    ASSERT_TRUE(server.bezi());
    ASSERT_EQ(ZjistiAktualniVerzi("KV", Spojeni(server)), "2099.1.2");
    ASSERT_EQ(server.pozadavky().size(), 1);
    const QList<QByteArray> radky = server.pozadavky().first().split('\n');
    // The request line carries typ and kod as query parameters, with kod being the product code
    // passed in.
    EXPECT_EQ(radky.first().trimmed().toStdString(), "GET /produkty.php?typ=verze&kod=KV HTTP/1.1");
    QList<QByteArray> hlavicky;
    for (const QByteArray& r : radky.mid(1))
        if (!r.trimmed().isEmpty()) hlavicky << r.trimmed();
    // Returns the index of the first header that starts with the given text, compared without
    // case, or -1 if none does. These indexes then assert the order User-Agent, Content-Type,
    // Accept.
    const auto kde = [&hlavicky](const QByteArray& zacatek) {
        for (int i = 0; i < hlavicky.size(); ++i)
            if (hlavicky[i].toLower().startsWith(zacatek.toLower())) return i;
        return -1;
    };
    const int agent = kde("User-Agent: Mozilla/5.0 ");
    const int typ = kde("Content-Type: text/plain; charset=UTF-8");
    const int prijem = kde("Accept: application/json");
    EXPECT_GE(agent, 0);
    EXPECT_GT(typ, agent);
    EXPECT_GT(prijem, typ);
    int pocetAccept = 0;
    for (const QByteArray& h : hlavicky) pocetAccept += h.toLower().startsWith("accept:") ? 1 : 0;
    EXPECT_EQ(pocetAccept, 1) << "jen jedna hlavička Accept";
}

// A closed port gives a result that was not delivered and carries an error text. The lookup turns
// that into an empty version.
TEST_F(KontrolaVerze, BezOdpovediServeruJePrazdna) {
    SpojeniSluzby odmitnuto;
    odmitnuto.server = QStringLiteral("https://127.0.0.1:%1").arg(ZavrenyPort());
    odmitnuto.souborCA = C().ca();
    const OdpovedHTTPS odpoved = StahniHTTPS(AdresaSluzbyVerze("KV", odmitnuto.server), {}, odmitnuto);
    EXPECT_FALSE(odpoved.dorucena);
    EXPECT_FALSE(odpoved.chyba.isEmpty());
    EXPECT_EQ(ZjistiAktualniVerzi("KV", odmitnuto), "");
}

// Each case must stop the connection before any request is sent: an untrusted signer, a wrong host
// name, or an authority missing from the system store.
TEST_F(KontrolaVerze, CiziCertifikatNeniOdpoved) {
    struct Pripad {
        const char* popis;
        QString certifikat, klic;
        bool svojeCA;
    };
    for (const Pripad& p : {
             Pripad{"podepsaný nikým, komu klient věří", C().cizi(), C().klicCizi(), true},
             {"vydaný pro jiný název serveru", C().jinyNazev(), C().klicJinehoNazvu(), true},
             // Without the test's authority only the system's store counts, which does not know it.
             {"od autority, kterou systém nezná", C().server(), C().klicServeru(), false},
         }) {
        TestovaciServer server({TestovaciServer::Odpoved(200, NovaVerze)}, p.certifikat, p.klic);
        ASSERT_TRUE(server.bezi()) << p.popis;
        SpojeniSluzby s = Spojeni(server);
        if (!p.svojeCA) s.souborCA.clear();
        const OdpovedHTTPS odpoved = StahniHTTPS(AdresaSluzbyVerze("KV", s.server), {}, s);
        EXPECT_FALSE(odpoved.dorucena) << p.popis;
        EXPECT_EQ(ZjistiAktualniVerzi("KV", s), "") << p.popis;
        EXPECT_TRUE(server.pozadavky().isEmpty()) << p.popis << ": požadavek nesměl odejít";
    }
}

// The silent server takes the request and never answers, so the 300 ms total limit must end the
// wait with an empty version.
TEST_F(KontrolaVerze, MlcicimServeremKonciCasovyLimit) {
    TestovaciServer server({}, C().server(), C().klicServeru(), TestovaciServer::Rezim::Mlci);
    ASSERT_TRUE(server.bezi());
    SpojeniSluzby s = Spojeni(server);
    s.limitCelkemMs = 300;
    EXPECT_EQ(ZjistiAktualniVerzi("KV", s), "");
    EXPECT_EQ(server.pozadavky().size(), 1) << "požadavek odešel, odpověď nepřišla";
}

// A redirect is followed only to HTTPS. A relative one leads to a second request on the same
// server. One pointing to the plain server is not followed, and that server gets no requests.
TEST_F(KontrolaVerze, PresmerovaniJenPoHTTPS) {
    // A relative address leads back to the same server.
    TestovaciServer presmerovani(
        {TestovaciServer::Odpoved(302, "", "Location: /nova\r\n"), TestovaciServer::Odpoved(200, NovaVerze)},
        C().server(), C().klicServeru());
    ASSERT_TRUE(presmerovani.bezi());
    EXPECT_EQ(ZjistiAktualniVerzi("KV", Spojeni(presmerovani)), "2099.1.2");
    ASSERT_EQ(presmerovani.pozadavky().size(), 2);
    EXPECT_TRUE(presmerovani.pozadavky()[1].startsWith("GET /nova HTTP/1.1"));

    // A server that would answer in plain text is never reached through a redirection.
    TestovaciServer prosty({TestovaciServer::Odpoved(200, NovaVerze)}, C().server(), C().klicServeru(),
                           TestovaciServer::Rezim::BezTLS);
    ASSERT_TRUE(prosty.bezi());
    TestovaciServer nebezpecne(
        {TestovaciServer::Odpoved(301, "", "Location: " + prosty.server().toUtf8() + "/\r\n")}, C().server(),
        C().klicServeru());
    ASSERT_TRUE(nebezpecne.bezi());
    EXPECT_EQ(ZjistiAktualniVerzi("KV", Spojeni(nebezpecne)), "");
    EXPECT_EQ(nebezpecne.pozadavky().size(), 1);
    EXPECT_TRUE(prosty.pozadavky().isEmpty());
    // Nor is one asked directly.
    SpojeniSluzby primo = Spojeni(prosty);
    EXPECT_EQ(ZjistiAktualniVerzi("KV", primo), "");
    EXPECT_TRUE(prosty.pozadavky().isEmpty());
}

TEST_F(KontrolaVerze, PrilisDlouhaOdpovedNeniOdpoved) {
    // One byte of padding over NejvetsiOdpoved makes the body too long, so it is refused even
    // though it ends with a valid version.
    const QByteArray dlouha = QByteArray(NejvetsiOdpoved + 1, ' ') + "2099.1.2";
    TestovaciServer server({TestovaciServer::Odpoved(200, dlouha)}, C().server(), C().klicServeru());
    ASSERT_TRUE(server.bezi());
    const SpojeniSluzby s = Spojeni(server);
    EXPECT_FALSE(StahniHTTPS(AdresaSluzbyVerze("KV", s.server), {}, s).dorucena);
    EXPECT_EQ(ZjistiAktualniVerzi("KV", s), "");
}

} // namespace
