#include "invoice/json_soubor.h"

#include "invoice/chyba.h"
#include "invoice/soubory.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonParseError>

QJsonObject ParsujObjektJSON(const QByteArray& obsah, const QString& cesta) {
    const QString soubor = QDir::toNativeSeparators(cesta);
    // Qt's parser would skip a byte-order mark; invoice files never have one.
    if (obsah.startsWith("\xEF\xBB\xBF"))
        throw Chyba(QString("Soubor „%1“ není platný soubor faktury: začíná značkou BOM.").arg(soubor));
    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(obsah, &chyba);
    if (chyba.error != QJsonParseError::NoError)
        throw Chyba(QString("Soubor „%1“ není platný JSON (pozice %2): %3.")
                        .arg(soubor)
                        .arg(chyba.offset)
                        .arg(chyba.errorString()));
    if (!dokument.isObject())
        throw Chyba(QString("Soubor „%1“ není platný soubor faktury: neobsahuje objekt JSON.").arg(soubor));
    return dokument.object();
}

QJsonObject CtiObjektJSON(const QString& cesta) {
    return ParsujObjektJSON(PrectiSoubor(cesta), cesta);
}
