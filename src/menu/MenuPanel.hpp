// The game's one modal menu: a title line over a column of option buttons, closed by any pick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu/MenuView.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;
class ScrollView;
class Text;
struct Picture;

class MenuPanel : public Component, public SingleInstance<MenuPanel, DuplicateRule::RemoveComponent> {
public:
    struct Option {
        std::string label;
        bool enabled = true;
        // Runs after the menu has closed; empty means the option only closes the menu.
        std::function<void()> onClick;
        // A framed option shows a picture (an empty frame without one) beside its label, and a caption
        // under the label; a menu with one has taller rows.
        bool framed = false;
        std::shared_ptr<Picture> picture;
        std::string caption;

        Option(std::string label, std::function<void()> onClick = {}, bool enabled = true);
    };

    // Scene elements, wired by the scene. buttonPrefab must not be a child of buttonParent.
    GameObject* root = nullptr;
    Text* titleText = nullptr;
    GameObject* buttonParent = nullptr;
    GameObject* buttonPrefab = nullptr;
    // The card behind the title and the options, and the scrolling view that holds buttonParent as its
    // content; without them the options are only stacked.
    GameObject* card = nullptr;
    ScrollView* scroll = nullptr;

    // Layout. Every option is a thumb-sized row; a card is as tall as its title and options, and when they
    // do not fit between areaBottom and areaTop (canvas y) the options scroll inside it.
    static constexpr float ButtonHeight = 132.0f;
    static constexpr float ButtonGap = 24.0f;
    static constexpr float ButtonSpacing = ButtonHeight + ButtonGap;
    static constexpr float CardHeader = 210.0f;
    static constexpr float CardFooter = 60.0f;
    static constexpr Color DisabledColour{0.55f, 0.55f, 0.6f, 1.0f};
    // Rows of a menu with a framed option; the frame holds a picture of the canvas's shape.
    static constexpr float FramedHeight = 170.0f;
    static constexpr float FramedGap = 24.0f;
    static constexpr float FrameInset = 10.0f;
    static constexpr float CaptionSize = 30.0f;
    static constexpr Color FrameColour{0.55f, 0.6f, 0.78f, 1.0f};
    static constexpr Color EmptyFrameFill{0.08f, 0.09f, 0.15f, 1.0f};
    static constexpr Color CaptionColour{0.8f, 0.83f, 0.92f, 1.0f};
    float areaBottom = 0.0f;
    float areaTop = 1920.0f;
    // A card too tall for its area reaches down as far as this (canvas y) before its options scroll.
    float overflowBottom = 0.0f;
    // A menu of this title shows no title line (the title screen's logo says it); its options start near
    // the card's top.
    std::string untitled;

    // Showing and closing. Show replaces whatever menu is in view.
    // view says which menu this is, so that it can be opened again when the game is put back.
    void Show(const std::string& title, std::vector<Option> options, MenuView view = {MenuView::Kind::Other});
    void Hide();
    bool IsOpen() const;
    // The menu in view; kind None when no menu is open.
    MenuView View() const { return IsOpen() ? view : MenuView{}; }

    // The menu in view (or last shown), for the headless runner and the state line.
    const std::string& Title() const { return title; }
    const std::vector<Option>& Options() const { return options; }
    // The button cloned for option index, or null.
    GameObject* ButtonFor(std::size_t index) const;
    // Moves the card's area (canvas y) and lays the menu in view out again in it.
    void SetArea(float bottom, float top);
    void SetArea(float bottom, float top, float overflow);
    // The player's text size as a factor (1 at the first size): the title, the labels and the captions grow
    // by it, and the rows and the title line grow to hold them. Lays the menu in view out again.
    void SetTextScale(float scale);
    float TextScale() const { return textScale; }
    // Scrolls the options so that this one is wholly in view, as a player's drag would.
    void ScrollIntoView(std::size_t index);
    // Picks option index of the menu in view as a tap on its button does; false when it is not enabled.
    bool PickOption(std::size_t index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pick(std::uint64_t shownAs, std::size_t index);
    void BlockPointersBeneath();
    void LayOutCard();
    bool TitleLine() const { return untitled.empty() || title != untitled; }
    void Frame(GameObject& row, const Option& option);
    void FitText(bool framed);

    std::string title;
    std::vector<Option> options;
    MenuView view;
    std::vector<GameObject*> buttons;
    // Text sizes the scene built the title and the template's label with; 0 until the first Show.
    float baseTitleSize = 0.0f;
    float baseLabelSize = 0.0f;
    float textScale = 1.0f;
    // The card's part above the options: the title line and its margins.
    float header = CardHeader;
    // The rows of the menu in view.
    float rowHeight = ButtonHeight;
    float rowGap = ButtonGap;
    // Counts Show calls, so a click meant for an earlier menu's button does nothing.
    std::uint64_t generation = 0;
    // True while a pick's action runs.
    bool picking = false;
};

}  // namespace Cubiclove
