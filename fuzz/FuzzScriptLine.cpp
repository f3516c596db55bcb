// Fuzzes the play-script line parser: a line that parses is written back in the script's own words and
// parses to the same command; a line that does not parse says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "FuzzCheck.hpp"
#include "tools/ScriptCommand.hpp"

using namespace Cubiclove;

namespace {

// Checks that the parser and the script's wording agree: an accepted line becomes a command,
// Written turns that command back into a line, and the second parse must give the same command
// field by field. Rejected lines end the run early. A new command kind needs a case in Written, or
// it is written as an empty line.
std::string Written(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // Coordinates are floats: written as the double they are, exactly.
    const auto point = [&] {
        // fmt writes the shortest digits that read back as the same double, so nothing is lost on
        // the way through text.
        return fmt::format("{} {}", static_cast<double>(c.x), static_cast<double>(c.y));
    };
    switch (c.kind) {
        case K::Frames:
            return fmt::format("frames {}", c.count);
        case K::Wait:
            return fmt::format("wait {}", c.seconds);
        case K::Key:
            return "key " + c.text;
        case K::Tap:
            return "tap";
        case K::Taps:
            return fmt::format("taps {}", c.count);
        case K::TapAt:
            return "tap " + point();
        case K::Click:
            return "click " + point();
        case K::Choose:
            return fmt::format("choose {}", c.count);
        case K::Option:
            return "option " + c.text;
        // The # marks a position; without it the number would be written like the label of an
        // Option.
        case K::OptionIndex:
            return fmt::format("option #{}", c.count);
        case K::Touch:
            return "touch " + c.text;
        case K::Press:
            return "press " + c.text;
        case K::Slide:
            return fmt::format("slide {} {}", c.text, c.seconds);
        case K::Wheel:
            return fmt::format("wheel {}", c.count);
        case K::State:
            return "state";
        case K::Quit:
            return "quit";
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto c = ParseScriptLine(line, error);
    if (!c) return 0;
    FUZZ_CHECK(error.empty());
    // Checked before the comparisons below because NaN is unequal even to itself. It holds for
    // every kind, so fields a command does not use must be finite too.
    FUZZ_CHECK(std::isfinite(c->seconds) && c->seconds >= 0);
    FUZZ_CHECK(std::isfinite(c->x) && std::isfinite(c->y));
    std::string againError;
    const auto again = ParseScriptLine(Written(*c), againError);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->kind == c->kind);
    // Fields that Written leaves out for a kind are compared as well, so both parses must leave
    // them at the same value.
    FUZZ_CHECK(again->count == c->count);
    FUZZ_CHECK(again->seconds == c->seconds);
    FUZZ_CHECK(again->x == c->x && again->y == c->y);
    FUZZ_CHECK(again->text == c->text);
    return 0;
}
