// Carries out play-script commands on a running game, through the same pointer path as a finger.
#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "game/SceneBuilder.hpp"
#include "platform/ScriptHost.hpp"
#include "tools/ScriptCommand.hpp"

namespace Cubiclove {

class ScriptPlayer {
public:
    ScriptPlayer(ScriptHost& host, const GameSceneRefs& refs, std::ostream& out);
    // Carries out one command; false once the run is to end.
    bool Run(const ScriptCommand& command);

private:
    static Vector2 FromScript(float x, float y);
    void Tap(Vector2 p);
    void Refuse(const std::string& why);
    void Choose(int n);
    void OptionByIndex(int n);
    void OptionByLabel(const std::string& label);
    void TapOptionButton(std::size_t index);
    void TouchZone(const std::string& zone);
    void Press(const std::string& label);
    void Slide(const std::string& label, double fraction);
    void Wheel(int notches);

    ScriptHost& host;
    const GameSceneRefs& refs;
    std::ostream& out;
};

// Reads a whole script. Nothing, with the line named on err, when a line cannot be read.
std::optional<std::vector<ScriptCommand>> ReadScript(std::istream& in, std::ostream& err);

}  // namespace Cubiclove
