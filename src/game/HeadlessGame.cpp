// The headless game's parts, built in the order their users need them and taken down in reverse.
#include "game/HeadlessGame.hpp"

#include <unistd.h>

#include "platform/Platform.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Cubiclove {
namespace {

// A preference file in the temporary folder, removed when the game ends.
class TemporaryFile {
public:
    TemporaryFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubiclove-prefs-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) close(fd);
        path = pattern;
        std::filesystem::remove(path);
    }
    ~TemporaryFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

std::unique_ptr<PreferenceStore> MakePrefs(const HeadlessOptions& options, HeadlessGame::Prefs kind,
                                           std::unique_ptr<TemporaryFile>& temporary) {
    if (options.prefs) return std::make_unique<FilePreferenceStore>(*options.prefs);
    if (kind == HeadlessGame::Prefs::InMemory) return std::make_unique<MemoryPreferenceStore>();
    temporary = std::make_unique<TemporaryFile>();
    return std::make_unique<FilePreferenceStore>(temporary->path);
}

}  // namespace

struct HeadlessGame::Parts {
    Parts(const HeadlessOptions& options, LogSink& log, Prefs kind, AssetDecoder* shared)
        : logScope(log),
          resources(options.assets / "Resources", shared ? *shared : decoder),
          prefs(MakePrefs(options, kind, temporary)),
          platform(resources, *prefs, options.assets, options.seed),
          services(platform.Services()) {
        if (options.now) platform.clock.SetNow(*options.now);
        Services().prefersReducedMotion = options.reducedMotion;
        Services().textLayout = options.textLayout;
        Services().packs = options.packs;
        if (options.screenMirror) Services().mirror = &platform.mirror;
    }

    LogScope logScope;
    std::unique_ptr<TemporaryFile> temporary;
    HeadlessAssetDecoder decoder;
    FileResourceStore resources;
    std::unique_ptr<PreferenceStore> prefs;
    HeadlessPlatform platform;
    ServicesScope services;
};

HeadlessGame::HeadlessGame(const HeadlessOptions& options, LogSink& log, Prefs prefs, AssetDecoder* decoder)
    : parts(std::make_unique<Parts>(options, log, prefs, decoder)), dt(options.dt) {
    SceneSettings settings;
    settings.startStoryFile = options.story;
    game = std::make_unique<Game>(settings);
    game->Start();
}

// The game goes first, while the services it uses still stand.
HeadlessGame::~HeadlessGame() {
    game.reset();
    parts.reset();
}

HeadlessInput& HeadlessGame::ScriptInput() {
    return parts->platform.input;
}

HeadlessSpeech& HeadlessGame::Voice() {
    return parts->platform.speech;
}

double HeadlessGame::GameTime() const {
    return parts->platform.clock.GameTime();
}

HeadlessScreenMirror& HeadlessGame::Mirror() {
    return parts->platform.mirror;
}

// A write handed to the writer thread in a frame is waited for at its end: a scripted play sees each
// save done, or failed, in the frame that made it.
void HeadlessGame::Frame() {
    if (!game->Ok()) return;
    parts->platform.Step(game->GetScene(), dt);
    if (PreferenceStore* prefs = Services().prefs) prefs->WaitForWrites();
}

bool HeadlessGame::QuitRequested() const {
    return parts->platform.app.QuitRequested();
}

}  // namespace Cubiclove
