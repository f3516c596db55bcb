// A node's pictures and music as the presentation names them, and the first day each node plays.
#include "story/NodeAssets.hpp"

#include <algorithm>
#include <deque>

#include "presentation/AudioManager.hpp"
#include "presentation/Wardrobe.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLint.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {
namespace {

// The faces a touch on the heroine flashes (activities/TouchReactionManager).
constexpr const char* TouchFaces[] = {"happy", "surprise", "angry"};

// Keeps a repeated path at its first place, because the order of the list is the order in which
// the paths are tried.
void AddOnce(std::vector<std::string>& list, std::string path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(std::move(path));
}

// Pictures are matched by name alone: the first entry stays as it is, and a later one of the same
// name is dropped without merging its paths.
void AddPicture(std::vector<NeededPicture>& list, NeededPicture picture) {
    for (const auto& p : list)
        if (p.name == picture.name) return;
    list.push_back(std::move(picture));
}

// The pictures CharacterManager may load for this face: in her outfit, then in the default outfit, each
// as the blinking picture, the face itself and the neutral face.
void AddFace(std::vector<NeededPicture>& list, const std::string& outfit, const std::string& heroine,
             const std::string& emotion) {
    const std::string stem = heroine + "_";
    NeededPicture face{Wardrobe::PicturePath(outfit, stem + emotion), {}};
    // An outfit other than the default gives up to six paths, three for each outfit. For the
    // neutral face the second and third path of a pass are the same, so AddOnce leaves two.
    for (const std::string& o : {outfit, std::string(Wardrobe::DefaultOutfit)}) {
        AddOnce(face.paths, Wardrobe::PicturePath(o, stem + emotion + "_blink"));
        AddOnce(face.paths, Wardrobe::PicturePath(o, stem + emotion));
        AddOnce(face.paths, Wardrobe::PicturePath(o, stem + "neutral"));
        if (o == Wardrobe::DefaultOutfit) break;
    }
    AddPicture(list, std::move(face));
}

// The path serves as the name and as the one candidate, so backgrounds and event pictures have no
// fallback.
NeededPicture Plain(std::string path) {
    return {path, {path}};
}

}  // namespace

NodeAssetNeeds NeedsOf(const DialogueNode& node, const OutfitInForce& outfitOf) {
    NodeAssetNeeds needs;
    std::vector<Wardrobe::Cue> cues;
    if (!node.outfit.empty())
        for (Wardrobe::Cue& cue : Wardrobe::ParseCue(node.outfit))
            if (cue.problem.empty()) cues.push_back(std::move(cue));
    // The node's own cue is asked before outfitOf, since outfitOf tells what she wore before that
    // cue took effect.
    const auto wears = [&](const std::string& heroine) {
        for (const auto& cue : cues)
            if (cue.heroine == heroine) return cue.outfit;
        return outfitOf ? outfitOf(heroine) : std::string(Wardrobe::DefaultOutfit);
    };
    // SetOutfit looks for the new outfit's neutral face at once.
    for (const auto& cue : cues) AddFace(needs.pictures, cue.outfit, cue.heroine, "neutral");
    if (!node.background.empty()) {
        AddPicture(needs.pictures, Plain("Backgrounds/" + node.background));
        // A background without a track of its own takes the default track, so a node with a
        // background lists exactly one piece of music.
        const std::string track = AudioManager::HasTrack(node.background)
                                      ? AudioManager::MapTrack(node.background)
                                      : AudioManager::DefaultTrack;
        needs.music.push_back("BGM/" + track);
    }
    if (!node.cgKey.empty()) AddPicture(needs.pictures, Plain("CG/" + node.cgKey));
    // A speaker for whom the wardrobe lists no outfits gets no faces. For emotion "happy" the
    // touch face of that name is already listed, so the line adds three faces and not four.
    if (!node.speaker.empty() && !Wardrobe::OutfitsOf(node.speaker).empty()) {
        const std::string outfit = wears(node.speaker);
        if (!node.emotion.empty()) AddFace(needs.pictures, outfit, node.speaker, node.emotion);
        for (const char* face : TouchFaces) AddFace(needs.pictures, outfit, node.speaker, face);
    }
    return needs;
}

// Works as a queue of (node, day) arrivals: the roots go in with their days, and each arrival that
// improves on a node's known day passes that day on to its successors.
std::map<std::string, int> FirstDays(const StoryData& story) {
    const DayWalk walk = WalkDays(story);
    std::map<std::string, int> days;
    const StoryVocabulary vocabulary = StoryVocabulary::Game();
    const auto firstOf = [](const std::set<int>& set, int fallback) {
        return set.empty() ? fallback : *set.begin();
    };
    const int lastDay = walk.days.empty() ? 0 : *walk.days.rbegin();
    // The main story's walk, then the scenes the game enters by itself, from the first day they can play.
    std::deque<std::pair<std::string, int>> open(walk.dayOf.begin(), walk.dayOf.end());
    for (const auto& key : DateSceneKeys(vocabulary)) open.emplace_back(key, firstOf(walk.dateDays, lastDay));
    const auto named = DayNightScenes(story);
    // A night scene found in this map starts on its own day; the others start on the first night,
    // or on the last day walked when there are no nights.
    for (const auto& key : NightSceneKeys(story)) {
        const auto at = named.find(key);
        open.emplace_back(key, at != named.end() ? at->second : firstOf(walk.nightDays, lastDay));
    }
    for (const auto& key : EndingRoots(story, vocabulary))
        open.emplace_back(key, firstOf(walk.endingDays, lastDay));
    while (!open.empty()) {
        auto [key, day] = open.front();
        open.pop_front();
        const DialogueNode* node = story.Find(key);
        if (!node) continue;
        // A node's own day can only push the arrival later: reached on day 2, a node marked day 4
        // gets 4, and one marked day 1 keeps 2. Its successors inherit the result.
        if (node->day > 0) day = std::max(day, node->day);
        const auto known = days.find(key);
        // Only a strictly earlier day goes on from here, which also ends the loop on circular
        // stories. A node known for day 5 and reached again on day 3 is set to 3 and its
        // successors are queued again; a further arrival on day 3 or later is dropped.
        if (known != days.end() && known->second <= day) continue;
        days[key] = day;
        for (const auto& next : Successors(*node)) open.emplace_back(next, day);
    }
    return days;
}

}  // namespace Cubiclove
