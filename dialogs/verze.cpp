#include "dialogs/verze.h"

#include "invoice/funkce.h"

#include <QDate>
#include <QStringList>

// The build passes the project's version; a build without it has no version to show.
#ifndef TARVOLIN_VERZE
#define TARVOLIN_VERZE ""
#endif

namespace {

// A reply that is a date year.month.day, with "." between the parts. A text shorter than eight
// characters would read as 1 January 2000 whatever it says, so it is no version either.
bool JeVerze(const QString& text) {
    if (text.toUtf8().size() < 8) return false;
    const QStringList casti = text.split('.');
    if (casti.size() != 3) return false;
    for (const QString& cast : casti)
        if (cast.isEmpty() || cast.size() > 4 || !JsouJenCislice(cast)) return false;
    return QDate::isValid(casti[0].toInt(), casti[1].toInt(), casti[2].toInt());
}

} // namespace

QString AdresaWebuVyrobce(const QString& server) {
    return server + '/';
}

QString AdresaNapovedy(const QString& server) {
    return server + QStringLiteral("/help/tarvolin/index.php");
}

QString AdresaDomovskeStranky(const QString& server) {
    return server + QStringLiteral("/tarvolin.html");
}

QString AdresaSluzbyVerze(const QString& kod, const QString& server) {
    return server + QStringLiteral("/produkty.php?typ=verze&kod=") + kod;
}

QString VerzeProgramu() {
    return FormatujVerzi(QStringLiteral(TARVOLIN_VERZE));
}

QString FormatujVerzi(const QString& text) {
    const QStringList casti = text.split('.');
    if (casti.size() < 3) return QString();
    int cisla[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        cisla[i] = casti[i].toInt(&ok, 10);
        if (!ok || !JsouJenCislice(casti[i])) return QString();
    }
    return QString::asprintf("%d.%d.%d", cisla[0], cisla[1], cisla[2]);
}

QString VerzeZOdpovedi(const QString& telo) {
    QString cisty = telo;
    cisty.remove('{').remove('}').remove('"').replace(':', ',');
    const QStringList kusy = cisty.split(',');
    // Blanks around a value are still valid JSON ("verze": "2026.2.3") and no part of it.
    QString verze = (kusy.size() == 4 ? kusy[3] : cisty).trimmed();
    // The service may write the date with "-"; the program shows it with ".".
    verze.replace('-', '.');
    return JeVerze(verze) ? verze : QString();
}

QString ZpravaKontrolyVerze(const QString& vlastni, const QString& nejnovejsi) {
    if (nejnovejsi.isEmpty())
        return QStringLiteral("Nepodařilo se získat aktuální verzi. Možná nejste on-line nebo je program je "
                              "blokovaný firewallem. Zkuste to později...");
    QString v = vlastni;
    QString n = nejnovejsi;
    v.replace('.', '-');
    n.replace('.', '-');
    const QDate datumVlastni = ISONaDatum(v);
    const QDate datumNejnovejsi = ISONaDatum(n);
    v.replace('-', '.');
    n.replace('-', '.');
    if (datumVlastni < datumNejnovejsi)
        return QStringLiteral("Aktuální verze programu je ") + v + QStringLiteral("\n\r") +
               QStringLiteral("Na domovské stránce produktu je dostupná verze ") + n;
    return QStringLiteral("Vaše verze ") + v + QStringLiteral(" je aktuální.");
}
