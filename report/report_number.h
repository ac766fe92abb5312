#pragma once

#include <QChar>
#include <QString>

// Numbers as text, independent of the C library's locale and of QLocale, with the separators
// the caller names.

// A fixed number of decimals, rounded half away from zero, with `groupSeparator` between
// thousands unless it is null: "1 234,50" for (1234.5, 2, ',', ' '). Below about 10^12 the
// value counts with the 15 significant digits a double holds, so that what arithmetic leaves
// behind (0.13000000000000003, 2.675 held as 2.67499999...) rounds as the written number does;
// above, with the shortest digits that read back as the same double, so that a huge amount
// keeps the cents it was written with. A negative value that rounds to zero has no minus.
QString FormatFixed(double value, int decimals, QChar decimalPoint, QChar groupSeparator = QChar());

// The general form: no thousands separator, no trailing zeros, an exponent where it is shorter
// ("0,5", "1210", "1E-5", "1E15"). Below 10^13 up to 15 significant digits, which keep the cents
// and drop what arithmetic leaves behind; from 10^13 on the shortest digits that read back as
// the same double ("12345678901234,56", "1,7976931348623157E308").
QString FormatGeneral(double value, QChar decimalPoint);
