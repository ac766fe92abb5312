/*
 * Asks a web service for a version over HTTPS with libcurl. StahniHTTPS prepares the library once
 * per process, then builds a handle and a header list held by unique_ptrs that free them on every
 * return. It allows only HTTPS with peer and host verification, and gathers the body through
 * PrijmiData into a Prijem capped at NejvetsiOdpoved. ZjistiAktualniVerzi turns any failure, any
 * status other than 200 and any exception into an empty string.
 */
#include "dialogs/kontrola_verze.h"

#include <curl/curl.h>
#include <memory>

namespace {

// The library's global state is set up once, before the first handle.
bool PripravCurl() {
    // A function-local static is initialised once; a failed setup is remembered, so every later
    // call fails without trying again.
    static const bool pripraveno = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return pripraveno;
}

struct Prijem {
    QByteArray telo;
    bool prilisVelke = false;
};

// libcurl's write callback: a chunk holds velikost times pocet bytes, and returning any other
// count makes libcurl abort the transfer with an error. A body of exactly NejvetsiOdpoved bytes is
// still accepted, since the test is strictly greater.
size_t PrijmiData(char* data, size_t velikost, size_t pocet, void* cil) {
    auto* prijem = static_cast<Prijem*>(cil);
    const size_t delka = velikost * pocet;
    if (prijem->telo.size() + qsizetype(delka) > NejvetsiOdpoved) {
        prijem->prilisVelke = true;
        return 0; // stops the transfer
    }
    prijem->telo.append(data, qsizetype(delka));
    return delka;
}

struct UvolniCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct UvolniSeznam {
    void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};

} // namespace

// The fixed headers of the version query, sent as given in the header list.
QStringList HlavickyDotazuVerze() {
    return {
        QStringLiteral("User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:115.0) Gecko/20100101 Firefox/115.0"),
        QStringLiteral("Content-Type: text/plain; charset=UTF-8"),
        QStringLiteral("Accept: application/json"),
    };
}

OdpovedHTTPS StahniHTTPS(const QString& adresa, const QStringList& hlavicky, const SpojeniSluzby& spojeni) {
    OdpovedHTTPS odpoved;
    if (!PripravCurl()) {
        odpoved.chyba = QStringLiteral("Knihovnu libcurl nelze připravit.");
        return odpoved;
    }
    const std::unique_ptr<CURL, UvolniCurl> curl(curl_easy_init());
    if (!curl) {
        odpoved.chyba = QStringLiteral("Spojení libcurl nelze vytvořit.");
        return odpoved;
    }
    // The list stays null until the first append, which creates its head; later appends add to the
    // end of the list. On a failed append, the part already built is freed by the unique_ptr. With
    // no headers, a null list is set and no custom headers are sent.
    std::unique_ptr<curl_slist, UvolniSeznam> seznam;
    for (const QString& h : hlavicky) {
        curl_slist* dalsi = curl_slist_append(seznam.get(), h.toUtf8().constData());
        if (!dalsi) {
            odpoved.chyba = QStringLiteral("Hlavičky požadavku nelze sestavit.");
            return odpoved;
        }
        // The list keeps its head; only the first header makes one.
        if (!seznam) seznam.reset(dalsi);
    }

    Prijem prijem;
    // Zeroed so that an empty first byte after a failure means libcurl wrote no detail, and
    // curl_easy_strerror gives the text instead.
    char chyba[CURL_ERROR_SIZE] = {};
    const QByteArray url = adresa.toUtf8();
    const QByteArray ca = spojeni.souborCA.toLocal8Bit();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Nothing but HTTPS, so that a redirection cannot lead to a plain connection.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty certificate file keeps libcurl's default verification sources.
    if (!ca.isEmpty()) {
        // Only the given certificates are trusted then, not the system's store beside them.
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
        curl_easy_setopt(c, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // Both limits are in milliseconds; the second covers the whole transfer, redirections
    // included.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, spojeni.limitSpojeniMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, spojeni.limitCelkemMs);
    // The request runs on the user-interface thread; no signal may interrupt it.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, seznam.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &PrijmiData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &prijem);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, chyba);

    const CURLcode vysledek = curl_easy_perform(c);
    if (vysledek != CURLE_OK) {
        // prilisVelke tells the cap from PrijmiData apart from network and TLS errors, which all
        // arrive as a failed perform.
        odpoved.chyba = prijem.prilisVelke
                            ? QStringLiteral("Odpověď serveru je delší než %1 bajtů.").arg(NejvetsiOdpoved)
                            : QString::fromUtf8(chyba[0] ? chyba : curl_easy_strerror(vysledek));
        return odpoved;
    }
    // dorucena means a response arrived, whatever its status code; the caller judges the status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &odpoved.status);
    odpoved.dorucena = true;
    odpoved.telo = prijem.telo;
    return odpoved;
}

QString ZjistiAktualniVerzi(const QString& kod, const SpojeniSluzby& spojeni) {
    // Whatever goes wrong on the way, the check only has no answer.
    try {
        const OdpovedHTTPS odpoved =
            StahniHTTPS(AdresaSluzbyVerze(kod, spojeni.server), HlavickyDotazuVerze(), spojeni);
        // Anything other than a delivered 200 response counts as no answer.
        if (!odpoved.dorucena || odpoved.status != 200) return QString();
        return VerzeZOdpovedi(QString::fromUtf8(odpoved.telo));
    } catch (...) {
        return QString();
    }
}
