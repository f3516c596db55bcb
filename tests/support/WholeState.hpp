// The whole state line as member=value lines, for comparing two moments of a game member by member.
#pragma once

#include <simdjson.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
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

// Compares two whole states member by member, so that a failure names the members that differ.
inline ::testing::AssertionResult SameMembers(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string x, y, differ;
    while (std::getline(a, x) && std::getline(b, y))
        if (x != y) differ += "\n  got  " + x + "\n  want " + y;
    if (differ.empty() && got.size() == want.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "members differ:" << differ;
}

}  // namespace Cubiclove
