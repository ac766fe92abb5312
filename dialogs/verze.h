#pragma once

#include <QString>

// The program's version, the maker's web addresses and the plain part of the check for a newer
// version: building the service's address, reading its reply and comparing the two versions.
// Nothing here touches the network or shows a window.

// The maker's web server; every address of the program lies on it.
inline const QString AdresaVyrobce = QStringLiteral("https://www.tarvolin.cz");
// The product code under which the version service knows this program.
inline const QString KodProduktu = QStringLiteral("KV");

// The maker's web site as the about box shows and opens it: the server's root.
QString AdresaWebuVyrobce(const QString& server = AdresaVyrobce);
QString AdresaNapovedy(const QString& server = AdresaVyrobce);
QString AdresaDomovskeStranky(const QString& server = AdresaVyrobce);
// The version service: "/produkty.php?typ=verze&kod=" followed by the product code.
QString AdresaSluzbyVerze(const QString& kod, const QString& server = AdresaVyrobce);

// The program's own version, a date year.month.day without leading zeros ("2026.1.27"); empty
// when the build gave no readable version.
QString VerzeProgramu();
// The first three numbers of a version text joined as "%d.%d.%d"; empty when it has fewer than
// three numbers.
QString FormatujVerzi(const QString& text);

// The newest version in the service's reply: a flat JSON object of two members whose second
// value is the version, or the bare version. Empty when the reply holds no version in the form
// year.month.day, so that an answer that is no version is never taken for one.
QString VerzeZOdpovedi(const QString& telo);

// What the version check tells the user: the text when there was no answer, otherwise whether
// a newer version than the own one is available. An empty own version counts as 1 January 2000.
// Throws Chyba when the own version is not a date.
QString ZpravaKontrolyVerze(const QString& vlastni, const QString& nejnovejsi);

// How the version check reaches the service: the maker's server unless a test points it at a
// server of its own.
struct SpojeniSluzby {
    QString server = AdresaVyrobce;
    // The certificates to trust, as a PEM file; empty for the system's certificate store.
    QString souborCA;
    long limitSpojeniMs = 3000;
    // The whole request, so that a server that accepts and never answers cannot block the
    // window for good.
    long limitCelkemMs = 20000;
};
