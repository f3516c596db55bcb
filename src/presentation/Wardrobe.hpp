// What each heroine can wear and what she wears now: the outfit table, the story's outfit cue and the
// outfits in force, as kept by saves and rollback.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cubiclove {

struct Wardrobe {
    // Today's pictures, worn until the story says otherwise; its pictures keep their old paths.
    static constexpr const char* DefaultOutfit = "office";

    struct Worn {
        std::string id;
        std::string outfit;

        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("outfit", outfit);
        }
        bool operator==(const Worn&) const = default;
    };
    // Heroines not listed wear the default outfit.
    std::vector<Worn> list;

    template <class V>
    void Fields(V& v) {
        v("list", list);
    }
    bool operator==(const Wardrobe&) const = default;

    // The outfits this heroine has, the default first; empty for an id that is no heroine.
    static const std::vector<std::string>& OutfitsOf(std::string_view heroine);
    static bool Has(std::string_view heroine, std::string_view outfit);

    // One entry of a node's cue "세라:weekend,초아:coat": a heroine and an outfit, or the reason it
    // does not read (empty when it reads).
    struct Cue {
        std::string text;
        std::string heroine;
        std::string outfit;
        std::string problem;
    };
    static std::vector<Cue> ParseCue(std::string_view text);

    // The resource path of a picture stem ("세라_happy") in an outfit: the default outfit's pictures
    // stay where they are, the others live in a folder of their own ("Characters/weekend/세라_happy").
    static std::string PicturePath(const std::string& outfit, const std::string& stem);

    const std::string& OutfitOf(std::string_view heroine) const;
    // Puts an outfit on; the default outfit takes the heroine off the list.
    void Put(const std::string& heroine, const std::string& outfit);
};

}  // namespace Cubiclove
