// The scene's screen furniture: the title screen's key art and logo, the day card, toasts and hearts.
#include "game/SceneParts.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/PictureGate.hpp"
#include "screens/DayCard.hpp"
#include "screens/FeedbackToasts.hpp"
#include "screens/SceneLook.hpp"
#include "screens/TitleScreen.hpp"
#include "screens/UiKit.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

constexpr const char* KeyArt = "Title/keyart";
constexpr const char* GameName = "칸막이 사이";

GameObject& Stretched(Scene& scene, const char* name, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.Rect().Stretch();
    return o;
}

// Screen furniture never takes a pointer: taps reach what lies beneath as if it were not there.
Image& Fill(GameObject& o, Color colour) {
    Image& image = o.AddComponent<Image>();
    image.SetColour(colour);
    image.raycastTarget = false;
    return image;
}

Text& Words(GameObject& o, float size, Color colour, bool bold, const char* text = "") {
    Text& t = o.AddComponent<Text>();
    t.fontSize = size;
    t.SetColour(colour);
    t.align = TextAlign::MiddleCenter;
    t.bold = bold;
    t.SetText(text);
    return t;
}

// A child centred on a point of its parent's lower-left corner.
GameObject& At(GameObject& parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject& o = parent.AddChild(name);
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().pivot = {0.5f, 0.5f};
    o.Rect().anchoredPosition = centre;
    o.Rect().sizeDelta = size;
    return o;
}

}  // namespace

TitleElements AddTitleScreen(Scene& scene, GameObject& canvas) {
    GameObject& root = Stretched(scene, "TitleScreen", &canvas);
    GameObject& art = Stretched(scene, "KeyArt", &root);
    Image& artImage = Fill(art, Color::White());
    auto& fitter = art.AddComponent<AspectRatioFitter>();
    fitter.aspectMode = AspectMode::EnvelopeParent;
    fitter.aspectRatio = RectTransform::CanvasWidth / RectTransform::CanvasHeight;
    if (ResourceStore* resources = Services().resources) {
        auto picture = resources->LoadPicture(KeyArt);
        if (!picture) picture = resources->LoadPicture(Look::TitleBackground);
        if (picture && picture->height > 0)
            fitter.aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        artImage.SetSprite(std::move(picture));
    }
    // The game's name, in a soft band across the top of the art, inside the safe area.
    const float logoY = RectTransform::CanvasHeight - Look::SafeInset - 190.0f;
    Fill(At(root, "LogoBand", {540, logoY}, {1080, 300}), {0.12f, 0.05f, 0.12f, 0.35f});
    Words(At(root, "LogoShadow", {546, logoY - 6}, {1040, 200}), 150, {0.45f, 0.08f, 0.25f, 0.9f}, true,
          GameName);
    Words(At(root, "Logo", {540, logoY}, {1040, 200}), 150, {1.0f, 0.95f, 0.97f, 1}, true, GameName);
    Words(At(root, "LogoHeart", {540, logoY - 118}, {200, 60}), 44, Look::Accent, true, "♥");
    // Where the HUD's 메뉴 button stands, for a title left without its menu.
    const Vector2 menuSize{150, 132};
    GameObject& menuButton = At(root, "TitleMenuButton",
                                {RectTransform::CanvasWidth - 20 - menuSize.x / 2,
                                 RectTransform::CanvasHeight - Look::SafeInset - 80},
                                menuSize);
    Button& click = UiKit::LabelButton(menuButton, "메뉴", 34, Look::ChoiceFill, Look::ChoiceText, {});
    menuButton.SetActive(false);
    // Under the name, while a newer build waits for the next start.
    GameObject& note = At(root, "VersionNote", {540, logoY - 210}, {640, 76});
    Fill(note, {0.12f, 0.05f, 0.12f, 0.6f});
    Words(At(note, "Label", {320, 38}, {620, 70}), 38, {1.0f, 0.95f, 0.97f, 1}, true, "새 버전이 있습니다");
    note.SetActive(false);
    root.SetActive(false);
    return {&root, &click, &note};
}

DayCardElements AddDayCard(Scene& scene, GameObject& canvas) {
    GameObject& root = Stretched(scene, "DayCard", &canvas);
    GameObject& band = At(root, "Band", {540, 1200}, {1080, 320});
    Image& fill = Fill(band, {0.04f, 0.04f, 0.08f, 0});
    Text& day = Words(At(band, "Day", {540, 190}, {1000, 150}), 120, {1, 1, 1, 0}, true);
    Text& weekday = Words(At(band, "Weekday", {540, 78}, {1000, 70}), 48, {1.0f, 0.8f, 0.87f, 0}, false);
    root.SetActive(false);
    return {&root, &fill, &day, &weekday};
}

FeedbackElements AddFeedback(Scene& scene, GameObject& canvas) {
    FeedbackElements e{};
    GameObject& layer = Stretched(scene, "Feedback", &canvas);
    e.layer = &layer;
    GameObject& toast = At(layer, "Toast", {540, 1580}, {820, 96});
    e.toast = &toast;
    e.toastFill = &Fill(toast, {0.08f, 0.09f, 0.16f, 0.88f});
    GameObject& toastLabel = toast.AddChild("Label");
    toastLabel.Rect().Stretch(24, 0, 24, 0);
    e.toastText = &Words(toastLabel, 38, {1, 1, 1, 1}, true);
    toast.SetActive(false);
    const char* names[2] = {"HeartFloat0", "HeartFloat1"};
    for (int i = 0; i < 2; ++i) {
        GameObject& f = At(layer, names[i], {200, 1620}, {150, 58});
        Fill(f, {0.08f, 0.09f, 0.16f, 0.88f});
        GameObject& label = f.AddChild("Label");
        label.Rect().Stretch();
        Words(label, 34, Look::Gain, true);
        f.SetActive(false);
        e.floats[i] = &f;
    }
    return e;
}

void WireScreen(Scene&, GameSceneRefs& refs, const ScreenWiring& w) {
    GameObject& managers = *refs.managers;

    auto& title = managers.AddComponent<TitleScreen>();
    title.root = w.title.root;
    title.menuButton = w.title.menuButton ? &w.title.menuButton->Object() : nullptr;
    title.versionNote = w.title.versionNote;
    title.menu = w.menu;
    title.dialogue = refs.dialogueManager;
    title.menuDimmer = w.menuDimmer;
    title.menuCard = w.menu && w.menu->card ? w.menu->card->GetComponent<Image>() : nullptr;
    // Below the logo, over the heroines' shoulders and the partition: their faces stay in view.
    // The title's own row of buttons lies below the card, a gap apart.
    title.menuAreaBottom = Look::SafeInset + 8.0f + Look::MinTarget + Look::TargetGap;
    title.menuAreaTop = 1010.0f;
    title.menuOverflowBottom = Look::SafeInset + 8.0f;
    refs.titleScreen = &title;

    auto& day = managers.AddComponent<DayCard>();
    day.root = w.dayCard.root;
    day.band = w.dayCard.band;
    day.dayText = w.dayCard.day;
    day.weekdayText = w.dayCard.weekday;
    day.dialogue = refs.dialogueManager;
    refs.dayCard = &day;
    // A day's first line waits for its card, in play and after a load alike.
    if (refs.dialogueManager) refs.dialogueManager->holdLine = [card = &day] { return card->HoldsLine(); };

    auto& feedback = managers.AddComponent<FeedbackToasts>();
    feedback.layer = w.feedback.layer;
    feedback.toast = w.feedback.toast;
    feedback.toastFill = w.feedback.toastFill;
    feedback.toastText = w.feedback.toastText;
    feedback.floats = {w.feedback.floats[0], w.feedback.floats[1]};
    feedback.affinityLabel = refs.affinityText;
    feedback.dialogue = refs.dialogueManager;
    // Below the HUD, then in the quick bar's strip under the box (free while a menu hides the bar), then
    // the middle of the screen: never over the dialogue box's lines.
    const float belowHud = RectTransform::CanvasHeight - Look::SafeInset - Look::HudHeight - 70.0f;
    feedback.toastSpots = {belowHud, Look::QuickBarBottom + Look::QuickBarHeight * 0.5f,
                           RectTransform::CanvasHeight * 0.5f};
    // Under the heroine's name, just below the HUD; else inside the HUD's row of hearts.
    feedback.floatSpots = {RectTransform::CanvasHeight - Look::SafeInset - Look::HudHeight - 36.0f,
                           RectTransform::CanvasHeight - Look::SafeInset - Look::HudHeight * 0.75f};
    refs.feedback = &feedback;

    // The face overlays and the touch hint show only with the heroine's picture.
    if (refs.characterObject && refs.characterImage) {
        auto& gate = refs.characterObject->AddComponent<PictureGate>();
        gate.picture = refs.characterImage;
        if (refs.faceParts) {
            gate.followers.push_back(refs.faceParts);
            std::vector<Image*> overlays;
            refs.faceParts->GetComponentsInChildren(overlays);
            gate.tinted = overlays;
        }
        if (w.touchHintGate) gate.followers.push_back(w.touchHintGate);
    }
    refs.touchHintGate = w.touchHintGate;
}

}  // namespace Cubiclove
