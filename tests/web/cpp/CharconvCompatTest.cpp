// The browser build's floating-point std::to_chars and std::from_chars give what libstdc++ gives on
// the desktop (the expected texts were written by libstdc++ 12), so saves and shown numbers agree.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

// Checks number-to-text and text-to-number conversion by exact comparison against tables of
// expected results. The two helpers write a value into a local buffer, expect success and return
// just the characters up to the returned end pointer, since to_chars adds no terminating zero. The
// table tests pass each row through them, while the refusal and reading tests call the library
// directly to see its error code and end pointer. T stays the caller's own type because shortest
// digits depend on it: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

std::string Fixed(double value) {
    // Fixed notation is the long case: 5e-324 alone takes 326 characters, so a buffer sized for
    // shortest output would not do.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(CharconvCompat, FloatsAsShortestAsTheDesktop) {
    // With no format given, the shorter of fixed and scientific wins, and a tie goes to fixed:
    // 1e-4f is "1e-04" (5 characters against 6), while 0.001f stays "0.001" (5 against 5).
    const FloatCase cases[] = {
        {0.0f, "0"},          {1.0f, "1"},
        {-1.0f, "-1"},        {0.1f, "0.1"},
        {0.3f, "0.3"},        {12.5f, "12.5"},
        {100.0f, "100"},      {1e-5f, "1e-05"},
        {1e-7f, "1e-07"},     {1e6f, "1e+06"},
        {1e7f, "1e+07"},      {1234567.0f, "1234567"},
        {123456792.0f, "123456792"}, {1e16f, "1e+16"},
        {3.40282347e38f, "3.4028235e+38"}, {1.17549435e-38f, "1.1754944e-38"},
        {2.0f / 3.0f, "0.6666667"}, {-0.75f, "-0.75"},
        {1e-45f, "1e-45"},    {65504.0f, "65504"},
        {1e-4f, "1e-04"},     {0.001f, "0.001"},
        {5e10f, "5e+10"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

struct DoubleCase {
    double value;
    const char* fixed;
    const char* shortest;
};

TEST(CharconvCompat, DoublesFixedAndShortestAsTheDesktop) {
    const DoubleCase cases[] = {
        {0.0, "0", "0"},
        {0.05, "0.05", "0.05"},
        {0.15, "0.15", "0.15"},
        {2.675, "2.675", "2.675"},
        {1e21, "1000000000000000000000", "1e+21"},
        {1e-7, "0.0000001", "1e-07"},
        {123.456, "123.456", "123.456"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {-3.5, "-3.5", "-3.5"},
        {1e22, "10000000000000000000000", "1e+22"},
        {9007199254740992.0, "9007199254740992", "9007199254740992"},
        {0.000123, "0.000123", "0.000123"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed(c.value), c.fixed) << c.fixed;
        EXPECT_EQ(Shortest(c.value), c.shortest) << c.shortest;
    }
    // Past the shortest digits, fixed notation spells out the exact value.
    EXPECT_EQ(Fixed(1e300).substr(0, 40), "1000000000000000052504760255204420248704");
    EXPECT_EQ(Fixed(1e300).size(), 301u);
    // "0." and 324 decimals, the last of them the 5, make 326.
    EXPECT_EQ(Fixed(5e-324).size(), 326u);
    EXPECT_EQ(Shortest(5e-324), "5e-324");
}

TEST(CharconvCompat, ATooSmallBufferIsRefused) {
    char buffer[3];
    // "12.5" needs four characters and the buffer has three; on this error the returned pointer is
    // the end of the buffer.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, 12.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buffer + sizeof buffer);
}

struct ReadCase {
    const char* text;
    std::errc ec;
    // Characters read from the start of the text: "0x10" gives 1, as reading stops at the x, and
    // "1e999" gives 5, as an out-of-range number is still read whole.
    int consumed;
    double value;
};

TEST(CharconvCompat, ReadsNumbersAsTheStandardDoes) {
    const ReadCase cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-2", std::errc(), 2, -2},
        {"1e3", std::errc(), 3, 1000},
        {"1.5abc", std::errc(), 3, 1.5},
        {"0x10", std::errc(), 1, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // Set anew for each row, because a failed read leaves the value untouched; the failing
        // rows expect this 0 back.
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        EXPECT_EQ(r.ptr - text.data(), c.consumed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float f = 0;
    const std::string text = "0.1";
    EXPECT_EQ(std::from_chars(text.data(), text.data() + text.size(), f).ec, std::errc());
    EXPECT_EQ(f, 0.1f);
}

}  // namespace
