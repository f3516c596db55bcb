// The outfit table, the reading of a node's outfit cue and the outfits in force.
#include "presentation/Wardrobe.hpp"

#include <algorithm>
#include <map>

namespace Cubiclove {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

const std::map<std::string, std::vector<std::string>, std::less<>>& Table() {
    // Both heroines have the same four: office, the weekend, a winter coat for nights out, and what
    // she travels in (세라 a linen travel dress, 초아 the hanbok she rents in 전주).
    static const std::map<std::string, std::vector<std::string>, std::less<>> table{
        {"세라", {"office", "weekend", "coat", "travel"}},
        {"초아", {"office", "weekend", "coat", "travel"}},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& Wardrobe::OutfitsOf(std::string_view heroine) {
    static const std::vector<std::string> none;
    const auto& table = Table();
    const auto at = table.find(heroine);
    return at == table.end() ? none : at->second;
}

bool Wardrobe::Has(std::string_view heroine, std::string_view outfit) {
    const auto& outfits = OutfitsOf(heroine);
    return std::find(outfits.begin(), outfits.end(), outfit) != outfits.end();
}

std::vector<Wardrobe::Cue> Wardrobe::ParseCue(std::string_view text) {
    std::vector<Cue> cues;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = Trim(text.substr(0, comma));
        Cue cue;
        cue.text = std::string(part);
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos) {
            cue.problem = "outfit '" + std::string(part) + "' is not heroine:outfit";
        } else {
            cue.heroine = std::string(Trim(part.substr(0, colon)));
            cue.outfit = std::string(Trim(part.substr(colon + 1)));
            if (OutfitsOf(cue.heroine).empty())
                cue.problem = "outfit for " + cue.heroine + ", who is no heroine";
            else if (!Has(cue.heroine, cue.outfit))
                cue.problem = cue.heroine + " has no outfit '" + cue.outfit + "'";
        }
        cues.push_back(std::move(cue));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return cues;
}

std::string Wardrobe::PicturePath(const std::string& outfit, const std::string& stem) {
    if (outfit.empty() || outfit == DefaultOutfit) return "Characters/" + stem;
    return "Characters/" + outfit + "/" + stem;
}

const std::string& Wardrobe::OutfitOf(std::string_view heroine) const {
    static const std::string fallback = DefaultOutfit;
    for (const Worn& w : list)
        if (w.id == heroine) return w.outfit;
    return fallback;
}

void Wardrobe::Put(const std::string& heroine, const std::string& outfit) {
    std::erase_if(list, [&](const Worn& w) { return w.id == heroine; });
    if (outfit != DefaultOutfit) list.push_back({heroine, outfit});
    // One order for one set of outfits, so that equal wardrobes compare equal.
    std::sort(list.begin(), list.end(), [](const Worn& a, const Worn& b) { return a.id < b.id; });
}

}  // namespace Cubiclove
