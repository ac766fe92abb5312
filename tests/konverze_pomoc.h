#pragma once

#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

// Old data files for the tests of the conversion, written from UTF-8 text.

// The old product's files are Windows-1250; the tests write them from UTF-8 text.
inline QByteArray Windows1250(const QString& text) {
    QStringEncoder kodovani("windows-1250");
    const QByteArray bajty = kodovani.encode(text);
    EXPECT_FALSE(kodovani.hasError()) << text.toStdString();
    return bajty;
}

inline QByteArray StarySoubor(const QStringList& radky, const QString& konecRadku = QStringLiteral("\r\n")) {
    QString text;
    for (const QString& r : radky) text += r + konecRadku;
    return Windows1250(text);
}

inline const QString PrazdnaPolozka = QStringLiteral("|||||");

// A typical invoice of 2010 as the old product kept it: 47 lines.
inline QStringList TypickeRadky() {
    QStringList r = {
        "2010001",               // 1 number
        "2010001",               // 2 variable symbol
        "obj. 15/2010",          // 3 order
        "Jan Novák",             // 4 recipient
        "Sklad Brno",            // 5 place of dispatch
        "PP",                    // 6 payment form
        "nepoužito",             // 7
        "5.3.2010",              // 8 issue date
        "19.03.2010",            // 9 due date
        "nepoužito",             // 10
        "Žluťoučký kůň, s.r.o.", // 11 customer
        "Provozovna Jih",        // 12 branch
        "nepoužito",             // 13
        "Dlouhá 12",             // 14 street
        "602 00",                // 15 postcode
        "Brno",                  // 16 town
        "12345678",              // 17 IČO
        "CZ12345678",            // 18 DIČ
        "1|Oprava střechy|hod|2|500|20",
        "2|Kniha|ks|3|99,90|10",
        "3|Poštovné|ks|1|50|0",
        "4| Montáž |ks|1|1 000,00|21",
    };
    while (r.size() < 43) r.append(PrazdnaPolozka);
    r << "  Oprava a materiál  "     // 44 subject
      << "Cesta C:\\Data, \"zboží\"" // 45 comment
      << "2 789,67"                  // 46 amount to pay
      << "20.3.2010";                // 47 payment date
    return r;
}
