// The packs as the browser build wrote them (packs.json): each pack's days and the files it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubiclove {

// The first pack is the one loaded with the page; the others come later, in this order.
struct PackManifest {
    struct Pack {
        std::string name;
        int firstDay = 0;
        int lastDay = 0;
        std::vector<std::string> files;
    };
    std::vector<Pack> packs;
};
std::optional<PackManifest> ReadPackManifest(std::string_view json, std::string& error);

// "Resources/CG/cg_umbrella.jpg" to "CG/cg_umbrella"; empty for a file that is not a resource.
std::string ResourcePathOf(std::string_view file);

}  // namespace Cubiclove
