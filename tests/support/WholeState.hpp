// The whole state line as member=value lines, for comparing two moments of a game member by member.
#pragma once

#include <simdjson.h>

#include <set>
#include <string>

#include "support/PlayThrough.hpp"

namespace Cubiclove {

// Every member of the state line but those left out, one "name=json" line each, in the line's order.
inline std::string WholeState(const PlayThrough::State& s, const std::set<std::string>& leftOut = {}) {
    simdjson::dom::parser parser;
    const std::string text = s.Json("");
    simdjson::dom::object object;
    if (parser.parse(text).get(object)) return "unreadable state line: " + text;
    std::string out;
    for (auto field : object) {
        const std::string key(field.key);
        if (leftOut.count(key)) continue;
        out += key + "=" + simdjson::minify(field.value) + "\n";
    }
    return out;
}

}  // namespace Cubiclove
