// Locale-free number formats: thousands separators and one decimal.
#include "platform/Format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

namespace Cubiclove {
namespace {

// Checks how numbers become text and how text becomes code points. Tables of value and expected
// text feed two parameterised tests, one for FormatN0 and one for FormatOneDecimal, and googletest
// runs a separate test for every row. A further test swaps the global C++ locale around the same
// two calls, so it has to put the old one back. The last test compares Utf8CodePoints with UTF-32
// literals, broken byte sequences among them.
struct N0Case {
    std::int64_t value;
    const char* text;
};

class FormatN0Test : public ::testing::TestWithParam<N0Case> {};

TEST_P(FormatN0Test, GroupsByThousands) {
    EXPECT_EQ(FormatN0(GetParam().value), GetParam().text);
}

// The rows sit on the edges of grouping: 999 has no separator and 1000 has one, and a minus sign
// does not count as a digit, so -100000 gives "-100,000" and not "-,100,000". The smallest int64
// has no positive counterpart in its type, so code that simply negates the value first would
// overflow there.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatN0Test,
    ::testing::Values(N0Case{0, "0"}, N0Case{7, "7"}, N0Case{999, "999"}, N0Case{1000, "1,000"},
                      N0Case{1500, "1,500"}, N0Case{100000, "100,000"}, N0Case{300000, "300,000"},
                      N0Case{1234567, "1,234,567"}, N0Case{-1, "-1"}, N0Case{-999, "-999"},
                      N0Case{-1234, "-1,234"}, N0Case{-100000, "-100,000"},
                      N0Case{std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
                      N0Case{std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
                      N0Case{std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}));

struct DecimalCase {
    double value;
    const char* text;
};

class FormatOneDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatOneDecimalTest, PrintsOneDecimal) {
    EXPECT_EQ(FormatOneDecimal(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatOneDecimalTest,
    ::testing::Values(DecimalCase{1.5, "1.5"}, DecimalCase{-0.3, "-0.3"}, DecimalCase{2.0, "2.0"},
                      DecimalCase{0.0, "0.0"}, DecimalCase{-0.0, "0.0"}, DecimalCase{12.0, "12.0"},
                      // Halves go away from zero.
                      DecimalCase{0.25, "0.3"}, DecimalCase{-0.25, "-0.3"}, DecimalCase{2.75, "2.8"},
                      DecimalCase{0.15, "0.2"}, DecimalCase{0.249, "0.2"},
                      // Rounding carries through the whole part; what rounds to zero has no sign.
                      DecimalCase{9.96, "10.0"}, DecimalCase{99.95, "100.0"}, DecimalCase{-9.96, "-10.0"},
                      DecimalCase{0.04, "0.0"}, DecimalCase{-0.04, "0.0"}, DecimalCase{-0.05, "-0.1"},
                      // Floats widened to double print as the float was written.
                      DecimalCase{static_cast<double>(1.5f), "1.5"},
                      DecimalCase{static_cast<double>(0.1f), "0.1"},
                      DecimalCase{static_cast<double>(2.5f), "2.5"},
                      DecimalCase{1e20, "100000000000000000000.0"}, DecimalCase{1e-300, "0.0"},
                      DecimalCase{std::nan(""), "NaN"},
                      DecimalCase{std::numeric_limits<double>::infinity(), "∞"},
                      DecimalCase{-std::numeric_limits<double>::infinity(), "-∞"}));

// A locale that groups with dots and writes decimal commas, as many players' machines do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one char of value 3, not the digit '3': groups of three digits, repeated to
    // the left.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatLocaleTest, IgnoresTheGlobalLocale) {
    // The new locale owns the facet and deletes it with its last copy, so the bare new needs no
    // delete. The call to global returns the locale that was in force.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string n0 = FormatN0(1234567);
    const std::string decimal = FormatOneDecimal(1.5);
    // Restored before the checks, so that failure messages and later tests run under the former
    // locale.
    std::locale::global(previous);
    EXPECT_EQ(n0, "1,234,567");
    EXPECT_EQ(decimal, "1.5");
}

TEST(FormatUtf8, CodePointsOfWellAndBadlyFormedText) {
    // Lengths differ between the two sides: the cut-off pair EC B9 gives two replacements, one per
    // byte. The literal "a\x80" stands apart from "b" because a hex escape takes in every hex
    // digit after it, and b is one.
    const struct {
        std::string text;
        std::u32string points;
    } cases[] = {
        {"", U""},
        {"a b", U"a b"},
        {"칸막이 ♥ −2", U"칸막이 ♥ −2"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        // A lone continuation byte, a cut-off lead and a stray 0xFF each read as one replacement.
        {"a\x80"
         "b",
         U"a\uFFFDb"},
        {"\xEC\xB9", U"\uFFFD\uFFFD"},
        {"\xFFz", U"\uFFFDz"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8CodePoints(c.text), c.points) << c.text;
}

}  // namespace
}  // namespace Cubiclove
