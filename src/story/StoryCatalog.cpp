// Walking the story's nodes for its pictures and endings.
#include "story/StoryCatalog.hpp"

#include <charconv>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "state/AffinityManager.hpp"

namespace Cubiclove::StoryCatalog {
namespace {

// Reads the album's facts straight from the story's nodes and their keys, keeping no state between
// calls. Endings are recognised by this key prefix: EndingKeys uses it to separate the first node
// of an ending from those it goes on through, and EndingName uses it to stay inside one ending
// while looking for the title. SceneOf needs no story at all, as it takes a date or night scene
// apart from the key's text.
constexpr std::string_view EndingPrefix = "ending_";

// A key shorter than the prefix is simply unequal, since substr stops at the end of the text.
bool IsEndingNode(std::string_view key) {
    return key.substr(0, EndingPrefix.size()) == EndingPrefix;
}

// The dashes take several bytes in UTF-8, so each is compared and cut as a whole string and never
// byte by byte.
std::string Trimmed(std::string text) {
    // Spaces and the dashes that frame an ending's title line.
    const std::string_view frame[] = {" ", "—", "-", "–"};
    // Passes repeat until one cuts nothing, because spaces and dashes can alternate. "— TRUE END
    // —" loses its dashes in the first pass and the spaces they uncovered in the second; the third
    // finds nothing and stops. Dashes inside the name stay.
    for (bool cut = true; cut && !text.empty();) {
        cut = false;
        for (std::string_view f : frame) {
            if (text.size() >= f.size() && std::string_view(text).substr(0, f.size()) == f) {
                text.erase(0, f.size());
                cut = true;
            }
            if (text.size() >= f.size() && std::string_view(text).substr(text.size() - f.size()) == f) {
                text.erase(text.size() - f.size());
                cut = true;
            }
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> CgKeys(const StoryData& story) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    // The set only answers whether a key is new; the vector keeps the story's order.
    for (const DialogueNode& node : story.nodeList)
        if (!node.cgKey.empty() && seen.insert(node.cgKey).second) keys.push_back(node.cgKey);
    return keys;
}

// Takes two passes over the nodes, because a continuation may stand in the list before the node
// that leads to it.
std::vector<std::string> EndingKeys(const StoryData& story) {
    // What an ending node leads to by its next, a choice or a branch outcome goes on with that ending.
    std::unordered_set<std::string> followed;
    const auto follow = [&](const std::string& to) {
        if (IsEndingNode(to)) followed.insert(to);
    };
    for (const DialogueNode& node : story.nodeList) {
        if (!IsEndingNode(node.key)) continue;
        follow(node.next);
        for (const Choice& choice : node.choices) follow(choice.next);
        if (node.nextIfPass) follow(*node.nextIfPass);
        if (node.nextIfFail) follow(*node.nextIfFail);
    }
    std::vector<std::string> keys;
    std::unordered_set<std::string> listed;
    for (const DialogueNode& node : story.nodeList)
        if (IsEndingNode(node.key) && !followed.contains(node.key) && listed.insert(node.key).second)
            keys.push_back(node.key);
    return keys;
}

// Tries the name given in the hints first, then the first framed title of the run, then the run's
// last non-empty line, and at last the key itself.
std::string EndingName(const StoryData& story, const std::string& endingKey) {
    for (const auto& h : story.endingHints)
        if (h.ending == endingKey && !h.name.empty()) return h.name;
    // The ending's run: every ending_ node it goes on through, by next, choices and branch outcomes, in
    // the order they are reached. Its title line is the one framed by dashes.
    std::vector<const DialogueNode*> run;
    // Each node joins the run once, so an ending whose nodes lead back to one another still comes
    // to an end.
    std::unordered_set<const DialogueNode*> visited;
    const auto reach = [&](const std::string& key) {
        if (!IsEndingNode(key)) return;
        if (const DialogueNode* n = story.Find(key); n && visited.insert(n).second) run.push_back(n);
    };
    reach(endingKey);
    std::string title, last;
    // The run grows inside this loop, so it is walked by index: push_back may move the vector's
    // storage. The node reference stays good, as it refers to the story's node and not to an
    // element of the run.
    for (std::size_t i = 0; i < run.size(); ++i) {
        const DialogueNode& node = *run[i];
        if (!node.text.empty()) last = node.text;
        const std::string_view text = node.text;
        // The long dash is three bytes in UTF-8, so more than six bytes means there is something
        // between the two. A line of one or two dashes alone is no title.
        if (title.empty() && text.starts_with("—") && text.ends_with("—") && text.size() > 6)
            title = node.text;
        reach(node.next);
        for (const Choice& choice : node.choices) reach(choice.next);
        if (node.nextIfPass) reach(*node.nextIfPass);
        if (node.nextIfFail) reach(*node.nextIfFail);
    }
    const std::string name = Trimmed(title.empty() ? last : title);
    return name.empty() ? endingKey : name;
}

// The fields are filled only after every check has passed, so a key that doesn't fit gives an
// untouched Scene of kind None.
Scene SceneOf(std::string_view key) {
    Scene scene;
    // Also cuts the heroine's code off the caller's view, leaving the place or the day:
    // "sera_cafe" becomes "cafe".
    const auto heroineOf = [](std::string_view& rest) -> std::string {
        for (const auto& [code, id] :
             {std::pair<std::string_view, const char*>{"sera_", AffinityManager::SERA},
              std::pair<std::string_view, const char*>{"choa_", AffinityManager::CHOA}})
            if (rest.starts_with(code)) {
                rest.remove_prefix(code.size());
                return id;
            }
        return {};
    };
    if (key.starts_with("date_")) {
        std::string_view rest = key.substr(5);
        std::string who = heroineOf(rest);
        // A further underscore marks a key that is not the scene's opening: "date_sera_cafe"
        // passes, "date_sera_cafe_2" does not.
        if (who.empty() || rest.empty() || rest.find('_') != std::string_view::npos) return scene;
        scene.kind = Scene::Kind::Date;
        scene.heroine = std::move(who);
        scene.place = std::string(rest);
    } else if (key.starts_with("night_")) {
        std::string_view rest = key.substr(6);
        std::string who = heroineOf(rest);
        int day = 0;
        if (who.empty()) return scene;
        if (rest != "msg") {
            if (rest.size() < 2 || rest[0] != 'd') return scene;
            // The digits must reach the end of the key, so "d12" gives 12 and "d12x" is refused.
            // Day 0 is refused too, because 0 stands for the night of any day.
            const auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), day);
            if (ec != std::errc() || end != rest.data() + rest.size() || day <= 0) return scene;
        }
        scene.kind = Scene::Kind::Night;
        scene.heroine = std::move(who);
        scene.day = day;
    }
    return scene;
}

// The first entry for the ending decides, even with an empty hint.
std::string EndingHint(const StoryData& story, const std::string& endingKey) {
    for (const auto& h : story.endingHints)
        if (h.ending == endingKey) return h.hint;
    return {};
}

}  // namespace Cubiclove::StoryCatalog
