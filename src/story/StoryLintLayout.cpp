// The story text's record layout, checked against the records' own field lists.
#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"

namespace Cubiclove {
namespace {

using LintDetail::Error;
using LintDetail::Warning;

// Checks the raw JSON of a story against the C++ records, using each record's own Fields method as
// the list of names and types. LintStoryLayout parses the text and starts CheckValue at the root;
// CheckValue picks its test from the C++ type at compile time and hands objects to CheckRecord,
// which calls CheckValue again for each member. A Place travels down with the recursion, so a
// finding can name its node and the path inside it.
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

// Where a value stands: the node it belongs to (empty above the nodes) and the path inside it.
struct Place {
    std::string node;
    std::string path;
};

// Declared ahead because CheckValue and CheckRecord call each other.
template <class R>
void CheckRecord(simdjson::dom::object object, const Place& at, std::vector<LintFinding>& out);

template <class T>
void CheckValue(simdjson::dom::element value, const Place& at, std::vector<LintFinding>& out) {
    using Type = simdjson::dom::element_type;
    const Type type = value.type();
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        // An optional string may be left out, but a member that is present must be a string; null
        // is reported.
        if (type != Type::STRING) Error(out, at.node, at.path + " is not a string");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (type != Type::BOOL) Error(out, at.node, at.path + " is not true or false");
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        std::int64_t number = 0;
        // simdjson gives INT64 to any integer that fits 64 bits, so the range is tested too:
        // 3000000000 is refused here.
        if (type != Type::INT64 || value.get_int64().get(number) != simdjson::SUCCESS || number < INT_MIN ||
            number > INT_MAX)
            Error(out, at.node, at.path + " is not a 32-bit integer");
    } else if constexpr (std::is_same_v<T, float>) {
        // Whole numbers are fine for a float, so 1 passes as well as 1.5.
        if (type != Type::INT64 && type != Type::UINT64 && type != Type::DOUBLE)
            Error(out, at.node, at.path + " is not a number");
    } else if constexpr (IsVector<T>::value) {
        simdjson::dom::array array;
        if (value.get_array().get(array) != simdjson::SUCCESS) {
            Error(out, at.node, at.path + " is not a list");
            return;
        }
        std::size_t index = 0;
        for (const simdjson::dom::element element : array) {
            Place inner{at.node, at.path + "[" + std::to_string(index++) + "]"};
            // Nodes name their own findings; inside a node the path goes on from the node.
            if constexpr (std::is_same_v<typename IsVector<T>::Element, DialogueNode>) {
                std::string_view key;
                // A node with a usable key starts a fresh path, giving findings such as
                // "choices[1].next" under that key; without one, the path keeps its list index.
                if (element["key"].get_string().get(key) == simdjson::SUCCESS && !key.empty()) {
                    inner.node = std::string(key);
                    inner.path.clear();
                }
            }
            CheckValue<typename IsVector<T>::Element>(element, inner, out);
        }
    } else {
        simdjson::dom::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS) {
            Error(out, at.node, (at.path.empty() ? std::string("node") : at.path) + " is not an object");
            return;
        }
        CheckRecord<T>(object, at, out);
    }
}

std::string Join(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
}

// Visits a record's fields in declaration order and checks the member of each name.
struct MemberWalk {
    simdjson::dom::object object;
    const Place& at;
    std::vector<LintFinding>& out;
    std::vector<std::string> names;

    template <class T>
    void operator()(const char* name, T&) {
        // Recorded before the lookup, so names holds the full field list even when the object
        // lacks some of them.
        names.emplace_back(name);
        simdjson::dom::element value;
        // An absent member is no finding.
        if (object[name].get(value) != simdjson::SUCCESS) return;
        CheckValue<T>(value, {at.node, Join(at.path, name)}, out);
    }
};

template <class R>
void CheckRecord(simdjson::dom::object object, const Place& at, std::vector<LintFinding>& out) {
    // A default record exists only so that Fields can be run; its values are never read.
    R record{};
    MemberWalk walk{object, at, out, {}};
    record.Fields(walk);
    // Starts below the first index, 0, so the first field is accepted.
    std::ptrdiff_t last = -1;
    const std::string in = at.path.empty() ? std::string() : " in " + at.path;
    for (const auto member : object) {
        const std::string name(member.key);
        const auto found = std::find(walk.names.begin(), walk.names.end(), name);
        if (found == walk.names.end()) {
            Warning(out, at.node, "unknown member " + name + in + " is ignored");
            continue;
        }
        const std::ptrdiff_t index = found - walk.names.begin();
        // With fields a, b, c, the order a, c, b gives indexes 0, 2, 1, and b is reported because
        // 1 is not above 2. A repeated member gives an equal index.
        if (index <= last) Warning(out, at.node, "member " + name + in + " out of order or repeated");
        last = index;
    }
}

}  // namespace

std::vector<LintFinding> LintStoryLayout(std::string_view text) {
    std::vector<LintFinding> out;
    // The parsed elements point into the parser's memory, so it must live until the checks are
    // done.
    simdjson::dom::parser parser;
    // simdjson reads a little past the end of its input, so the text is copied into a buffer with
    // room for that.
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    // Text that does not parse yields this single finding, since there is no tree to check.
    if (const auto error = parser.parse(padded).get(root); error != simdjson::SUCCESS) {
        Error(out, {}, std::string("not JSON: ") + simdjson::error_message(error));
        return out;
    }
    CheckValue<StoryData>(root, {{}, {}}, out);
    return out;
}

}  // namespace Cubiclove
