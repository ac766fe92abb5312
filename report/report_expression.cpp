/*
 * Turns the expressions of a template into trees and evaluates them. A tokenizer and a
 * recursive-descent Parser build Expression nodes, and they bound the token count, the nesting
 * depth and the text length so that no input grows without limit. Expression::evaluate walks a
 * tree against an ExpressionContext, which supplies names, dataset fields and sums and is told of
 * each node visited. ReportValue carries the text, number or boolean between nodes and converts
 * among them. ParseTextWithExpressions splits an object's text into literal pieces and bracketed
 * expressions, and StringExpression quotes a text so that it reads back as a literal.
 */
#include "report_expression.h"

#include "report_localization.h"
#include "report_number.h"

#include <cmath>

ReportValue ReportValue::fromText(const QString& text) {
    ReportValue v;
    v.type = Type::Text;
    v.text = text;
    return v;
}

ReportValue ReportValue::fromNumber(double number) {
    ReportValue v;
    v.type = Type::Number;
    v.number = number;
    return v;
}

ReportValue ReportValue::fromBoolean(bool value) {
    ReportValue v;
    v.type = Type::Boolean;
    v.boolean = value;
    return v;
}

QString ReportValue::toText() const {
    switch (type) {
    case Type::Text:
        return text;
    case Type::Number:
        return FormatGeneral(number, u',');
    case Type::Boolean:
        return boolean ? QStringLiteral("True") : QStringLiteral("False");
    }
    return text;
}

// Text is read leniently: spaces and no-break spaces are dropped and a comma becomes the decimal
// point, so "1 234,5" gives 1234.5. A text that is empty after that gives 0.
double ReportValue::toNumber() const {
    switch (type) {
    case Type::Number:
        return number;
    case Type::Boolean:
        return boolean ? 1 : 0;
    case Type::Text:
        break;
    }
    QString t = text;
    t.remove(QChar(' ')).remove(QChar(0x00a0));
    if (t.isEmpty()) return 0;
    t.replace(QChar(','), QChar('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    // "nan" and "inf" read as numbers, but no arithmetic or format makes sense of them.
    if (!ok || !std::isfinite(d)) throw ExpressionError(ReportLocalization::text("exprNotNumber").arg(text));
    return d;
}

// Only booleans and numbers serve as conditions, and a number is true when it is not 0. A text
// never does, not even "True", so a condition on a text throws.
bool ReportValue::toBoolean() const {
    switch (type) {
    case Type::Boolean:
        return boolean;
    case Type::Number:
        return number != 0;
    case Type::Text:
        break;
    }
    throw ExpressionError(ReportLocalization::text("exprNotCondition").arg(text));
}

namespace {

// `position` is the index of the token's first character, taken after the spaces before it are
// skipped. fail reports it counted from 1.
struct Token {
    enum class Kind { End, Number, String, QuotedName, Identifier, Symbol };
    Kind kind = Kind::End;
    QString text;
    double number = 0;
    int position = 0;
};

// Precedence from loosest to tightest is or, and, not, comparison, + and -, * and /, unary minus,
// then primaries. The constructor reads the first token, so m_token always holds the token being
// looked at. The source is held by reference and must outlive the parser.
class Parser {
public:
    explicit Parser(const QString& source)
        : m_source(source) {
        next();
    }

    int tokens() const { return m_tokens; }
    // The whole source must be consumed. "1 2" parses 1 and then fails on the leftover "2".
    ExpressionPtr parseAll() {
        ExpressionPtr e = parseOr();
        if (m_token.kind != Token::Kind::End)
            fail(ReportLocalization::text("exprUnexpected").arg(m_token.text));
        return e;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        throw ExpressionError(ReportLocalization::text("exprAtPosition").arg(what).arg(m_token.position + 1));
    }

    void next() {
        const QString& s = m_source;
        while (m_pos < s.size() && s[m_pos].isSpace()) ++m_pos;
        m_token = Token{};
        m_token.position = m_pos;
        if (m_pos >= s.size()) return;
        if (++m_tokens > MaxExpressionTokens)
            fail(ReportLocalization::text("exprTooLong").arg(MaxExpressionTokens));
        const QChar c = s[m_pos];
        if (c.isDigit()) {
            int end = m_pos;
            while (end < s.size() && (s[end].isDigit() || s[end] == '.')) ++end;
            m_token.kind = Token::Kind::Number;
            m_token.text = s.mid(m_pos, end - m_pos);
            bool ok = false;
            m_token.number = m_token.text.toDouble(&ok);
            if (!ok || !std::isfinite(m_token.number)) fail(ReportLocalization::text("exprBadNumber").arg(m_token.text));
            m_pos = end;
            return;
        }
        if (c == '\'' || c == '"') {
            // Both kinds of quotes are doubled inside to stand for themselves.
            QString text;
            int i = m_pos + 1;
            for (;;) {
                if (i >= s.size())
                    fail(c == '\'' ? ReportLocalization::text("exprOpenText")
                                   : ReportLocalization::text("exprOpenName"));
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                text += s[i++];
            }
            // A literal is held to the length of a printed text, as what `+` builds is.
            if (text.size() > MaxTextLength)
                fail(ReportLocalization::text("exprTextTooLong").arg(MaxTextLength));
            m_token.kind = c == '\'' ? Token::Kind::String : Token::Kind::QuotedName;
            m_token.text = text;
            m_pos = i + 1;
            return;
        }
        if (c.isLetter() || c == '_') {
            int end = m_pos;
            while (end < s.size() && (s[end].isLetterOrNumber() || s[end] == '_')) ++end;
            m_token.kind = Token::Kind::Identifier;
            m_token.text = s.mid(m_pos, end - m_pos);
            m_pos = end;
            return;
        }
        // The two-character operators are tried before the single characters, so "<=" is not read
        // as "<" followed by "=".
        static const QStringList dvojite = {"<>", "<=", ">="};
        for (const QString& d : dvojite)
            if (s.mid(m_pos, 2) == d) {
                m_token.kind = Token::Kind::Symbol;
                m_token.text = d;
                m_pos += 2;
                return;
            }
        if (QStringLiteral("+-*/=<>(),.").contains(c)) {
            m_token.kind = Token::Kind::Symbol;
            m_token.text = c;
            ++m_pos;
            return;
        }
        fail(ReportLocalization::text("exprBadCharacter").arg(c));
    }

    bool isSymbol(const char* text) const {
        return m_token.kind == Token::Kind::Symbol && m_token.text == QLatin1String(text);
    }
    // Keywords match in any case: AND, And and and are all the same keyword.
    bool isKeyword(const char* word) const {
        return m_token.kind == Token::Kind::Identifier &&
               m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expectSymbol(const char* text) {
        if (!isSymbol(text)) fail(ReportLocalization::text("exprMissing").arg(QLatin1String(text)));
        next();
    }

    static ExpressionPtr unary(const QString& op, ExpressionPtr a) {
        auto e = std::make_shared<Expression>();
        e->kind = Expression::Kind::Unary;
        e->op = op;
        e->arguments = {std::move(a)};
        return e;
    }

    // Appends `op r` to the chain `l` when `l` is a chain that this loop built, so that a sum of
    // many terms stays one node.
    static ExpressionPtr chain(const QString& op, ExpressionPtr l, ExpressionPtr r, bool extend) {
        // A worked case: "1 - 2 + 3" gives one Binary node with arguments [1, 2, 3] and operators
        // ["-", "+"], which evaluate computes left to right as (1 - 2) + 3 = 2. `extend` is true
        // only from a loop's second pass on, so the node changed in place is always one that this
        // same loop made.
        std::shared_ptr<Expression> e;
        if (extend) {
            e = std::const_pointer_cast<Expression>(l);
        } else {
            e = std::make_shared<Expression>();
            e->kind = Expression::Kind::Binary;
            e->arguments.push_back(std::move(l));
        }
        e->operators.append(op);
        e->arguments.push_back(std::move(r));
        return e;
    }

    // One level deeper: parentheses, a sign, `not` or a function's arguments.
    struct Nesting {
        // Each nesting level raises the depth, and the destructor lowers it on the way out.
        // "((((x))))" uses four levels.
        explicit Nesting(Parser& parser)
            : m_parser(parser) {
            if (++m_parser.m_depth > MaxExpressionDepth)
                m_parser.fail(ReportLocalization::text("exprTooDeep").arg(MaxExpressionDepth));
        }
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Parser& m_parser;
    };

    // An or-chain holds only "or" operators and an and-chain only "and", because each loop extends
    // only what it built itself.
    ExpressionPtr parseOr() {
        ExpressionPtr l = parseAnd();
        for (bool extend = false; isKeyword("or"); extend = true) {
            next();
            l = chain("or", l, parseAnd(), extend);
        }
        return l;
    }
    ExpressionPtr parseAnd() {
        ExpressionPtr l = parseNot();
        for (bool extend = false; isKeyword("and"); extend = true) {
            next();
            l = chain("and", l, parseNot(), extend);
        }
        return l;
    }
    // Recurses for each "not", so "not not x" nests twice, and each level counts against the depth
    // limit.
    ExpressionPtr parseNot() {
        if (isKeyword("not")) {
            const Nesting nesting(*this);
            next();
            return unary("not", parseNot());
        }
        return parseComparison();
    }
    // Takes at most one comparison and never extends the chain. In "a = b = c" the second "=" is
    // left over and parseAll fails on it.
    ExpressionPtr parseComparison() {
        ExpressionPtr l = parseAdditive();
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
            if (isSymbol(op)) {
                next();
                return chain(QLatin1String(op), l, parseAdditive(), false);
            }
        return l;
    }
    ExpressionPtr parseAdditive() {
        ExpressionPtr l = parseMultiplicative();
        for (bool extend = false; isSymbol("+") || isSymbol("-"); extend = true) {
            const QString op = m_token.text;
            next();
            l = chain(op, l, parseMultiplicative(), extend);
        }
        return l;
    }
    ExpressionPtr parseMultiplicative() {
        ExpressionPtr l = parseUnary();
        for (bool extend = false; isSymbol("*") || isSymbol("/"); extend = true) {
            const QString op = m_token.text;
            next();
            l = chain(op, l, parseUnary(), extend);
        }
        return l;
    }
    // The minus binds tighter than * and /, so "-2*3" is (-2)*3. There is no unary plus, so "+1"
    // fails as an unexpected "+".
    ExpressionPtr parseUnary() {
        if (isSymbol("-")) {
            const Nesting nesting(*this);
            next();
            return unary("-", parseUnary());
        }
        return parsePrimary();
    }
    // fail never returns, so no case falls through into the next. A lone end means the input
    // stopped too early, as in "1 +". A double-quoted name is accepted only after a dataset name
    // and a dot.
    ExpressionPtr parsePrimary() {
        auto e = std::make_shared<Expression>();
        switch (m_token.kind) {
        case Token::Kind::End:
            fail(ReportLocalization::text("exprIncomplete"));
        case Token::Kind::Number:
            e->literal = ReportValue::fromNumber(m_token.number);
            next();
            return e;
        case Token::Kind::String:
            e->literal = ReportValue::fromText(m_token.text);
            next();
            return e;
        case Token::Kind::QuotedName:
            fail(ReportLocalization::text("exprFieldWithoutDataset").arg(m_token.text));
        case Token::Kind::Symbol:
            if (isSymbol("(")) {
                const Nesting nesting(*this);
                next();
                ExpressionPtr inner = parseOr();
                expectSymbol(")");
                return inner;
            }
            fail(ReportLocalization::text("exprUnexpected").arg(m_token.text));
        case Token::Kind::Identifier:
            break;
        }
        const QString name = m_token.text;
        // true and false are keywords in any case. and, or and not cannot stand as names.
        if (isKeyword("true") || isKeyword("false")) {
            e->literal = ReportValue::fromBoolean(isKeyword("true"));
            next();
            return e;
        }
        if (isKeyword("and") || isKeyword("or") || isKeyword("not"))
            fail(ReportLocalization::text("exprUnexpected").arg(name));
        next();
        // A dataset field is either an identifier or a double-quoted name after the dot, as in
        // Orders."Unit price".
        if (isSymbol(".")) {
            next();
            if (m_token.kind != Token::Kind::QuotedName && m_token.kind != Token::Kind::Identifier)
                fail(ReportLocalization::text("exprNoFieldName"));
            e->kind = Expression::Kind::Field;
            e->name = name;
            e->field = m_token.text;
            next();
            return e;
        }
        // A function name is stored in upper case, so sum(x) and SUM(x) are the same call. The
        // arguments are parsed before the name is checked, so a syntax error inside them is
        // reported first.
        if (isSymbol("(")) {
            const Nesting nesting(*this);
            next();
            e->kind = Expression::Kind::Call;
            e->name = name.toUpper();
            if (!isSymbol(")")) {
                e->arguments.push_back(parseOr());
                while (isSymbol(",")) {
                    next();
                    e->arguments.push_back(parseOr());
                }
            }
            expectSymbol(")");
            // Only SUM, with one argument, and IIF, with three, are known. These errors are thrown
            // directly and so carry no position.
            const int expected = e->name == "SUM" ? 1 : e->name == "IIF" ? 3 : -1;
            if (expected < 0)
                throw ExpressionError(ReportLocalization::text("exprUnknownFunction").arg(name));
            if (int(e->arguments.size()) != expected)
                throw ExpressionError(ReportLocalization::text("exprArguments").arg(e->name).arg(expected));
            return e;
        }
        e->kind = Expression::Kind::Name;
        e->name = name;
        return e;
    }

    const QString& m_source;
    int m_pos = 0;
    int m_depth = 0;
    int m_tokens = 0;
    Token m_token;
};

// Two numbers compare numerically, and two booleans order false before true. Every other pair
// compares the printed texts case-sensitively, so 10 against '9' compares "10" with "9" and comes
// out smaller.
int compareValues(const ReportValue& a, const ReportValue& b) {
    using T = ReportValue::Type;
    if (a.type == T::Number && b.type == T::Number)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.type == T::Boolean && b.type == T::Boolean) return int(a.boolean) - int(b.boolean);
    // A number compared with a text compares their texts, as the template sees them printed.
    const int c = QString::compare(a.toText(), b.toText(), Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A result beyond the largest number would print as a text that reads back as no number.
ReportValue Finite(double number) {
    if (!std::isfinite(number)) throw ExpressionError(ReportLocalization::text("exprOutOfRange"));
    return ReportValue::fromNumber(number);
}

// "+" adds two numbers and otherwise joins the printed texts: 'a' + 'b' gives "ab". "-", "*" and
// "/" convert both sides with toNumber, so '3' * 2 gives 6. Any operator not matched above falls
// through as ">=".
ReportValue Apply(const QString& op, const ReportValue& a, const ReportValue& b) {
    using T = ReportValue::Type;
    if (op == "+") {
        if (a.type == T::Number && b.type == T::Number) return Finite(a.number + b.number);
        const QString left = a.toText(), right = b.toText();
        // Texts that join themselves over and over would double until the memory is gone.
        if (left.size() + right.size() > MaxTextLength)
            throw ExpressionError(ReportLocalization::text("exprTextTooLong").arg(MaxTextLength));
        return ReportValue::fromText(left + right);
    }
    if (op == "-") return Finite(a.toNumber() - b.toNumber());
    if (op == "*") return Finite(a.toNumber() * b.toNumber());
    if (op == "/") {
        const double d = b.toNumber();
        if (d == 0) throw ExpressionError(ReportLocalization::text("exprDivisionByZero"));
        return Finite(a.toNumber() / d);
    }
    const int c = compareValues(a, b);
    if (op == "=") return ReportValue::fromBoolean(c == 0);
    if (op == "<>") return ReportValue::fromBoolean(c != 0);
    if (op == "<") return ReportValue::fromBoolean(c < 0);
    if (op == ">") return ReportValue::fromBoolean(c > 0);
    if (op == "<=") return ReportValue::fromBoolean(c <= 0);
    return ReportValue::fromBoolean(c >= 0);
}

} // namespace

// context.step() runs for every node visited, so the context sees every node that evaluation
// reaches.
ReportValue Expression::evaluate(ExpressionContext& context) const {
    context.step();
    switch (kind) {
    case Kind::Literal:
        return literal;
    case Kind::Name:
        return context.name(name);
    case Kind::Field:
        return context.field(name, field);
    case Kind::Unary: {
        const ReportValue a = arguments[0]->evaluate(context);
        if (op == "not") return ReportValue::fromBoolean(!a.toBoolean());
        return ReportValue::fromNumber(-a.toNumber());
    }
    // Within an and-chain or an or-chain, the first operand that decides ends the whole chain
    // early. That is sound because a chain never mixes "and" with "or". The result of the chain is
    // always a boolean.
    case Kind::Binary: {
        ReportValue value = arguments[0]->evaluate(context);
        for (qsizetype i = 0; i < operators.size(); ++i) {
            const QString& o = operators[i];
            // `and` and `or` stop at the first operand that decides.
            if (o == "and" || o == "or") {
                const bool left = value.toBoolean();
                if (left == (o == "or")) return ReportValue::fromBoolean(left);
                value = ReportValue::fromBoolean(arguments[size_t(i) + 1]->evaluate(context).toBoolean());
                continue;
            }
            value = Apply(o, value, arguments[size_t(i) + 1]->evaluate(context));
        }
        return value;
    }
    // SUM hands its argument to the context unevaluated. The only other call the parser lets
    // through is IIF, which evaluates just the branch its condition picks.
    case Kind::Call:
        if (name == "SUM") return context.sum(*arguments[0]);
        return arguments[0]->evaluate(context).toBoolean() ? arguments[1]->evaluate(context)
                                                           : arguments[2]->evaluate(context);
    }
    return literal;
}

// Collects names and fields depth-first, in source order, and keeps duplicates.
void Expression::collectNames(QStringList& names, QList<std::pair<QString, QString>>& fields) const {
    if (kind == Kind::Name) names.append(name);
    if (kind == Kind::Field) fields.append({name, field});
    for (const ExpressionPtr& a : arguments) a->collectNames(names, fields);
}

// Matches the name TotalPages in any case, at any depth, including in a branch of IIF that would
// not be taken.
bool Expression::usesTotalPages() const {
    if (kind == Kind::Name && name.compare("TotalPages", Qt::CaseInsensitive) == 0) return true;
    for (const ExpressionPtr& a : arguments)
        if (a->usesTotalPages()) return true;
    return false;
}

// An exact match is enough here because the parser stores function names in upper case.
bool Expression::usesSum() const {
    if (kind == Kind::Call && name == QLatin1String("SUM")) return true;
    for (const ExpressionPtr& a : arguments)
        if (a->usesSum()) return true;
    return false;
}

// When `tokens` is given, it receives the number of non-End tokens read.
ExpressionPtr ParseExpression(const QString& source, int* tokens) {
    Parser parser(source);
    ExpressionPtr expression = parser.parseAll();
    if (tokens) *tokens = parser.tokens();
    return expression;
}

// A source of 100 characters shows as its first 80 characters followed by an ellipsis.
QString ExpressionExcerpt(const QString& source) {
    constexpr int Shown = 80;
    if (source.size() <= Shown) return source;
    return source.left(Shown) + QStringLiteral("…");
}

// Any "[" opens an expression, and the text has no escape for a literal "[". An expression's text
// is wrapped in the error with its excerpt, and "[]" fails because the expression is empty. The
// text limit applies to the literal characters summed over all pieces, not to each piece alone.
QList<TextSegment> ParseTextWithExpressions(const QString& content) {
    QList<TextSegment> segments;
    QString literal;
    qsizetype literals = 0; // characters of literal text
    const auto addLiteral = [&] {
        if (literal.isEmpty()) return;
        // The text stands in the object as it is printed: no longer than any printed text.
        literals += literal.size();
        if (literals > MaxTextLength)
            throw ExpressionError(ReportLocalization::text("exprTextTooLong").arg(MaxTextLength));
        segments.append(TextSegment{literal, QString(), nullptr});
        literal.clear();
    };
    int i = 0;
    while (i < content.size()) {
        const QChar c = content[i];
        if (c != '[') {
            literal += c;
            ++i;
            continue;
        }
        // The closing bracket is the first one outside quotes, so that a literal may hold "]".
        int j = i + 1;
        QChar quote;
        for (; j < content.size(); ++j) {
            const QChar d = content[j];
            if (!quote.isNull()) {
                if (d == quote) quote = QChar();
            } else if (d == '\'' || d == '"') {
                quote = d;
            } else if (d == ']') {
                break;
            }
        }
        // With no closing bracket, the message quotes everything from the unclosed "[" to the end
        // of the text.
        if (j >= content.size())
            throw ExpressionError(ReportLocalization::text("exprNoBracket").arg(content.mid(i)));
        addLiteral();
        const QString source = content.mid(i + 1, j - i - 1);
        try {
            int tokens = 0;
            ExpressionPtr expression = ParseExpression(source, &tokens);
            segments.append(TextSegment{QString(), source, std::move(expression), tokens});
        } catch (const ExpressionError& e) {
            throw ExpressionError(
                ReportLocalization::text("exprInText").arg(ExpressionExcerpt(source), e.message()));
        }
        i = j + 1;
    }
    addLiteral();
    return segments;
}

// Doubles each single quote and wraps the result in single quotes, so it's becomes 'it''s'. The
// tokenizer reads that back as the String it's.
QString StringExpression(const QString& text) {
    QString doubled = text;
    doubled.replace(QChar('\''), QStringLiteral("''"));
    return QChar('\'') + doubled + QChar('\'');
}
