// Save slots: the record of each slot, writing it durably, and restoring it into the running game.
#include "save/SaveManager.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordJson.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "save/RecordedState.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

// Any record JSON object: used to tell whether a manager's blob reads at all before anything is restored.
struct AnyRecord {
    template <class V>
    void Fields(V&) {}
};

// Reads a record and, when the text does not read, gives the reader's own reason. The reader reports
// that reason as a log line; it is caught here so that the caller's message carries it, and every
// other line is passed on unchanged.
template <class T>
std::optional<T> ReadWithReason(std::string_view text, std::string& reason) {
    CapturedLog caught;
    std::optional<T> record;
    {
        LogScope scope(caught);
        record = ReadRecord<T>(text);
    }
    std::size_t reasonLine = caught.lines.size();
    if (!record) {
        reason = "읽을 수 없는 기록";
        for (std::size_t i = caught.lines.size(); i-- > 0;) {
            if (caught.lines[i].level != LogLevel::Warning) continue;
            reasonLine = i;
            std::string_view message = caught.lines[i].message;
            constexpr std::string_view Tag = "[JSON] ";
            if (message.substr(0, Tag.size()) == Tag) message.remove_prefix(Tag.size());
            reason = std::string(message);
            break;
        }
    }
    for (std::size_t i = 0; i < caught.lines.size(); ++i)
        if (i != reasonLine) LogWrite(caught.lines[i].level, caught.lines[i].message);
    return record;
}

std::string LocalTimeStamp() {
    const Clock* clock = Services().clock;
    if (!clock) return {};
    const LocalTime now = clock->Now();
    return fmt::format("{:02}/{:02} {:02}:{:02}", now.month, now.day, now.hour, now.minute);
}

}  // namespace

void SaveManager::Awake() {
    if (!ClaimOrStepAside("SaveManager")) return;
    Publish();
}

void SaveManager::OnDestroy() {
    // A save on its way reports to this manager: it is waited for while the manager is here.
    if (PreferenceStore* prefs = Services().prefs) prefs->WaitForWrites();
    FlushPendingAutoSave();
    ReleaseInstance();
    Withdraw();
}

// Slots.

std::string SaveManager::Key(int slot) {
    return KeyPrefix + std::to_string(slot);
}

bool SaveManager::Exists(int slot) {
    const PreferenceStore* prefs = Services().prefs;
    return prefs && prefs->HasKey(Key(slot));
}

bool SaveManager::AnySaveExists() {
    if (Exists(AutoSlot)) return true;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (Exists(slot)) return true;
    return false;
}

std::optional<SaveManager::SaveData> SaveManager::Peek(int slot) {
    return PeekKey(Key(slot), SlotName(slot));
}

std::optional<SaveManager::SaveData> SaveManager::PeekKey(const std::string& key, const std::string& name) {
    const PreferenceStore* prefs = Services().prefs;
    if (!prefs || !prefs->HasKey(key)) return std::nullopt;
    std::string reason;
    std::optional<SaveData> data = ReadWithReason<SaveData>(prefs->GetString(key), reason);
    if (!data) LogWarning(fmt::format("[세이브] {0} 파손: {1}", name, reason));
    return data;
}

std::string SaveManager::SlotName(int slot) {
    return fmt::format("슬롯 {0}", slot);
}

std::string SaveManager::SlotLabel(int slot) {
    const std::string name = slot == AutoSlot ? std::string("자동저장") : fmt::format("슬롯 {0}", slot);
    if (!Exists(slot)) return name + " — 비어 있음";
    const std::optional<SaveData> data = Peek(slot);
    // A key whose record does not read is not an empty slot: the player should not take it for one.
    if (!data) return name + " — 손상됨";
    return name + " — " + data->dayLabel + "  (" + data->savedAt + ")";
}

SaveManager::SlotSummary SaveManager::Summary(const std::string& key) {
    SlotSummary summary;
    const PreferenceStore* prefs = Services().prefs;
    if (!prefs || !prefs->HasKey(key)) return summary;
    summary.exists = true;
    std::string reason;
    const std::optional<SaveData> data = ReadWithReason<SaveData>(prefs->GetString(key), reason);
    if (!data) return summary;
    summary.readable = true;
    summary.dayLabel = data->dayLabel;
    summary.savedAt = data->savedAt;
    const std::string viewKey = ViewKey(key);
    if (prefs->HasKey(viewKey)) {
        CapturedLog quiet;
        LogScope scope(quiet);
        if (const auto view = ReadRecord<SlotView>(prefs->GetString(viewKey))) {
            summary.place = view->place;
            summary.line = Utf8Prefix(view->text, LineChars);
        }
    }
    const std::string thumbKey = ThumbnailKey(key);
    if (prefs->HasKey(thumbKey)) summary.thumbnail = prefs->GetString(thumbKey);
    return summary;
}

void SaveManager::Tell(const std::string& text) const {
    if (tell) tell(text);
}

// Save and load.

SlotView SaveManager::DescribeMoment() const {
    SlotView view;
    if (const DialogueManager* runner = DialogueManager::Instance()) {
        const DialogueManager::LineView line = runner->CurrentLine();
        view.text = line.text;
        view.name = line.name;
        view.namePlate = line.namePlate;
        view.place = runner->CurrentBackground();
    }
    if (const CharacterManager* c = CharacterManager::Instance()) {
        view.character = c->CurrentCharacter();
        view.emotion = c->CurrentEmotion();
    }
    if (const CGManager* cg = CGManager::Instance()) view.cg = cg->SettledKey();
    if (const MenuPanel* menu = MenuPanel::Instance()) {
        const MenuView open = menu->View();
        view.menu = {static_cast<std::int32_t>(open.kind), open.day, open.heroine, open.item,
                     static_cast<std::int32_t>(open.backTo)};
    }
    if (const EndingManager* e = EndingManager::Instance()) view.finished = e->Finished();
    if (describeMoment) describeMoment(view);
    return view;
}

// A load made at a choice or in a menu brings back the line shown with it, its name plate and the
// heroine's picture; elsewhere the node types its own line again. The event picture in view, the
// ending's flag and, through restoreMoment, the history, the open menu and the cards come back too.
void SaveManager::PutBackMoment(const std::string& key) {
    const PreferenceStore* prefs = Services().prefs;
    const std::string viewKey = ViewKey(key);
    if (!prefs || !prefs->HasKey(viewKey)) {
        ShowLeadInLine();
        return;
    }
    std::string reason;
    const std::optional<SlotView> view = ReadWithReason<SlotView>(prefs->GetString(viewKey), reason);
    if (!view) {
        LogWarning(fmt::format("[로드] 화면 기록을 읽을 수 없음 ({0}): {1}", viewKey, reason));
        ShowLeadInLine();
        return;
    }
    DialogueManager* runner = DialogueManager::Instance();
    // A node that names no place of its own stands where the save was made.
    if (runner && runner->CurrentBackground().empty() && !view->place.empty()) {
        runner->KeepBackground(view->place);
        if (placeRoutine) StopRoutine(placeRoutine);
        AssetPacks* packs = Services().packs;
        if (packs && !packs->Ready("Backgrounds/" + view->place) && IsActiveAndEnabled()) {
            packs->Hurry("Backgrounds/" + view->place);
            placeRoutine = StartRoutine(ShowPlaceWhenHere(view->place));
        } else if (auto* b = BackgroundManager::Instance()) {
            b->ShowAtOnce(view->place);
        }
        if (auto* a = AudioManager::Instance()) a->SetBgm(view->place);
    }
    // The node's hook ran again on the restored state: a decided ending is decided as it was.
    if (view->finished)
        if (auto* e = EndingManager::Instance()) e->RestoreFinished(true);
    // An event picture shown by an earlier line stays in view, and a fade to black the node began again
    // is over, as it was when the save was made.
    if (auto* cg = CGManager::Instance()) cg->ShowAtOnce(view->cg.empty() ? cg->SettledKey() : view->cg);
    // At a choice, and where the node's hook took over before a line of its own (a menu of the night or
    // the weekend), the box keeps the line that was shown with it.
    const DialogueNode* node = runner ? runner->CurrentNode() : nullptr;
    const bool ownLine = node && !node->text.empty() && runner->CurrentLine().text == node->text;
    if (runner && (!runner->OfferedChoices().empty() || !ownLine)) {
        runner->ShowLineWhole({view->text, view->name, view->namePlate, true});
        if (auto* c = CharacterManager::Instance()) c->ShowAtOnce(view->character, view->emotion);
    }
    if (restoreMoment) restoreMoment(*view);
}

// A save with no record of its screen (made before slots kept one, or whose record does not read) loaded
// at a choice: the box shows the line that leads into the choice in the story, with its speaker, rather
// than nothing. The line is looked for back through nodes without text of their own, a few steps.
void SaveManager::ShowLeadInLine() {
    DialogueManager* runner = DialogueManager::Instance();
    if (!runner || runner->OfferedChoices().empty() || !runner->CurrentLine().text.empty()) return;
    const auto story = runner->CurrentStory();
    const DialogueNode* here = runner->CurrentNode();
    if (!story || !here) return;
    constexpr int MostSteps = 4;
    std::vector<std::string_view> targets{here->key};
    for (int step = 0; step < MostSteps && !targets.empty(); ++step) {
        std::vector<std::string_view> further;
        for (const DialogueNode& node : story->nodeList) {
            const bool leads = std::any_of(targets.begin(), targets.end(), [&node](std::string_view t) {
                return node.next == t || node.nextIfPass == t || node.nextIfFail == t;
            });
            if (!leads || !node.choices.empty()) continue;
            if (node.text.empty()) {
                further.push_back(node.key);
                continue;
            }
            runner->ShowLineWhole({node.text, node.speaker, !node.speaker.empty(), true});
            if (!node.speaker.empty() && !node.hideCharacter && !node.emotion.empty())
                if (auto* c = CharacterManager::Instance()) c->ShowAtOnce(node.speaker, node.emotion);
            return;
        }
        targets = std::move(further);
    }
}

Routine SaveManager::ShowPlaceWhenHere(std::string place) {
    const AssetPacks* packs = Services().packs;
    while (packs && !packs->Ready("Backgrounds/" + place))
        co_await WaitRealSeconds(DialogueManager::AssetPollSeconds);
    // A place of the story's own since then stands.
    const DialogueManager* runner = DialogueManager::Instance();
    if (!runner || runner->CurrentBackground() != place) co_return;
    if (auto* b = BackgroundManager::Instance()) b->ShowAtOnce(place);
}

bool SaveManager::FillRecord(const std::string& name, SaveData& data) const {
    const DialogueManager* runner = DialogueManager::Instance();
    if (!runner) {
        LogError("[세이브] DialogueManager 없음");
        return false;
    }
    // The runner's position and each state manager's blob; a manager that is not in the scene leaves
    // its blob empty.
    data = SaveData{};
    data.storyId = runner->CurrentStoryId();
    data.nodeKey = runner->CurrentNodeKey();
    data.dayLabel = runner->CurrentDayLabel();
    data.day = runner->CurrentDay();
    ForEachRecordedState([&data](auto entry) {
        using Manager = typename decltype(entry)::ManagerType;
        if (const Manager* m = Manager::Instance()) data.*entry.record = m->Serialize();
    });
    // Only a game in which someone is dressed otherwise than by default writes the member.
    if (const auto* c = CharacterManager::Instance(); c && !c->Outfits().list.empty())
        data.outfitJson = WriteRecord(c->Outfits());
    data.savedAt = LocalTimeStamp();
    if (!Services().prefs) {
        LogError(fmt::format("[세이브] {0} 저장 실패: 저장소 없음", name));
        return false;
    }
    return true;
}

bool SaveManager::Save(int slot) {
    return SaveKey(Key(slot), SlotName(slot));
}

bool SaveManager::SaveKey(const std::string& key, const std::string& name) {
    lastFailure.clear();
    SaveData data;
    if (!FillRecord(name, data)) {
        lastFailure = "저장할 수 없는 상태입니다";
        return false;
    }
    PreferenceStore* prefs = Services().prefs;
    // The record, its view and its thumbnail go to the device in one write; when that write fails, the
    // store takes back all three, so the slot reads as it stands on the device.
    const std::array<std::string, 3> keys{key, ViewKey(key), ThumbnailKey(key)};
    std::array<std::optional<std::string>, 3> earlier;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (prefs->HasKey(keys[i])) earlier[i] = prefs->GetString(keys[i]);
    const std::string thumbnail = captureThumbnail ? captureThumbnail() : std::string();
    prefs->SetString(keys[0], WriteRecord(data));
    prefs->SetString(keys[1], WriteRecord(DescribeMoment()));
    if (thumbnail.empty())
        prefs->DeleteKey(keys[2]);
    else
        prefs->SetString(keys[2], thumbnail);
    // The store replaces its file whole, so the slot holds either this record or the one before it.
    // The flush also writes an automatic save still waiting for the end of the frame.
    if (!prefs->Flush()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (earlier[i])
                prefs->SetString(keys[i], *earlier[i]);
            else
                prefs->DeleteKey(keys[i]);
        }
        SaveFailed(name);
        return false;
    }
    // An automatic save this write took along gets its thumbnail in the next frame.
    if (autoSavePending) autoThumbnailDue = true;
    autoSavePending = false;
    LogInfo(fmt::format("[세이브] {0} 저장 — {1} / {2}", name, data.dayLabel, data.nodeKey));
    return true;
}

void SaveManager::SaveFailed(const std::string& name) {
    LogError(fmt::format("[세이브] {0} 저장 실패: 기기에 기록하지 못함", name));
    lastFailure = "기기에 기록할 수 없습니다";
}

void SaveManager::SaveInBackground(int slot, std::function<void(bool)> then) {
    SaveKeyInBackground(Key(slot), SlotName(slot), std::move(then));
}

void SaveManager::QuickSaveInBackground(std::function<void(bool)> then) {
    SaveKeyInBackground(QuickKey, QuickName, std::move(then));
}

// As SaveKey, but only the record, the view and the thumbnail's pixels are taken in this frame.
void SaveManager::SaveKeyInBackground(const std::string& key, const std::string& name,
                                      std::function<void(bool)> then) {
    // A save still on its way is done first, so that what this one would take back is on the device.
    if (PreferenceStore* prefs = Services().prefs) prefs->WaitForWrites();
    lastFailure.clear();
    SaveData data;
    if (!FillRecord(name, data)) {
        lastFailure = "저장할 수 없는 상태입니다";
        if (then) then(false);
        return;
    }
    PreferenceStore* prefs = Services().prefs;
    const std::array<std::string, 3> keys{key, ViewKey(key), ThumbnailKey(key)};
    std::array<std::optional<std::string>, 3> earlier;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (prefs->HasKey(keys[i])) earlier[i] = prefs->GetString(keys[i]);
    SmallPicture picture;
    const bool drawn = capturePicture && capturePicture(picture);
    prefs->SetString(keys[0], WriteRecord(data));
    prefs->SetString(keys[1], WriteRecord(DescribeMoment()));
    // An automatic save still waiting for the end of the frame goes with this write.
    const bool tookAutoSave = autoSavePending;
    autoSavePending = false;
    auto compute = [thumbKey = keys[2], drawn, picture = std::move(picture)]() {
        std::string text = drawn ? EncodePictureText(picture) : std::string();
        PreferenceStore::ComputedValues values;
        values.emplace_back(thumbKey,
                            text.empty() ? std::nullopt : std::optional<std::string>(std::move(text)));
        return values;
    };
    prefs->FlushInBackground(
        std::move(compute), [this, keys, earlier, name, tookAutoSave, dayLabel = data.dayLabel,
                             nodeKey = data.nodeKey, then = std::move(then)](bool ok) {
            PreferenceStore* store = Services().prefs;
            if (!ok) {
                for (std::size_t i = 0; i < keys.size() && store; ++i) {
                    if (earlier[i])
                        store->SetString(keys[i], *earlier[i]);
                    else
                        store->DeleteKey(keys[i]);
                }
                if (tookAutoSave) autoSavePending = true;
                SaveFailed(name);
            } else {
                lastFailure.clear();
                if (tookAutoSave) autoThumbnailDue = true;
                LogInfo(fmt::format("[세이브] {0} 저장 — {1} / {2}", name, dayLabel, nodeKey));
            }
            if (then) then(ok);
        });
}

// The automatic save is made as a new day begins: its day card shows, and shows again after its load.
SlotView SaveManager::AutoSaveMoment() const {
    SlotView view = DescribeMoment();
    view.dayCard = true;
    return view;
}

void SaveManager::AutoSave() {
    SaveData data;
    if (!FillRecord(SlotName(AutoSlot), data)) return;
    PreferenceStore* prefs = Services().prefs;
    prefs->SetString(Key(AutoSlot), WriteRecord(data));
    // The view and the thumbnail are taken again at the end of the frame, once the new day's node shows;
    // until then the view of this moment stands beside the record, and no older thumbnail.
    prefs->SetString(ViewKey(Key(AutoSlot)), WriteRecord(AutoSaveMoment()));
    prefs->DeleteKey(ThumbnailKey(Key(AutoSlot)));
    autoSavePending = true;
    autoThumbnailDue = false;
    thumbnailWaitFrames = 0;
    LogInfo(fmt::format("[세이브] {0} 저장 — {1} / {2}", SlotName(AutoSlot), data.dayLabel, data.nodeKey));
}

void SaveManager::LateUpdate() {
    TakeAutoSaveThumbnail();
    FlushPendingAutoSave();
}

// Goes to the device with the store's next write; until then the automatic slot shows an empty frame.
void SaveManager::TakeAutoSaveThumbnail() {
    if (!autoThumbnailDue || autoSavePending) return;
    PreferenceStore* prefs = Services().prefs;
    if (prefs && captureThumbnail && prefs->HasKey(Key(AutoSlot)) && readyThumbnail) {
        const MomentReady ready = readyThumbnail(thumbnailWaitFrames == 0);
        if (ready == MomentReady::Passed) {
            autoThumbnailDue = false;
            thumbnailWaitFrames = 0;
            return;
        }
        if (ready == MomentReady::Waiting && ++thumbnailWaitFrames < MaxThumbnailWait) return;
    }
    autoThumbnailDue = false;
    thumbnailWaitFrames = 0;
    if (!prefs || !captureThumbnail || !prefs->HasKey(Key(AutoSlot))) return;
    if (const std::string thumbnail = captureThumbnail(); !thumbnail.empty())
        prefs->SetString(ThumbnailKey(Key(AutoSlot)), thumbnail);
}

void SaveManager::FlushPendingAutoSave() {
    if (!autoSavePending) return;
    autoSavePending = false;
    PreferenceStore* prefs = Services().prefs;
    if (!prefs) return;
    const std::string key = Key(AutoSlot);
    prefs->SetString(ViewKey(key), WriteRecord(AutoSaveMoment()));
    // The new day's pictures are laid out by the end of this frame: the thumbnail is drawn in the next,
    // or once its pictures are at hand.
    autoThumbnailDue = true;
    thumbnailWaitFrames = 0;
    if (!prefs->Flush())
        LogError(fmt::format("[세이브] {0} 저장 실패: 기기에 기록하지 못함", SlotName(AutoSlot)));
}

bool SaveManager::Load(int slot) {
    return LoadKey(Key(slot), SlotName(slot));
}

bool SaveManager::LoadKey(const std::string& key, const std::string& slotName) {
    lastFailure.clear();
    const PreferenceStore* prefs = Services().prefs;
    const bool stored = prefs && prefs->HasKey(key);
    const std::optional<SaveData> data = PeekKey(key, slotName);
    if (!data) {
        LogWarning(fmt::format("[로드] {0} 비어 있음", slotName));
        lastFailure = stored ? "저장이 손상되어 읽을 수 없습니다" : "저장이 없습니다";
        return false;
    }
    DialogueManager* runner = DialogueManager::Instance();
    if (!runner) {
        LogError("[로드] DialogueManager 없음");
        lastFailure = "불러올 수 없는 상태입니다";
        return false;
    }

    // Every blob must read before any manager is touched: a load is applied whole or not at all.
    const std::array<std::pair<const char*, const std::string*>, 5> blobs{{
        {"affinityJson", &data->affinityJson},
        {"inventoryJson", &data->inventoryJson},
        {"dateJson", &data->dateJson},
        {"flagJson", &data->flagJson},
        {"nightJson", &data->nightJson},
    }};
    for (const auto& [name, blob] : blobs) {
        if (blob->empty()) continue;
        std::string reason;
        if (!ReadWithReason<AnyRecord>(*blob, reason)) {
            LogWarning(fmt::format("[로드] {0} 파손: {1} 읽을 수 없음 ({2})", slotName, name, reason));
            lastFailure = "저장이 손상되어 읽을 수 없습니다";
            return false;
        }
    }
    Wardrobe outfits;
    if (data->outfitJson && !data->outfitJson->empty()) {
        std::string reason;
        const std::optional<Wardrobe> read = ReadWithReason<Wardrobe>(*data->outfitJson, reason);
        if (!read) {
            LogWarning(fmt::format("[로드] {0} 파손: outfitJson 읽을 수 없음 ({1})", slotName, reason));
            return false;
        }
        outfits = *read;
    }

    // The story file is named by the save, which the player can edit: it must stay in the story folders.
    const std::string storyFile = data->storyId.empty() ? std::string(DefaultStoryFile) : data->storyId;
    std::shared_ptr<const StoryData> story;
    if (IsContainedPath(storyFile))
        story = StoryLoader::Load(storyFile);
    else
        LogWarning(fmt::format("[로드] {0}: 허용되지 않는 스토리 경로 {1}", slotName, storyFile));
    // A node the story no longer has resumes at the node that took its place, if the story lists one.
    const std::optional<std::string> nodeKey =
        story && !data->nodeKey.empty() ? ResolveNode(*story, data->nodeKey) : std::nullopt;
    if (!nodeKey) {
        LogError("[로드] 노드 복원 실패: " + data->nodeKey);
        lastFailure = story ? "저장한 장면이 지금의 이야기에 없습니다" : "이야기 파일을 읽을 수 없습니다";
        return false;
    }
    if (*nodeKey != data->nodeKey)
        LogInfo(fmt::format("[로드] {0}: 옮겨진 노드 {1} → {2}", slotName, data->nodeKey, *nodeKey));

    ForEachRecordedState([&data](auto entry) {
        using Manager = typename decltype(entry)::ManagerType;
        if (Manager* m = Manager::Instance()) m->Deserialize((*data).*entry.record);
    });
    // A record from before outfits dresses everyone by default, as that game showed them.
    if (auto* c = CharacterManager::Instance()) c->RestoreOutfits(outfits);
    if (auto* e = EndingManager::Instance()) e->ResetAll();

    runner->ResumeStory(story, *nodeKey, data->dayLabel, data->day);
    PutBackMoment(key);
    LogInfo(fmt::format("[로드] {0} — {1} / {2}", slotName, data->dayLabel, *nodeKey));
    return true;
}

std::optional<std::string> SaveManager::ResolveNode(const StoryData& story, const std::string& key) {
    std::set<std::string_view> visited;
    std::string_view at = key;
    while (!story.Find(at)) {
        if (!visited.insert(at).second) return std::nullopt;  // a loop of moves
        const auto moved = std::find_if(story.movedNodes.begin(), story.movedNodes.end(),
                                        [&](const MovedNode& m) { return m.from == at; });
        if (moved == story.movedNodes.end() || moved->to.empty()) return std::nullopt;
        at = moved->to;
    }
    return std::string(at);
}

void SaveManager::Delete(int slot) {
    PreferenceStore* prefs = Services().prefs;
    if (!prefs) return;
    prefs->DeleteKey(Key(slot));
    prefs->DeleteKey(ViewKey(Key(slot)));
    prefs->DeleteKey(ThumbnailKey(Key(slot)));
    prefs->Flush();
}

}  // namespace Cubiclove
