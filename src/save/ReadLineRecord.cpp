// The read record: loaded per story on first use, marked as lines show, written out in batches.
#include "save/ReadLineRecord.hpp"

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {

// Marks dialogue lines as read and answers whether a line had been shown before. Once Awake has
// registered with the runner, each shown line is looked up in its story's marks, which StoryMarks
// fills from the preference store on first use. A new mark joins the set and the ordered list, and
// the whole list is rewritten to the store with a delayed flush. A duplicate instance destroys
// itself before it registers.
void ReadLineRecord::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void ReadLineRecord::OnDestroy() {
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    Flush();
    ReleaseInstance();
}

std::unordered_set<std::string>& ReadLineRecord::StoryMarks(const std::string& storyId) {
    auto [it, added] = stories.try_emplace(storyId);
    // The entry exists from the first call on, even when the store has no record or an unreadable
    // one, so the store is read once per story until Reload clears the map.
    if (!added) return it->second.set;
    StoryRead& story = it->second;
    const PreferenceStore* prefs = Services().prefs;
    const std::string key = KeyPrefix + storyId;
    if (!prefs || !prefs->HasKey(key)) return story.set;
    const std::optional<Stored> read = Cubiclove::ReadRecord<Stored>(prefs->GetString(key));
    if (!read) {
        LogWarning("[읽음] 읽은 대사 기록을 읽을 수 없어 비운 채 시작: " + storyId);
        return story.set;
    }
    for (const std::string& node : read->nodes)
        if (story.set.insert(node).second) story.order.push_back(node);
    return story.set;
}

bool ReadLineRecord::IsRead(const std::string& storyId, const std::string& nodeKey) {
    return StoryMarks(storyId).contains(nodeKey);
}

void ReadLineRecord::OnStoryBegun(bool) {
    currentRead = false;
}

void ReadLineRecord::OnLineShown(const DialogueNode& node) {
    const DialogueManager* dm = DialogueManager::Instance();
    const std::string storyId = dm ? dm->CurrentStoryId() : std::string();
    std::unordered_set<std::string>& marks = StoryMarks(storyId);
    // Must be taken before the insert below, or a line shown for the first time would count as
    // read.
    currentRead = marks.contains(node.key);
    if (currentRead) return;
    marks.insert(node.key);
    // The set and the list grow together: lookups use the set, but Store writes only the list.
    stories[storyId].order.push_back(node.key);
    Store(storyId);
}

void ReadLineRecord::Store(const std::string& storyId) {
    PreferenceStore* prefs = Services().prefs;
    if (!prefs) return;
    Stored stored;
    stored.nodes = stories[storyId].order;
    prefs->SetString(KeyPrefix + storyId, WriteRecord(stored));
    prefs->FlushSoon(FlushDelay);
    unflushed = true;
}

void ReadLineRecord::OnChoicesShown(const DialogueNode&) {
    currentRead = false;
}

void ReadLineRecord::Flush() {
    PreferenceStore* prefs = Services().prefs;
    if (!prefs || !unflushed) return;
    unflushed = false;
    if (!prefs->Flush()) LogWarning("[읽음] 읽은 대사 기록을 기기에 기록하지 못함");
}

}  // namespace Cubiclove
