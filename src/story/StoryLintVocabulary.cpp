// Checks of what nodes and choices name: speakers, emotion pictures, backgrounds, event pictures,
// choices that can be offered, and text written where it never shows.
#include <map>

#include "platform/ResourceStore.hpp"
#include "presentation/Wardrobe.hpp"
#include "story/HookTable.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {
namespace {

using LintDetail::ChoiceAt;
using LintDetail::Error;
using LintDetail::Warning;

// Asks the resource store once per picture.
class Pictures {
public:
    explicit Pictures(ResourceStore* resources) : store(resources) {}
    // Has uses the store without a null test, so callers must ask Checked first. The store is not
    // owned and has to outlive this object.
    bool Checked() const { return store != nullptr; }
    bool Has(const std::string& path) {
        // added is true only the first time a path is asked for. The entry starts as false and
        // then takes the result of the load, so a missing picture is remembered too and is not
        // loaded again.
        const auto [at, added] = known.emplace(path, false);
        if (added) at->second = store->LoadPicture(path) != nullptr;
        return at->second;
    }

private:
    ResourceStore* store;
    std::map<std::string, bool> known;
};

// Checks one node and adds its findings to out. The checks are independent, so one node can give
// several findings. Those on choices come last, behind an early return.
void LintNode(const DialogueNode& node, const StoryVocabulary& vocabulary, Pictures& pictures,
              std::vector<LintFinding>& out) {
    const std::string& key = node.key;
    const std::string& who = node.speaker;
    // Heroines are tested first, so a name in both sets is judged as a heroine. The emotion
    // picture counts as present if either the plain or the "_blink" file loads.
    if (vocabulary.heroines.count(who)) {
        // Without an emotion she speaks off her picture: on the phone, in a message or a call.
        if (!node.emotion.empty() && pictures.Checked() &&
            !pictures.Has("Characters/" + who + "_" + node.emotion) &&
            !pictures.Has("Characters/" + who + "_" + node.emotion + "_blink"))
            Warning(out, key, "no picture of " + who + " for emotion '" + node.emotion + "': neutral shows");
    } else if (vocabulary.sideSpeakers.count(who)) {
        if (!node.hideCharacter) Warning(out, key, who + " speaks over a heroine's picture");
        if (!node.emotion.empty()) Warning(out, key, "emotion for " + who + ", who has no picture");
    } else if (!who.empty()) {
        Warning(out, key, "unknown speaker " + who);
    } else if (!node.emotion.empty()) {
        Warning(out, key, "emotion without a speaker");
    }
    // A speaker with choices but no text passes, because the node still shows something.
    if (!who.empty() && node.text.empty() && node.choices.empty())
        Warning(out, key, "speaker without a line");
    if (!node.background.empty()) {
        // backgroundHasMusic is optional and is tested before the call. When it is unset, only the
        // picture of the background is checked.
        if (vocabulary.backgroundHasMusic && !vocabulary.backgroundHasMusic(node.background))
            Warning(out, key,
                    "background " + node.background + " has no music of its own: the daily track plays");
        if (pictures.Checked() && !pictures.Has("Backgrounds/" + node.background))
            Error(out, key, "no picture for background " + node.background);
    }
    if (!node.cgKey.empty() && pictures.Checked() && !pictures.Has("CG/" + node.cgKey))
        Error(out, key, "no event picture " + node.cgKey);
    // Both ends are allowed: 0 and 5 give no warning, 5.5 does.
    if (node.fadeOut < 0.0f || node.fadeOut > 5.0f) Warning(out, key, "fade out of range");
    if (!node.outfit.empty())
        for (const Wardrobe::Cue& cue : Wardrobe::ParseCue(node.outfit)) {
            // A cue that could not be read is reported with its own message, and its picture is
            // not looked up. The default outfit is not looked up either.
            if (!cue.problem.empty()) {
                Error(out, key, cue.problem);
            } else if (pictures.Checked() && cue.outfit != Wardrobe::DefaultOutfit &&
                       !pictures.Has(Wardrobe::PicturePath(cue.outfit, cue.heroine + "_neutral"))) {
                Error(out, key, "no picture of " + cue.heroine + " in outfit " + cue.outfit);
            }
        }

    // A hook that can take the story over runs before anything of the node is shown.
    if (WaitsOnEntry(node)) {
        // Text and choices are tested separately, so a node with both gets two errors.
        if (!node.text.empty())
            Error(out, key,
                  "text on a node whose hook " + node.hook + " can take over before it types: " + node.text);
        if (!node.choices.empty())
            Error(out, key, "choices on a node whose hook " + node.hook + " can take over before they show");
    }

    // Everything below is about choices. A check meant for every node has to stand above this
    // return.
    if (node.choices.empty()) return;
    bool alwaysOffered = false;
    for (std::size_t i = 0; i < node.choices.size(); ++i) {
        const Choice& choice = node.choices[i];
        const std::string at = ChoiceAt(i);
        // One choice without a required item is enough for the whole node: with two of three
        // choices tied to items, the panel still has the third to show.
        alwaysOffered = alwaysOffered || choice.requiresItem.empty();
        if (choice.text.empty()) Error(out, key, at + " has no label");
        // An unknown item still counts as a requirement, so such a choice does not set
        // alwaysOffered. A node with only such choices also gets the error after the loop.
        if (!choice.requiresItem.empty() && !vocabulary.items.count(choice.requiresItem))
            Error(out, key, at + " requires '" + choice.requiresItem + "', which is no item: never offered");
        // Pointers let one loop run over the three lists without copying them into the initializer
        // list.
        for (const auto* list : {&choice.affinityDelta, &choice.jealousyDelta, &choice.distanceDelta})
            for (const auto& delta : *list) {
                if (!vocabulary.heroines.count(delta.key))
                    Error(out, key, at + " changes a value of '" + delta.key + "', who is no heroine");
                if (delta.value == 0) Warning(out, key, at + " has a delta of 0");
            }
    }
    // With every choice tied to an item the panel can open empty and the story is stuck.
    if (!alwaysOffered) Error(out, key, "no choice is offered without an item: the panel can open empty");
}

}  // namespace

void LintVocabulary(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    // One cache serves the whole story, so a background shared by many nodes is loaded once. With
    // null resources the picture checks are skipped and the others still run.
    Pictures pictures(context.resources);
    for (const auto& node : story.nodeList) LintNode(node, context.vocabulary, pictures, out);
}

}  // namespace Cubiclove
