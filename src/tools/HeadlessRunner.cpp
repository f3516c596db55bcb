// The headless run: platform services in memory or on files, the game's scene, the script's verbs.
#include "tools/HeadlessRunner.hpp"

#include <cmath>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>

#include "platform/file/AssetsFolder.hpp"
#include "game/HeadlessGame.hpp"
#include "tools/PrintingLog.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {

namespace {

// Standard input is played line by line as it arrives, so that a program can read each state line before
// it sends its next command; a line that cannot be read ends the run there.
int PlayAsItArrives(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    PrintingLog printing(out);
    {
        LogScope scope(printing);
        CheckAssetsFolder(options.assets);
    }
    HeadlessGame session(options, printing);
    if (!session.Ok()) return 0;
    ScriptPlayer player(session, session.Refs(), out);
    out.flush();
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string error;
        const auto command = ParseScriptLine(line, error);
        if (!error.empty()) {
            err << "script line " << number << ": " << error << '\n';
            out.flush();
            return 2;
        }
        if (command && !player.Run(*command)) break;
        out.flush();
    }
    out.flush();
    return 0;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    if (!ValidFrameStep(options.dt)) {
        err << "--dt needs a finite number of seconds, at least " << MinFrameStep << '\n';
        return 2;
    }
    if (&script == &std::cin) return PlayAsItArrives(options, script, out, err);
    // A script file is read whole first, so that a line that cannot be read stops the run before it starts.
    const auto commands = ReadScript(script, err);
    if (!commands) return 2;
    PrintingLog printing(out);
    {
        LogScope scope(printing);
        CheckAssetsFolder(options.assets);
    }
    HeadlessGame session(options, printing);
    if (!session.Ok()) return 0;
    ScriptPlayer player(session, session.Refs(), out);
    for (const auto& c : *commands)
        if (!player.Run(c)) break;
    out.flush();
    return 0;
}

}  // namespace Cubiclove
