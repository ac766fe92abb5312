/*
 * Reads invoice files as one JSON object, refusing a byte-order mark, escapes that JSON forbids,
 * parse errors and non-object documents, each with a Chyba naming the file. The escape check runs
 * before Qt's parser because that parser would quietly accept an unknown escape. TextyVelkychCisel
 * scans the same raw bytes outside strings so that amounts from 10^12 up can be taken from their
 * exact text instead of from a double.
 */
#include "invoice/json_soubor.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/soubory.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonParseError>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Qt's parser takes an unknown escape such as "\x" for the plain letter; JSON allows only the
// escapes below, and a file with another one is broken, not a text to guess at. Returns the
// offset of the first invalid escape, or -1.
qsizetype NeplatnaEscapeSekvence(const QByteArray& obsah) {
    // True between an opening and a closing quote; a backslash skips the byte after it, so an
    // escaped quote does not end the string.
    bool vRetezci = false;
    for (qsizetype i = 0; i < obsah.size(); ++i) {
        const char znak = obsah[i];
        if (!vRetezci) {
            if (znak == '"') vRetezci = true;
        } else if (znak == '"') {
            vRetezci = false;
        } else if (znak == '\\') {
            // strchr also finds the terminating NUL, so a NUL byte after the backslash is refused
            // explicitly; e.g. "\x" is refused at the backslash's offset.
            if (i + 1 >= obsah.size() || obsah[i + 1] == '\0' || !std::strchr("\"\\/bfnrtu", obsah[i + 1]))
                return i;
            ++i;
        }
    }
    return -1;
}

} // namespace

QJsonObject ParsujObjektJSON(const QByteArray& obsah, const QString& cesta) {
    const QString soubor = QDir::toNativeSeparators(cesta);
    // Qt's parser would skip a byte-order mark; invoice files never have one.
    if (obsah.startsWith("\xEF\xBB\xBF"))
        throw Chyba(QString("Soubor „%1“ není platný soubor faktury: začíná značkou BOM.").arg(soubor));
    if (const qsizetype pozice = NeplatnaEscapeSekvence(obsah); pozice >= 0)
        throw Chyba(QString("Soubor „%1“ není platný JSON (pozice %2): neplatná escape sekvence.")
                        .arg(soubor)
                        .arg(pozice));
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

QHash<double, QByteArray> TextyVelkychCisel(const QByteArray& obsah) {
    QHash<double, QByteArray> texty;
    bool vRetezci = false;
    for (qsizetype i = 0; i < obsah.size(); ++i) {
        const char znak = obsah[i];
        if (vRetezci) {
            if (znak == '\\')
                ++i;
            else if (znak == '"')
                vRetezci = false;
            continue;
        }
        if (znak == '"') {
            vRetezci = true;
            continue;
        }
        // Only a "-" or a digit outside strings starts a number, so digits inside keys and texts,
        // and the letters of true, false and null, are skipped.
        if (znak != '-' && (znak < '0' || znak > '9')) continue;
        qsizetype konec = i;
        // The NUL check is needed because strchr would match the terminator.
        while (konec < obsah.size() && std::strchr("0123456789+-.eE", obsah[konec]) && obsah[konec] != '\0')
            ++konec;
        const QByteArray text = obsah.mid(i, konec - i);
        // The loop's ++i then lands on the first byte after the number.
        i = konec - 1;
        double hodnota = 0;
        // Numbers below 10^12, such as "123.45", are left out; only the large ones need their
        // text.
        if (std::from_chars(text.constData(), text.constData() + text.size(), hodnota).ec != std::errc() ||
            !(std::fabs(hodnota) >= MezCastky))
            continue;
        const auto nalezeny = texty.constFind(hodnota);
        if (nalezeny == texty.constEnd())
            texty.insert(hodnota, text);
        else if (*nalezeny != text)
            texty[hodnota] = QByteArray();
    }
    return texty;
}
