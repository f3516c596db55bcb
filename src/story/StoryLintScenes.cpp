// Checks of where the story may rest: dead ends, the scenes the game composes, loops of silent nodes.
#include <functional>
#include <map>

#include "story/HookTable.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {

using LintDetail::Error;

void LintScenes(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    const StoryVocabulary& vocabulary = context.vocabulary;
    // The story rests only where an activity takes over and at the end of an ending.
    // An ending of the game's or one of the story's own.
    const auto endingRoots = EndingRoots(story, vocabulary);
    const auto endings = Reach(story, endingRoots);
    for (const auto& node : story.nodeList) {
        if (node.key.empty() || story.Find(node.key) != &node || !Successors(node).empty()) continue;
        const bool waits = node.hook == "night" || node.hook == "dateEnd";
        if (!waits && !endings.count(node.key)) Error(out, node.key, "dead end: the story stops here");
    }

    // Composed scenes stay inside themselves and finish with their hook.
    struct Scene {
        std::vector<std::string> roots;
        std::string finalHook;  // the hook every resting node carries; empty: no hook at all in the scene
    };
    const std::vector<Scene> scenes = {
        {DateSceneKeys(vocabulary), "dateEnd"}, {NightSceneKeys(story), "night"}, {endingRoots, ""}};
    const auto main = Reach(story, {story.startNode});
    std::set<std::string> reported;
    for (const Scene& scene : scenes) {
        for (const auto& root : scene.roots) {
            if (!story.Find(root)) continue;  // reported with the composed keys
            for (const auto& key : Reach(story, {root})) {
                const DialogueNode& node = *story.Find(key);
                const auto report = [&](const std::string& message) {
                    if (reported.insert(key + "\n" + message).second) Error(out, key, message);
                };
                const std::string in = " (in " + root + ")";
                if (!node.dayLabel.empty() || node.day > 0) report("a scene node changes the day" + in);
                if (!scene.finalHook.empty() && main.count(key))
                    report("a scene node is part of the main story" + in);
                const HookSpec* entry = node.hook.empty() ? nullptr : FindHook(node.hook);
                if (Successors(node).empty()) {
                    if (node.hook != scene.finalHook)
                        report(scene.finalHook.empty() ? "the ending rests on hook " + node.hook
                                                       : "the scene rests without " + scene.finalHook + in);
                } else if (entry && entry->waits) {
                    report("waiting hook " + node.hook + " inside the scene" + in);
                } else if (scene.finalHook.empty() && !node.hook.empty()) {
                    report("hook " + node.hook + " after the end" + in);
                }
            }
        }
    }

    // A node without text or choices is crossed at once; a cycle of them would never return.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::function<void(const std::string&)> visit = [&](const std::string& key) {
        const DialogueNode* node = story.Find(key);
        if (!node || !node->text.empty() || !node->choices.empty()) return;
        int& mark = state[key];
        if (mark == 1) Error(out, key, "loop of nodes without text or choices never stops");
        if (mark) return;
        mark = 1;
        for (const auto& next : Successors(*node)) visit(next);
        state[key] = 2;
    };
    for (const auto& node : story.nodeList) visit(node.key);
}

}  // namespace Cubiclove
