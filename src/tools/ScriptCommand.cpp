// Parsing play-script lines.
#include "tools/ScriptCommand.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace Cubiclove {
namespace {

// Turns one play-script line into a command: the first word picks the kind, and the rest is
// checked and stored in the fields that kind uses. The small number readers and the trimmer serve
// this one parser, which touches neither the game nor the script stream and leaves it to the
// caller to act on a bad line. The count, seconds and text fields carry different things for
// different verbs, so they mean something only together with kind.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops at the first character it cannot use, so "1.5x" is refused by the end test.
    // It also accepts "inf" and "nan", which isfinite keeps out.
    return ec == std::errc() && ptr == end && !s.empty() && std::isfinite(out);
}

std::string Trim(const std::string& s) {
    // The carriage return is trimmed as well, so a script with Windows line ends reads the same.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

// An empty result has two meanings: with error empty the line was blank or a comment and can be
// skipped, with error set it could not be read.
std::optional<ScriptCommand> ParseScriptLine(const std::string& raw, std::string& error) {
    error.clear();
    const std::string line = Trim(raw);
    // Only a # at the start makes a comment; after a command it is part of the arguments.
    if (line.empty() || line[0] == '#') return std::nullopt;
    const auto space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
    std::istringstream words(rest);
    std::string a, b, extra;
    // Missing words stay empty, which the number readers refuse, so "frames" alone fails. A
    // non-empty b is how the one-argument verbs notice "frames 5 6".
    words >> a >> b >> extra;
    ScriptCommand c;
    auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
        error = why;
        return std::nullopt;
    };
    if (verb == "frames") {
        c.kind = ScriptCommand::Kind::Frames;
        if (!ParseInt(a, c.count) || c.count < 0 || !b.empty())
            return fail("frames needs a count of 0 or more");
    } else if (verb == "wait") {
        c.kind = ScriptCommand::Kind::Wait;
        if (!ParseNumber(a, c.seconds) || c.seconds < 0 || !b.empty()) return fail("wait needs seconds");
    } else if (verb == "key") {
        c.kind = ScriptCommand::Kind::Key;
        const bool digit = a.size() == 1 && a[0] >= '1' && a[0] <= '9';
        if ((a != "Escape" && a != "Space" && a != "Return" && a != "Up" && a != "Down" && a != "PageUp" &&
             a != "PageDown" && a != "Tab" && a != "BackTab" && a != "Left" && a != "Right" && !digit) ||
            !b.empty())
            return fail(
                "key needs Escape, Space, Return, Up, Down, Left, Right, PageUp, PageDown, Tab, BackTab or a "
                "digit 1 "
                "to 9");
        c.text = a;
    } else if (verb == "taps") {
        // N taps at the dialogue box in a row, as N lines of "tap".
        c.kind = ScriptCommand::Kind::Taps;
        if (!ParseInt(a, c.count) || c.count < 0 || !b.empty())
            return fail("taps needs a count of 0 or more");
    } else if (verb == "tap" || verb == "click") {
        // A bare "tap" has its own kind and needs no point; a bare "click" goes on to the
        // coordinate check and fails there.
        if (verb == "tap" && a.empty()) {
            c.kind = ScriptCommand::Kind::Tap;
        } else {
            c.kind = verb == "tap" ? ScriptCommand::Kind::TapAt : ScriptCommand::Kind::Click;
            double x = 0, y = 0;
            // Canvas points are floats: a number beyond their range is no point at all.
            constexpr double Largest = std::numeric_limits<float>::max();
            // The range is tested before the casts below, since converting a double too large for
            // a float is undefined: 1e39 is a finite double but is refused here.
            if (!ParseNumber(a, x) || !ParseNumber(b, y) || !extra.empty() || std::fabs(x) > Largest ||
                std::fabs(y) > Largest)
                return fail(verb + " needs X and Y");
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        }
    } else if (verb == "choose") {
        c.kind = ScriptCommand::Kind::Choose;
        if (!ParseInt(a, c.count) || c.count < 1 || !b.empty()) return fail("choose needs a number from 1");
    } else if (verb == "option") {
        if (rest.empty()) return fail("option needs a label or #N");
        int n = 0;
        // "#2" picks the second option and "#0" is an error, but "#two" is not a number and so is
        // taken as a label.
        if (rest[0] == '#' && ParseInt(rest.substr(1), n)) {
            if (n < 1) return fail("option #N counts from 1");
            c.kind = ScriptCommand::Kind::OptionIndex;
            c.count = n;
        } else {
            c.kind = ScriptCommand::Kind::Option;
            c.text = rest;
        }
    } else if (verb == "touch") {
        c.kind = ScriptCommand::Kind::Touch;
        if ((a != "head" && a != "face" && a != "body") || !b.empty())
            return fail("touch needs head, face or body");
        c.text = a;
    } else if (verb == "press") {
        c.kind = ScriptCommand::Kind::Press;
        if (rest.empty()) return fail("press needs a button label");
        c.text = rest;
    } else if (verb == "slide") {
        // The label may hold spaces; the fraction is the last word.
        c.kind = ScriptCommand::Kind::Slide;
        const auto cut = rest.find_last_of(" \t");
        // The npos test must come first, because npos + 1 wraps to 0. "slide Text speed 0.5" gives
        // the label "Text speed" and puts 0.5 in seconds; "slide 0.5" has no label and fails.
        if (cut == std::string::npos || !ParseNumber(rest.substr(cut + 1), c.seconds) || c.seconds < 0 ||
            c.seconds > 1)
            return fail("slide needs a slider label and a fraction from 0 to 1");
        c.text = Trim(rest.substr(0, cut));
        if (c.text.empty()) return fail("slide needs a slider label and a fraction from 0 to 1");
    } else if (verb == "wheel") {
        c.kind = ScriptCommand::Kind::Wheel;
        // No lower bound here, unlike the other counts: a negative number of notches is valid.
        if (!ParseInt(a, c.count) || !b.empty()) return fail("wheel needs a whole number of notches");
    } else if (verb == "state" || verb == "quit") {
        c.kind = verb == "state" ? ScriptCommand::Kind::State : ScriptCommand::Kind::Quit;
        if (!rest.empty()) return fail(verb + " takes no argument");
    } else {
        return fail("unknown command: " + verb);
    }
    return c;
}

}  // namespace Cubiclove
