// Record JSON on simdjson: one reusable parser per thread, value access for the record walk, writers.
#include "platform/RecordJson.hpp"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace RecordJsonDetail {
namespace {

namespace dom = simdjson::dom;

static_assert(sizeof(dom::element) == sizeof(Value), "Value must hold a parsed element");
static_assert(std::is_trivially_copyable_v<dom::element>, "Value copies elements byte for byte");

// Records never nest deeply; a shallow limit also bounds the reader's recursion.
constexpr std::size_t MaxDepth = 256;
// A parser that grew past this for one large text gives its memory back afterwards.
constexpr std::size_t KeptCapacity = 64u * 1024u * 1024u;

dom::element ToElement(const Value& value) {
    dom::element element;
    std::memcpy(static_cast<void*>(&element), &value, sizeof(Value));
    return element;
}

Value FromElement(const dom::element& element) {
    Value value;
    std::memcpy(&value, static_cast<const void*>(&element), sizeof(Value));
    return value;
}

dom::parser MakeParser() {
    dom::parser parser;
    // Sets the depth limit; the buffers grow with the first text that needs more. Should this fail,
    // the first parse allocates again and reports what went wrong.
    const simdjson::error_code error = parser.allocate(4096, MaxDepth);
    static_cast<void>(error);
    return parser;
}

// Reading inside a reading (not done by the game, but possible) gets a parser of its own.
thread_local int parsesRunning = 0;

bool ParseWith(dom::parser& parser, std::string_view json, FillFunction fill, void* context) {
    // The parser copies the text into its own padded buffer; json needs no padding of its own.
    dom::element root;
    simdjson::error_code error = parser.parse(json.data(), json.size(), true).get(root);
    if (error) {
        LogWarning(std::string("[JSON] 읽을 수 없는 텍스트: ") + simdjson::error_message(error));
        return false;
    }
    if (root.type() != dom::element_type::OBJECT) {
        LogWarning("[JSON] 최상위 값이 객체가 아님");
        return false;
    }
    fill(context, FromElement(root));
    return true;
}

}  // namespace

bool ParseObject(std::string_view json, FillFunction fill, void* context) {
    thread_local dom::parser shared = MakeParser();
    struct Running {
        Running() { ++parsesRunning; }
        ~Running() { --parsesRunning; }
    } running;
    if (parsesRunning > 1) {
        dom::parser own = MakeParser();
        return ParseWith(own, json, fill, context);
    }
    const bool ok = ParseWith(shared, json, fill, context);
    if (shared.capacity() > KeptCapacity) shared = MakeParser();
    return ok;
}

void CollectMembers(const Value& object, const std::string_view* names, std::size_t count, Value* slots) {
    std::memset(static_cast<void*>(slots), 0, count * sizeof(Value));
    dom::object members;
    if (ToElement(object).get(members)) return;
    // Members usually come in declaration order, so the field after the last match is tried first.
    std::size_t expected = 0;
    for (dom::key_value_pair member : members) {
        std::size_t found = count;
        if (expected < count && names[expected] == member.key) {
            found = expected;
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if (names[i] == member.key) {
                    found = i;
                    break;
                }
            }
        }
        if (found == count) continue;
        slots[found] = FromElement(member.value);
        expected = found + 1;
    }
}

Kind KindOf(const Value& value) {
    switch (ToElement(value).type()) {
        case dom::element_type::ARRAY:
            return Kind::Array;
        case dom::element_type::OBJECT:
            return Kind::Object;
        case dom::element_type::INT64:
        case dom::element_type::UINT64:
        case dom::element_type::DOUBLE:
            return Kind::Number;
        case dom::element_type::STRING:
            return Kind::String;
        case dom::element_type::BOOL:
            return Kind::Bool;
        case dom::element_type::NULL_VALUE:
            break;
    }
    return Kind::Null;
}

std::size_t CountItems(const Value& array, Kind kind) {
    dom::array items;
    if (ToElement(array).get(items)) return 0;
    std::size_t n = 0;
    for (dom::element item : items)
        if (KindOf(FromElement(item)) == kind) ++n;
    return n;
}

std::size_t CountItems(const Value& array) {
    dom::array items;
    if (ToElement(array).get(items)) return 0;
    // The parser's count saturates for huge lists; the list then grows as it fills.
    return items.size();
}

void ForEachItem(const Value& array, ItemFunction each, void* context) {
    dom::array items;
    if (ToElement(array).get(items)) return;
    for (dom::element item : items) each(context, FromElement(item));
}

void WarnSkippedItems(std::string_view member, std::size_t count) {
    LogWarning("[JSON] 목록 " + std::string(member) + "에서 형식이 맞지 않는 항목 " + std::to_string(count) +
               "개를 건너뜀");
}

bool ReadString(const Value& value, std::string& out) {
    dom::element element = ToElement(value);
    std::string_view text;
    if (!element.get(text)) {
        out.assign(text.data(), text.size());
        return true;
    }
    // null is an absent string, which a plain string holds as empty.
    return element.is_null();
}

bool ReadOptionalString(const Value& value, std::optional<std::string>& out) {
    dom::element element = ToElement(value);
    std::string_view text;
    if (!element.get(text)) {
        out.emplace(text);
        return true;
    }
    if (element.is_null()) {
        out.reset();
        return true;
    }
    return false;
}

bool ReadInt32(const Value& value, std::int32_t& out) {
    dom::element element = ToElement(value);
    std::int64_t whole;
    switch (element.type()) {
        case dom::element_type::INT64:
            whole = element.get_int64().value_unsafe();
            break;
        case dom::element_type::DOUBLE: {
            // A number written with a fraction part counts only when it is whole (10.0).
            const double number = element.get_double().value_unsafe();
            if (!(number >= std::numeric_limits<std::int32_t>::min() &&
                  number <= std::numeric_limits<std::int32_t>::max()) ||
                number != std::trunc(number))
                return false;
            out = static_cast<std::int32_t>(number);
            return true;
        }
        default:
            return false;  // UINT64 holds only values above the int64 range
    }
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(whole);
    return true;
}

bool ReadFloat(const Value& value, float& out) {
    dom::element element = ToElement(value);
    double number;
    switch (element.type()) {
        case dom::element_type::INT64:
            number = static_cast<double>(element.get_int64().value_unsafe());
            break;
        case dom::element_type::UINT64:
            number = static_cast<double>(element.get_uint64().value_unsafe());
            break;
        case dom::element_type::DOUBLE:
            number = element.get_double().value_unsafe();
            break;
        default:
            return false;
    }
    // Beyond this a number would round to infinity: out of range like an int32 past its limits.
    constexpr double FloatLimit = 0x1.ffffffp+127;
    if (!(std::fabs(number) < FloatLimit)) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadBool(const Value& value, bool& out) {
    bool flag;
    if (ToElement(value).get(flag)) return false;
    out = flag;
    return true;
}

void AppendInt32(std::string& out, std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
    // JSON has no infinities or NaN; they are written as 0, which reads back as the zero value.
    if (!std::isfinite(value)) {
        out.push_back('0');
        return;
    }
    // "-0" would read back as the integer 0; "-0.0" keeps the sign.
    if (value == 0.0f && std::signbit(value)) {
        out.append("-0.0");
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace RecordJsonDetail

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t left = text.size() - i;
    const auto tail = [&](std::size_t k) { return (byte(i + k) & 0xC0u) == 0x80u; };
    if (lead < 0x80u) return 1;
    if (lead >= 0xC2u && lead <= 0xDFu) return left >= 2 && tail(1) ? 2 : 0;
    if (lead >= 0xE0u && lead <= 0xEFu) {
        if (left < 3 || !tail(1) || !tail(2)) return 0;
        const unsigned char second = byte(i + 1);
        if (lead == 0xE0u && second < 0xA0u) return 0;   // overlong
        if (lead == 0xEDu && second >= 0xA0u) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0u && lead <= 0xF4u) {
        if (left < 4 || !tail(1) || !tail(2) || !tail(3)) return 0;
        const unsigned char second = byte(i + 1);
        if (lead == 0xF0u && second < 0x90u) return 0;   // overlong
        if (lead == 0xF4u && second >= 0x90u) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

// Text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            repaired.append("\xEF\xBF\xBD");
            ++i;
        } else {
            repaired.append(text.data() + i, length);
            i += length;
        }
    }
    return repaired;
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20u && c != '"' && c != '\\') continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xFu]};
                out.append(escape, sizeof escape);
            }
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    // Text that is not UTF-8 would make the whole record unreadable; its broken bytes become U+FFFD.
    if (simdjson::validate_utf8(text.data(), text.size()))
        AppendEscaped(out, text);
    else
        AppendEscaped(out, RepairUtf8(text));
    out.push_back('"');
}

}  // namespace Cubiclove
