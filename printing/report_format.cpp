#include "printing/report_format.h"

#include "invoice/funkce.h"

#include <QRegularExpression>
#include <cmath>

namespace {

struct Pattern {
    bool grouping = false;
    int decimals = 0;
};

bool ParsePattern(const QString& format, Pattern& pattern) {
    static const QRegularExpression tvar(QStringLiteral("^[#,]*0(\\.(0+))?$"));
    const QRegularExpressionMatch m = tvar.match(format);
    if (!m.hasMatch()) return false;
    pattern.grouping = format.contains(',');
    pattern.decimals = m.captured(2).size();
    return true;
}

// The same rounding as the amount form: half away from zero from the value's 15 significant
// digits, so that 0.125 prints as 0,13 like the screen shows it.
QString FixedDigits(double value, int decimals) {
    const QString text = QString::number(std::fabs(value), 'g', 15);
    const double cut = QString::number(text.toDouble(), 'f', 15).toDouble();
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(cut * scale + 0.5 + 1e-9) / scale;
    return QString::number(rounded, 'f', decimals);
}

} // namespace

bool IsValidDisplayFormat(const QString& format) {
    Pattern p;
    return format.isEmpty() || ParsePattern(format, p);
}

QString FormatReportValue(const ReportValue& value, const QString& format) {
    if (value.type != ReportValue::Type::Number || format.isEmpty()) return value.toText();
    Pattern p;
    if (!ParsePattern(format, p)) throw ExpressionError(QString("neznámý formát zobrazení „%1“").arg(format));
    if (std::isnan(value.number) || std::isinf(value.number)) return value.toText();
    // The amount form of the whole program, so that a report prints amounts as the screen does.
    if (p.grouping && p.decimals == 2) return FormatujCastku(value.number);
    QString digits = FixedDigits(value.number, p.decimals);
    QString whole = digits.section('.', 0, 0);
    const QString fraction = digits.section('.', 1, 1);
    if (p.grouping)
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QChar(' '));
    QString result = fraction.isEmpty() ? whole : whole + ',' + fraction;
    const bool zero = !digits.contains(QRegularExpression("[1-9]"));
    if (value.number < 0 && !zero) result.prepend('-');
    return result;
}
