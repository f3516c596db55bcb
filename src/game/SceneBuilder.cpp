// The scene: a phone held upright, 1080 x 1920, with nothing to read or reach in the top and bottom 4 %.
//
// Drawing order, back to front: background, heroine with her face parts, event picture and its shade,
// fade, day card, HUD, dialogue box, choices, touch hint, system button, title screen, menu panel, toasts.
// The fade darkens the pictures only, so a line typed during it is read on a dark screen.
#include "game/SceneBuilder.hpp"

#include "game/GameManager.hpp"
#include "game/SceneParts.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/PictureShade.hpp"
#include "screens/FocusRing.hpp"
#include "screens/Panels.hpp"
#include "screens/QuickBar.hpp"
#include "screens/SceneLook.hpp"
#include "screens/ScreenMirrorFeed.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// The system menu's button stands this far in from the HUD's right edge.
constexpr float SystemButtonRight = 20.0f;

GameObject& Stretched(Scene& scene, const char* name, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.Rect().Stretch();
    return o;
}

Image& Panel(GameObject& o, Color colour) {
    Image& image = o.AddComponent<Image>();
    image.SetColour(colour);
    return image;
}

Text& Label(GameObject& o, float size, Color colour, TextAlign align, bool bold = false) {
    Text& t = o.AddComponent<Text>();
    t.fontSize = size;
    t.SetColour(colour);
    t.align = align;
    t.bold = bold;
    return t;
}

// A button template: a rounded panel with a centred label inside; inactive until cloned.
GameObject& ButtonTemplate(Scene& scene, const char* name, GameObject* parent, Vector2 size, Color fill,
                           Color text) {
    GameObject& b = scene.CreateObject(name, parent);
    b.Rect().sizeDelta = size;
    Panel(b, fill);
    b.AddComponent<Button>();
    GameObject& label = b.AddChild("Label");
    label.Rect().Stretch(24, 4, 24, 4);
    Label(label, Look::ButtonTextSize, text, TextAlign::MiddleCenter);
    b.SetActive(false);
    return b;
}

}  // namespace

GameSceneRefs SceneBuilder::Build(Scene& scene, const SceneSettings& settings) {
    GameSceneRefs refs;
    GameObject& canvas = scene.Canvas();

    // Managers first, so that they hold their instances before anything asks for them.
    GameObject& managers = scene.CreateObject("Managers", &canvas);
    managers.Rect().sizeDelta = {0, 0};
    refs.managers = &managers;

    // Background, filling the screen.
    // Behind the background lies only the window's clear colour, so a full-screen fill is not drawn twice.
    GameObject& backgroundLayer = Stretched(scene, "BackgroundLayer", &canvas);
    GameObject& background = scene.CreateObject("Background", &backgroundLayer);
    background.Rect().Stretch();
    Image& backgroundImage = Panel(background, Color::White());
    backgroundImage.raycastTarget = false;
    // Until the story names a place, the title and its menus stand in the office.
    if (ResourceStore* resources = Services().resources)
        backgroundImage.SetSprite(resources->LoadPicture(Look::TitleBackground));
    auto& backgroundFitter = background.AddComponent<AspectRatioFitter>();
    backgroundFitter.aspectMode = AspectMode::EnvelopeParent;
    backgroundFitter.aspectRatio = RectTransform::CanvasWidth / RectTransform::CanvasHeight;

    // The heroine, standing behind the dialogue box.
    GameObject& character = scene.CreateObject("Character", &canvas);
    character.Rect().anchorMin = {0.5f, 0};
    character.Rect().anchorMax = {0.5f, 0};
    // Pivot at the picture's centre: taps are sorted into head, face and body from there.
    character.Rect().pivot = {0.5f, 0.5f};
    character.Rect().anchoredPosition = {0, Look::CharacterBottom + Look::CharacterSize.y / 2};
    character.Rect().sizeDelta = Look::CharacterSize;
    Image& characterImage = Panel(character, {1, 1, 1, 0});
    // Only her drawn figure is hers to touch; a tap beside her reaches the story.
    characterImage.alphaHitThreshold = 0.1f;
    refs.characterObject = &character;
    refs.characterImage = &characterImage;

    // Event pictures, over the heroine.
    GameObject& cgLayer = Stretched(scene, "CGLayer", &canvas);
    GameObject& cg = scene.CreateObject("CG", &cgLayer);
    cg.Rect().Stretch();
    // An event picture lies over the heroine and takes the taps meant for the story.
    Image& cgImage = Panel(cg, {1, 1, 1, 0});
    auto& cgFitter = cg.AddComponent<AspectRatioFitter>();
    cgFitter.aspectMode = AspectMode::FitInParent;
    cg.SetActive(false);
    // The shade the dialogue box's text reads on over an event picture: the pictures themselves run
    // their scene down to the foot of the screen. Not part of the picture: save thumbnails leave it out.
    GameObject& shade = Stretched(scene, "CGShade", &cgLayer);
    PictureShade& pictureShade = shade.AddComponent<PictureShade>();
    pictureShade.picture = &cgImage;
    refs.pictureShade = &pictureShade;

    // The screen fade, over the pictures; while it darkens the screen it takes the taps on them.
    GameObject& fade = Stretched(scene, "Fade", &canvas);
    Panel(fade, {0, 0, 0, 0});
    fade.SetActive(false);

    // The day card, over the pictures and the fade.
    DayCardElements dayCard = AddDayCard(scene, canvas);

    // HUD along the top, below the notch; a band of the same shade covers the notch's strip.
    GameObject& band = scene.CreateObject("HudBand", &canvas);
    band.Rect().anchorMin = {0, 1};
    band.Rect().anchorMax = {1, 1};
    band.Rect().pivot = {0.5f, 1};
    band.Rect().sizeDelta = {0, Look::SafeInset};
    // The HUD lies over the heroine's head: a tap on it is the story's, not hers.
    Panel(band, Look::HudFill);
    GameObject& hud = scene.CreateObject("HUD", &canvas);
    hud.Rect().anchorMin = {0, 1};
    hud.Rect().anchorMax = {1, 1};
    hud.Rect().pivot = {0.5f, 1};
    hud.Rect().anchoredPosition = {0, -Look::SafeInset};
    hud.Rect().sizeDelta = {0, Look::HudHeight};
    Panel(hud, Look::HudFill);
    GameObject& day = hud.AddChild("DayText");
    day.Rect().anchorMin = {0, 0.5f};
    day.Rect().anchorMax = {0.6f, 1};
    day.Rect().SetOffsetMin({28, 0});
    day.Rect().SetOffsetMax({0, -10});
    refs.dayText = &Label(day, Look::HudTextSize, Look::HudText, TextAlign::MiddleLeft, true);
    // The money and the affinity end a target's gap short of the system menu's button at the right.
    constexpr float besideButton = SystemButtonRight + Look::SystemButtonSize.x + Look::TargetGap;
    GameObject& money = hud.AddChild("MoneyText");
    money.Rect().anchorMin = {0.4f, 0.5f};
    money.Rect().anchorMax = {1, 1};
    money.Rect().SetOffsetMin({0, 0});
    money.Rect().SetOffsetMax({-besideButton, -10});
    refs.moneyText = &Label(money, Look::HudTextSize, Look::Money, TextAlign::MiddleRight, true);
    GameObject& affinity = hud.AddChild("AffinityText");
    affinity.Rect().anchorMin = {0, 0};
    affinity.Rect().anchorMax = {1, 0.5f};
    affinity.Rect().SetOffsetMin({28, 10});
    affinity.Rect().SetOffsetMax({-besideButton, 0});
    refs.affinityText = &Label(affinity, Look::HudSmallTextSize, Look::HudText, TextAlign::MiddleLeft);

    // The dialogue box, above the gesture bar.
    GameObject& box = scene.CreateObject("DialogueBox", &canvas);
    box.Rect().anchorMin = {0, 0};
    box.Rect().anchorMax = {1, 0};
    box.Rect().pivot = {0.5f, 0};
    box.Rect().anchoredPosition = {0, Look::DialogueBottom};
    box.Rect().sizeDelta = {-2 * Look::Margin, Look::DialogueHeight};
    Panel(box, Look::DialogueFill);
    refs.dialogueBox = &box;
    pictureShade.box = &box;
    GameObject& text = box.AddChild("DialogueText");
    text.Rect().Stretch(44, 64, 44, 52);
    refs.dialogueText = &Label(text, Look::DialogueTextSize, Look::DialogueText, TextAlign::UpperLeft);
    GameObject& next = box.AddChild("NextIndicator");
    next.Rect().anchorMin = {1, 0};
    next.Rect().anchorMax = {1, 0};
    next.Rect().pivot = {1, 0};
    next.Rect().anchoredPosition = {-30, 18};
    next.Rect().sizeDelta = {60, 50};
    Text& nextText = Label(next, 40, Look::Accent, TextAlign::MiddleCenter);
    nextText.SetText("▼");
    next.SetActive(false);

    GameObject& plate = box.AddChild("NamePlate");
    plate.Rect().anchorMin = {0, 1};
    plate.Rect().anchorMax = {0, 1};
    plate.Rect().pivot = {0, 0.5f};
    plate.Rect().anchoredPosition = {36, 0};
    plate.Rect().sizeDelta = Look::NamePlateSize;
    Panel(plate, Look::NamePlateFill);
    GameObject& name = plate.AddChild("NameText");
    name.Rect().Stretch(16, 0, 16, 0);
    refs.nameText = &Label(name, Look::NameTextSize, Look::NameText, TextAlign::MiddleCenter, true);
    refs.namePanel = &plate;
    plate.SetActive(false);

    // Choices, over the middle of the screen.
    GameObject& choices = scene.CreateObject("ChoicePanel", &canvas);
    choices.Rect().anchorMin = {0.5f, 0};
    choices.Rect().anchorMax = {0.5f, 0};
    // Its foot stays put and the column grows upwards with the choices on offer.
    choices.Rect().pivot = {0.5f, 0};
    choices.Rect().anchoredPosition = {0, Look::ChoiceBottom};
    choices.Rect().sizeDelta = {Look::ChoiceSize.x, DialogueManager::ChoiceHeight};
    choices.SetActive(false);
    GameObject& choiceTemplate =
        ButtonTemplate(scene, "ChoiceButton", &canvas, Look::ChoiceSize, Look::ChoiceFill, Look::ChoiceText);

    // The system menu's button, top right inside the HUD.
    GameObject& systemButton = hud.AddChild("SystemButton");
    systemButton.Rect().anchorMin = {1, 0.5f};
    systemButton.Rect().anchorMax = {1, 0.5f};
    systemButton.Rect().pivot = {1, 0.5f};
    systemButton.Rect().anchoredPosition = {-SystemButtonRight, 0};
    systemButton.Rect().sizeDelta = Look::SystemButtonSize;
    Panel(systemButton, Look::ChoiceFill);
    Button& systemClick = systemButton.AddComponent<Button>();
    GameObject& systemLabel = systemButton.AddChild("Label");
    systemLabel.Rect().Stretch();
    Label(systemLabel, 34, Look::ChoiceText, TextAlign::MiddleCenter, true).SetText("메뉴");
    refs.systemButton = &systemButton;

    // The touch hint, along the foot of the dialogue box, where it reads on the box's dark fill.
    // Under a gate that shows it only while a heroine is on screen.
    GameObject& hintGate = Stretched(scene, "TouchHintGate", &canvas);
    GameObject& hint = scene.CreateObject("TouchHint", &hintGate);
    hint.Rect().anchorMin = {0.5f, 0};
    hint.Rect().anchorMax = {0.5f, 0};
    hint.Rect().pivot = {0.5f, 0};
    hint.Rect().anchoredPosition = {0, Look::DialogueBottom + 12};
    hint.Rect().sizeDelta = {760, 56};
    Text& hintText = Label(hint, 30, Look::HintText, TextAlign::MiddleCenter);
    hintText.SetText("그녀를 살짝 터치해 보세요");
    hint.SetActive(false);

    // The quick bar, under the dialogue box.
    QuickBar::Build(canvas, managers);

    // The title screen, over the story's screen while the title menu shows.
    TitleElements title = AddTitleScreen(scene, canvas);

    // The menu panel, modal over everything: its dimmer takes every pointer. The card is as tall as its
    // options; those that do not fit scroll inside it.
    GameObject& menuRoot = Stretched(scene, "MenuPanel", &canvas);
    Image& menuDimmer = Panel(menuRoot, Look::Dimmer);
    GameObject& menuCard = menuRoot.AddChild("Card");
    menuCard.Rect().sizeDelta = {Look::MenuCardWidth, MenuPanel::CardHeader + MenuPanel::CardFooter};
    Panel(menuCard, Look::MenuFill);
    GameObject& menuTitle = menuCard.AddChild("Title");
    menuTitle.Rect().anchorMin = {0, 1};
    menuTitle.Rect().anchorMax = {1, 1};
    menuTitle.Rect().pivot = {0.5f, 1};
    menuTitle.Rect().anchoredPosition = {0, -36};
    menuTitle.Rect().sizeDelta = {-80, 150};
    Text& menuTitleText =
        Label(menuTitle, Look::MenuTitleSize, Look::MenuTitle, TextAlign::MiddleCenter, true);
    GameObject& menuView = menuCard.AddChild("Options");
    menuView.Rect().anchorMin = {0.5f, 1};
    menuView.Rect().anchorMax = {0.5f, 1};
    menuView.Rect().pivot = {0.5f, 1};
    menuView.Rect().anchoredPosition = {0, -MenuPanel::CardHeader};
    menuView.Rect().sizeDelta = {Look::MenuButtonSize.x, 0};
    // Drags and wheel turns between the options reach the view through its clear fill.
    Panel(menuView, {0, 0, 0, 0});
    menuView.AddComponent<RectMask>();
    auto& menuScroll = menuView.AddComponent<ScrollView>();
    GameObject& menuButtons = menuView.AddChild("Buttons");
    menuButtons.Rect().anchorMin = {0.5f, 1};
    menuButtons.Rect().anchorMax = {0.5f, 1};
    menuButtons.Rect().pivot = {0.5f, 1};
    menuButtons.Rect().anchoredPosition = {0, 0};
    menuButtons.Rect().sizeDelta = {Look::MenuButtonSize.x, 0};
    menuScroll.content = &menuButtons.Rect();
    // Arrows on the card's edges say that more options lie beyond the fold.
    GameObject& menuBelow = menuCard.AddChild("MoreBelow");
    menuBelow.Rect().anchorMin = menuBelow.Rect().anchorMax = {0.5f, 0};
    menuBelow.Rect().pivot = {0.5f, 0};
    menuBelow.Rect().anchoredPosition = {0, 8};
    menuBelow.Rect().sizeDelta = {200, 44};
    Label(menuBelow, 34, Look::Accent, TextAlign::MiddleCenter).SetText("▼");
    GameObject& menuAbove = menuCard.AddChild("MoreAbove");
    menuAbove.Rect().anchorMin = menuAbove.Rect().anchorMax = {0.5f, 1};
    menuAbove.Rect().pivot = {0.5f, 1};
    menuAbove.Rect().anchoredPosition = {0, -MenuPanel::CardHeader + 46};
    menuAbove.Rect().sizeDelta = {200, 44};
    Label(menuAbove, 34, Look::Accent, TextAlign::MiddleCenter).SetText("▲");
    menuScroll.moreAbove = &menuAbove;
    menuScroll.moreBelow = &menuBelow;
    GameObject& menuTemplate = ButtonTemplate(scene, "MenuButton", &menuRoot, Look::MenuButtonSize,
                                              Look::MenuButtonFill, Look::ChoiceText);

    // Toasts and floating hearts, over everything and taking no pointer.
    FeedbackElements feedback = AddFeedback(scene, canvas);

    // Managers and their wiring.
    MenuPanel& menu = managers.AddComponent<MenuPanel>();
    menu.root = &menuRoot;
    menu.titleText = &menuTitleText;
    menu.buttonParent = &menuButtons;
    menu.buttonPrefab = &menuTemplate;
    menu.card = &menuCard;
    menu.scroll = &menuScroll;
    menu.areaBottom = Look::MenuAreaBottom;
    menu.areaTop = Look::MenuAreaTop;
    menu.overflowBottom = Look::MenuOverflowBottom;

    DialogueManager& dialogue = managers.AddComponent<DialogueManager>();
    dialogue.dialogueText = refs.dialogueText;
    dialogue.nameText = refs.nameText;
    dialogue.namePanel = refs.namePanel;
    dialogue.choicePanel = &choices;
    dialogue.choiceButtonPrefab = &choiceTemplate;
    dialogue.dayText = refs.dayText;
    dialogue.affinityText = refs.affinityText;
    dialogue.moneyText = refs.moneyText;
    dialogue.nextIndicator = &nextText;
    refs.dialogueManager = &dialogue;

    AddGameStateManagers(managers);
    PresentationElements presentation{&backgroundImage, &backgroundFitter, &cgImage, &cgFitter, &fade,
                                      &hintText};
    AddPresentation(scene, refs, presentation);
    AddActivities(scene, refs);
    AddComfort(scene, refs);
    WireSaves(refs, {&backgroundImage, &character, &cgImage});

    ScreenWiring screen{&menu, &menuDimmer, &hintGate, title, dayCard, feedback};
    WireScreen(scene, refs, screen);

    GameManager& game = managers.AddComponent<GameManager>();
    game.startStoryFile = settings.startStoryFile;
    game.dialogueManager = &dialogue;
    game.titleScreen = refs.titleScreen;
    refs.gameManager = &game;
    // Built last, so that it is drawn over every button it can stand on.
    refs.focusRing = &FocusRing::Build(canvas, managers);
    game.focusRing = refs.focusRing;
    managers.AddComponent<ScreenMirrorFeed>().dialogueBox = refs.dialogueBox;
    systemClick.AddListener([&game] { game.ShowSystemMenu(); });
    if (title.menuButton) title.menuButton->AddListener([&game] { game.ShowSystemMenu(); });
    // Under a menu or a reading panel her breath, hair and blinks rest, and so does the screen.
    scene.SetAmbientRest([] {
        const MenuPanel* open = MenuPanel::Instance();
        return (open && open->IsOpen()) || AnyPanelOpen();
    });
    return refs;
}

}  // namespace Cubiclove
