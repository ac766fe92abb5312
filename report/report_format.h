#pragma once

#include "report_expression.h"

#include <QString>

// Display formats of numbers in text objects, written as patterns: "#,##0.00" (a space between
// thousands, two decimals after a comma), "0.000", "#,##0", "0". A text or a truth value is
// printed as it stands; an empty format prints a number in the general form ("1234,5").
// Throws ExpressionError for a pattern it does not know.
QString FormatReportValue(const ReportValue& value, const QString& format);

// Checks a pattern when the template is read, so that a mistake shows before printing.
bool IsValidDisplayFormat(const QString& format);
