#pragma once

// Reading back and writing the files a test works with.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The whole content of a file; a text no test writes when the file cannot be read, so that a
// missing file never passes for an empty or an expected one.
inline QByteArray Obsah(const QString& cesta) {
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray("(nelze otevřít)");
}

// Writes a file whole, replacing what it held; the test fails when it cannot.
inline void Zapis(const QString& cesta, const QByteArray& obsah) {
    QFile soubor(cesta);
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly | QIODevice::Truncate)) << cesta.toStdString();
    ASSERT_EQ(soubor.write(obsah), obsah.size()) << cesta.toStdString();
}
