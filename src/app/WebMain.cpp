// The cubiclove page: the game in a browser tab, on the same SDL backend as the desktop window.
#include <memory>

#include "app/WebProbe.hpp"
#include "game/GameManager.hpp"
#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/web/WebAssetPacks.hpp"
#include "platform/web/WebFullFonts.hpp"
#include "platform/web/WebLoop.hpp"
#include "platform/web/WebPreferenceStore.hpp"
#include "platform/web/WebSaveTransfer.hpp"
#include "platform/web/WebScreenMirror.hpp"
#include "platform/web/WebSpeech.hpp"

int main() {
    using namespace Cubiclove;
    SdlGameOptions options;
    options.assetsDir = WebAssetsDir();
    options.prefsFile = WebPreferenceStore::DefaultFile();
    options.seed = PageSeed();
    // The window, the drawing device and the sound open while the page still fetches the data; the
    // rest once the data is in the file system.
    options.assetsLater = true;
    static WebPreferenceStore* prefs = nullptr;
    options.openPrefs = [](const std::filesystem::path& file) {
        auto store = std::make_unique<WebPreferenceStore>(file);
        prefs = store.get();
        return std::unique_ptr<FilePreferenceStore>(std::move(store));
    };
    options.openTransfer = [](const std::filesystem::path&) {
        return std::unique_ptr<SaveTransfer>(std::make_unique<WebSaveTransfer>());
    };
    options.openSpeech = [] { return std::unique_ptr<Speech>(std::make_unique<WebSpeech>()); };
    // What the page's screen-reader mirror beside the canvas shows.
    static WebScreenMirror mirror;
    options.mirror = &mirror;
    // The game lives as long as the page: main returns while the browser goes on running frames.
    auto* game = new SdlGame(options);
    WhenAssetsIn([game] {
        if (!game->OpenAssets() || !prefs) {
            ShowStartFailure();
            return;
        }
        // The later packs the page fetches after the first line; what the first pack holds is at hand.
        static WebAssetPacks packs(WebAssetsDir() / "packs.json");
        Services().packs = &packs;
        // The page's data carries a first cut of the fonts; the full set is fetched once the game shows.
        FetchFullFontsLater(WebAssetsDir(), {std::string("Fonts/Full/") + SdlFonts::RegularFile,
                                             std::string("Fonts/Full/") + SdlFonts::BoldFile});
        static GameSceneRefs refs;
        game->BuildScene([](Scene& scene) { refs = SceneBuilder::Build(scene, SceneSettings{}); });
        InstallWebProbe(refs);
        SetBackHandler([] { return refs.gameManager && refs.gameManager->Back(); });
        RunInBrowser(*game, *prefs);
    });
    return 0;
}
