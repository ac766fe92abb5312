#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Text, number and date helpers shared by the whole program. They keep no state and show no
// message. The amount texts always use a decimal comma and an ASCII space between thousands.

// Lenient reading of an amount: keeps digits, "-" and the decimal comma; anything that still
// does not convert gives 0.
double TextNaCislo(const QString& text);
// Lenient reading of a whole number: keeps digits and "-"; 0 when it does not fit 32 bits.
int32_t TextNaCeleCislo(const QString& text);
// Every byte is a digit (true for the empty text).
bool JsouJenCislice(const QString& text);
// Every byte is a digit, "," or "-" (true for the empty text).
bool JeCiselnyText(const QString& text);
// Money rounding, half to even, to the power of ten `mista` (-2 for cents, 0 for whole units).
double Zaokrouhli(double hodnota, int8_t mista);
// "YYYY-MM-DD" to a date; a text shorter than eight bytes gives 1 January 2000. Throws Chyba
// when the parts are not integers or make no valid date.
QDate ISONaDatum(const QString& text);
// "YYYY-MM-DD" to "D. M. YYYY"; errors of ISONaDatum pass through.
QString ISONaCeskeDatum(const QString& text);
// A whole amount in Czech words, joined without spaces; more than seven characters come back
// as digits. A negative amount is "mínus" followed by the words of its absolute value.
QString CisloSlovy(int32_t cislo);
// Replaces the forty Czech and German accented letters by their plain ones.
QString OdstranDiakritiku(const QString& text);
// The text without the spaces and control characters (every character below 33) at its ends.
QString OrizniOkraje(const QString& text);
// Splits at every "|", keeping empty pieces; the empty text gives one empty piece.
void RozdelText(const QString& text, QStringList& seznam);
// The year of today's local date.
uint16_t RokDnes();

// A fixed number of decimals after a comma, rounded half away from zero, with an ASCII space
// between thousands when `tisice`: the display forms "#,##0.00" (2, true), "0.000" (3, false).
// The cents of an amount stay as written at any size a double holds them.
QString FormatujPevne(double hodnota, int desetin, bool tisice);
// The display form "#,##0.00": "1 234,50", "-0,50", "0,00".
QString FormatujCastku(double hodnota);
// Amounts from 10^12 up no longer keep their cents through the products and sums of doubles,
// so the item editor and the conversion of older files take none that large (in absolute value).
constexpr double MezCastky = 1e12;
// True for an amount they take: finite and below MezCastky in absolute value.
bool JeCastkaVRozsahu(double castka);
// The largest amount and the largest quantity or unit price they take, as the user reads them.
inline constexpr const char* NejvetsiCastka = "999 999 999 999,99";
inline constexpr const char* NejvetsiPocet = "999 999 999 999,9999";
// The most decimals a quantity or a unit price keeps.
constexpr int DesetinPoctu = 4;

// The display form of a number given by its digits: a minus when `zaporne`, the whole digits
// with an ASCII space between thousands, a decimal comma and the decimals filled up to two with
// zeros (true, "1234", "5": "-1 234,50").
QString TvarCisla(bool zaporne, const QByteArray& cele, const QByteArray& desetiny);

// An amount of money as a user writes it: an optional minus, the whole digits, either all
// together or with an ASCII space between groups of three ("1 234 567"), and optionally a decimal
// comma with one or two digits; spaces and control characters at the ends do not count, nor do
// leading zeros ("0001234" is 1234). Its display form "#,##0.00" made of its own digits, so that
// an amount of any size keeps them ("-1 234,50"); nullopt for the empty text and for any text
// that is no such amount ("31.02.2026", "1,234", "12 34", "5,").
std::optional<QString> TvarCastky(const QString& text);

// The display form of a quantity or a unit price: every decimal the number has, at least two,
// with an ASCII space between thousands ("0,125", "36,456", "2,50", "1 000,00"). The digits are
// the shortest that read back as the same double, so a stored number is shown and saved again
// unchanged.
QString FormatujPocet(double hodnota);
// The general number form: up to 15 significant digits, decimal comma, no thousands
// separator, no trailing zeros ("0,5", "1210", "1E-5").
QString FormatujObecne(double hodnota);
// A date as stored in invoice files: "YYYY-MM-DD".
QString DatumNaISO(const QDate& datum);
