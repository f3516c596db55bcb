// Reading the packs.json the browser build writes, and resource paths of its files.
#include "platform/PackManifest.hpp"

#include <cstdint>

#include <simdjson.h>

namespace Cubiclove {

std::string ResourcePathOf(std::string_view file) {
    constexpr std::string_view root = "Resources/";
    // substr stops at the end of a short name, so one shorter than the root simply compares
    // unequal.
    if (file.substr(0, root.size()) != root) return {};
    file.remove_prefix(root.size());
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.rfind('/');
    // A dot before the last slash belongs to a folder, not an extension: "Resources/v1.2/list"
    // gives "v1.2/list".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(file);
    return std::string(file.substr(0, dot));
}

std::optional<PackManifest> ReadPackManifest(std::string_view json, std::string& error) {
    // The parser owns the parsed document, and the elements and string views below point into it;
    // whatever the manifest keeps is therefore copied into its own strings.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto e = parser.parse(json.data(), json.size()).get(root)) {
        error = simdjson::error_message(e);
        return std::nullopt;
    }
    PackManifest manifest;
    simdjson::dom::array packs;
    // The get calls return an error code, so a true condition means failure, here a missing key or
    // a value that is not an array.
    if (root["packs"].get(packs)) {
        error = "no packs list";
        return std::nullopt;
    }
    for (simdjson::dom::element p : packs) {
        PackManifest::Pack pack;
        std::string_view name;
        int64_t first = 0, last = 0;
        simdjson::dom::array fileList;
        // One incomplete pack refuses the whole manifest; the packs read before it are dropped.
        if (p["name"].get(name) || p["firstDay"].get(first) || p["lastDay"].get(last) ||
            p["files"].get(fileList)) {
            error = "a pack without name, firstDay, lastDay and files";
            return std::nullopt;
        }
        pack.name = std::string(name);
        pack.firstDay = static_cast<int>(first);
        pack.lastDay = static_cast<int>(last);
        for (simdjson::dom::element f : fileList) {
            std::string_view path;
            if (f["path"].get(path)) {
                error = "a file without a path in pack " + pack.name;
                return std::nullopt;
            }
            pack.files.emplace_back(path);
        }
        manifest.packs.push_back(std::move(pack));
    }
    // A returned manifest thus has at least one pack, so its first pack can be relied on.
    if (manifest.packs.empty()) {
        error = "no packs";
        return std::nullopt;
    }
    return manifest;
}

}  // namespace Cubiclove
