// Play-throughs of the fixture stories: runs a script in-process and reads back its log and state lines.
#pragma once

#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/HeadlessRunner.hpp"

namespace Cubiclove::PlayThrough {

inline const std::filesystem::path Fixtures = std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "plays";

// Every run sees this clock, so save labels read "(03/07 14:05)".
inline constexpr const char* NowText = "2026-03-07T14:05";
inline constexpr LocalTime Now{2026, 3, 7, 14, 5};

// One state line, read by JSON pointer ("/heroines/0/affinity"). A member that is missing or of
// another type fails the test that asked for it.
class State {
public:
    explicit State(std::string line) : json(std::move(line)) {}

    std::string Text(std::string_view pointer) const {
        std::string_view s;
        if (Element(pointer).get(s)) Fail(pointer, "a string");
        return std::string(s);
    }
    long long Int(std::string_view pointer) const {
        int64_t v = 0;
        if (Element(pointer).get(v)) Fail(pointer, "an integer");
        return v;
    }
    double Number(std::string_view pointer) const {
        double v = 0;
        if (Element(pointer).get(v)) Fail(pointer, "a number");
        return v;
    }
    bool Bool(std::string_view pointer) const {
        bool v = false;
        if (Element(pointer).get(v)) Fail(pointer, "a bool");
        return v;
    }
    bool IsNull(std::string_view pointer) const { return Element(pointer).is_null(); }
    // The member as compact JSON, for comparing arrays and objects whole.
    std::string Json(std::string_view pointer) const {
        simdjson::dom::element e;
        if (Element(pointer).get(e)) {
            Fail(pointer, "a member");
            return {};
        }
        return simdjson::minify(e);
    }
    const std::string& Line() const { return json; }

private:
    simdjson::simdjson_result<simdjson::dom::element> Element(std::string_view pointer) const {
        thread_local simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(json).get(root)) return simdjson::INCORRECT_TYPE;
        return root.at_pointer(pointer);
    }
    void Fail(std::string_view pointer, const char* what) const {
        ADD_FAILURE() << "state member " << pointer << " is not " << what << " in: " << json;
    }
    std::string json;
};

struct Play {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;

    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    // The game's own log: the lines that open with "I ", "W " or "E ".
    std::vector<std::string> Log() const {
        std::vector<std::string> log;
        for (const auto& l : lines)
            if (l.rfind("I ", 0) == 0 || l.rfind("W ", 0) == 0 || l.rfind("E ", 0) == 0) log.push_back(l);
        return log;
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (const auto& l : lines)
            if (l.rfind("S ", 0) == 0) states.emplace_back(l.substr(2));
        return states;
    }
    // The n-th state line (0 is the first); an empty object, and a failure, when there are fewer.
    State StateAt(std::size_t n) const {
        const auto states = States();
        if (n < states.size()) return states[n];
        ADD_FAILURE() << "the run printed " << states.size() << " state lines, not " << n + 1;
        return State("{}");
    }
};

inline Play PlayScript(const std::string& fixture, const std::string& script,
                       std::optional<std::filesystem::path> prefs = std::nullopt) {
    HeadlessOptions options;
    options.assets = Fixtures / fixture;
    options.prefs = std::move(prefs);
    options.now = Now;
    std::istringstream in(script);
    std::ostringstream out, err;
    Play play;
    play.status = RunHeadless(options, in, out, err);
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) play.lines.push_back(l);
    play.err = err.str();
    return play;
}

// Whether the game's log holds these lines in this order, others allowed in between.
inline ::testing::AssertionResult LogInOrder(const Play& play, const std::vector<std::string>& expected) {
    const auto log = play.Log();
    auto at = log.begin();
    for (const auto& line : expected) {
        at = std::find(at, log.end(), line);
        if (at == log.end()) {
            std::string all;
            for (const auto& l : log) all += "\n  " + l;
            return ::testing::AssertionFailure() << "missing, or out of order: " << line << "\nlog:" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Cubiclove::PlayThrough
