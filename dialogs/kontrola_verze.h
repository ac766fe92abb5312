#pragma once

#include "dialogs/verze.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The request to the maker's version service over HTTPS. The server's certificate and host name
// are always verified, and only HTTPS is spoken, also after a redirection.

// What came back from one GET.
struct OdpovedHTTPS {
    // The request went through (a reply with any status); false for no connection, a name that
    // does not resolve, a refused certificate, a time-out or a reply larger than allowed.
    bool dorucena = false;
    long status = 0;
    QByteArray telo;
    // Why the request did not go through, for diagnosis.
    QString chyba;
};

// The reply body is kept up to this size; a larger one counts as no reply.
constexpr qsizetype NejvetsiOdpoved = 64 * 1024;

// The request headers of the version check, in the order in which they are sent.
QStringList HlavickyDotazuVerze();

// One GET over HTTP/1.1 with the given headers, following at most 16 redirections.
OdpovedHTTPS StahniHTTPS(const QString& adresa, const QStringList& hlavicky, const SpojeniSluzby& spojeni);

// The newest version of the product that the service reports, or the empty text when there is
// no usable answer (no connection, any status but 200, a reply without a version). Never throws.
QString ZjistiAktualniVerzi(const QString& kod, const SpojeniSluzby& spojeni = SpojeniSluzby());
