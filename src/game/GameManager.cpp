// Boot once the scene has started, and each frame's input: the system menu or one advance.
#include "game/GameManager.hpp"

#include <fmt/format.h>

#include "menu/MenuPanel.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "save/SaveManager.hpp"
#include "screens/FocusRing.hpp"
#include "screens/Panels.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {

void GameManager::Start() {
    story = StoryLoader::Load(startStoryFile);
    LogInfo(fmt::format("[GameManager] story={0} loaded={1} nodes={2}", startStoryFile,
                        story ? "True" : "False",
                        story ? std::to_string(story->nodes.size()) : std::string()));
    if (!story || !dialogueManager) {
        LogError("GameManager: 스토리 또는 DialogueManager 참조 없음");
        if (!story && dialogueManager) {
            // The player sees why nothing starts; saves name their own story file and may still load.
            LogError("[GameManager] 스토리 파일을 읽지 못해 새 게임을 시작할 수 없음: " + startStoryFile);
            ShowStoryUnreadable();
            if (SaveManager::AnySaveExists() && MenuPanel::Instance()) ShowTitle();
        }
        return;
    }
    if (SaveManager::AnySaveExists() && MenuPanel::Instance()) {
        ShowTitle();
        return;
    }
    dialogueManager->StartStory(story);
}

void GameManager::ShowStoryUnreadable() {
    if (dialogueManager->namePanel) dialogueManager->namePanel->SetActive(false);
    if (dialogueManager->dialogueText)
        dialogueManager->dialogueText->SetText(fmt::format(StoryUnreadableNotice, startStoryFile));
}

bool GameManager::PickByNumberKey(const Input& input) {
    int number = 0;
    for (int n = 1; n <= 9 && number == 0; ++n)
        if (input.GetKeyDown(DigitKey(n))) number = n;
    if (number == 0) return false;
    const auto index = static_cast<std::size_t>(number - 1);
    // A panel over the menu or the story keeps the keys from what lies under it.
    if (AnyPanelOpen()) return true;
    if (auto* menu = MenuPanel::Instance(); menu && menu->IsOpen()) {
        menu->PickOption(index);
        return true;
    }
    if (dialogueManager) dialogueManager->PickOffered(index);
    return true;
}

void GameManager::Update() {
    if (!dialogueManager) return;
    const Input* input = Services().input;
    // Keys the focus ring takes (Tab, the arrows, Return on a focused button) do nothing else.
    if (input && focusRing && focusRing->Step(*input)) return;
    if (input && PickByNumberKey(*input)) return;
    // The reading panels (history, settings, album, ending card) are as modal as a menu.
    const MenuPanel* menu = MenuPanel::Instance();
    if ((menu && menu->IsOpen()) || AnyPanelOpen() || !input) {
        press.Forget();
        return;
    }
    if (input->GetKeyDown(Key::Escape)) {
        press.Forget();
        ShowSystemMenu();
        return;
    }
    // A press that an element takes (an on-screen button, the heroine once her line has typed out) belongs
    // to it, not to the story.
    if (press.Step(GetScene(), GetScene().Events().PressTakenThisFrame())) dialogueManager->Advance();
}

void GameManager::QuitGame() {
    LogInfo("[게임] 종료");
    if (auto* app = Services().app) app->Quit();
}

}  // namespace Cubiclove
