// The browser's later packs: the page fetches them after the first line and writes their files into
// the assets folder; the game learns of each pack's progress through the functions the page calls.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/AssetPacks.hpp"

namespace Cubiclove {

class WebAssetPacks : public AssetPacks {
public:
    // Reads the packs the build listed (packs.json in the assets folder); the first pack, loaded before
    // the game starts, is at hand. Without the file every asset counts as at hand.
    explicit WebAssetPacks(const std::filesystem::path& manifest);

    PackProgress Progress(std::string_view resourcePath) const override;
    void Hurry(std::string_view resourcePath) override;

    // The page's news, by the pack's place in the list.
    void SetShare(int pack, float share);
    void Arrived(int pack);
    void Failed(int pack);

    // The one the page's calls reach; null before the game made it.
    static WebAssetPacks* Current();

private:
    std::vector<PackProgress> packs;
    std::map<std::string, int, std::less<>> packOf;
};

}  // namespace Cubiclove
