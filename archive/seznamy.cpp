/*
 * Helpers shared by the list dialogs. They fill in width samples for grid columns, build the row
 * counter, decide whether a filter is on and whether a text passes it. They also read single
 * members of an invoice file, converting each value or throwing Chyba with a message naming the
 * file's native path and the member. TextClenu and CisloClenu start with PozadujClen, so a missing
 * member gets the same wording from both. DatumClenu returns the empty text for a missing member
 * instead.
 */
#include "archive/seznamy.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonValue>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QString Soubor(const QString& cesta) {
    return QDir::toNativeSeparators(cesta);
}

// "„mj“" or "„mj“ v 3. řádku položek".
QString Clen(const QString& klic, const QString& kde) {
    // An empty kde adds nothing, so no trailing space appears.
    return QString("„%1“").arg(klic) + (kde.isEmpty() ? QString() : QLatin1Char(' ') + kde);
}

// A to Z become a to z; every other character stays.
QString MalaASCII(const QString& text) {
    QString vysledek = text;
    for (QChar& c : vysledek)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return vysledek;
}

} // namespace

QList<GridColumn> SVzoryTextu(QList<GridColumn> sloupce) {
    const QString castka = QStringLiteral("9 999 999,99");
    const QString datum = QStringLiteral("28. 12. 2026");
    const QHash<QString, QString> vzory = {
        {"id", "999."},
        {"soubor", "2026001.json"},
        {"cislo", "2026001"},
        {"datum_vystaveni", datum},
        {"datum_splatnosti", datum},
        {"datum_uhrady", datum},
        {"celkem", castka},
        {"uhrada_vych_mena", castka},
        {"cena_mj", castka},
        {"mena", "CZK"},
        {"ico", "12345678"},
    };
    // A column whose field has no entry gets the empty sample that value() returns.
    for (GridColumn& sloupec : sloupce) sloupec.sample = vzory.value(sloupec.field);
    return sloupce;
}

QString TextPocitadla(int cisloRadku, int pocetRadku) {
    // TextPocitadla(3, 10) gives "3 z 10".
    return QString("%1 z %2").arg(cisloRadku).arg(pocetRadku);
}

bool FiltrJeZapnuty(const QString& textFiltru) {
    for (const QChar c : textFiltru)
        if (c.unicode() > 32) return true;
    return false;
}

bool ProchaziFiltrem(const QString& text, const QString& filtr) {
    // This explicit test is needed because contains() of an empty string is true; without it an
    // empty filter would pass every row.
    if (filtr.isEmpty()) return false;
    return MalaASCII(text).contains(MalaASCII(filtr));
}

void PozadujClen(const QJsonObject& objekt, const QString& klic, const QString& cesta, const QString& kde) {
    if (!objekt.contains(klic))
        throw Chyba(
            QString("Soubor „%1“ nelze načíst: chybí položka %2.").arg(Soubor(cesta), Clen(klic, kde)));
}

QString TextClenu(const QJsonObject& objekt, const QString& klic, const QString& cesta, const QString& kde) {
    PozadujClen(objekt, klic, cesta, kde);
    const QJsonValue hodnota = objekt.value(klic);
    switch (hodnota.type()) {
    case QJsonValue::String:
        return hodnota.toString();
    case QJsonValue::Double:
        // A number is not refused: a description written as a bare number is accepted as text
        // through FormatujObecne.
        return FormatujObecne(hodnota.toDouble());
    case QJsonValue::Bool:
        return hodnota.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        throw Chyba(QString("Soubor „%1“ nelze načíst: položka %2 nemá hodnotu (null).")
                        .arg(Soubor(cesta), Clen(klic, kde)));
    // This covers arrays and objects; an undefined value cannot reach here, because PozadujClen
    // has already thrown.
    default:
        throw Chyba(
            QString("Soubor „%1“ nelze načíst: položka %2 není text.").arg(Soubor(cesta), Clen(klic, kde)));
    }
}

bool CtiCislo(const QJsonValue& hodnota, double& cislo) {
    if (hodnota.isDouble()) {
        cislo = hodnota.toDouble();
        return true;
    }
    if (!hodnota.isString()) return false;
    QString text = hodnota.toString().trimmed();
    // " 12,50 " becomes "12.50" and reads as 12.5. "1,234.5" becomes "1.234.5" and is refused, and
    // so is "1 234,5" because of its inner space.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // Any result that is not finite is refused, even when the parse itself reported success.
    if (!ok || !std::isfinite(v)) return false;
    cislo = v;
    return true;
}

double CisloClenu(const QJsonObject& objekt, const QString& klic, const QString& cesta, const QString& kde) {
    PozadujClen(objekt, klic, cesta, kde);
    const QJsonValue hodnota = objekt.value(klic);
    // Null is tested after presence: a present null gives 0, while a missing member throws.
    if (hodnota.isNull()) return 0;
    double cislo = 0;
    if (!CtiCislo(hodnota, cislo))
        throw Chyba(
            QString("Soubor „%1“ nelze načíst: položka %2 není číslo.").arg(Soubor(cesta), Clen(klic, kde)));
    return cislo;
}

QString DatumClenu(const QJsonObject& objekt, const QString& klic, const QString& cesta) {
    const QJsonValue hodnota = objekt.value(klic);
    // A missing member gives the empty text here, because it is caught as undefined before
    // TextClenu could throw for it.
    if (hodnota.isNull() || hodnota.isUndefined()) return QString();
    // TextClenu still throws for arrays and objects. A number is turned into text and then goes to
    // ISONaCeskeDatum.
    const QString text = TextClenu(objekt, klic, cesta);
    if (text.isEmpty()) return QString();
    try {
        return ISONaCeskeDatum(text);
    } catch (const Chyba& chyba) {
        // The date reader does not know which file and member the text came from.
        throw Chyba(
            QString("Soubor „%1“ nelze načíst: položka „%2“: %3").arg(Soubor(cesta), klic, chyba.Zprava()));
    }
}
