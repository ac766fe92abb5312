/*
 * Prints numbers by display patterns: ParsePattern accepts a run of '#' and ',' before a single
 * '0' with optional decimals, and FormatReportValue passes the decimals, and a space for grouping,
 * to FormatFixed with a decimal comma.
 */
#include "report_format.h"

#include "report_localization.h"
#include "report_number.h"

#include <QRegularExpression>
#include <cmath>

namespace {

struct Pattern {
    bool grouping = false;
    int decimals = 0;
};

bool ParsePattern(const QString& format, Pattern& pattern) {
    // "#,##0.00" matches with captured(2) "00", giving two decimals and grouping on; "0." and "00"
    // do not match.
    static const QRegularExpression tvar(QStringLiteral("^[#,]*0(\\.(0+))?$"));
    const QRegularExpressionMatch m = tvar.match(format);
    if (!m.hasMatch()) return false;
    pattern.grouping = format.contains(',');
    pattern.decimals = m.captured(2).size();
    return true;
}

} // namespace

bool IsValidDisplayFormat(const QString& format) {
    Pattern p;
    return format.isEmpty() || ParsePattern(format, p);
}

QString FormatReportValue(const ReportValue& value, const QString& format) {
    if (value.type != ReportValue::Type::Number || format.isEmpty()) return value.toText();
    Pattern p;
    if (!ParsePattern(format, p)) throw ExpressionError(ReportLocalization::text("tplBadFormat").arg(format));
    if (std::isnan(value.number) || std::isinf(value.number)) return value.toText();
    return FormatFixed(value.number, p.decimals, u',', p.grouping ? QChar(u' ') : QChar());
}
