// The headless run: platform services in memory or on files, the game's scene, the script's verbs.
#include "tools/HeadlessRunner.hpp"

#include <cmath>
#include <istream>
#include <ostream>

#include "platform/file/AssetsFolder.hpp"
#include "game/HeadlessGame.hpp"
#include "tools/PrintingLog.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {

int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    // The whole script is read first, so that a line that cannot be read stops the run before it starts.
    if (!ValidFrameStep(options.dt)) {
        err << "--dt needs a finite number of seconds, at least " << MinFrameStep << '\n';
        return 2;
    }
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
