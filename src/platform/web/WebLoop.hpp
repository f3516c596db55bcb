// The game's frame loop in a browser page: one frame per animation frame, and the page's hooks.
#pragma once

#include <filesystem>

namespace Cubiclove {

class SdlGame;
class WebPreferenceStore;

// Where the page's packed assets appear in its file system.
std::filesystem::path WebAssetsDir();

// Hands the game to the browser: from now on every animation frame runs one frame of it. The page
// writes the preference store whenever it is hidden. Returns at once; both live as long as the page.
void RunInBrowser(SdlGame& game, WebPreferenceStore& prefs);

}  // namespace Cubiclove
