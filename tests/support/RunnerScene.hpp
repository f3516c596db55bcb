// A test scene with the dialogue runner wired to its box, name plate, indicator, HUD and choice panel.
#pragma once

#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryLoader.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {

// Builds the minimal set of objects the dialogue runner writes to and hands them over by setting
// its public fields. Tests then drive the runner and read the result back through Shown and
// IndicatorOn, while derived scenes add further components to managersObject.
class RunnerScene : public TestScene {
public:
    RunnerScene() {
        GameObject& managers = scene->CreateObject("Managers");
        runner = &managers.AddComponent<DialogueManager>();
        GameObject& box = scene->CreateObject("Box");
        runner->dialogueText = &box.AddComponent<Text>();
        GameObject& plate = scene->CreateObject("Plate");
        runner->namePanel = &plate;
        // The name text sits on a child of the plate, so the runner gets the panel and its text as
        // two separate objects.
        runner->nameText = &plate.AddChild("Name").AddComponent<Text>();
        runner->nextIndicator = &scene->CreateObject("Next").AddComponent<Text>();
        runner->dayText = &scene->CreateObject("Day").AddComponent<Text>();
        runner->affinityText = &scene->CreateObject("Affinity").AddComponent<Text>();
        runner->moneyText = &scene->CreateObject("Money").AddComponent<Text>();
        GameObject& panel = scene->CreateObject("Choices");
        panel.Rect().sizeDelta = {900, 600};
        runner->choicePanel = &panel;
        GameObject& prefab = scene->CreateObject("ChoiceTemplate");
        prefab.Rect().sizeDelta = {800, 70};
        prefab.AddComponent<Image>();
        prefab.AddComponent<Button>();
        prefab.AddChild("Label").AddComponent<Text>();
        // The template is switched off once it is fully assembled, so it does not itself count as
        // a choice on screen.
        prefab.SetActive(false);
        runner->choiceButtonPrefab = &prefab;
        managersObject = &managers;
    }

    // Parses a story from JSON text; the test fails loudly when it does not parse.
    std::shared_ptr<StoryData> Story(const std::string& json) {
        return StoryLoader::Parse(json, "test.json");
    }

    // Returns a reference into the text component; copy it to compare the text before and after a
    // change.
    const std::string& Shown() const { return runner->dialogueText->GetText(); }
    // Reads the indicator object's own active flag, not whether its text is empty.
    bool IndicatorOn() const { return runner->nextIndicator->Object().ActiveSelf(); }

    DialogueManager* runner = nullptr;
    GameObject* managersObject = nullptr;
};

}  // namespace Cubiclove
