// Locale-free number formats: integer maths and std::to_chars only, never the C locale.
#include "platform/Format.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Cubiclove {

std::string FormatN0(std::int64_t value) {
    // The magnitude in unsigned arithmetic, so the smallest int64 has one too.
    const bool negative = value < 0;
    // Subtracting from zero wraps modulo 2^64, so -1234 becomes 1234 and the smallest int64
    // becomes 2^63, where negating the signed value would overflow.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude);
    static_cast<void>(error);  // 24 characters hold any uint64
    const std::string_view plain(digits, static_cast<std::size_t>(end - digits));

    std::string out;
    out.reserve(plain.size() + plain.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before i = 1 (six left) and i = 4 (three left). The test i > 0 keeps "123456"
        // from starting with one.
        if (i > 0 && (plain.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(plain[i]);
    }
    return out;
}

std::string FormatOneDecimal(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";

    // The shortest digits that read back as this value, in fixed notation (at most 309 integer digits
    // and 17 significant ones), then rounded in decimal to one place.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (error != std::errc()) return "NaN";
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    // Tenths as a digit string: the whole part followed by the first decimal.
    std::string tenths(whole);
    tenths.push_back(fraction.empty() ? '0' : fraction[0]);
    // One digit decides the rounding, since whatever follows a second decimal of 5 or more cannot
    // bring it below half. Working on the magnitude sends halves away from zero: 0.25 gives tenths
    // "02", then "03".
    if (fraction.size() > 1 && fraction[1] >= '5') {
        std::size_t i = tenths.size();
        while (i > 0) {
            --i;
            if (tenths[i] != '9') {
                ++tenths[i];
                break;
            }
            tenths[i] = '0';
            // Every digit was a 9, so the carry needs a new front digit: 9.96 gives "99", then
            // "00", then "100", printed as "10.0".
            if (i == 0) tenths.insert(tenths.begin(), '1');
        }
    }

    // Tested after rounding, so that -0.04, whose tenths are "00", prints without its sign.
    const bool zero = tenths.find_first_not_of('0') == std::string::npos;
    std::string out;
    out.reserve(tenths.size() + 2);
    if (value < 0 && !zero) out.push_back('-');
    out.append(tenths, 0, tenths.size() - 1);
    out.push_back('.');
    out.push_back(tenths.back());
    return out;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        // The lead byte is taken unconditionally, so each turn moves on even in malformed text;
        // the cut then falls between characters, never inside one.
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::u32string Utf8CodePoints(std::string_view text) {
    std::u32string out;
    // Each turn of the loop uses at least one byte and adds one code point, so the byte count is
    // an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
        // A lead byte that promises more bytes than are left fails here, before the loop could
        // read past the end.
        bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            whole = (next & 0xC0) == 0x80;
            // Each continuation byte adds its low six bits: C3 A9 gives 0x03, then 0x03 << 6 |
            // 0x29 = 0xE9.
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!whole) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a good character right after a broken one survives: E2
            // 82 41 reads as U+FFFD, U+FFFD, 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace Cubiclove
