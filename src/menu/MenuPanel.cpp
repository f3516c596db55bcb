// The menu panel: clones one button per option, greys the disabled ones, closes before an action runs.
#include "menu/MenuPanel.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/TextLayout.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioManager.hpp"

namespace Cubiclove {

MenuPanel::Option::Option(std::string label_, std::function<void()> onClick_, bool enabled_)
    : label(std::move(label_)), enabled(enabled_), onClick(std::move(onClick_)) {}

void MenuPanel::Awake() {
    if (!ClaimOrStepAside("MenuPanel")) return;
    // The game starts with no menu open.
    if (root) root->SetActive(false);
}

void MenuPanel::OnDestroy() {
    ReleaseInstance();
}

bool MenuPanel::IsOpen() const {
    return root && root->ActiveSelf();
}

GameObject* MenuPanel::ButtonFor(std::size_t index) const {
    return index < buttons.size() ? buttons[index] : nullptr;
}

void MenuPanel::Show(const std::string& menuTitle, std::vector<Option> menuOptions, MenuView menuView) {
    if (!root || !buttonParent || !buttonPrefab) {
        LogError("[MenuPanel] UI 참조가 비어 있다. SceneBuilder를 다시 돌려야 한다.");
        return;
    }
    ++generation;
    // A menu that reopens itself after a pick (the shop after a purchase) stays scrolled where it was.
    const bool sameList = picking && options.size() == menuOptions.size();
    const float keptOffset = scroll && sameList ? scroll->Offset() : 0.0f;
    view = std::move(menuView);
    title = menuTitle;
    options = std::move(menuOptions);
    if (titleText) titleText->SetText(title);

    buttonParent->DestroyChildren();
    buttons.clear();
    buttons.reserve(options.size());
    const bool framed = std::any_of(options.begin(), options.end(), [](const Option& o) { return o.framed; });
    FitText(framed);
    float y = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        GameObject& clone = GetScene().Instantiate(*buttonPrefab, *buttonParent);
        clone.SetActive(true);
        buttons.push_back(&clone);

        RectTransform& rect = clone.Rect();
        rect.anchorMin = {0.5f, 1.0f};
        rect.anchorMax = {0.5f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.anchoredPosition = {0.0f, -y};

        rect.sizeDelta.y = rowHeight;
        if (Text* label = clone.GetComponentInChildren<Text>()) {
            label->fontSize = baseLabelSize * textScale;
            label->SetText(option.label);
            if (!option.enabled) label->SetColour(DisabledColour);
        }
        if (option.framed) Frame(clone, option);
        y += rowHeight + rowGap;

        if (Button* button = clone.GetComponent<Button>()) {
            button->interactable = option.enabled;
            button->RemoveAllListeners();
            const std::uint64_t shownAs = generation;
            button->AddListener([this, shownAs, i] { Pick(shownAs, i); });
        }
    }
    LayOutCard();
    if (scroll && keptOffset > 0) scroll->SetOffset(keptOffset);
    BlockPointersBeneath();
    root->SetActive(true);
}

// Lines a text takes at a size and width, by the game's own line breaking; without fonts, its own lines.
namespace {

int LinesOf(const std::string& text, float size, bool bold, float width) {
    if (TextLayout* layout = Services().textLayout)
        return std::max(1, layout->LineCount(text, {size, 1.25f, bold, width, 100000.0f}));
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A block of lines: each line but the last an advance, the last a font's height.
float BlockHeight(int lines, float size) {
    return static_cast<float>(lines - 1) * size * 1.25f + size * 1.5f;
}

// A framed row's label too long for its line breaks before its bracketed part (a slot's date and time,
// "(12/25 10:00)"), so that the part stands whole on the next line instead of breaking inside.
std::string BrokenBeforeBracket(const std::string& label, float size, float width) {
    const std::size_t bracket = label.rfind(" (");
    if (bracket == std::string::npos || LinesOf(label, size, false, width) <= 1) return label;
    std::size_t end = bracket;
    while (end > 0 && label[end - 1] == ' ') --end;
    const std::string broken = label.substr(0, end) + "\n" + label.substr(bracket + 1);
    // Only where the lines then hold whole: the label's words and the bracketed part each on a line.
    return LinesOf(broken, size, false, width) == 2 ? broken : label;
}

}  // namespace

// The frame at the row's left, the label beside it in the upper half, the caption in the lower half.
void MenuPanel::Frame(GameObject& row, const Option& option) {
    const float frameHeight = rowHeight - 2 * FrameInset;
    const float frameWidth = frameHeight * RectTransform::CanvasWidth / RectTransform::CanvasHeight;
    GameObject& frame = row.AddChild("Frame");
    RectTransform& frameRect = frame.Rect();
    frameRect.anchorMin = frameRect.anchorMax = {0.0f, 0.5f};
    frameRect.pivot = {0.0f, 0.5f};
    frameRect.anchoredPosition = {FrameInset + 6.0f, 0.0f};
    frameRect.sizeDelta = {frameWidth, frameHeight};
    Image& border = frame.AddComponent<Image>();
    border.SetColour(FrameColour);
    border.raycastTarget = false;
    GameObject& inside = frame.AddChild("Picture");
    inside.Rect().Stretch(3, 3, 3, 3);
    Image& picture = inside.AddComponent<Image>();
    picture.raycastTarget = false;
    if (option.picture) {
        picture.SetSprite(option.picture);
        picture.SetColour({1, 1, 1, 1});
    } else {
        picture.SetColour(EmptyFrameFill);
    }
    const float textLeft = FrameInset + 6.0f + frameWidth + 24.0f;
    if (Text* label = row.GetComponentInChildren<Text>()) {
        RectTransform& labelRect = label->Rect();
        labelRect.anchorMin = {0.0f, 0.5f};
        labelRect.anchorMax = {1.0f, 1.0f};
        labelRect.SetOffsetMin({textLeft, 0.0f});
        labelRect.SetOffsetMax({-20.0f, -12.0f});
        label->align = TextAlign::MiddleLeft;
        label->SetText(
            BrokenBeforeBracket(option.label, label->fontSize, row.Rect().sizeDelta.x - textLeft - 20.0f));
    }
    GameObject& caption = row.AddChild("Caption");
    RectTransform& captionRect = caption.Rect();
    captionRect.anchorMin = {0.0f, 0.0f};
    captionRect.anchorMax = {1.0f, 0.5f};
    captionRect.SetOffsetMin({textLeft, 12.0f});
    captionRect.SetOffsetMax({-20.0f, 0.0f});
    Text& text = caption.AddComponent<Text>();
    text.fontSize = CaptionSize * textScale;
    text.align = TextAlign::UpperLeft;
    text.SetColour(option.enabled ? CaptionColour : DisabledColour);
    text.raycastTarget = false;
    text.SetText(option.caption);
}

// The title and the rows at the text size in force: a row holds its label's lines, a framed row grows with
// the text, the title line holds every line of the title.
void MenuPanel::FitText(bool framed) {
    Text* prefabLabel = buttonPrefab->GetComponentInChildren<Text>();
    if (baseLabelSize <= 0) baseLabelSize = prefabLabel ? prefabLabel->fontSize : 38.0f;
    if (baseTitleSize <= 0 && titleText) baseTitleSize = titleText->fontSize;
    rowGap = framed ? FramedGap : ButtonGap;
    if (framed) {
        rowHeight = std::round(FramedHeight * std::max(1.0f, textScale));
    } else {
        const float labelSize = baseLabelSize * textScale;
        // The template's label is inset from its button's sides and edges.
        const float width = buttonPrefab->Rect().sizeDelta.x - 48.0f;
        float tallest = 0;
        for (const Option& o : options)
            tallest = std::max(tallest, BlockHeight(LinesOf(o.label, labelSize, false, width), labelSize));
        rowHeight = std::max(ButtonHeight, std::ceil(tallest + 24.0f));
    }
    header = CardHeader;
    if (titleText) {
        titleText->fontSize = baseTitleSize * textScale;
        RectTransform& rect = titleText->Object().Rect();
        const float width = card ? card->Rect().sizeDelta.x - 80.0f : 880.0f;
        const float needed =
            BlockHeight(LinesOf(title, titleText->fontSize, titleText->bold, width), titleText->fontSize);
        const float usual = CardHeader - 60.0f;
        rect.sizeDelta.y = std::max(usual, std::ceil(needed));
        header = CardHeader + (rect.sizeDelta.y - usual);
    }
}

void MenuPanel::SetTextScale(float scale) {
    if (scale == textScale) return;
    textScale = scale;
    if (IsOpen()) {
        std::vector<Option> again = options;
        Show(title, std::move(again), view);
    }
}

void MenuPanel::SetArea(float bottom, float top) {
    SetArea(bottom, top, bottom);
}

void MenuPanel::SetArea(float bottom, float top, float overflow) {
    areaBottom = bottom;
    areaTop = top;
    overflowBottom = std::min(overflow, bottom);
    if (IsOpen() && buttonParent) LayOutCard();
}

void MenuPanel::ScrollIntoView(std::size_t index) {
    GameObject* button = ButtonFor(index);
    if (scroll && button) scroll->ScrollIntoView(button->Rect());
}

// The card sits in the middle of its area, as tall as its title and options; the options that do not fit
// in the area scroll, and the view shows whole rows only.
void MenuPanel::LayOutCard() {
    if (!card) return;
    const float top = TitleLine() ? header : CardFooter;
    if (titleText) titleText->Object().SetActive(TitleLine());
    const float spacing = rowHeight + rowGap;
    const float list = options.empty() ? 0.0f : static_cast<float>(options.size()) * spacing - rowGap;
    // A card that does not fit its area takes room below it, down to overflowBottom, before it scrolls.
    const float bottom =
        std::clamp(areaTop - (top + list + CardFooter), std::min(overflowBottom, areaBottom), areaBottom);
    const float room = std::max(rowHeight, areaTop - bottom - top - CardFooter);
    const float rowsThatFit = std::max(1.0f, std::floor((room + rowGap) / spacing));
    const float shown = std::min(list, rowsThatFit * spacing - rowGap);
    RectTransform& cardRect = card->Rect();
    cardRect.sizeDelta.y = top + shown + CardFooter;
    const float middle = (bottom + areaTop) * 0.5f;
    cardRect.anchoredPosition.y = middle - RectTransform::CanvasHeight * 0.5f;
    buttonParent->Rect().sizeDelta.y = list;
    if (scroll) {
        RectTransform& viewRect = scroll->Rect();
        viewRect.sizeDelta.y = shown;
        viewRect.anchoredPosition.y = -top;
        // The mark that more rows lie above stands at the view's top edge, under the title however tall.
        if (scroll->moreAbove) scroll->moreAbove->Rect().anchoredPosition.y = -top + 46.0f;
        scroll->rowStep = spacing;
        scroll->SetContentHeight(list);
        scroll->SetOffset(0);
    }
}

void MenuPanel::Hide() {
    if (root) root->SetActive(false);
}

bool MenuPanel::PickOption(std::size_t index) {
    if (index >= options.size() || !options[index].enabled || !IsOpen()) return false;
    Pick(generation, index);
    return true;
}

void MenuPanel::Pick(std::uint64_t shownAs, std::size_t index) {
    if (shownAs != generation || index >= options.size() || !options[index].enabled || !IsOpen()) return;
    // The action may show another menu, which replaces the options: keep this one's own copy.
    std::function<void()> action = options[index].onClick;
    if (auto* audio = AudioManager::Instance()) audio->PlayClick();
    Hide();
    picking = true;
    if (action) action();
    picking = false;
}

// The open menu is modal: it is drawn above everything else and its root takes every pointer that
// misses a button, so nothing beneath it can be tapped.
void MenuPanel::BlockPointersBeneath() {
    root->SetAsLastSibling();
    for (std::size_t i = 0; i < root->ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&root->ComponentAt(i));
        if (graphic && !graphic->Destroyed() && graphic->raycastTarget && graphic->Enabled()) return;
    }
    Image& blocker = root->AddComponent<Image>();
    blocker.SetColour({0.0f, 0.0f, 0.0f, 0.0f});
}

}  // namespace Cubiclove
