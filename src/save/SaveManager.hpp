// Save slots: the automatic slot and three manual ones in the preference store, their menus and labels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "menu/MenuPanel.hpp"
#include "platform/PictureCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "save/SlotView.hpp"
#include "story/AutoSaver.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove {

class SaveManager : public Component, public SingleInstance<SaveManager>, public AutoSaver {
public:
    // One slot's record: where the runner stands, and each state manager's own blob as a string.
    struct SaveData {
        std::string storyId;
        std::string nodeKey;
        std::string dayLabel;
        std::int32_t day = 0;
        std::string affinityJson;
        std::string inventoryJson;
        std::string dateJson;
        std::string flagJson;
        std::string nightJson;
        std::string savedAt;
        // What each heroine wears (a Wardrobe record); records written before outfits existed lack
        // it, and so does a record of a game in which everyone wears the default: older games read
        // such a record byte for byte as they wrote it.
        std::optional<std::string> outfitJson;

        template <class V>
        void Fields(V& v) {
            v("storyId", storyId);
            v("nodeKey", nodeKey);
            v("dayLabel", dayLabel);
            v("day", day);
            v("affinityJson", affinityJson);
            v("inventoryJson", inventoryJson);
            v("dateJson", dateJson);
            v("flagJson", flagJson);
            v("nightJson", nightJson);
            v("savedAt", savedAt);
            v("outfitJson", outfitJson);
        }
    };

    // Slots: 0 is written by the runner at each new day, 1 to SlotCount by the player.
    static constexpr int SlotCount = 3;
    static constexpr int AutoSlot = 0;
    static constexpr const char* KeyPrefix = "save_slot_";
    // Story file of a record that names none.
    static constexpr const char* DefaultStoryFile = "story.json";

    // Beside each slot's record, under keys of their own (the record itself never changes shape): what
    // was on screen (SlotView as record JSON) and a small picture of the moment (PictureCodec text).
    static std::string ViewKey(const std::string& slotKey) { return slotKey + "_view"; }
    static std::string ThumbnailKey(const std::string& slotKey) { return slotKey + "_thumb"; }
    // The last line as a slot shows it: at most this many characters.
    static constexpr std::size_t LineChars = 40;
    // A thumbnail is the canvas at a sixth of its size.
    static constexpr int ThumbnailWidth = 180;
    static constexpr int ThumbnailHeight = 320;

    // What a slot shows in the menus and the state line.
    struct SlotSummary {
        bool exists = false;
        // False for a key whose record does not read.
        bool readable = false;
        std::string dayLabel;
        std::string savedAt;
        std::string place;
        std::string line;
        // The thumbnail's stored text; empty when none is kept.
        std::string thumbnail;
    };
    static SlotSummary Summary(const std::string& slotKey);

    // Reading slots; nothing here changes the store.
    static std::string Key(int slot);
    static bool Exists(int slot);
    // The slot's record, or none when the slot is empty or damaged (damage is logged as a warning).
    static std::optional<SaveData> Peek(int slot);
    static std::string SlotLabel(int slot);
    static bool AnySaveExists();

    // Save and load. Save is durable once it returns true; false when nothing could be written.
    bool Save(int slot);
    // The same save with its thumbnail's encoding and the durable write on the store's writer thread,
    // so the frame that makes it is not held up; then runs with the outcome once the write has ended
    // (a failed one is taken back, as Save's is), at the end of a later frame. LastFailure tells why.
    void SaveInBackground(int slot, std::function<void(bool)> then);
    void QuickSaveInBackground(std::function<void(bool)> then);
    // Takes the automatic save at once; its write to the device waits for the end of the frame, so a
    // run of new days crossed within one frame costs one durable write (the last save wins).
    void AutoSave() override;
    // True while an automatic save is taken but not yet written to the device.
    bool AutoSavePending() const { return autoSavePending; }
    // Restores the slot and resumes the story at its node; false (and nothing changed) when it cannot.
    // A node the story no longer has but lists in its movedNodes resumes at the node that replaced it.
    bool Load(int slot);
    // The node a saved key resumes at: the key itself, or its replacement through the story's moved
    // nodes, chains followed; none when the chain ends nowhere or runs in a loop.
    static std::optional<std::string> ResolveNode(const StoryData& story, const std::string& key);
    void Delete(int slot);

    // The quick slot: one of its own beside the menus' slots, in the same record and with the same
    // durability. QuickSave keeps the earlier quick save when the new one cannot be written.
    static constexpr const char* QuickKey = "save_slot_quick";
    static constexpr const char* QuickName = "퀵슬롯";
    static bool QuickSaveExists();
    bool QuickSave();
    bool QuickLoad();

    // Menus, shown on the menu panel. The load menu's way back runs onCancel when one is given. A save or
    // load picked there that fails says so through tell.
    void ShowSaveMenu();
    void ShowLoadMenu(std::function<void()> onCancel = {});

    // Lets go of the decoded thumbnails; the next menu decodes them again.
    void ForgetThumbnails() { thumbnails.clear(); }

    // Why the last Save, QuickSave, Load or QuickLoad failed, in the player's words; empty after a success.
    const std::string& LastFailure() const { return lastFailure; }

    // Wired by the scene; each may be empty. describeMoment adds to the view what lies above the save
    // slots (the history); restoreMoment puts it back after a load; captureThumbnail gives the stored
    // text of a small picture of the scene without its dialogue box (empty for none); tell shows a
    // notice on screen.
    std::function<void(SlotView&)> describeMoment;
    std::function<void(const SlotView&)> restoreMoment;
    std::function<std::string()> captureThumbnail;
    // The thumbnail's pixels alone, for a save whose encoding is done apart; false for none.
    std::function<bool(SmallPicture&)> capturePicture;
    // Asked once a frame before the automatic save's thumbnail is drawn (first in the frame it falls
    // due): Waiting while the backend still readies the moment's pictures (a frame each), so that the
    // drawing decodes nothing; Passed once the scene's pictures are no longer the moment's, which then
    // gets no thumbnail. After MaxThumbnailWait frames of waiting the thumbnail is drawn all the same.
    enum class MomentReady { Waiting, Ready, Passed };
    std::function<MomentReady(bool first)> readyThumbnail;
    static constexpr int MaxThumbnailWait = 30;
    std::function<void(const std::string&)> tell;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // A slot is a preference-store key and the name that the log lines give it ("슬롯 2").
    static std::string SlotName(int slot);
    static std::optional<SaveData> PeekKey(const std::string& key, const std::string& name);
    bool SaveKey(const std::string& key, const std::string& name);
    void SaveKeyInBackground(const std::string& key, const std::string& name, std::function<void(bool)> then);
    void SaveFailed(const std::string& name);
    bool LoadKey(const std::string& key, const std::string& name);
    bool FillRecord(const std::string& name, SaveData& data) const;
    SlotView DescribeMoment() const;
    SlotView AutoSaveMoment() const;
    void PutBackMoment(const std::string& key);
    void ShowLeadInLine();
    // The place of a load made where the node names none, shown once its picture is at hand (a browser's
    // later pack may still be on its way; the story's own wait says so if it has to).
    Routine ShowPlaceWhenHere(std::string place);
    RoutineHandle placeRoutine;
    void FlushPendingAutoSave();
    void TakeAutoSaveThumbnail();
    void Tell(const std::string& text) const;
    void DescribeRow(const std::string& key, const std::string& name, MenuPanel::Option& option) const;
    std::shared_ptr<Picture> DecodeThumbnail(const std::string& key, const std::string& text) const;

    bool autoSavePending = false;
    bool autoThumbnailDue = false;
    int thumbnailWaitFrames = 0;
    std::string lastFailure;
    struct KeptThumbnail {
        std::string text;
        std::shared_ptr<Picture> picture;
    };
    mutable std::unordered_map<std::string, KeptThumbnail> thumbnails;
};

}  // namespace Cubiclove
