// Salvaging the whole members of a cut or damaged preference file, one member at a time.
#include "platform/file/PreferenceSalvage.hpp"

#include <climits>
#include <cstdint>

#include <simdjson.h>

namespace Cubiclove {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

void SkipSpace(std::string_view text, std::size_t& i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
}

// A string token from its opening quote through its closing one; false when it is cut off.
bool StringToken(std::string_view text, std::size_t& i) {
    if (i >= text.size() || text[i] != '"') return false;
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            ++i;
            return true;
        }
    }
    return false;
}

// A number token; false unless a separator follows it, so that a cut number is never taken for a whole one.
bool NumberToken(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && (std::string_view("+-0123456789.eE").find(text[i]) != std::string_view::npos))
        ++i;
    // Only a separator proves that the number ended there.
    return i > start && i < text.size() && (IsSpace(text[i]) || text[i] == ',' || text[i] == '}');
}

}  // namespace

std::vector<std::pair<std::string, PreferenceValues::Value>> SalvageMembers(std::string_view text) {
    std::vector<std::pair<std::string, PreferenceValues::Value>> members;
    std::size_t i = 0;
    SkipSpace(text, i);
    if (i >= text.size() || text[i] != '{') return members;
    ++i;
    simdjson::dom::parser parser;
    for (;;) {
        SkipSpace(text, i);
        const std::size_t keyStart = i;
        if (!StringToken(text, i)) break;
        const std::size_t keyEnd = i;
        SkipSpace(text, i);
        if (i >= text.size() || text[i] != ':') break;
        ++i;
        SkipSpace(text, i);
        const std::size_t valueStart = i;
        const bool whole = i < text.size() && text[i] == '"' ? StringToken(text, i) : NumberToken(text, i);
        if (!whole) break;
        // The member alone, read by the same reader as a sound file: escapes and UTF-8 checked alike.
        std::string one = "{";
        one.append(text.substr(keyStart, keyEnd - keyStart));
        one += ':';
        one.append(text.substr(valueStart, i - valueStart));
        one += '}';
        simdjson::dom::object object;
        if (parser.parse(simdjson::padded_string(one)).get_object().get(object)) break;
        for (const auto member : object) {
            std::int64_t number = 0;
            std::string_view string;
            if (member.value.get_int64().get(number) == simdjson::SUCCESS && number >= INT_MIN &&
                number <= INT_MAX)
                members.emplace_back(std::string(member.key), static_cast<int>(number));
            else if (member.value.get_string().get(string) == simdjson::SUCCESS)
                members.emplace_back(std::string(member.key), std::string(string));
        }
        SkipSpace(text, i);
        if (i >= text.size() || text[i] != ',') break;
        ++i;
    }
    return members;
}

}  // namespace Cubiclove
