/*
 * Converts between the invoice's display texts and numbers, dates and words. It reads numbers
 * typed with a decimal comma, formats amounts and quantities with a decimal comma and
 * space-grouped thousands, rounds to a power of ten, spells integers out in Czech, and moves dates
 * between ISO text and QDate. The functions keep no state beyond the constant tables at the top,
 * which only CisloSlovy and OdstranDiakritiku read. Every digit test accepts only the ASCII digits
 * 0 to 9. Zaokrouhli alone changes global state, the floating-point rounding mode, and restores it
 * before returning.
 */
#include "invoice/funkce.h"

#include "invoice/chyba.h"
#include "report/report_number.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The words of one digit by its place, counted from the right (units to millions).
const std::array<std::array<const char*, 10>, 7> SlovaRadu = {{
    {"", "jedna", "dvě", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"},
    {"", "", "dvacet", "třicet", "čtyřicet", "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"},
    {"", "jednosto", "dvěstě", "třista", "čtyřista", "pětset", "šestset", "sedmset", "osmset", "devětset"},
    {"tisíc", "jedentisíc", "dvatisíce", "třitisíce", "čtyřitisíce", "pěttisíc", "šesttisíc", "sedmtisíc",
     "osmtisíc", "devěttisíc"},
    {"", "deset", "dvacet", "třicet", "čtyřicet", "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"},
    {"", "jednosto", "dvěstě", "třista", "čtyřista", "pětset", "šestset", "sedmset", "osmset", "devětset"},
    {"", "jedenmilion", "dvamiliony", "třimiliony", "čtyřimiliony", "pětmilionů", "šestmilionů",
     "sedmmilionů", "osmmilionů", "devětmilionů"},
}};

// Words for 10 to 19, indexed by the units digit that follows a tens digit of 1.
const std::array<const char*, 10> SlovaNact = {"deset",   "jedenáct", "dvanáct",  "třináct", "čtrnáct",
                                               "patnáct", "šestnáct", "sedmnáct", "osmnáct", "devatenáct"};

// Each letter is replaced in table order by its plain counterpart; letters not listed stay as they
// are.
const std::array<std::array<const char*, 2>, 40> ZnakyDiakritiky = {{
    {"Á", "A"}, {"Ä", "A"}, {"Č", "C"}, {"Ç", "C"}, {"Ď", "D"}, {"É", "E"}, {"Ě", "E"}, {"Ë", "E"},
    {"Í", "I"}, {"Ň", "N"}, {"Ó", "O"}, {"Ö", "O"}, {"Ř", "R"}, {"Š", "S"}, {"Ť", "T"}, {"Ú", "U"},
    {"Ů", "U"}, {"Ü", "U"}, {"Ý", "Y"}, {"Ž", "Z"}, {"á", "a"}, {"ä", "a"}, {"č", "c"}, {"ç", "c"},
    {"ď", "d"}, {"é", "e"}, {"ě", "e"}, {"ë", "e"}, {"í", "i"}, {"ň", "n"}, {"ó", "o"}, {"ö", "o"},
    {"ř", "r"}, {"š", "s"}, {"ť", "t"}, {"ú", "u"}, {"ů", "u"}, {"ü", "u"}, {"ý", "y"}, {"ž", "z"},
}};

// Works on single bytes, so a byte of a multi-byte UTF-8 character never counts as a digit.
bool JeCislice(char c) {
    return c >= '0' && c <= '9';
}

// An optional leading minus and at least one digit, nothing else.
bool JeCeleCislo(const QByteArray& b) {
    // With the minus skipped, at least one digit must remain, so both "" and "-" are rejected.
    const int zacatek = b.startsWith('-') ? 1 : 0;
    if (b.size() == zacatek) return false;
    for (int i = zacatek; i < b.size(); ++i)
        if (!JeCislice(b[i])) return false;
    return true;
}

// A decimal integer as the date reader accepts it: an optional sign and digits.
bool CtiCeleCislo(const QByteArray& b, long long& vysledek) {
    // A single leading plus is dropped; texts over 12 characters, leading zeros included, are
    // rejected.
    QByteArray t = b;
    if (t.startsWith('+')) t.remove(0, 1);
    if (!JeCeleCislo(t) || t.size() > 12) return false;
    return std::from_chars(t.constData(), t.constData() + t.size(), vysledek).ec == std::errc();
}

} // namespace

// Returns 0 both for zero and for any text that is not a number, so callers cannot tell the two
// apart. Only minus signs, commas and digits are kept: "-1 500,5 Kč" becomes "-1500,5" and gives
// -1500.5.
double TextNaCislo(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("0")) return 0;
    QByteArray zbytek;
    for (char c : text.toUtf8())
        if (c == '-' || c == ',' || JeCislice(c)) zbytek.append(c);
    // An optional minus in front, digits with at most one decimal comma.
    int i = zbytek.startsWith('-') ? 1 : 0;
    int cislic = 0, carek = 0;
    for (; i < zbytek.size(); ++i) {
        if (zbytek[i] == ',')
            ++carek;
        else if (zbytek[i] == '-')
            return 0;
        else
            ++cislic;
    }
    // "12,5,3" has two commas and gives 0; a text with no digit gives 0 too.
    if (cislic == 0 || carek > 1) return 0;
    zbytek.replace(',', '.');
    // Independent of the C library's locale, which the application object sets from the
    // user's environment. A number beyond the range of a double does not convert.
    double hodnota = 0;
    const auto [konec, chyba] =
        std::from_chars(zbytek.constData(), zbytek.constData() + zbytek.size(), hodnota);
    if (chyba != std::errc() || konec != zbytek.constData() + zbytek.size() || !std::isfinite(hodnota))
        return 0;
    return hodnota;
}

// Keeps only minus signs and digits, so "2 024" gives 2024. A minus that is not in front, a lone
// "-" and any value beyond 32 bits all give 0.
int32_t TextNaCeleCislo(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("0")) return 0;
    QByteArray zbytek;
    for (char c : text.toUtf8())
        if (c == '-' || JeCislice(c)) zbytek.append(c);
    if (zbytek.isEmpty()) zbytek = "0";
    if (!JeCeleCislo(zbytek)) return 0;
    int32_t hodnota = 0;
    // Beyond 32 bits it does not convert.
    if (std::from_chars(zbytek.constData(), zbytek.constData() + zbytek.size(), hodnota).ec != std::errc())
        return 0;
    return hodnota;
}

// True for the empty text.
bool JsouJenCislice(const QString& text) {
    for (char c : text.toUtf8())
        if (!JeCislice(c)) return false;
    return true;
}

// Checks only the characters, not their order: "--," passes.
bool JeCiselnyText(const QString& text) {
    for (char c : text.toUtf8())
        if (!JeCislice(c) && c != ',' && c != '-') return false;
    return true;
}

// mista is the power of ten of the step: -2 rounds to hundredths, 0 to whole numbers, 2 to
// hundreds. For mista = 3 the loop multiplies meritko by 10, squares the base to 100, then
// multiplies again, which gives 1000.
double Zaokrouhli(double hodnota, int8_t mista) {
    // The scale comes from repeated squaring with the base 0.1 for negative powers, so that
    // for cents it is 0.1 × 0.1, slightly above 0.01: a value on a half cent rounds down.
    double zaklad = mista < 0 ? 1.0 / 10.0 : 10.0;
    int mocnina = std::abs(mista);
    double meritko = 1.0;
    while (mocnina > 0) {
        while ((mocnina & 1) == 0) {
            mocnina >>= 1;
            zaklad *= zaklad;
        }
        --mocnina;
        meritko *= zaklad;
    }
    // The quotient is rounded to nearest with ties to even, whatever mode the caller set: 1234.5
    // at mista 0 gives 1234, and 1235.5 gives 1236. The caller's mode is then put back.
    const int puvodni = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Kept as a double: a quotient beyond 64 bits would not survive a conversion to an integer.
    const double n = std::nearbyint(hodnota / meritko);
    std::fesetround(puvodni);
    return n * meritko;
}

// A text shorter than 8 bytes gives 1 January 2000 instead of an error. Parts are split at each
// minus, so "2024-2-9" is 9 February 2024. "2024-02-30" throws Chyba, because QDate::isValid
// checks the day against the month and leap years.
QDate ISONaDatum(const QString& text) {
    const QByteArray b = text.toUtf8();
    if (b.size() < 8) return QDate(2000, 1, 1);
    const QList<QByteArray> casti = b.split('-');
    long long rok = 0, mesic = 0, den = 0;
    if (casti.size() < 3 || !CtiCeleCislo(casti[0], rok) || !CtiCeleCislo(casti[1], mesic) ||
        !CtiCeleCislo(casti[2], den) || rok < 1 || rok > 9999 || !QDate::isValid(rok, mesic, den))
        throw Chyba(QString("Text „%1“ není platné datum ve tvaru RRRR-MM-DD.").arg(text));
    return QDate(static_cast<int>(rok), static_cast<int>(mesic), static_cast<int>(den));
}

// "2024-03-05" gives "5. 3. 2024"; the year keeps four digits, so year 24 shows as "0024". A Chyba
// from ISONaDatum passes through.
QString ISONaCeskeDatum(const QString& text) {
    const QDate d = ISONaDatum(text);
    return QString::asprintf("%d. %d. %04d", d.day(), d.month(), d.year());
}

// The words are joined without spaces: 1234 gives "jedentisícdvěstětřicetčtyři". A number whose
// decimal text is longer than 7 characters, minus included, comes back as digits. This check comes
// before the negation, so -cislo cannot overflow.
QString CisloSlovy(int32_t cislo) {
    if (cislo == 0) return "nula";
    const QByteArray s = QByteArray::number(cislo);
    const int delka = s.size();
    if (delka > 7) return QString::fromLatin1(s);
    if (cislo < 0) return "mínus" + CisloSlovy(-cislo);
    QString r;
    for (int k = 0; k < delka; ++k) {
        const int misto = delka - 1 - k;
        const int cislice = s[k] - '0';
        // A tens digit of 1 is always followed by the units digit, and the teen word covers both,
        // so the loop ends here.
        if (misto == 1 && cislice == 1) {
            r += QString::fromUtf8(SlovaNact[s[k + 1] - '0']);
            break;
        }
        // A ten-thousands digit of 1 takes the thousands digit with it: 12000 gives
        // "dvanácttisíc". Skipping k keeps row 3 from adding a second "tisíc".
        if (misto == 4 && cislice == 1) {
            r += QString::fromUtf8(SlovaNact[s[k + 1] - '0']) + "tisíc";
            ++k;
            continue;
        }
        // A zero thousands digit still adds "tisíc" from row 3, as 20000 needs it to give
        // "dvacettisíc".
        r += QString::fromUtf8(SlovaRadu[misto][cislice]);
    }
    // A round million has no thousands to name, but its zero thousands digit gave "tisíc".
    if (delka == 7 && s.mid(1, 3) == "000") {
        const int kde = r.indexOf("tisíc");
        if (kde >= 0) r.remove(kde, 5);
    }
    return r;
}

QString OdstranDiakritiku(const QString& text) {
    QString r = text;
    for (const auto& [pismeno, nahrada] : ZnakyDiakritiky)
        r.replace(QString::fromUtf8(pismeno), QString::fromUtf8(nahrada));
    return r;
}

// Strips code units below 33, that is spaces and control characters; a non-breaking space stays.
QString OrizniOkraje(const QString& text) {
    qsizetype zacatek = 0, konec = text.size();
    while (zacatek < konec && text[zacatek].unicode() < 33) ++zacatek;
    while (konec > zacatek && text[konec - 1].unicode() < 33) --konec;
    return text.mid(zacatek, konec - zacatek);
}

// Empty parts are kept: "a||b" gives three items, and an empty text gives one empty item.
void RozdelText(const QString& text, QStringList& seznam) {
    seznam = text.split('|', Qt::KeepEmptyParts);
}

uint16_t RokDnes() {
    return static_cast<uint16_t>(QDate::currentDate().year());
}

bool JeCastkaVRozsahu(double castka) {
    return std::isfinite(castka) && std::fabs(castka) < MezCastky;
}

// Passes a decimal comma to FormatFixed, with a plain space as the group separator when tisice is
// set and a null QChar otherwise.
QString FormatujPevne(double hodnota, int desetin, bool tisice) {
    return FormatFixed(hodnota, desetin, u',', tisice ? QChar(u' ') : QChar());
}

QString FormatujCastku(double hodnota) {
    return FormatujPevne(hodnota, 2, true);
}

// Integer digits are grouped by threes from the right, and the fraction is padded to at least two
// digits. Cele "1234567" with desetiny "5" gives "1 234 567,50"; a longer fraction such as "125"
// stays whole.
QString TvarCisla(bool zaporne, const QByteArray& cele, const QByteArray& desetiny) {
    QString vysledek;
    if (zaporne) vysledek += u'-';
    for (qsizetype i = 0; i < cele.size(); ++i) {
        if (i > 0 && (cele.size() - i) % 3 == 0) vysledek += u' ';
        vysledek += QLatin1Char(cele[i]);
    }
    vysledek += u',' + QLatin1String(desetiny);
    if (desetiny.size() < 2) vysledek += QString(2 - desetiny.size(), u'0');
    return vysledek;
}

// Returns nullopt for empty text, for a comma without one or two digits after it, and for badly
// grouped digits ("1 2345"). Leading zeros are dropped: "0001234" gives "1 234,00".
std::optional<QString> TvarCastky(const QString& text) {
    const QString t = OrizniOkraje(text);
    const bool zaporne = t.startsWith(u'-');
    const QString bezZnamenka = zaporne ? t.mid(1) : t;
    const qsizetype carka = bezZnamenka.indexOf(u',');
    const QString cast = carka < 0 ? bezZnamenka : bezZnamenka.left(carka);
    const QString desetinna = carka < 0 ? QString() : bezZnamenka.mid(carka + 1);
    const auto jenCislice = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar z) { return z >= u'0' && z <= u'9'; });
    };
    if (carka >= 0 && (desetinna.isEmpty() || desetinna.size() > 2 || !jenCislice(desetinna)))
        return std::nullopt;
    // The groups between the spaces: the first of one to three digits, every further one of three.
    const QStringList skupiny = cast.split(u' ');
    for (qsizetype i = 0; i < skupiny.size(); ++i) {
        const QString& s = skupiny[i];
        if (s.isEmpty() || !jenCislice(s) ||
            (skupiny.size() > 1 && (s.size() > 3 || (i > 0 && s.size() < 3))))
            return std::nullopt;
    }
    QByteArray cele = skupiny.join(QString()).toLatin1();
    while (cele.size() > 1 && cele.startsWith('0')) cele.remove(0, 1);
    // An empty fraction counts as all zeros, so "-0" and "-0,00" both lose their minus and give
    // "0,00".
    const bool nula = cele == "0" && desetinna.count(u'0') == desetinna.size();
    return TvarCisla(zaporne && !nula, cele, desetinna.toLatin1());
}

// to_chars gives the shortest fixed form that reads back as the same double: 1.125 gives "1,125"
// and 2 gives "2,00". 400 characters hold the fixed form of any finite double. The sign is passed
// separately, so -0.0 shows as "0,00".
QString FormatujPocet(double hodnota) {
    if (!std::isfinite(hodnota)) return FormatujCastku(hodnota);
    char znaky[400];
    const auto r = std::to_chars(znaky, znaky + sizeof znaky, std::fabs(hodnota), std::chars_format::fixed);
    const QByteArray cislo(znaky, r.ptr - znaky);
    const qsizetype tecka = cislo.indexOf('.');
    const QByteArray cele = tecka < 0 ? cislo : cislo.left(tecka);
    const QByteArray desetiny = tecka < 0 ? QByteArray() : cislo.mid(tecka + 1);
    return TvarCisla(hodnota < 0, cele, desetiny);
}

QString FormatujObecne(double hodnota) {
    return FormatGeneral(hodnota, u',');
}

// A four-digit year and two-digit month and day, which ISONaDatum reads back. An invalid date
// gives an empty text.
QString DatumNaISO(const QDate& datum) {
    return datum.toString("yyyy-MM-dd");
}
