// One line of a play script, parsed.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace Cubiclove {

struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Key,
        Tap,
        Taps,
        TapAt,
        Click,
        Choose,
        Option,
        OptionIndex,
        Touch,
        State,
        Quit,
        Press,
        Slide,
        Wheel
    };
    Kind kind = Kind::State;
    int count = 0;
    double seconds = 0;
    float x = 0;
    float y = 0;
    std::string text;
};

// Nothing for a blank or comment line; an error message in `error` for a line that cannot be read.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, std::string& error);

}  // namespace Cubiclove
