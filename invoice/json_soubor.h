#pragma once

#include <QJsonObject>
#include <QString>

// Reads an invoice file whole and parses it as one JSON object. Invoice files are UTF-8
// without a byte-order mark; a file that begins with one is refused like any broken file.
// Throws Chyba naming the file and what is wrong with it.
QJsonObject CtiObjektJSON(const QString& cesta);

// The same for bytes already read; `cesta` only names the file in the error.
QJsonObject ParsujObjektJSON(const QByteArray& obsah, const QString& cesta);
