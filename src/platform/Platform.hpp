// The engine services in force: the backend installs them, game code reads them through Services().
#pragma once

#include <filesystem>

#include "platform/Application.hpp"
#include "platform/AssetPacks.hpp"
#include "platform/Audio.hpp"
#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Random.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/SaveTransfer.hpp"
#include "platform/SceneCapture.hpp"
#include "platform/ScreenMirror.hpp"
#include "platform/Speech.hpp"
#include "platform/TextLayout.hpp"

namespace Cubiclove {

struct PlatformServices {
    Clock* clock = nullptr;
    Input* input = nullptr;
    Random* random = nullptr;
    ResourceStore* resources = nullptr;
    PreferenceStore* prefs = nullptr;
    Audio* audio = nullptr;
    Application* app = nullptr;
    // Export and import of the saves; none where the platform has no way to hand a file over.
    SaveTransfer* transfer = nullptr;
    // Draws small pictures of the scene; null where no backend draws (the flat picture is used then).
    SceneCapture* capture = nullptr;
    // The application's data folder (story files under Data/Dialogue).
    std::filesystem::path dataFolder;
    // The system asks for less motion (a browser's prefers-reduced-motion, --reduced-motion).
    bool prefersReducedMotion = false;
    // Line breaking as the screen draws it, for a line that must run over pages; null where no fonts
    // are at hand (a line is then one page).
    TextLayout* textLayout = nullptr;
    // Assets still on their way (the browser's later packs); null where every asset is at hand.
    AssetPacks* packs = nullptr;
    // Reads lines aloud; null where the platform has none at all.
    Speech* speech = nullptr;
    // A reader's copy of the screen beside the game (the page's screen-reader mirror); null where there
    // is none, and then nothing is worked out for it.
    ScreenMirror* mirror = nullptr;
};

// The services in force. Every member is set while a backend or a test fixture is installed.
PlatformServices& Services();

// Installs services for the life of this object and puts the previous ones back afterwards.
class ServicesScope {
public:
    explicit ServicesScope(const PlatformServices& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    PlatformServices previous;
};

}  // namespace Cubiclove
