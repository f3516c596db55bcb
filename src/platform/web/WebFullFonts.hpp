// The full set of fonts fetched beside the page once the game shows, for a page that started on the
// first cut of them (platform/FontArrival.hpp).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Cubiclove {

// Fetches each file (a path relative to the page, which is also its path under the assets folder) into
// the assets folder, a second after the game's first frame; when all have arrived the full set is in
// use. A failed fetch is tried again a few times; after the last, the first cut stays and says so.
void FetchFullFontsLater(const std::filesystem::path& assets, std::vector<std::string> files);

}  // namespace Cubiclove
