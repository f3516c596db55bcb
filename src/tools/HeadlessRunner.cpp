// The headless run: platform services in memory or on files, the game's scene, the script's verbs.
#include "tools/HeadlessRunner.hpp"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "game/HeadlessGame.hpp"
#include "platform/file/AssetsFolder.hpp"
#include "tools/PrintingLog.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {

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
