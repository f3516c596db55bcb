// Salvaging the whole entries of a cut or damaged preference file, one top-level entry at a time.
#include "platform/file/PreferenceSalvage.hpp"

#include <climits>
#include <cstdint>
#include <set>

#include <simdjson.h>

namespace Cubiclove {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

void SkipSpace(std::string_view text, std::size_t& i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
}

// A string token from its opening quote through its closing one; false when it is cut off or holds a raw
// control character, which JSON never has inside a string (so a string never runs across a line).
bool StringToken(std::string_view text, std::size_t& i) {
    if (i >= text.size() || text[i] != '"') return false;
    for (++i; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20) return false;
        if (c == '\\') {
            ++i;
            if (i < text.size() && static_cast<unsigned char>(text[i]) < 0x20) return false;
        } else if (c == '"') {
            ++i;
            return true;
        }
    }
    return false;
}

// Only a separator proves that a number or a literal ended there, so a cut one is never taken for whole.
bool EndsHere(std::string_view text, std::size_t i) {
    return i < text.size() && (IsSpace(text[i]) || text[i] == ',' || text[i] == '}' || text[i] == ']');
}

bool BareToken(std::string_view text, std::size_t& i) {
    constexpr std::string_view Allowed = "+-.0123456789eEabcdfilnrstuE";
    const std::size_t start = i;
    while (i < text.size() && Allowed.find(text[i]) != std::string_view::npos) ++i;
    return i > start && EndsHere(text, i);
}

// Any JSON value, nested ones by their brackets; the single-entry parse below checks it exactly.
bool ValueToken(std::string_view text, std::size_t& i) {
    if (i >= text.size()) return false;
    if (text[i] == '"') return StringToken(text, i);
    if (text[i] != '{' && text[i] != '[') return BareToken(text, i);
    int depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            if (!StringToken(text, i)) return false;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        ++i;
        if (depth == 0) return true;
    }
    return false;
}

// The key of an entry as far as it reads, for the report.
std::string KeyName(simdjson::dom::parser& parser, std::string_view token, std::size_t at) {
    std::string_view key;
    if (!token.empty() &&
        parser.parse(simdjson::padded_string(token)).get_string().get(key) == simdjson::SUCCESS &&
        !key.empty())
        return std::string(key);
    return "바이트 " + std::to_string(at);
}

}  // namespace

SalvagedFile SalvageMembers(std::string_view text) {
    SalvagedFile out;
    std::set<std::string, std::less<>> seen;
    simdjson::dom::parser parser;
    std::size_t i = 0;
    // Bytes that follow a lost entry up to the next whole one are that entry's remains: reported once.
    bool afterLoss = false;
    SkipSpace(text, i);
    if (i < text.size() && text[i] == '{') ++i;

    // After a damaged entry, the next line; after a stray byte between entries, the next quote or line.
    const auto nextLine = [&](std::size_t from) {
        const std::size_t at = text.find('\n', from);
        return at == std::string_view::npos ? text.size() : at + 1;
    };
    while (true) {
        SkipSpace(text, i);
        if (i >= text.size()) break;
        if (text[i] == '}') {
            std::size_t rest = i + 1;
            SkipSpace(text, rest);
            if (rest >= text.size()) break;  // the object's end
        }
        if (text[i] != '"') {
            const std::size_t at = text.find_first_of("\"\n", i + 1);
            i = at == std::string_view::npos ? text.size() : at;
            continue;
        }

        const std::size_t keyStart = i;
        const bool keyWhole = StringToken(text, i);
        const std::string_view keyToken = keyWhole ? text.substr(keyStart, i - keyStart) : std::string_view();
        const auto lose = [&](std::string what) {
            if (!afterLoss) out.lost.push_back(std::move(what));
            afterLoss = true;
            i = nextLine(keyStart);
        };
        if (!keyWhole) {
            lose(KeyName(parser, {}, keyStart));
            continue;
        }
        SkipSpace(text, i);
        if (i >= text.size() || text[i] != ':') {
            lose(KeyName(parser, keyToken, keyStart));
            continue;
        }
        ++i;
        SkipSpace(text, i);
        const std::size_t valueStart = i;
        bool whole = ValueToken(text, i);
        const std::size_t valueEnd = i;
        // Nothing but a separator may follow a whole value on its line.
        while (whole && i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        if (whole && i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != '\n') whole = false;
        if (!whole) {
            lose(KeyName(parser, keyToken, keyStart));
            continue;
        }

        // The entry alone, read by the same reader as a sound file: escapes and UTF-8 checked alike.
        std::string one = "{";
        one.append(keyToken);
        one += ':';
        one.append(text.substr(valueStart, valueEnd - valueStart));
        one += '}';
        simdjson::dom::object object;
        if (parser.parse(simdjson::padded_string(one)).get_object().get(object)) {
            lose(KeyName(parser, keyToken, keyStart));
            continue;
        }
        afterLoss = false;
        for (const auto member : object) {
            const std::string key(member.key);
            std::int64_t number = 0;
            std::string_view string;
            if (seen.contains(key)) {
                out.lost.push_back(key + " (중복)");
            } else if (member.value.get_int64().get(number) == simdjson::SUCCESS && number >= INT_MIN &&
                       number <= INT_MAX) {
                out.members.emplace_back(key, static_cast<int>(number));
            } else if (member.value.get_string().get(string) == simdjson::SUCCESS) {
                out.members.emplace_back(key, std::string(string));
            } else {
                out.lost.push_back(key + " (정수도 문자열도 아님)");
            }
            seen.insert(key);
        }
        if (i < text.size() && text[i] == ',') ++i;
    }
    return out;
}

}  // namespace Cubiclove
