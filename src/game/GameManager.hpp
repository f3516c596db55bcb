// Boot and input: loads the story, opens the title or starts play, turns taps and keys into progress.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "screens/AdvanceInput.hpp"
#include "screens/TitleHost.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove {

class DialogueManager;
class FocusRing;
class Input;
class TitleScreen;

class GameManager : public Component, public TitleHost {
public:
    std::string startStoryFile = "story.json";
    // Shown in the dialogue box when the story file does not read; {0} is its name.
    static constexpr const char* StoryUnreadableNotice = "스토리 파일을 읽을 수 없습니다 ({0})";
    DialogueManager* dialogueManager = nullptr;
    // The key art and logo behind the title menu; may be absent.
    TitleScreen* titleScreen = nullptr;
    // The keyboard's focus ring; may be absent.
    FocusRing* focusRing = nullptr;

    void QuitGame();

    // Menus of the game itself.
    void ShowTitle() override;
    void ShowSystemMenu();
    // The phone's or browser's back button: closes an open panel, picks an open menu's own way back
    // ("돌아가기", "취소"), or else opens the system menu. False on the title, where back leaves the game.
    bool Back();

    std::shared_ptr<const StoryData> Story() const override { return story; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowStoryUnreadable();
    // A number key picks the option of that place in an open menu, or else the choice on offer; true
    // when one went down (it is used up even where there is nothing of that number to pick).
    bool PickByNumberKey(const Input& input);
    void ConfirmToTitle();
    void ConfirmQuit();

    std::shared_ptr<const StoryData> story;
    // The story's press; over an event picture it waits for the release.
    AdvancePress press;
};

}  // namespace Cubiclove
