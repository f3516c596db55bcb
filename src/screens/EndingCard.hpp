// The ending card: after an ending's last line, the next tap shows the ending's name and how many of
// the story's endings have been seen, with a way back to the title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SingleInstance.hpp"
#include "screens/AdvanceInput.hpp"
#include "screens/ReadingPanel.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class Button;
class Text;
struct StoryData;

class EndingCard : public ReadingPanel, public SingleInstance<EndingCard>, public DialogueObserver {
public:
    // host is the object that also holds the game manager, which "타이틀로" reaches.
    static EndingCard& Build(GameObject& canvas, GameObject& host);

    Text* nameText = nullptr;
    Text* countText = nullptr;

    // The ending this run has entered (its first node's key), or empty.
    const std::string& CurrentEnding() const { return ending; }
    // Whether the story rests on the last line of an ending, typed out.
    bool Due() const;
    void ShowIfDue();
    // After a load: the ending the saved run had entered, and its card open again when it was.
    void PutBack(const std::string& enteredEnding, bool open);
    // "엔딩 4 / 11": endings of the story seen on this device, out of all of them.
    static std::string CountText(const StoryData& story);

    void OnStoryBegun(bool fresh) override;
    void OnNodeEntered(const DialogueNode& node) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowLoads();
    void ToTitle();

    Button* loadButton = nullptr;

    std::string ending;
    const StoryData* catalogued = nullptr;
    std::vector<std::string> endings;
    bool wasDue = false;
    AdvancePress press;
};

}  // namespace Cubiclove
