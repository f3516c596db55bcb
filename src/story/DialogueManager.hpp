// The story runner: enters nodes, types their lines, offers choices, runs hooks, ends days.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Notification.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "platform/ui/Vector.hpp"
#include "state/StoryControl.hpp"
#include "story/DialogueObserver.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove {

class GameObject;
class Text;
class TouchReactionManager;

class DialogueManager : public Component,
                        public SingleInstance<DialogueManager, DuplicateRule::RemoveComponent>,
                        public StoryControl {
public:
    // Scene elements, wired by the scene.
    Text* dialogueText = nullptr;
    Text* nameText = nullptr;
    GameObject* namePanel = nullptr;
    GameObject* choicePanel = nullptr;
    GameObject* choiceButtonPrefab = nullptr;
    Text* dayText = nullptr;
    Text* affinityText = nullptr;
    Text* moneyText = nullptr;
    Text* nextIndicator = nullptr;
    TouchReactionManager* touchReaction = nullptr;

    // Settings.
    float typeSpeed = 0.03f;
    // Splits a line into the pages the box shows one after another, none cut off; unset, a line is one
    // page. The scene sets it from the box's size and the text size in force.
    std::function<std::vector<std::string>(const std::string&)> pager;
    // While it answers true, a line about to type waits with the box empty; the scene's day card holds
    // the first line of a day until it goes. Unset, lines type at once.
    std::function<bool()> holdLine;

    // Choice layout: thumb-sized rows, the column as tall as the choices on offer, growing up from the
    // choice panel's foot when the scene puts its pivot there.
    static constexpr float ChoiceHeight = 132.0f;
    static constexpr float ChoiceSpacing = 156.0f;
    static constexpr Color GagColour{1.0f, 0.85f, 0.45f, 1.0f};
    // The next indicator holds each of its two looks this long (0.7 s a blink).
    static constexpr float IndicatorStep = 0.35f;
    // Nodes crossed within one call without typing, choosing or waiting before the runner gives up.
    static constexpr int MaxChainedNodes = 10000;

    // Raised for every node the runner enters (text-less ones it crosses included), before its hook runs,
    // and for every line that starts to type.
    Event<const DialogueNode&> NodeEntered;
    Event<const DialogueNode&> LineShown;

    // Playing a story.
    void StartStory(std::shared_ptr<const StoryData> story);
    void ResumeStory(std::shared_ptr<const StoryData> story, const std::string& nodeKey,
                     const std::string& dayLabel, int day);
    bool HasNode(const std::string& key) const override;
    void GoToNode(const std::string& nodeId) override;
    void Advance();
    // Advance without the click sound: auto-forward and skip step the story with it.
    void AdvanceQuietly();
    void AdvancePastHook() override;
    bool EndDay() override;
    void UpdateHud();
    int GetAffinity(const std::string& charId) const;

    // Choices.
    void ApplyChoiceEffects(const Choice& choice);
    // Picks the index-th choice on offer (0 is the top one) as a tap on its button does; false when there
    // is no such choice or its button does not take taps.
    bool PickOffered(std::size_t index);

    // Dialogue box.
    void ShowInterjection(const std::string& who, const std::string& line) override;

    // Position and state.
    bool IsTyping() const override { return isTyping; }
    std::string CurrentStoryId() const;
    std::string CurrentNodeKey() const;
    const std::string& CurrentDayLabel() const { return currentDayLabel; }
    int CurrentDay() const { return currentDay; }
    const DialogueNode* CurrentNode() const { return currentNode; }
    std::shared_ptr<const StoryData> CurrentStory() const { return currentStory; }
    const std::string& CurrentBackground() const { return currentBackground; }
    // The place in force when the story resumes at a node that names none (a load made there).
    void KeepBackground(const std::string& key) { currentBackground = key; }
    const std::string& FullText() const { return fullText; }
    // The line's pages and the one in the box: a tap on a page typed out shows the next.
    std::size_t PageCount() const { return pages.size(); }
    std::size_t PageIndex() const { return page; }
    bool MorePages() const { return page + 1 < pages.size(); }
    // The page in the box (or typing into it).
    const std::string& PageText() const;
    // The choices on offer, top first, with the button each one sits on; empty when none is offered.
    struct OfferedChoice {
        const Choice* choice;
        GameObject* button;
        // False for a choice that buys what cannot be bought now (too little money, not yet on sale):
        // its button is shown dimmed and does not react.
        bool enabled = true;
    };
    const std::vector<OfferedChoice>& OfferedChoices() const { return offered; }
    // Counts the advances that did something (completed a line or moved on), and the stories started,
    // resumed or restored, so that screen furniture can follow them without taking input of its own.
    std::uint64_t Advances() const { return advances; }
    std::uint64_t Starts() const { return starts; }

    static int ParseDay(const std::string& label, int fallback);

    // What the dialogue box shows: the line (whole), the name plate, and whether the line has typed out.
    struct LineView {
        std::string text;
        std::string name;
        bool namePlate = false;
        bool typedOut = true;
        bool operator==(const LineView&) const = default;
    };
    LineView CurrentLine() const;
    // Puts a line in the box (its first page, when it runs over pages), with its name plate, beside the
    // choices on offer (a load made at a choice); nothing is typed and no observer is told.
    void ShowLineWhole(const LineView& line);
    // Puts a saved position back: the runner stands on nodeKey again without entering it (no hook, no
    // effects, no autosave); the line is shown whole or typed again, the node's choices offered when
    // offerChoices. False (and nothing changed) when the node is not in the story.
    bool RestoreAt(std::shared_ptr<const StoryData> story, const std::string& nodeKey,
                   const std::string& dayLabel, int day, const std::string& background, const LineView& line,
                   bool offerChoices);
    // The next of the node the runner stands on; hooks that hand the story over return there.
    std::string NextOfCurrent() const;

    // Waiting for assets still on their way (a browser's later pack): the node the story goes on to once
    // its pictures are at hand, and the line the box shows meanwhile ("이야기를 불러오는 중… 40%", or what
    // went wrong); both empty while nothing is awaited.
    const std::string& AwaitedNode() const { return awaitedNode; }
    const std::string& WaitLine() const { return waitLine; }
    // How often a wait looks again, in real seconds.
    static constexpr double AssetPollSeconds = 0.25;

    // Parts that follow the play; each is told in the order it was added.
    void AddObserver(DialogueObserver* observer);
    void RemoveObserver(DialogueObserver* observer);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnterNode(const std::string& nodeId);
    // The first picture the node needs that has not arrived; empty when all are at hand.
    std::string MissingAsset(const DialogueNode& node) const;
    void AwaitAssets(const std::string& key, const std::string& missing);
    void StopAwaiting();
    void ShowWaitLine(const std::string& missing);
    Routine WaitForAssets();
    std::optional<std::string> EvaluateBranch(const DialogueNode& node) const;
    bool RunHook(const std::string& hook, const std::string& arg);
    void ShowChoices(const std::vector<Choice>& choices);
    void HideChoices();
    void SelectChoice(const Choice& choice);
    void ShowNextIndicator(bool on);
    Routine TypeText();
    Routine Blink();
    Routine RestoreAfter(float delay);
    void SubscribeHud();
    void UnsubscribeHud();
    void AdvanceWith(bool click);
    template <class F>
    void Notify(F&& tell) const {
        const auto copy = observers;
        for (DialogueObserver* o : copy) tell(*o);
    }

    std::shared_ptr<const StoryData> currentStory;
    const DialogueNode* currentNode = nullptr;
    bool isTyping = false;
    std::string fullText;
    std::vector<std::string> pages;
    std::size_t page = 0;
    // Splits fullText into pages and puts the first in view, typing it or whole.
    void StartPages(bool type);
    RoutineHandle typeRoutine;
    RoutineHandle blinkRoutine;
    RoutineHandle waitRoutine;
    std::string awaitedNode;
    std::string waitLine;
    std::string currentBackground;
    std::string currentDayLabel;
    int currentDay = 0;

    std::vector<OfferedChoice> offered;
    int chainDepth = 0;
    bool chainBroken = false;
    std::uint64_t advances = 0;
    std::uint64_t starts = 0;
    Notification::Token affinityToken = 0;
    Notification::Token inventoryToken = 0;
    bool subscribed = false;
    std::vector<DialogueObserver*> observers;
};

}  // namespace Cubiclove
