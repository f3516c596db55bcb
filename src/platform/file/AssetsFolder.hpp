// Checking the assets folder a run was given, so that a wrong path is named once at start.
#pragma once

#include <filesystem>

namespace Cubiclove {

// True when the folder holds the resource store's root. Otherwise one error line names the folder (or
// its missing Resources folder), and the game goes on: every asset then reads as missing.
bool CheckAssetsFolder(const std::filesystem::path& assets);

}  // namespace Cubiclove
