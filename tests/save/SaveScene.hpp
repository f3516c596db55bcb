// A game scene for the save-slot tests: a story in the resource store and ways to put records in slots.
#pragma once

#include <memory>
#include <string>

#include "platform/RecordJson.hpp"
#include "story/StoryLoader.hpp"
#include "support/PlayScene.hpp"

namespace Cubiclove {

// Two days, a node that ends the day at once, and the ending it can lead to.
inline constexpr const char* SaveStory = R"({"startNode":"intro","nodeList":[
  {"key":"intro","text":"프롤로그","next":"d1"},
  {"key":"d1","dayLabel":"DAY 1","text":"첫날 아침","next":"d1b"},
  {"key":"d1b","text":"첫날 저녁","next":"d2"},
  {"key":"d2","dayLabel":"DAY 2","text":"둘째 날","next":"d2b"},
  {"key":"d2b","text":"둘째 날 저녁"},
  {"key":"dusk","hook":"dayEnd","text":"하루가 저문다","next":"d2"},
  {"key":"ending_bad_isolated","text":"아무도 곁에 없다"}]})";

class SaveScene : public PlayScene {
public:
    explicit SaveScene(With with = NoGameManager()) : PlayScene(with) { SetStory("story.json", SaveStory); }

    static With NoGameManager() {
        With with;
        with.game = false;
        return with;
    }

    // Starts the scene and a new game of story.json.
    void Play() {
        Start();
        runner->StartStory(StoryLoader::Load("story.json"));
    }
    // Puts the runner on a node of story.json with this day, without touching the state managers.
    void At(const std::string& node, const std::string& label, int day) {
        runner->ResumeStory(StoryLoader::Load("story.json"), node, label, day);
    }
    void Put(int slot, const SaveManager::SaveData& data) {
        prefs.SetString(SaveManager::Key(slot), WriteRecord(data));
    }
    static SaveManager::SaveData Record(const std::string& node, const std::string& label, int day,
                                        const std::string& storyId = "story.json") {
        SaveManager::SaveData data;
        data.storyId = storyId;
        data.nodeKey = node;
        data.dayLabel = label;
        data.day = day;
        data.savedAt = "05/06 07:08";
        return data;
    }

    // Everything a load may change, in one text, to tell whether anything moved.
    std::string Snapshot() const {
        std::string s = runner->CurrentStoryId() + "|" + runner->CurrentNodeKey() + "|" +
                        runner->CurrentDayLabel() + "|" + std::to_string(runner->CurrentDay());
        if (affinity) s += "|" + affinity->Serialize();
        if (inventory) s += "|" + inventory->Serialize();
        if (dates) s += "|" + dates->Serialize();
        if (flags) s += "|" + flags->Serialize();
        if (night) s += "|" + night->Serialize();
        if (ending) s += ending->Finished() ? "|finished" : "|playing";
        return s;
    }
};

}  // namespace Cubiclove
