// The scene builder's step that puts the player's settings of the screen into its parts: the dialogue
// box's opacity, and reduced motion for the heroine, her springs and the fades.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/SceneParts.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/SpriteWarp.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/DayCard.hpp"
#include "screens/DialogueBoxLook.hpp"
#include "screens/FeedbackToasts.hpp"
#include "screens/SceneLook.hpp"
#include "screens/TextSizeLook.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Fades under reduced motion: a short cross-fade, no slow darkening.
constexpr float ReducedFade = 0.15f;

// The usual fade durations, kept apart from the managers' live fields, because those fields are
// overwritten each time the settings apply.
struct FadeTimes {
    float background = 0, cg = 0, character = 0, dayIn = 0, dayOut = 0, dayDismiss = 0;
};

// The longest run of whole words from the text's start that the box shows without running over it; a
// word longer than a page is cut where it must be.
std::size_t PageEnd(std::string_view text, TextLayout& layout, const LabelBox& box, int lines) {
    // Ends of whole UTF-8 characters: a position counts only if the next byte is not a
    // continuation byte (10xxxxxx). "a가" is 1 + 3 bytes and gives 1 and 4, so no cut can split a
    // character. The size test comes first and keeps text[i] in range.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    // Binary search over counts of characters: lo of them are known to fit, more than hi are known
    // not to. It relies on the line count never falling as the text grows.
    std::size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        // Rounded up so that lo = mid makes progress: with lo 3 and hi 4, rounding down would give
        // 3 again and loop forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (layout.LineCount(text.substr(0, ends[mid - 1]), box) <= lines)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Not even one character fits; one is taken anyway, since a result of 0 would keep Pages
    // looping on the same text.
    if (lo == 0) return ends.empty() ? text.size() : ends[0];
    const std::size_t fit = ends[lo - 1];
    if (fit == text.size()) return fit;
    // Back to the last blank inside the fitting part: if "aaa bbb c" fits of "aaa bbb ccc", the
    // blank at 7 gives 8 and "ccc" moves to the next page whole. A blank at 0 is ignored, as it
    // would leave a page without words.
    const std::size_t space = text.substr(0, fit).find_last_of(" \n");
    return space != std::string_view::npos && space > 0 ? space + 1 : fit;
}

bool Blank(char c) {
    return c == ' ' || c == '\n';
}

// Cuts a line into pages by taking PageEnd's prefix until the rest fits. Without a layout service
// the text stays one page; with one, an empty text gives no pages.
std::vector<std::string> Pages(const std::string& text, const LabelBox& box) {
    TextLayout* layout = Services().textLayout;
    if (!layout) return {text};
    // At least one line, even when the box is too low to show one.
    const int lines = std::max(1, layout->VisibleLines(box));
    std::vector<std::string> pages;
    std::string_view rest = text;
    while (!rest.empty()) {
        if (layout->LineCount(rest, box) <= lines) {
            pages.emplace_back(rest);
            break;
        }
        const std::size_t end = PageEnd(rest, *layout, box, lines);
        std::string_view head = rest.substr(0, end);
        while (!head.empty() && Blank(head.back())) head.remove_suffix(1);
        // The page is copied out here, since head and rest are only views into text.
        pages.emplace_back(head);
        // Drops the bytes up to the cut, not just the trimmed head; blanks after it go too, so no
        // later page opens with a space or an empty line.
        rest.remove_prefix(end);
        while (!rest.empty() && Blank(rest.front())) rest.remove_prefix(1);
    }
    return pages;
}

LabelBox BoxOf(const Text& label) {
    const Vector2 size = label.Rect().Size();
    return {label.fontSize, label.lineSpacing, label.bold, size.x, size.y};
}

void SetLabelSize(GameObject* o, float size) {
    if (!o) return;
    if (Text* t = o->GetComponentInChildren<Text>()) t->fontSize = size;
}

}  // namespace

// PlayerSettings must already be on the managers object, or nothing is wired. The callbacks copy
// plain pointers out of refs, so those objects must outlive them.
void WirePlayerSettings(GameSceneRefs& refs) {
    auto* settings = refs.managers ? refs.managers->GetComponent<PlayerSettings>() : nullptr;
    if (!settings) return;
    // The box's text, the name plate and the buttons' labels grow with the text size, and the box with
    // them, upwards; the choices stand on the box's top.
    if (DialogueManager* dm = refs.dialogueManager) {
        Text* text = refs.dialogueText;
        // The label is measured at each call, so pages follow the text size in force at that
        // moment.
        dm->pager = [text](const std::string& line) {
            return text ? Pages(line, BoxOf(*text)) : std::vector<std::string>{line};
        };
        GameObject* box = refs.dialogueBox;
        Text* name = refs.nameText;
        GameObject* plate = refs.namePanel;
        GameObject* choices = dm->choicePanel;
        GameObject* choicePrefab = dm->choiceButtonPrefab;
        // Sizes are computed from the Look constants, not from the current values, so applying
        // twice does not scale twice.
        settings->AddApplier([=](const PlayerSettings::Values& v) {
            const float s = TextSizeLook::Scale(v.textSize);
            if (text) text->fontSize = Look::DialogueTextSize * s;
            if (name) name->fontSize = Look::NameTextSize * s;
            if (plate) plate->Rect().sizeDelta = {Look::NamePlateSize.x * s, Look::NamePlateSize.y * s};
            const float height = TextSizeLook::DialogueHeight(v.textSize);
            if (box) box->Rect().sizeDelta.y = height;
            // The choices rise by the box's growth plus half the name plate's: a box 100 taller
            // and a plate of 80 at scale 1.25 lift them by 100 + 10.
            if (choices)
                choices->Rect().anchoredPosition.y = Look::ChoiceBottom + (height - Look::DialogueHeight) +
                                                     Look::NamePlateSize.y * (s - 1) * 0.5f;
            SetLabelSize(choicePrefab, Look::ButtonTextSize * s);
            if (auto* menu = MenuPanel::Instance()) menu->SetTextScale(s);
        });
    }
    Image* box = refs.dialogueBox ? refs.dialogueBox->GetComponent<Image>() : nullptr;
    GameObject* character = refs.characterObject;
    // The fades' own times, read the first time the settings apply (every manager exists by then).
    auto normal = std::make_shared<std::optional<FadeTimes>>();
    GameObject* managers = refs.managers;
    settings->AddApplier([box, character, managers, normal](const PlayerSettings::Values& v) {
        if (box) {
            Color c = box->Colour();
            // Only alpha changes, and it never drops below the look's minimum, however low the
            // setting.
            c.a = std::clamp(v.boxOpacity, DialogueBoxLook::MinOpacity(), 1.0f);
            box->SetColour(c);
        }
        if (character) {
            if (auto* motion = character->GetComponent<CharacterMotion>()) motion->still = v.reducedMotion;
            if (auto* warp = character->GetComponent<SpriteWarp>()) warp->still = v.reducedMotion;
        }
        auto* background = BackgroundManager::Instance();
        auto* cg = CGManager::Instance();
        auto* characters = CharacterManager::Instance();
        DayCard* day = managers ? managers->GetComponent<DayCard>() : nullptr;
        auto* feedback = managers ? managers->GetComponent<FeedbackToasts>() : nullptr;
        // Must run before the writes below, and only once: a later read could take a shortened
        // 0.15 for the usual time. A manager absent at this point is recorded as 0.
        if (!normal->has_value())
            *normal = FadeTimes{background ? background->fadeTime : 0,
                                cg ? cg->fadeTime : 0,
                                characters ? characters->fadeTime : 0,
                                day ? day->fadeIn : 0,
                                day ? day->fadeOut : 0,
                                day ? day->dismissTime : 0};
        const FadeTimes& n = **normal;
        // Reduced motion only shortens: 0.5 becomes 0.15, while 0.1 stays. Turning it off writes
        // the recorded times back.
        const auto pick = [&](float usual) { return v.reducedMotion ? std::min(usual, ReducedFade) : usual; };
        if (background) background->fadeTime = pick(n.background);
        if (cg) cg->fadeTime = pick(n.cg);
        if (characters) characters->fadeTime = pick(n.character);
        if (day) {
            day->fadeIn = pick(n.dayIn);
            day->fadeOut = pick(n.dayOut);
            day->dismissTime = pick(n.dayDismiss);
        }
        // The hearts by the HUD fade where they stand instead of rising.
        if (feedback) feedback->still = v.reducedMotion;
    });
}

}  // namespace Cubiclove
