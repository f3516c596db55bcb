// Number formats for log lines and the HUD that read the same on every machine, whatever its locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Cubiclove {

// Whole number with thousands separators: 1234567 -> "1,234,567", -1234 -> "-1,234".
std::string FormatN0(std::int64_t value);

// One decimal, halves rounded away from zero: 1.5 -> "1.5", -0.25 -> "-0.3", 2 -> "2.0". A value that
// rounds to zero prints "0.0" without a sign; not-a-number prints "NaN", infinities "∞" and "-∞".
std::string FormatOneDecimal(double value);

// The first count characters (code points) of UTF-8 text; the whole text when it is no longer.
std::string Utf8Prefix(std::string_view text, std::size_t count);

// How many characters (code points) UTF-8 text holds: every byte that does not continue a character.
std::size_t Utf8Length(std::string_view text);

// The code points of UTF-8 text; a byte that starts no well-formed character reads as U+FFFD.
std::u32string Utf8CodePoints(std::string_view text);

}  // namespace Cubiclove
