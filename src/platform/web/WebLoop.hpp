// The game's frame loop in a browser page: one frame per animation frame, and the page's hooks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace Cubiclove {

class SdlGame;
class WebPreferenceStore;

// Where the page's packed assets appear in its file system.
std::filesystem::path WebAssetsDir();

// The page address's seed=N, for runs that must repeat one another (a test against scripted play).
std::optional<std::uint32_t> PageSeed();

// Tells the player on the page that the game could not start (the log says why).
void ShowStartFailure();

// Calls start once the page has put its data into the file system: at once when it has, else at the
// first animation frame that finds it there (the page keeps its loading screen until the first frame).
void WhenAssetsIn(std::function<void()> start);

// Hands the game to the browser: from now on every animation frame runs one frame of it. The page
// writes the preference store whenever it is hidden. Returns at once; both live as long as the page.
void RunInBrowser(SdlGame& game, WebPreferenceStore& prefs);

// Something arrived from the page (a pack): the next animation frame runs a frame of the game even if
// none was due.
void WakeForPageNews();
// Runs once, right after the game's first frame is drawn (at once when it has been).
void AfterFirstFrame(std::function<void()> then);

// What the browser's back button does inside the game: true when the game kept it (a panel closed, a menu
// stepped back, the system menu opened), false when the page may leave.
void SetBackHandler(std::function<bool()> back);

// The page told the game something between frames: the next animation frame runs a frame.
void RunNextFrame();

}  // namespace Cubiclove
