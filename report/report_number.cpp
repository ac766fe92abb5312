#include "report_number.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// |v| as decimal digits d1d2... with v = 0.d1d2... × 10^exponent, enough of them to round to
// `decimals` decimals. Normally the 15 significant digits that a double holds; a value whose
// rounding digit lies beyond those 15 (fourteen whole digits and cents) takes the shortest
// digits that read back as the same double instead: they are the digits that were written.
struct Decimal {
    QByteArray digits;
    int exponent = 0;
};

Decimal ToDecimal(double v, int decimals) {
    char buf[64];
    const auto split = [&](std::to_chars_result r) {
        Decimal d;
        const char* e = std::find(buf, r.ptr, 'e');
        for (const char* c = buf; c < e; ++c)
            if (*c != '.') d.digits.append(*c);
        int exponent = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
        d.exponent = exponent + 1;
        return d;
    };
    const double a = std::fabs(v);
    Decimal d = split(std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14));
    if (d.exponent + decimals >= d.digits.size())
        d = split(std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific));
    return d;
}

} // namespace

QString FormatFixed(double value, int decimals, QChar decimalPoint, QChar groupSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // The value in units of the last decimal as decimal digits, rounded half away from zero.
    QByteArray units = "0";
    if (value != 0) {
        const Decimal d = ToDecimal(value, decimals);
        const int keep = d.exponent + decimals;
        if (keep >= 0) {
            units = d.digits.left(keep);
            if (keep > d.digits.size()) units.append(QByteArray(keep - d.digits.size(), '0'));
            if (keep < d.digits.size() && d.digits[keep] >= '5') {
                int i = units.size() - 1;
                for (; i >= 0 && units[i] == '9'; --i) units[i] = '0';
                if (i >= 0)
                    units[i] = units[i] + 1;
                else
                    units.prepend('1');
            }
            if (units.isEmpty()) units = "0";
        }
    }
    while (units.size() > decimals + 1 && units[0] == '0') units.remove(0, 1);
    if (units.size() < decimals + 1) units.prepend(QByteArray(decimals + 1 - units.size(), '0'));
    const QByteArray whole = units.left(units.size() - decimals);
    QString result;
    for (int i = 0; i < whole.size(); ++i) {
        if (!groupSeparator.isNull() && i > 0 && (whole.size() - i) % 3 == 0) result.append(groupSeparator);
        result.append(QLatin1Char(whole[i]));
    }
    if (decimals > 0) result.append(decimalPoint).append(QLatin1String(units.right(decimals)));
    const bool zero = units.count('0') == units.size();
    if (value < 0 && !zero) result.prepend(u'-');
    return result;
}

QString FormatGeneral(double value, QChar decimalPoint) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buf[64];
    // Fifteen digits hide what arithmetic leaves behind (0.1 + 0.2 is 0.3) and still hold the
    // cents below 10^13; a larger value takes the shortest digits that read back as the same
    // double, so that an amount keeps its cents and the largest double does not round up
    // beyond itself.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (std::fabs(value) >= 1e13) {
        // As with fifteen digits: whole numbers up to fifteen digits long, an exponent beyond.
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        if (std::fabs(value) < 1e15)
            r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    }
    QByteArray b(buf, r.ptr - buf);
    const int e = b.indexOf('e');
    if (e >= 0) {
        // "1e-05" is written "1E-5", "1e+15" is written "1E15".
        QByteArray mantissa = b.left(e);
        QByteArray exponent = b.mid(e + 1);
        const bool negative = exponent.startsWith('-');
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent[0] == '0') exponent.remove(0, 1);
        b = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    return QString::fromLatin1(b).replace(u'.', decimalPoint);
}
