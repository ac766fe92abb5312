#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

// Reads an invoice file whole and parses it as one JSON object. Invoice files are UTF-8
// without a byte-order mark; a file that begins with one is refused like any broken file.
// Throws Chyba naming the file and what is wrong with it.
QJsonObject CtiObjektJSON(const QString& cesta);

// The same for bytes already read; `cesta` only names the file in the error.
QJsonObject ParsujObjektJSON(const QByteArray& obsah, const QString& cesta);

// The number texts of a JSON text by the double each one parses to, for the numbers of
// 10^12 and more, whose cents a double no longer tells apart ("99999999999999.99" and
// "99999999999999.98" parse to one double). A double that two different texts give maps to the
// empty text: the file does not say which of them is meant.
QHash<double, QByteArray> TextyVelkychCisel(const QByteArray& obsah);
