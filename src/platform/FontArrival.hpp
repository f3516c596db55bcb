// The game's fonts as a browser page receives them: it starts on a first cut of the font files (the
// characters of the title, the menus and the first day) and takes the full set when that arrives.
// Whatever brings the full set (a later pack, a fetch) calls FullFontsArrived; the backend's fonts
// reopen their files and every label is laid out again with them.
#pragma once

#include <cstdint>
#include <filesystem>

namespace Cubiclove {

// The fonts in the assets folder are a first cut; the full set, under the same file names, comes later.
// Until it arrives, a text with a character the first cut lacks is held back rather than drawn with holes.
void ExpectFullFonts();
// The full set is now in this folder.
void FullFontsArrived(const std::filesystem::path& folder);
// True from ExpectFullFonts until FullFontsArrived.
bool WaitingForFullFonts();
// The folder of the full set once it has arrived; empty before (the assets folder's fonts are in use).
const std::filesystem::path& FullFontFolder();
// Moves on every change of the fonts in use: fonts opened under an older value are opened again.
std::uint64_t FontGeneration();
// Back to the assets folder's fonts, nothing expected (a test that played an arrival ends with it).
void ResetFontArrival();

}  // namespace Cubiclove
