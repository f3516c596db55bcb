// Which lines the player has read, per story and node, over every playthrough; kept in the preference
// store so that skipping knows them after a restart.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class ReadLineRecord : public Component, public SingleInstance<ReadLineRecord>, public DialogueObserver {
public:
    // One preference-store entry per story: this prefix and the story's file name.
    static constexpr const char* KeyPrefix = "read_lines_";
    // New marks go into the store at once and reach the device with the next write of the store (a save,
    // a setting), or at the end of the frame this many seconds later, so a run of taps costs one write.
    static constexpr double FlushDelay = 2.0;

    struct Stored {
        std::vector<std::string> nodes;
        template <class V>
        void Fields(V& v) {
            v("nodes", nodes);
        }
    };

    bool IsRead(const std::string& storyId, const std::string& nodeKey);
    // Whether the line in the box had been shown before it was shown this time.
    bool CurrentLineRead() const { return currentRead; }
    // The game was put back onto a line shown before (rollback): it counts as read.
    void CurrentLineWasShown() { currentRead = true; }
    // Makes the marks durable now.
    void Flush();
    // Forgets the marks in memory, so that the next use reads the store's (after an import).
    void Reload() { stories.clear(); }

    void OnStoryBegun(bool fresh) override;
    void OnLineShown(const DialogueNode& node) override;
    void OnChoicesShown(const DialogueNode& node) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unordered_set<std::string>& StoryMarks(const std::string& storyId);
    void Store(const std::string& storyId);

    struct StoryRead {
        std::unordered_set<std::string> set;
        std::vector<std::string> order;
    };
    std::unordered_map<std::string, StoryRead> stories;
    bool unflushed = false;
    bool currentRead = false;
};

}  // namespace Cubiclove
