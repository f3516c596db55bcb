// The headless run: platform services in memory or on files, the game's scene, the script's verbs.
#include "tools/HeadlessRunner.hpp"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "game/HeadlessGame.hpp"
#include "platform/file/AssetsFolder.hpp"
#include "tools/PrintingLog.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {

bool ValidFrameStep(double dt) {
    return std::isfinite(dt) && dt >= MinFrameStep;
}

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    if (text.size() != 16 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
        return std::nullopt;
    return LocalTime{y, mo, d, h, mi};
}

int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
                ScriptReading reading) {
    if (!ValidFrameStep(options.dt)) {
        err << "--dt needs a finite number of seconds, at least " << MinFrameStep << '\n';
        return 2;
    }
    // A whole script is read first, so that a line that cannot be read stops the run before it starts.
    std::optional<std::vector<ScriptCommand>> commands;
    if (reading == ScriptReading::Whole) {
        commands = ReadScript(script, err);
        if (!commands) return 2;
    }
    PrintingLog printing(out);
    {
        LogScope scope(printing);
        CheckAssetsFolder(options.assets);
    }
    HeadlessGame session(options, printing);
    if (!session.Ok()) {
        out.flush();
        return 0;
    }
    ScriptPlayer player(session, session.Refs(), out);
    if (commands) {
        for (const auto& c : *commands)
            if (!player.Run(c)) break;
        out.flush();
        return 0;
    }
    // What boot printed, then each command's output as soon as it has run.
    out.flush();
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string error;
        const auto command = ParseScriptLine(line, error);
        if (!error.empty()) {
            out.flush();
            err << "script line " << number << ": " << error << '\n';
            err.flush();
            return 2;
        }
        if (!command) continue;
        const bool goOn = player.Run(*command);
        out.flush();
        if (!goOn) break;
    }
    out.flush();
    return 0;
}

}  // namespace Cubiclove
