#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

// The expression language of report templates: variables by name, dataset fields
// (frxDBDataset1."Field"), string literals in apostrophes, numbers, + - * /, comparison,
// and/or/not, parentheses and the functions SUM and IIF. It needs only Qt Core, so that
// templates are checked and evaluated without a display.

// A failure in an expression: the message says what is wrong (Czech, for the error dialog),
// the caller adds the template, the object and the expression.
class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// The value of an expression: a text, a number or a truth value.
struct ReportValue {
    enum class Type { Text, Number, Boolean };
    Type type = Type::Text;
    QString text;
    double number = 0;
    bool boolean = false;

    static ReportValue fromText(const QString& text);
    static ReportValue fromNumber(double number);
    static ReportValue fromBoolean(bool value);

    // Text form without a display format: numbers in the general form ("1234,5").
    QString toText() const;
    // A text that reads as a number ("1 234,50", "12.5", "" = 0) counts as that number.
    double toNumber() const;
    // Only a truth value or a number is a condition: a text is a template mistake.
    bool toBoolean() const;
};

class ExpressionContext;

// One node of a parsed expression.
class Expression {
public:
    enum class Kind { Literal, Name, Field, Unary, Binary, Call };

    Kind kind = Kind::Literal;
    ReportValue literal;
    QString name;  // Name: the identifier; Field: the dataset; Call: the function, upper-case
    QString field; // Field: the field name
    QString op;    // Unary: the operator, lower-case
    // Binary: a chain of operands of one precedence, `a + b - c` as one node, evaluated from the
    // left; operators[i] (lower-case) joins the value so far with arguments[i + 1]. A long chain
    // therefore never makes the tree deep.
    QStringList operators;
    std::vector<std::shared_ptr<const Expression>> arguments;

    ReportValue evaluate(ExpressionContext& context) const;

    // Names and fields that the expression refers to, for checking a template before it runs.
    void collectNames(QStringList& names, QList<std::pair<QString, QString>>& fields) const;
    bool usesTotalPages() const;
    bool usesSum() const;
};

using ExpressionPtr = std::shared_ptr<const Expression>;

// What an expression reads from the report while it is evaluated.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // A variable or a built-in name (Page, TotalPages, Date); throws ExpressionError
    // when there is no such name.
    virtual ReportValue name(const QString& name) = 0;
    // A field of the current row; throws ExpressionError for an unknown dataset or field.
    virtual ReportValue field(const QString& dataset, const QString& field) = 0;
    // SUM(argument) over the rows that the data band prints.
    virtual ReportValue sum(const Expression& argument) = 0;
    // Called for every value an expression computes, so that a context can bound the work of
    // all its evaluations together (it throws to stop them).
    virtual void step() {}
};

// Limits that keep any template from exhausting the stack or the memory: parentheses, signs,
// `not` and function calls nested deeper than MaxExpressionDepth, or more than
// MaxExpressionTokens numbers, names, operators and brackets in one expression, are refused.
constexpr int MaxExpressionDepth = 100;
constexpr int MaxExpressionTokens = 10000;
// The longest text that `+` builds, that a literal in apostrophes or the literal text of a text
// object holds and that a text object prints: far beyond any printed value (some thirty pages),
// short of filling the memory.
constexpr int MaxTextLength = 100000;

// Parses a whole expression; throws ExpressionError with the position of the mistake. `tokens`,
// when given, receives its numbers, names, operators and brackets.
ExpressionPtr ParseExpression(const QString& source, int* tokens = nullptr);

// An expression as an error message quotes it: a long one is cut short.
QString ExpressionExcerpt(const QString& source);

// A text object's content: literal text with expressions in square brackets.
struct TextSegment {
    QString literal; // printed as it stands when `expression` is null
    QString source;  // the expression's text between the brackets
    ExpressionPtr expression;
    int tokens = 0; // the expression's numbers, names, operators and brackets
};
// Splits the content and parses every bracketed expression; throws ExpressionError for an
// unclosed bracket, a broken expression (the message names the expression) or more than
// MaxTextLength characters of literal text.
QList<TextSegment> ParseTextWithExpressions(const QString& content);

// The report string expression of a plain text: in apostrophes, every apostrophe doubled.
QString StringExpression(const QString& text);
