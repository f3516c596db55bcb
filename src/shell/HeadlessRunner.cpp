// The headless run: platform services in memory or on files, the game's scene, the script's verbs.
#include "shell/HeadlessRunner.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/file/AssetsFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/PrintingLog.hpp"
#include "shell/SceneBuilder.hpp"
#include "shell/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

// A preference file in the temporary folder, removed when the run ends.
class TemporaryFile {
public:
    // Makes a unique path with no file at it: mkstemp creates the file to claim the name, then the
    // file is closed and removed, so the preference store starts without one.
    TemporaryFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubiclove-prefs-XXXXXX").string();
        // mkstemp writes the chosen name over the X characters in place, so it needs a writable
        // buffer, and path can be taken from pattern only afterwards.
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) close(fd);
        path = pattern;
        std::filesystem::remove(path);
    }
    ~TemporaryFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor. A
        // file that was never written is no error.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

class Session : public ScriptHost {
public:
    Session(const HeadlessOptions& options, std::ostream& o)
        : printing(o),
          logScope(printing),
          assetsChecked(CheckAssetsFolder(options.assets)),
          resources(options.assets / "Resources", decoder),
          prefs(options.prefs ? *options.prefs : temporary.path),
          platform(resources, prefs, options.assets, options.seed),
          services(platform.Services()),
          dt(options.dt) {
        // Set before the scene is built, so that boot already sees the requested time.
        if (options.now) platform.clock.SetNow(*options.now);
        scene = std::make_unique<Scene>();
        SceneSettings settings;
        settings.startStoryFile = options.story;
        refs = SceneBuilder::Build(*scene, settings);
        scene->Start();
    }
    // The scene goes first, while the services it uses still stand.
    ~Session() override { scene.reset(); }

    HeadlessInput& ScriptInput() override { return platform.input; }
    double GameTime() const override { return platform.clock.GameTime(); }
    void Frame() override { platform.Step(*scene, dt); }
    bool QuitRequested() const override { return platform.app.QuitRequested(); }
    const GameSceneRefs& Refs() const { return refs; }

private:
    // The order of these members matters, since they are built from top to bottom and destroyed in
    // reverse. Each one stands below those it uses: the log scope needs printing, resources needs
    // decoder, platform needs both stores.
    PrintingLog printing;
    LogScope logScope;
    // Held as a member so that the folder check runs at this point of construction: after the log
    // scope is installed and before the resource store is made.
    bool assetsChecked;
    // Built even when the options name a preference file, and then its path goes unused. Standing
    // above prefs, it is destroyed after the store, so the file is removed once the store is gone.
    TemporaryFile temporary;
    HeadlessAssetDecoder decoder;
    FileResourceStore resources;
    FilePreferenceStore prefs;
    HeadlessPlatform platform;
    ServicesScope services;
    std::unique_ptr<Scene> scene;
    GameSceneRefs refs;
    double dt;
};

}  // namespace

bool ValidFrameStep(double dt) {
    // The isfinite test is needed for positive infinity, which would pass the comparison.
    return std::isfinite(dt) && dt >= MinFrameStep;
}

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    // The final %c is there to fail: text after the minutes, even a space, makes the count 6
    // instead of 5.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    // The length test rejects short fields that sscanf accepts: "2026-1-5T9:0" gives five numbers
    // but has 12 characters, while "2026-01-05T09:00" has 16.
    if (text.size() != 16 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
        return std::nullopt;
    return LocalTime{y, mo, d, h, mi};
}

// Returns 2 when the frame step or the script is refused, and 0 otherwise, also when a command
// ends the run early.
int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    // The whole script is read first, so that a line that cannot be read stops the run before it starts.
    if (!ValidFrameStep(options.dt)) {
        err << "--dt needs a finite number of seconds, at least " << MinFrameStep << '\n';
        return 2;
    }
    const auto commands = ReadScript(script, err);
    if (!commands) return 2;
    // Built only after both checks, so a refused run makes no temporary file and boots no scene.
    Session session(options, out);
    ScriptPlayer player(session, session.Refs(), out);
    for (const auto& c : *commands)
        if (!player.Run(c)) break;
    out.flush();
    return 0;
}

}  // namespace Cubiclove
