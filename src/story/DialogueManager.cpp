// The runner's walk through the story: entering nodes, advancing, starting and resuming, day ends, HUD.
#include "story/DialogueManager.hpp"

#include <algorithm>
#include <charconv>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "activities/TouchReactionManager.hpp"
#include "platform/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/AutoSaver.hpp"

namespace Cubiclove {
namespace {

// Nested entries (a hook that enters a node that runs a hook ...) beyond this are refused.
constexpr int MaxNestedEntries = 64;

}  // namespace

void DialogueManager::Awake() {
    // A runner that is refused the claim leaves before Publish and so doesn't offer itself to the
    // rest of the game.
    if (!ClaimOrStepAside("DialogueManager")) return;
    Publish();
}

void DialogueManager::Start() {
    SubscribeHud();
    UpdateHud();
}

void DialogueManager::OnDisable() {
    UnsubscribeHud();
}

void DialogueManager::OnDestroy() {
    ReleaseInstance();
    Withdraw();
}

void DialogueManager::SubscribeHud() {
    // A second subscription would overwrite the tokens, and the first could then no longer be
    // cancelled.
    if (subscribed) return;
    subscribed = true;
    if (auto* a = AffinityManager::Instance())
        affinityToken = a->OnChanged.Subscribe([this] { UpdateHud(); });
    if (auto* i = InventoryManager::Instance())
        inventoryToken = i->OnChanged.Subscribe([this] { UpdateHud(); });
}

void DialogueManager::UnsubscribeHud() {
    if (!subscribed) return;
    subscribed = false;
    // The callbacks hold this runner's address, so they must be gone before it is. The managers
    // are looked up again because they may have been removed in the meantime.
    if (auto* a = AffinityManager::Instance()) a->OnChanged.Unsubscribe(affinityToken);
    if (auto* i = InventoryManager::Instance()) i->OnChanged.Unsubscribe(inventoryToken);
}

std::string DialogueManager::CurrentStoryId() const {
    return currentStory ? currentStory->sourceFile : std::string();
}

std::string DialogueManager::CurrentNodeKey() const {
    return currentNode ? currentNode->key : std::string();
}

bool DialogueManager::HasNode(const std::string& key) const {
    return currentStory && !key.empty() && currentStory->Find(key) != nullptr;
}

int DialogueManager::GetAffinity(const std::string& charId) const {
    auto* a = AffinityManager::Instance();
    return a ? a->GetAffinity(charId) : 0;
}

std::string DialogueManager::NextOfCurrent() const {
    return currentNode ? currentNode->next : std::string();
}

void DialogueManager::GoToNode(const std::string& nodeId) {
    // Counts the entries still on the call stack, as when a hook calls GoToNode from inside
    // EnterNode. Nodes crossed in the loop of EnterNode don't add to it; they have their own
    // limit.
    if (chainDepth >= MaxNestedEntries) {
        LogError("노드 진입이 너무 깊게 겹쳐 멈춤: " + nodeId);
        return;
    }
    // EnterNode returns from many places, so the count is kept around the call, where one
    // decrement serves them all.
    ++chainDepth;
    EnterNode(nodeId);
    --chainDepth;
}

// Walks from node to node in a loop. A pass either moves on, through a branch or a text-less
// node's next, or ends the call: at a wait for assets, a hook that took over, an offer of choices,
// a line, a node without next, or an error.
void DialogueManager::EnterNode(const std::string& nodeId) {
    // Keeps the nodes alive even if something replaces the story while a hook runs.
    const std::shared_ptr<const StoryData> story = currentStory;
    std::string key = nodeId;
    for (int crossed = 0;; ++crossed) {
        const DialogueNode* node = story ? story->Find(key) : nullptr;
        // currentNode has not been touched yet, so after a bad key the runner still stands on the
        // node before.
        if (!node) {
            LogError("노드를 찾을 수 없음: " + key);
            return;
        }
        // Its pictures first: a node whose pack has not arrived waits for it, and says so.
        if (const std::string missing = MissingAsset(*node); !missing.empty()) {
            // Nothing of the node has run at this point, so entering it again once the assets are
            // there applies its hook and effects once, not twice.
            AwaitAssets(key, missing);
            return;
        }
        // The first node has crossed 0, so 10000 nodes are entered and the next one is refused.
        if (crossed >= MaxChainedNodes) {
            // Text-less and branching nodes are crossed within one call; a loop of them must not hang.
            LogError("글 없는 노드가 너무 길게 이어져 멈춤: " + CurrentNodeKey());
            return;
        }
        // Set before the observers and the hook, which ask the runner for the current node, its
        // next and its key.
        currentNode = node;
        NodeEntered.Raise(*node);
        Notify([node](DialogueObserver& o) { o.OnNodeEntered(*node); });

        // Day label and day number; the automatic slot is written before anything else of the node.
        bool labelChanged = false;
        // A label equal to the current one changes nothing, so a run of nodes that repeat the same
        // label saves once, at the first.
        if (!node->dayLabel.empty() && node->dayLabel != currentDayLabel) {
            currentDayLabel = node->dayLabel;
            if (dayText) dayText->SetText(currentDayLabel);
            labelChanged = true;
        }
        // A day given on the node wins over the number in its label. The save waits until
        // currentDay is set, so that it doesn't pair the new label with the old day.
        if (node->day > 0) {
            currentDay = node->day;
            if (labelChanged)
                if (auto* s = AutoSaver::Current()) s->AutoSave();
        } else if (labelChanged) {
            // With no day on the node, the label's digits supply it: "DAY 3" sets 3, and a label
            // without digits keeps the day in force.
            currentDay = ParseDay(node->dayLabel, currentDay);
            if (auto* s = AutoSaver::Current()) s->AutoSave();
        }

        // What the heroines wear from this node on; a cue lint rejects is skipped with a warning.
        if (!node->outfit.empty())
            if (auto* c = CharacterManager::Instance())
                for (const Wardrobe::Cue& cue : Wardrobe::ParseCue(node->outfit)) {
                    if (cue.problem.empty())
                        c->SetOutfit(cue.heroine, cue.outfit);
                    else
                        LogWarning("[의상] " + node->key + ": 입을 수 없는 의상 " + cue.text);
                }

        // The hook may already have entered another node, so going on here would lay this node's
        // background, choices or line over the new one's.
        if (RunHook(node->hook, node->hookArg)) return;

        // Presentation cues.
        if (!node->background.empty()) {
            // The characters are cleared only on a change of place; a node that names the same
            // background again keeps them on screen. The background and the music are set either
            // way, both from the same key.
            if (node->background != currentBackground) {
                if (auto* c = CharacterManager::Instance()) c->Clear();
                currentBackground = node->background;
            }
            if (auto* b = BackgroundManager::Instance()) b->SetBackground(node->background);
            if (auto* a = AudioManager::Instance()) a->SetBgm(node->background);
        }
        if (node->hideCharacter)
            if (auto* c = CharacterManager::Instance()) c->Clear();
        if (!node->cgKey.empty())
            if (auto* cg = CGManager::Instance()) cg->Show(node->cgKey);
        if (node->cgClose)
            if (auto* cg = CGManager::Instance()) cg->Hide();
        if (node->fadeOut > 0)
            if (auto* cg = CGManager::Instance()) cg->FadeOut(node->fadeOut);

        // Checked after the hook, so a flag the node has just set counts in its own check. A
        // branch skips the node's choices and line.
        if (auto target = EvaluateBranch(*node)) {
            HideChoices();
            key = *target;
            continue;
        }

        // The box and name plate are not touched here, so the line shown before stays up beside
        // the choices.
        if (!node->choices.empty()) {
            ShowChoices(node->choices);
            Notify([node](DialogueObserver& o) { o.OnChoicesShown(*node); });
            return;
        }
        HideChoices();

        const bool hasSpeaker = !node->speaker.empty();
        // A line without a speaker hides the plate. touchReaction keeps the last speaker, as it is
        // set just for lines that have one.
        if (namePanel) namePanel->SetActive(hasSpeaker);
        if (nameText) nameText->SetText(node->speaker);
        if (hasSpeaker) {
            if (touchReaction) touchReaction->CurrentCharacter = node->speaker;
            if (!node->emotion.empty())
                if (auto* c = CharacterManager::Instance()) c->SetEmotion(node->speaker, node->emotion);
        }

        if (!node->text.empty()) {
            fullText = node->text;
            LineShown.Raise(*node);
            // An inactive runner gets the page written whole instead of typed. The observers come
            // after this step, so they find the pages already split.
            StartPages(IsActiveAndEnabled());
            Notify([node](DialogueObserver& o) { o.OnLineShown(*node); });
            return;
        }

        ShowNextIndicator(false);
        // A text-less node without next ends the walk, and the runner stays on it.
        if (node->next.empty()) return;
        key = node->next;
    }
}

void DialogueManager::Advance() {
    AdvanceWith(true);
}

void DialogueManager::AdvanceQuietly() {
    AdvanceWith(false);
}

// A tap finishes the page being typed, turns to the next page, or leaves the node, one of these at
// a time. For a two-page line tapped while its first page types: the first tap completes page one,
// the second starts page two, the third completes it and the fourth goes to next.
void DialogueManager::AdvanceWith(bool click) {
    if (!currentNode) return;
    // A choice's own line may run over pages; the choices are offered from its first.
    if (!currentNode->choices.empty() && !(MorePages() && !isTyping)) return;
    if (click)
        if (auto* a = AudioManager::Instance()) a->PlayClick();
    ++advances;
    if (isTyping) {
        // The routine is stopped before the whole page is written, or it would go on writing its
        // partial text over it.
        if (typeRoutine) StopRoutine(typeRoutine);
        if (dialogueText) dialogueText->SetText(PageText());
        isTyping = false;
        ShowNextIndicator(true);
        return;
    }
    if (MorePages()) {
        ++page;
        if (typeRoutine) StopRoutine(typeRoutine);
        // As in StartPages, typing needs an active component; otherwise the page is written at
        // once.
        if (IsActiveAndEnabled()) {
            typeRoutine = StartRoutine(TypeText());
        } else if (dialogueText) {
            dialogueText->SetText(PageText());
        }
        return;
    }
    if (!currentNode->next.empty()) GoToNode(currentNode->next);
}

void DialogueManager::StartPages(bool type) {
    pages = pager && !fullText.empty() ? pager(fullText) : std::vector<std::string>{};
    // There is at least one page after this, even for an empty line or a pager that returns
    // nothing, so page 0 exists.
    if (pages.empty()) pages.push_back(fullText);
    page = 0;
    // The typing of an earlier line is stopped first, or two routines would write into the same
    // box.
    if (typeRoutine) StopRoutine(typeRoutine);
    if (type) {
        typeRoutine = StartRoutine(TypeText());
    } else if (dialogueText) {
        dialogueText->SetText(PageText());
    }
}

const std::string& DialogueManager::PageText() const {
    // Falls back to the whole line when no pages have been made yet. The result refers to a
    // member, so it must not be held across the next StartPages.
    return page < pages.size() ? pages[page] : fullText;
}

// Goes on to next without running the current node's hook again; the node's remaining cues and
// line are left out.
void DialogueManager::AdvancePastHook() {
    if (currentNode && !currentNode->next.empty()) GoToNode(currentNode->next);
}

void DialogueManager::StartStory(std::shared_ptr<const StoryData> story) {
    // A wait begun for the old story must end first, or it could steer the new one to the old
    // story's node.
    StopAwaiting();
    ++starts;
    currentStory = std::move(story);
    // With the label and background empty, the first node's own count as new: it saves the day and
    // clears the characters even if the last run ended on the same ones.
    currentDayLabel.clear();
    currentBackground.clear();
    currentDay = 0;
    // The resets come before the first node is entered, because its hook and checks already work
    // on these managers.
    if (auto* a = AffinityManager::Instance()) a->ResetAll();
    if (auto* i = InventoryManager::Instance()) i->ResetAll();
    if (auto* d = DateManager::Instance()) d->ResetAll();
    if (auto* f = FlagManager::Instance()) f->ResetAll();
    if (auto* e = EndingManager::Instance()) e->ResetAll();
    if (auto* n = NightManager::Instance()) n->ResetAll();
    if (auto* c = CharacterManager::Instance()) c->ResetOutfits();
    HideChoices();
    UpdateHud();
    Notify([](DialogueObserver& o) { o.OnStoryBegun(true); });
    // A null story gives an empty key, which EnterNode logs as a node not found.
    GoToNode(currentStory ? currentStory->startNode : std::string());
}

// Unlike StartStory, this resets none of the managers, so saved values must be in place before the
// call: the node is entered in full, with its hook and branch check running against them.
void DialogueManager::ResumeStory(std::shared_ptr<const StoryData> story, const std::string& nodeKey,
                                  const std::string& dayLabel, int day) {
    StopAwaiting();
    ++starts;
    currentStory = std::move(story);
    // Taking the saved label over first keeps a node with the same label from counting as a new
    // day and saving again.
    currentDayLabel = dayLabel;
    currentBackground.clear();
    currentDay = day;
    if (!currentDayLabel.empty() && dayText) dayText->SetText(currentDayLabel);
    HideChoices();
    UpdateHud();
    Notify([](DialogueObserver& o) { o.OnStoryBegun(false); });
    GoToNode(nodeKey);
}

DialogueManager::LineView DialogueManager::CurrentLine() const {
    LineView line;
    // This is the whole line, not the page in view, so putting it back starts again from its first
    // page.
    line.text = fullText;
    line.name = nameText ? nameText->GetText() : std::string();
    line.namePlate = namePanel && namePanel->ActiveSelf();
    line.typedOut = !isTyping;
    return line;
}

void DialogueManager::ShowLineWhole(const LineView& line) {
    // Typing is stopped and its mark cleared by hand; otherwise the next tap would be spent on
    // finishing a line that is already whole.
    if (isTyping) {
        StopRoutine(typeRoutine);
        isTyping = false;
    }
    // The pages are those of this line, not of the one the runner showed before it.
    fullText = line.text;
    StartPages(false);
    if (namePanel) namePanel->SetActive(line.namePlate);
    if (nameText) nameText->SetText(line.name);
    ShowNextIndicator(!fullText.empty());
}

bool DialogueManager::RestoreAt(std::shared_ptr<const StoryData> story, const std::string& nodeKey,
                                const std::string& dayLabel, int day, const std::string& background,
                                const LineView& line, bool offerChoices) {
    // Looked up before anything is changed, so a failed restore leaves the running story as it
    // was.
    const DialogueNode* node = story ? story->Find(nodeKey) : nullptr;
    if (!node) {
        LogError("[복원] 노드를 찾을 수 없음: " + nodeKey);
        return false;
    }
    StopAllRoutines();
    StopAwaiting();
    ++starts;
    // The stopped typing routine can't clear this itself.
    isTyping = false;
    // The node pointer leads into this story, and moving the shared pointer keeps the same story
    // alive, so the pointer stays good.
    currentStory = std::move(story);
    currentNode = node;
    currentDayLabel = dayLabel;
    currentDay = day;
    currentBackground = background;
    if (dayText) dayText->SetText(currentDayLabel);
    HideChoices();
    if (namePanel) namePanel->SetActive(line.namePlate);
    if (nameText) nameText->SetText(line.name);
    if (touchReaction && !node->speaker.empty()) touchReaction->CurrentCharacter = node->speaker;
    fullText = line.text;
    // Choices come first: beside them the line is shown whole, even if it was still typing when it
    // was saved.
    if (offerChoices && !node->choices.empty()) {
        StartPages(false);
        ShowNextIndicator(!fullText.empty());
        ShowChoices(node->choices);
    } else if (line.typedOut || !IsActiveAndEnabled()) {
        // A line not yet typed out is also shown whole if the runner is inactive.
        StartPages(false);
        ShowNextIndicator(!fullText.empty());
    } else {
        StartPages(true);
    }
    UpdateHud();
    return true;
}

bool DialogueManager::EndDay() {
    // The day-end changes are made before the ending check, so the check judges the values the day
    // closes with.
    if (auto* a = AffinityManager::Instance()) a->OnDayEnd();
    std::string ending;
    if (auto* e = EndingManager::Instance()) ending = e->CheckEarlyBad(currentDay);
    UpdateHud();
    if (!ending.empty()) {
        // The HUD is already up to date when the ending takes over. True tells the hook that
        // called not to go on with the node.
        if (auto* e = EndingManager::Instance()) e->GoTo(ending);
        return true;
    }
    return false;
}

void DialogueManager::UpdateHud() {
    if (affinityText)
        if (auto* a = AffinityManager::Instance()) affinityText->SetText(a->HudText());
    if (moneyText)
        if (auto* i = InventoryManager::Instance()) moneyText->SetText(i->HudText());
}

void DialogueManager::AddObserver(DialogueObserver* observer) {
    // Null and repeated observers are ignored, so one is told once per event. The list doesn't own
    // them; they must remove themselves before they are destroyed.
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void DialogueManager::RemoveObserver(DialogueObserver* observer) {
    // Notify walks a copy of the list, so removal in the middle of a round doesn't disturb it. An
    // observer removed then is still told in that round and must live until it ends.
    std::erase(observers, observer);
}

// Takes the first run of digits in the label: "DAY 12" gives 12 and "2-3" gives 2. No digits, or a
// number too large for int, gives the fallback.
int DialogueManager::ParseDay(const std::string& label, int fallback) {
    const auto first = label.find_first_of("0123456789");
    if (first == std::string::npos) return fallback;
    auto last = label.find_first_not_of("0123456789", first);
    // No non-digit after the run means the digits reach the end of the label.
    if (last == std::string::npos) last = label.size();
    int value = 0;
    const char* begin = label.data() + first;
    const char* end = label.data() + last;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return fallback;
    return value;
}

}  // namespace Cubiclove
