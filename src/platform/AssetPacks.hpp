// The packs the assets arrive in: whether an asset is at hand yet, and how far its pack has come.
#pragma once

#include <string>
#include <string_view>

namespace Cubiclove {

// Where an asset's pack stands. An asset in no pack, or in the pack the game started with, is Ready.
enum class PackState { Ready, Coming, Failed };

struct PackProgress {
    PackState state = PackState::Ready;
    // The pack's name ("days02-03"); empty for an asset that needs none.
    std::string pack;
    // 0..1 of the pack's bytes arrived.
    float share = 1.0f;
};

// Assets that arrive while the game runs (the browser fetches later packs after the first line). A
// platform that has every asset at hand installs none: Services().packs is null there and everything is
// ready. Paths are resource paths as the resource store takes them ("CG/cg_umbrella", no extension).
class AssetPacks {
public:
    virtual ~AssetPacks() = default;
    virtual PackProgress Progress(std::string_view resourcePath) const = 0;
    // Asks for the pack of this asset before the others still to come (the player is waiting on it).
    virtual void Hurry(std::string_view resourcePath) = 0;
    bool Ready(std::string_view resourcePath) const {
        return Progress(resourcePath).state == PackState::Ready;
    }
};

}  // namespace Cubiclove
