/*
 * Checks the report expression language end to end: ParseExpression builds an expression, evaluate
 * runs it against an ExpressionContext that answers variable names, dataset fields and sums, and
 * toText gives the result that is compared. The fake context Kontext and the helper Vyhodnot let
 * most cases be plain string pairs. Error cases only check that the ExpressionError message
 * contains a phrase. The tests also cover quoting with StringExpression, splitting text on
 * bracketed expressions, the limits MaxExpressionDepth and MaxExpressionTokens, and
 * FormatReportValue with display patterns.
 */
#include "invoice/funkce.h"
#include "report/report_expression.h"
#include "report/report_format.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Variables and one row of fields, as the report would supply them.
class Kontext : public ExpressionContext {
public:
    // Castka is a number, so arithmetic and the printed decimal comma ("1234,5") can be seen. The
    // apostrophe in Jmeno exercises quote doubling.
    QHash<QString, ReportValue> promenne{{"Nadpis", ReportValue::fromText("Faktura")},
                                         {"Jmeno", ReportValue::fromText("O'Brien")},
                                         {"Castka", ReportValue::fromNumber(1234.5)}};
    // An unknown name throws instead of giving an empty value, so a misspelt variable shows up as
    // an error.
    ReportValue name(const QString& n) override {
        if (!promenne.contains(n)) throw ExpressionError("neznámá proměnná " + n);
        return promenne.value(n);
    }
    // Only the field Dodavka of frxDBDataset1 exists; any other dataset or field name throws.
    ReportValue field(const QString& sada, const QString& pole) override {
        if (sada != "frxDBDataset1" || pole != "Dodavka") throw ExpressionError("neznámé pole " + pole);
        return ReportValue::fromText("Oprava střechy");
    }
    // The argument is ignored, so SUM(...) giving "42" only shows that SUM reaches the context.
    ReportValue sum(const Expression&) override { return ReportValue::fromNumber(42); }
};

// Each call uses a fresh context. Parse and evaluation errors both reach the caller as
// ExpressionError.
QString Vyhodnot(const QString& vyraz) {
    Kontext k;
    return ParseExpression(vyraz)->evaluate(k).toText();
}

TEST(ReportExpression, VyhodnocujeVyrazy) {
    struct Pripad {
        const char* vyraz;
        const char* vysledek;
    };
    // The expected values fix these rules: + joins as text once a side is text ("'a' + 1" gives
    // "a1"); comparing texts is textual, so "'2' >= '10'" is True while "2 >= 10" is False; a
    // whole result prints without decimals ("Castka + 0.5" gives "1235"); text such as '1 234,50'
    // is read as a number for *.
    for (const Pripad& p : {Pripad{"'abc'", "abc"},
                            {"'O''Brien'", "O'Brien"},
                            {"''", ""},
                            {"Nadpis", "Faktura"},
                            {"Nadpis + ' č. ' + '2026001'", "Faktura č. 2026001"},
                            {"frxDBDataset1.\"Dodavka\"", "Oprava střechy"},
                            {"1 + 2 * 3", "7"},
                            {"(1 + 2) * 3", "9"},
                            {"Castka", "1234,5"},
                            {"Castka + 0.5", "1235"},
                            {"'a' + 1", "a1"},
                            {"Nadpis = 'Faktura'", "True"},
                            {"Nadpis <> 'Faktura'", "False"},
                            {"'a' < 'b'", "True"},
                            {"2 >= 10", "False"},
                            {"'2' >= '10'", "True"},
                            {"not (Nadpis = 'Dobropis') and 1 < 2", "True"},
                            {"IIF(Jmeno = 'O''Brien', 'ano', 'ne')", "ano"},
                            {"SUM(frxDBDataset1.\"Dodavka\")", "42"},
                            {"-Castka", "-1234,5"},
                            {"'1 234,50' * 2", "2469"}})
        EXPECT_EQ(Vyhodnot(p.vyraz), QString::fromUtf8(p.vysledek)) << p.vyraz;
}

TEST(ReportExpression, RetezecVApostrofechSeVyhodnotiNaSvujText) {
    // Any text, including a lone apostrophe and brackets, must come back unchanged after
    // StringExpression, parsing and evaluation.
    for (const char* text : {"", "O'Brien", "''", "a'b'c", "Žluťoučký kůň", "[Nadpis]", "'"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(Vyhodnot(StringExpression(t)), t) << text;
    }
    EXPECT_EQ(StringExpression("O'Brien"), "'O''Brien'");
}

TEST(ReportExpression, ChybnyVyrazOhlasiCoJeSpatne) {
    struct Pripad {
        const char* vyraz;
        const char* cast_zpravy;
    };
    for (const Pripad& p : {Pripad{"'abc", "neukončený text"},
                            {"1 +", "neúplný"},
                            {"(1", "chybí „)“"},
                            {"a b", "nečekané „b“"},
                            {"\"Pole\"", "bez datové sady"},
                            {"NEZNAMA(1)", "neznámá funkce"},
                            {"IIF(1, 2)", "3 argumenty"},
                            {"1 # 2", "nepovolený znak"},
                            {"", "neúplný"}}) {
        // Parsing alone must throw, and evaluation never runs. ADD_FAILURE records the case
        // without ending the loop.
        try {
            ParseExpression(QString::fromUtf8(p.vyraz));
            ADD_FAILURE() << "bez chyby: " << p.vyraz;
        } catch (const ExpressionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(p.cast_zpravy))) << e.message().toStdString();
        }
    }
}

// Nesting and length have limits, so that no template exhausts the stack while it is parsed,
// evaluated or freed; within them long chains evaluate from the left as written.
TEST(ReportExpression, HlubokeADlouheVyrazyMajiMez) {
    struct Pripad {
        QString vyraz;
        const char* cast_zpravy; // nullptr: parses
    };
    // zavorky(2) gives "((1))".
    const auto zavorky = [](int n) { return QString(n, '(') + "1" + QString(n, ')'); };
    QString soucet = "1";
    // 200000 terms are far more than MaxExpressionTokens, so this sum must be refused as too long.
    for (int i = 1; i < 200000; ++i) soucet += " + 1";
    // Exactly MaxExpressionDepth parentheses parse and one more fails. Unary minus, not and nested
    // IIF count toward the same depth.
    const QList<Pripad> pripady = {
        {zavorky(MaxExpressionDepth), nullptr},
        {zavorky(MaxExpressionDepth + 1), "příliš hluboko"},
        {zavorky(7000), "příliš hluboko"},
        {QString(75000, '-') + "1", "příliš hluboko"},
        {QString("not ").repeated(75000) + "true", "příliš hluboko"},
        {QString("IIF(1, 1, ").repeated(5000) + "1" + QString(")").repeated(5000), "příliš hluboko"},
        {soucet, "příliš dlouhý"},
    };
    for (const Pripad& p : pripady) {
        try {
            ParseExpression(p.vyraz);
            EXPECT_EQ(p.cast_zpravy, nullptr) << p.vyraz.left(40).toStdString();
        } catch (const ExpressionError& e) {
            // An expression that was expected to parse but threw stops the test here.
            ASSERT_NE(p.cast_zpravy, nullptr) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(p.cast_zpravy))) << e.message().toStdString();
        }
    }
    // The longest sum allowed, and mixed operators, evaluate from the left.
    const int clenu = MaxExpressionTokens / 2;
    // soucet.left(4*clenu-3) is "1" plus clenu-1 copies of " + 1" (4 characters each). That gives
    // clenu numbers and clenu-1 operators, 2*clenu-1 tokens, which is one below the limit, and the
    // sum is clenu.
    EXPECT_EQ(Vyhodnot(soucet.left(4 * clenu - 3)), QString::number(clenu));
    // Left to right: 10-2-3 = 5, then 5 + 'a' = "5a", then the later numbers are appended as text,
    // giving "5a1" and then "5a12".
    EXPECT_EQ(Vyhodnot("10 - 2 - 3 + 'a' + 1 + 2"), "5a12");
    // ((2*3)/4)*8 = 1.5*8 = 12. Grouping from the right would give 2*(3/(4*8)) = 0.1875.
    EXPECT_EQ(Vyhodnot("2 * 3 / 4 * 8"), "12");
    EXPECT_EQ(Vyhodnot("(1 = 2) or (2 = 2) and not (3 = 4)"), "True");
    EXPECT_EQ(Vyhodnot("(1 = 1) and (2 = 2) and (3 = 4)"), "False");
    // A chain stops at the operand that decides, so a mistake after it is never evaluated.
    EXPECT_EQ(Vyhodnot("(1 = 1) or (1 / 0 = 1)"), "True");
    // As a condition, Nadpis would be an error (text is no condition), but the and stops at the
    // false operand.
    EXPECT_EQ(Vyhodnot("(1 = 2) and Nadpis"), "False");
}

// These all parse; they fail only in evaluate.
TEST(ReportExpression, TextNeniPodminkaADeleniNulouJeChyba) {
    Kontext k;
    for (const char* vyraz : {"IIF(Nadpis, 1, 2)", "1 / 0", "not 'a'", "'abc' * 2"})
        EXPECT_THROW(ParseExpression(vyraz)->evaluate(k), ExpressionError) << vyraz;
}

TEST(ReportExpression, TextSVyrazyVHranatychZavorkach) {
    // The ']' inside the quoted string does not close the bracket. Literal and source segments
    // alternate, giving five parts.
    const QList<TextSegment> casti = ParseTextWithExpressions("Faktura č. [Nadpis + ']'] a [Castka]!");
    ASSERT_EQ(casti.size(), 5);
    EXPECT_EQ(casti[0].literal, "Faktura č. ");
    EXPECT_EQ(casti[1].source, "Nadpis + ']'");
    EXPECT_EQ(casti[2].literal, " a ");
    EXPECT_EQ(casti[3].source, "Castka");
    EXPECT_EQ(casti[4].literal, "!");
    // An unclosed bracket throws, and the message for a bad expression quotes the whole bracketed
    // part.
    EXPECT_THROW(ParseTextWithExpressions("Text [Nadpis"), ExpressionError);
    try {
        ParseTextWithExpressions("Text [Nadpis +]");
        ADD_FAILURE();
    } catch (const ExpressionError& e) {
        EXPECT_TRUE(e.message().contains("„[Nadpis +]“")) << e.message().toStdString();
    }
}

// Halfway values (0.005, 0.125, 2.675, -1234.565) and large ones must round exactly as
// FormatujCastku does.
TEST(ReportFormat, CastkyJakoNaObrazovce) {
    // The amount pattern must print exactly what the program's own amount form shows.
    for (double v : {0.0, 0.005, 0.125, -0.5, 1234.5, -1234.565, 999999.995, 1e9 + 0.01, 12100.0, 2.675})
        EXPECT_EQ(FormatReportValue(ReportValue::fromNumber(v), "#,##0.00"), FormatujCastku(v)) << v;
}

TEST(ReportFormat, DalsiVzory) {
    struct Pripad {
        double hodnota;
        const char* format;
        const char* vysledek;
    };
    // An empty pattern gives the general form. "#,##0" groups with spaces and rounds 1234.5 up to
    // "1 235". -0.0004 prints "0,000" without a minus sign, and -12.5 rounds away from zero to
    // "-13".
    for (const Pripad& p : {Pripad{1234.5, "", "1234,5"},
                            {1234.5, "#,##0", "1 235"},
                            {1234.5678, "0.000", "1234,568"},
                            {-0.0004, "0.000", "0,000"},
                            {-12.5, "0", "-13"},
                            {1234567.891, "#,##0.0", "1 234 567,9"},
                            {0, "0.00", "0,00"}})
        EXPECT_EQ(FormatReportValue(ReportValue::fromNumber(p.hodnota), p.format), p.vysledek)
            << p.hodnota << " " << p.format;
    // Text passes through the pattern unchanged. A date pattern on a number throws, and "#.##" is
    // not a valid pattern.
    EXPECT_EQ(FormatReportValue(ReportValue::fromText("1 234,50"), "#,##0.00"), "1 234,50");
    EXPECT_THROW(FormatReportValue(ReportValue::fromNumber(1), "dd.mm.yyyy"), ExpressionError);
    EXPECT_FALSE(IsValidDisplayFormat("#.##"));
    EXPECT_TRUE(IsValidDisplayFormat("#,##0.00"));
}

} // namespace
