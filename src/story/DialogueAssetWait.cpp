// The runner's wait for pictures still on their way: the line in the box while it waits, a pack that
// failed told in the player's words, and the story going on by itself once they arrive.
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/CharacterManager.hpp"
#include "story/DialogueManager.hpp"
#include "story/NodeAssets.hpp"

namespace Cubiclove {

// Holds a story node back until its pictures are ready. MissingAsset returns the first path not
// yet ready, or empty when nothing stands in the way. AwaitAssets takes such a path, halts typing,
// clears the box and starts WaitForAssets, which polls and enters the node through GoToNode once
// nothing is missing. The wait lives in awaitedNode, waitLine and waitRoutine, which StopAwaiting
// drops together. AwaitAssets and ShowWaitLine use the packs service without a null check, so they
// need a path that MissingAsset reported.
std::string DialogueManager::MissingAsset(const DialogueNode& node) const {
    const AssetPacks* packs = Services().packs;
    if (!packs) return {};
    const CharacterManager* characters = CharacterManager::Instance();
    const NodeAssetNeeds needs = NeedsOf(node, [characters](const std::string& heroine) {
        return characters ? characters->Outfits().OutfitOf(heroine) : std::string(Wardrobe::DefaultOutfit);
    });
    for (const auto& picture : needs.pictures)
        for (const auto& path : picture.paths)
            if (!packs->Ready(path)) return path;
    return {};
}

void DialogueManager::AwaitAssets(const std::string& key, const std::string& missing) {
    // A repeated call for the same node keeps the running poll; another key replaces it further
    // down.
    if (awaitedNode == key && waitRoutine) return;
    const PackProgress progress = Services().packs->Progress(missing);
    LogInfo(fmt::format("[팩] {0}: {1} 기다리는 중 ({2})", key, missing, progress.pack));
    Services().packs->Hurry(missing);
    if (typeRoutine) StopRoutine(typeRoutine);
    isTyping = false;
    // Set before ShowWaitLine, which logs this key, and before the routine, which finds its node
    // by it.
    awaitedNode = key;
    HideChoices();
    ShowNextIndicator(false);
    if (namePanel) namePanel->SetActive(false);
    ShowWaitLine(missing);
    if (waitRoutine) StopRoutine(waitRoutine);
    waitRoutine = StartRoutine(WaitForAssets());
}

void DialogueManager::StopAwaiting() {
    if (waitRoutine) StopRoutine(waitRoutine);
    awaitedNode.clear();
    waitLine.clear();
}

void DialogueManager::ShowWaitLine(const std::string& missing) {
    const PackProgress progress = Services().packs->Progress(missing);
    std::string line;
    if (progress.state == PackState::Failed) {
        line = "이야기를 받지 못했습니다. 인터넷 연결을 확인해 주세요. 연결되면 이어집니다.";
    } else {
        // Rounded down so that 100% is not shown early: a share of 0.999 reads 99%.
        const int percent = static_cast<int>(std::floor(std::clamp(progress.share, 0.0f, 1.0f) * 100.0f));
        line = fmt::format("이야기를 불러오는 중… {0}%", percent);
    }
    if (line == waitLine) return;
    // waitLine still holds the previous text here, so the warning marks the change into failure
    // and is not repeated at each poll.
    if (progress.state == PackState::Failed && waitLine.rfind("이야기를 받지", 0) != 0)
        LogWarning(fmt::format("[팩] {0}을(를) 받지 못해 {1}에서 기다림", progress.pack, awaitedNode));
    waitLine = line;
    if (dialogueText) dialogueText->SetText(waitLine);
}

Routine DialogueManager::WaitForAssets() {
    for (;;) {
        co_await WaitRealSeconds(AssetPollSeconds);
        const DialogueNode* node = currentStory ? currentStory->Find(awaitedNode) : nullptr;
        // The current story no longer has the node, so there is nothing to go on to and the wait
        // ends.
        if (!node) {
            awaitedNode.clear();
            waitLine.clear();
            co_return;
        }
        if (const std::string missing = MissingAsset(*node); !missing.empty()) {
            ShowWaitLine(missing);
            continue;
        }
        // Copied because awaitedNode is cleared before the key is used.
        const std::string key = awaitedNode;
        awaitedNode.clear();
        waitLine.clear();
        LogInfo(fmt::format("[팩] {0}: 도착, 이어서 진행", key));
        // Dropped before GoToNode, so that a call to AwaitAssets or StopAwaiting from there does
        // not find this still running routine and stop it.
        waitRoutine.Reset();
        GoToNode(key);
        co_return;
    }
}

}  // namespace Cubiclove
