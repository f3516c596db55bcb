// The settings panel's rows and how a slider's fraction maps onto each setting.
#include "screens/SettingsPanel.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/DialogueBoxLook.hpp"
#include "screens/LineVoice.hpp"
#include "screens/SaveBundleFlow.hpp"
#include "screens/Slider.hpp"
#include "screens/TextSizeLook.hpp"
#include "screens/TitleButtons.hpp"
#include "screens/UiKit.hpp"

namespace Cubiclove {
namespace {

namespace L = ComfortLook;
using Values = PlayerSettings::Values;

constexpr int SliderRows = 5;
constexpr float RowHeight = 206.0f;
constexpr float TrackWidth = 860.0f;
constexpr float FirstRowTop = L::PanelTop + L::PanelHeaderHeight + 20.0f;
constexpr float BodyTop = L::PanelTop + L::PanelHeaderHeight;
constexpr float BodyHeight = RectTransform::CanvasHeight - BodyTop - (L::PanelBottom + L::PanelFooterHeight);
constexpr float FooterScale = 1.2f;
// The marks of rows above and below the view, in the margin right of the rows, clear of a slider's knob
// at its right end.
constexpr float MarkWidth = 70.0f;
const char* const Labels[SliderRows] = {"글자 속도", "자동 진행 간격", "대화창 투명도", "배경음", "효과음"};

// The box's transparency runs from opaque to the thinnest fill at which its text stays readable.
float MaxTransparency() {
    return 1.0f - DialogueBoxLook::MinOpacity();
}

float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}
float Unlerp(float a, float b, float v) {
    return b > a ? (v - a) / (b - a) : 0.0f;
}

float FractionOf(int row, const Values& v) {
    switch (row) {
        case 0:
            return Unlerp(PlayerSettings::MinTextSpeed, PlayerSettings::MaxTextSpeed, v.textSpeed);
        case 1:
            return Unlerp(PlayerSettings::MinAutoDelay, PlayerSettings::MaxAutoDelay, v.autoDelay);
        case 2:
            return MaxTransparency() > 0 ? (1.0f - v.boxOpacity) / MaxTransparency() : 0.0f;
        case 3:
            return v.bgmVolume;
        default:
            return v.seVolume;
    }
}

void SetFraction(int row, Values& v, float f) {
    switch (row) {
        case 0:
            v.textSpeed = Lerp(PlayerSettings::MinTextSpeed, PlayerSettings::MaxTextSpeed, f);
            break;
        case 1:
            v.autoDelay = Lerp(PlayerSettings::MinAutoDelay, PlayerSettings::MaxAutoDelay, f);
            break;
        case 2:
            v.boxOpacity = 1.0f - f * MaxTransparency();
            break;
        case 3:
            v.bgmVolume = f;
            break;
        default:
            v.seVolume = f;
            break;
    }
}

std::string ValueText(int row, const Values& v) {
    switch (row) {
        case 0:
            return fmt::format("{:.0f}자/초", v.textSpeed);
        case 1:
            return fmt::format("{:.1f}초", v.autoDelay);
        case 2:
            return fmt::format("{:.0f}%", (1.0f - v.boxOpacity) * 100.0f);
        case 3:
            return fmt::format("{:.0f}%", v.bgmVolume * 100.0f);
        default:
            return fmt::format("{:.0f}%", v.seVolume * 100.0f);
    }
}

// The value as a screen reader says it beside the slider's label.
std::string SpokenValue(int row, const Values& v) {
    return row == 0 ? fmt::format("초당 {:.0f}자", v.textSpeed) : ValueText(row, v);
}

// The steps a key moves each slider over its width: 5 characters a second, about half a second, about 5
// percent of the box's transparency, 5 percent of a volume.
int StepsOf(int row) {
    switch (row) {
        case 0:
            return static_cast<int>(
                std::lround((PlayerSettings::MaxTextSpeed - PlayerSettings::MinTextSpeed) / 5));
        case 1:
            return static_cast<int>(
                std::lround((PlayerSettings::MaxAutoDelay - PlayerSettings::MinAutoDelay) / 0.5f));
        case 2:
            return std::max(1, static_cast<int>(std::lround(MaxTransparency() * 20)));
        default:
            return 20;
    }
}

}  // namespace

SettingsPanel& SettingsPanel::Build(GameObject& canvas, GameObject& host) {
    GameObject& root = UiKit::Fill(canvas, "SettingsPanel");
    UiKit::Panel(root, L::PanelFill);
    GameObject& header = UiKit::Place(root, "Header", {0.5f, 1}, {0.5f, 1}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelTop + L::PanelHeaderHeight});
    UiKit::Panel(header, L::PanelBand);
    GameObject& title = UiKit::Place(header, "Title", {0.5f, 0}, {0.5f, 0}, {0, 20}, {900, 100});
    UiKit::Label(title, "설정", L::PanelTitleSize, L::PanelTitle, TextAlign::MiddleCenter, true);

    SettingsPanel& panel = host.AddComponent<SettingsPanel>();
    panel.root = &root;
    SettingsPanel* self = &panel;
    panel.labels.Add(*title.GetComponent<Text>());

    // The rows stand in a view between header and footer that scrolls when they do not fit.
    GameObject& body = UiKit::Place(root, "Body", {0.5f, 1}, {0.5f, 1}, {0, -BodyTop},
                                    {RectTransform::CanvasWidth, BodyHeight});
    UiKit::Panel(body, {0, 0, 0, 0});
    body.AddComponent<RectMask>();
    ScrollView& scroll = body.AddComponent<ScrollView>();
    GameObject& content =
        UiKit::Place(body, "Rows", {0.5f, 1}, {0.5f, 1}, {0, 0}, {RectTransform::CanvasWidth, BodyHeight});
    scroll.content = &content.Rect();
    panel.placed.scroll = &scroll;
    panel.placed.content = &content;
    // In the margin right of the rows, at the view's top and foot, a mark while rows lie above or below
    // it (LayOut puts the foot's at the view's last row). Marks only: a drag, the wheel or the up and down
    // keys scroll the rows.
    const float markX = RectTransform::CanvasWidth / 2 - MarkWidth / 2 - 5;
    GameObject& above = UiKit::Place(body, "MoreAbove", {0.5f, 1}, {0.5f, 1}, {markX, 0}, {MarkWidth, 80});
    UiKit::Label(above, "▲", 40, Look::Accent, TextAlign::MiddleCenter);
    scroll.moreAbove = &above;
    GameObject& below = UiKit::Place(body, "MoreBelow", {0.5f, 1}, {0.5f, 1}, {markX, 0}, {MarkWidth, 80});
    UiKit::Label(below, "▼", 40, Look::Accent, TextAlign::MiddleCenter);
    scroll.moreBelow = &below;

    for (int i = 0; i < SliderRows; ++i) {
        const float top = FirstRowTop + static_cast<float>(i) * RowHeight;
        GameObject& row =
            UiKit::Place(content, Labels[i], {0.5f, 1}, {0.5f, 1}, {0, -top}, {TrackWidth, RowHeight});
        GameObject& label = UiKit::Place(row, "Label", {0, 1}, {0, 1}, {0, 0}, {560, 60});
        panel.labels.Add(UiKit::Label(label, Labels[i], 42, L::PanelText, TextAlign::MiddleLeft, true));
        GameObject& value = UiKit::Place(row, "Value", {1, 1}, {1, 1}, {0, 0}, {300, 60});
        Text& valueText =
            panel.labels.Add(UiKit::Label(value, "", 40, L::PanelTitle, TextAlign::MiddleRight));

        // The track takes pointers over a thumb's height; the bar drawn in it is thin.
        GameObject& track = UiKit::Place(row, "Track", {0, 1}, {0, 1}, {0, -62}, {TrackWidth, L::MinTarget});
        UiKit::Panel(track, {0, 0, 0, 0});
        GameObject& bar = UiKit::Place(track, "Bar", {0, 0.5f}, {0, 0.5f}, {0, 0}, {TrackWidth, 18});
        UiKit::Panel(bar, L::TrackFill, false);
        GameObject& fill = UiKit::Place(track, "Fill", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 18});
        UiKit::Panel(fill, L::TrackOn, false);
        GameObject& knob = UiKit::Place(track, "Knob", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {58, 58});
        UiKit::Panel(knob, L::KnobFill, false);

        Slider& slider = track.AddComponent<Slider>();
        slider.label = Labels[i];
        slider.steps = StepsOf(i);
        slider.fill = &fill;
        slider.knob = &knob;
        slider.onChange = [self, i](float f, bool final) { self->Changed(i, f, final); };
        panel.rows[static_cast<std::size_t>(i)] = {&slider, &valueText};
        const auto at = static_cast<std::size_t>(i);
        panel.placed.rows[at] = &row;
        panel.placed.labels[at] = &label;
        panel.placed.values[at] = &value;
        panel.placed.tracks[at] = &track;
    }

    // The switches, two to a row.
    const float toggleTop = FirstRowTop + SliderRows * RowHeight;
    const float toggleWidth = (TrackWidth - Look::TargetGap) / 2;
    const std::array<std::pair<const char*, std::function<void()>>, Toggles> switches{{
        {"읽지 않은 대사도 스킵", [self] { self->ToggleSkipUnread(); }},
        {"움직임 줄이기", [self] { self->ToggleReducedMotion(); }},
        {"대사 읽어 주기", [self] { self->ToggleVoice(); }},
    }};
    for (int i = 0; i < Toggles; ++i) {
        const float x = -TrackWidth / 2 + static_cast<float>(i % 2) * (toggleWidth + Look::TargetGap);
        const float y = toggleTop + static_cast<float>(i / 2) * (L::MinTarget + Look::TargetGap);
        GameObject& toggle = UiKit::Place(content, switches[static_cast<std::size_t>(i)].first, {0.5f, 1},
                                          {0, 1}, {x, -y}, {toggleWidth, L::MinTarget});
        panel.toggleButtons[static_cast<std::size_t>(i)] =
            &UiKit::LabelButton(toggle, switches[static_cast<std::size_t>(i)].first, 32, L::ButtonFill,
                                L::PanelText, switches[static_cast<std::size_t>(i)].second);
        toggle.Child(0).Rect().Stretch(20, 0, 104, 0);
        Text* toggleLabel = toggle.Child(0).GetComponent<Text>();
        toggleLabel->align = TextAlign::MiddleLeft;
        panel.labels.Add(*toggleLabel);
        panel.toggleLabels[static_cast<std::size_t>(i)] = toggleLabel;
        panel.placed.toggles[static_cast<std::size_t>(i)] = &toggle;
        GameObject& state = UiKit::Place(toggle, "State", {1, 0.5f}, {1, 0.5f}, {-14, 0}, {84, 64});
        panel.toggleFills[static_cast<std::size_t>(i)] = &UiKit::Panel(state, L::TrackFill, false);
        GameObject& stateText = UiKit::Fill(state, "Text");
        panel.toggleStates[static_cast<std::size_t>(i)] =
            &panel.labels.Add(UiKit::Label(stateText, "끔", 32, L::PanelText, TextAlign::MiddleCenter, true));
    }

    // Why the voice cannot be used here: beside its switch, or under it where the switches take a row
    // each (LayOut).
    GameObject& reason =
        UiKit::Place(content, "VoiceReason", {0.5f, 1}, {0, 1}, {0, 0}, {toggleWidth, L::MinTarget});
    panel.voiceReason = &panel.labels.Add(UiKit::Label(reason, "", 30, L::PanelDim, TextAlign::MiddleLeft));
    panel.placed.voiceReason = &reason;

    // The text size: a label and its three steps, the one in force lit.
    const float sizeTop =
        toggleTop + static_cast<float>((Toggles + 1) / 2) * (L::MinTarget + Look::TargetGap);
    GameObject& sizeRow =
        UiKit::Place(content, "TextSize", {0.5f, 1}, {0.5f, 1}, {0, -sizeTop}, {TrackWidth, L::MinTarget});
    GameObject& sizeLabel = UiKit::Place(sizeRow, "Label", {0, 1}, {0, 1}, {0, 0}, {190, L::MinTarget});
    panel.labels.Add(UiKit::Label(sizeLabel, "글자 크기", 40, L::PanelText, TextAlign::MiddleLeft, true));
    panel.placed.sizeLabel = &sizeLabel;
    const float stepWidth = (TrackWidth - 190 - TextSizeLook::Steps * Look::TargetGap) / TextSizeLook::Steps;
    for (int i = 0; i < TextSizeLook::Steps; ++i) {
        const float x = 190 + Look::TargetGap + static_cast<float>(i) * (stepWidth + Look::TargetGap);
        GameObject& step =
            UiKit::Place(sizeRow, TextSizeLook::Names[i], {0, 1}, {0, 1}, {x, 0}, {stepWidth, L::MinTarget});
        panel.sizeButtons[static_cast<std::size_t>(i)] =
            &UiKit::LabelButton(step, TextSizeLook::Names[i], 34, L::ButtonFill, L::PanelText,
                                [self, i] { self->SetTextSize(i); });
        panel.labels.Add(*step.Child(0).GetComponent<Text>());
        panel.placed.sizeSteps[static_cast<std::size_t>(i)] = &step;
        panel.sizeFills[static_cast<std::size_t>(i)] = step.GetComponent<Image>();
    }

    GameObject& footer = UiKit::Place(root, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelBottom + L::PanelFooterHeight});
    UiKit::Panel(footer, L::PanelBand);
    GameObject& close = UiKit::Place(footer, "Close", {0.5f, 1}, {0.5f, 1}, {0, -26}, L::CloseButtonSize);
    UiKit::LabelButton(close, "닫기", L::PanelTextSize, L::ButtonFill, L::PanelText,
                       [self] { self->Close(); });
    panel.footerLabels.Add(*close.Child(0).GetComponent<Text>());
    // Opened from the title, the panel also carries the saves off the device and onto it.
    GameObject& transfer = UiKit::Place(footer, "SaveTransfer", {0.5f, 1}, {0.5f, 1}, {0, -20},
                                        {RectTransform::CanvasWidth, 132});
    const float side = L::CloseButtonSize.x / 2 + 24 + 145;
    GameObject& exportButton = UiKit::Place(transfer, "Export", {0.5f, 1}, {0.5f, 1}, {-side, 0}, {290, 132});
    UiKit::LabelButton(exportButton, SaveBundleFlow::ExportLabel, 36, L::ButtonFill, L::PanelText,
                       [] { SaveBundleFlow::Export(); });
    panel.footerLabels.Add(*exportButton.Child(0).GetComponent<Text>());
    GameObject& importButton = UiKit::Place(transfer, "Import", {0.5f, 1}, {0.5f, 1}, {side, 0}, {290, 132});
    UiKit::LabelButton(importButton, SaveBundleFlow::ImportLabel, 36, L::ButtonFill, L::PanelText,
                       [] { SaveBundleFlow::Import(); });
    panel.footerLabels.Add(*importButton.Child(0).GetComponent<Text>());
    transfer.SetActive(false);
    panel.transferRow = &transfer;
    return panel;
}

void SettingsPanel::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    ReadingPanel::Awake();
}

void SettingsPanel::OnDestroy() {
    ReleaseInstance();
}

void SettingsPanel::LayOut(float scale) {
    laidOutAt = scale;
    labels.Apply(scale);
    // The footer's buttons are narrow: their labels grow less, and stay within two lines.
    footerLabels.Apply(std::min(scale, FooterScale));
    // At the first size the rows stand close and fit. Above it each row (a slider, a switch, the text
    // size) takes a slot of one pitch, the view is whole slots tall and scrolls a slot at a time, so a row
    // is never cut at the view's edge.
    const bool slots = scale > 1;
    const float labelHeight = slots ? std::ceil(60.0f * scale) : 56.0f;
    const float pitch = labelHeight + 2 + L::MinTarget + 24;
    float y = slots ? 0.0f : FirstRowTop - BodyTop;
    const auto next = [&](float height) {
        const float at = slots ? y + 12 : y;
        y += slots ? pitch : height;
        return at;
    };
    for (std::size_t i = 0; i < placed.rows.size(); ++i) {
        const float height = labelHeight + 2 + L::MinTarget + (slots ? 12.0f : 0.0f);
        placed.rows[i]->Rect().anchoredPosition = {0, -next(height)};
        placed.rows[i]->Rect().sizeDelta.y = height;
        placed.labels[i]->Rect().sizeDelta.y = labelHeight;
        placed.values[i]->Rect().sizeDelta.y = labelHeight;
        placed.tracks[i]->Rect().anchoredPosition = {0, -(labelHeight + 2)};
    }
    // Two switches to a row at the first size; one to a row, whole width, above it.
    const std::size_t perRow = slots ? 1 : 2;
    const float toggleWidth = perRow == 2 ? (TrackWidth - Look::TargetGap) / 2 : TrackWidth;
    float rowTop = 0;
    for (std::size_t i = 0; i < placed.toggles.size(); ++i) {
        if (i % perRow == 0) rowTop = next(L::MinTarget + Look::TargetGap);
        RectTransform& r = placed.toggles[i]->Rect();
        r.anchoredPosition = {
            -TrackWidth / 2 + static_cast<float>(i % perRow) * (toggleWidth + Look::TargetGap), -rowTop};
        r.sizeDelta.x = toggleWidth;
        // The voice's reason: in the other half of its row, or under the switch in the rest of its slot.
        if (i == VoiceToggle) {
            RectTransform& why = placed.voiceReason->Rect();
            why.anchoredPosition = perRow == 2
                                       ? Vector2{-TrackWidth / 2 + toggleWidth + Look::TargetGap, -rowTop}
                                       : Vector2{-TrackWidth / 2, -(rowTop + L::MinTarget)};
            why.sizeDelta = {toggleWidth, perRow == 2 ? L::MinTarget : labelHeight + 14};
        }
    }
    // The text size: its label beside the steps at the first size, over them above it.
    GameObject& sizeRow = *placed.sizeLabel->Parent();
    const bool beside = !slots;
    const float labelWidth = beside ? 190.0f : TrackWidth;
    placed.sizeLabel->Rect().sizeDelta = {labelWidth, beside ? L::MinTarget : labelHeight};
    const float stepsLeft = beside ? labelWidth + Look::TargetGap : 0;
    const float stepsTop = beside ? 0 : labelHeight + 2;
    sizeRow.Rect().anchoredPosition = {0, -next(stepsTop + L::MinTarget + (slots ? 20.0f : 0.0f))};
    sizeRow.Rect().sizeDelta.y = stepsTop + L::MinTarget;
    const float stepWidth =
        (TrackWidth - stepsLeft - static_cast<float>(TextSizeLook::Steps - 1) * Look::TargetGap) /
        TextSizeLook::Steps;
    for (std::size_t i = 0; i < placed.sizeSteps.size(); ++i) {
        RectTransform& r = placed.sizeSteps[i]->Rect();
        r.anchoredPosition = {stepsLeft + static_cast<float>(i) * (stepWidth + Look::TargetGap), -stepsTop};
        r.sizeDelta.x = stepWidth;
    }
    placed.content->Rect().sizeDelta.y = y;
    const float viewHeight = slots ? std::min(y, std::floor(BodyHeight / pitch) * pitch) : BodyHeight;
    placed.scroll->Rect().sizeDelta.y = viewHeight;
    if (GameObject* below = placed.scroll->moreBelow)
        below->Rect().anchoredPosition.y = -(viewHeight - below->Rect().sizeDelta.y);
    placed.scroll->rowStep = slots ? pitch : L::MinTarget + Look::TargetGap;
    placed.scroll->SetContentHeight(y);
    placed.scroll->SetOffset(0);
}

void SettingsPanel::Open() {
    LineVoice::PrepareService();
    if (transferRow) transferRow->SetActive(TitleButtons::TitleShowing());
    LayOut(TextScaleNow());
    Show();
    Refresh();
}

void SettingsPanel::Refresh() {
    const PlayerSettings* settings = PlayerSettings::Instance();
    const Values v = settings ? settings->Current() : Values{};
    for (int i = 0; i < SliderRows; ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        if (row.slider) {
            row.slider->Show(FractionOf(i, v));
            row.slider->valueText = SpokenValue(i, v);
        }
        if (row.value) row.value->SetText(ValueText(i, v));
    }
    for (std::size_t i = 0; i < sizeFills.size(); ++i) {
        const bool chosen = static_cast<std::int32_t>(i) == v.textSize;
        if (sizeFills[i]) sizeFills[i]->SetColour(chosen ? L::AccentFill : L::ButtonFill);
        if (sizeButtons[i]) sizeButtons[i]->pressed = chosen;
    }
    // The voice is greyed where the platform cannot speak; it shows off there, whatever is kept.
    shownReason = LineVoice::Unavailable();
    const bool voiceUsable = shownReason.empty();
    const bool on[Toggles] = {v.skipUnread, v.reducedMotion, v.voice && voiceUsable};
    const bool usable[Toggles] = {true, true, voiceUsable};
    for (std::size_t i = 0; i < Toggles; ++i) {
        if (toggleStates[i]) toggleStates[i]->SetText(on[i] ? "켬" : "끔");
        if (toggleFills[i]) toggleFills[i]->SetColour(on[i] ? L::TrackOn : L::TrackFill);
        if (toggleButtons[i]) {
            toggleButtons[i]->interactable = usable[i];
            if (Image* fill = toggleButtons[i]->Object().GetComponent<Image>())
                fill->SetColour(usable[i] ? L::ButtonFill : L::LockedFrame);
        }
        if (toggleLabels[i]) toggleLabels[i]->SetColour(usable[i] ? L::PanelText : L::PanelDim);
        if (toggleStates[i]) toggleStates[i]->SetColour(usable[i] ? L::PanelText : L::PanelDim);
    }
    if (voiceReason) voiceReason->SetText(shownReason);
}

void SettingsPanel::Changed(int row, float fraction, bool final) {
    PlayerSettings* settings = PlayerSettings::Instance();
    if (!settings) return;
    Values v = settings->Current();
    SetFraction(row, v, fraction);
    settings->Set(v, final);
    Refresh();
}

void SettingsPanel::ToggleSkipUnread() {
    PlayerSettings* settings = PlayerSettings::Instance();
    if (!settings) return;
    Values v = settings->Current();
    v.skipUnread = !v.skipUnread;
    settings->Set(v);
    Refresh();
}

void SettingsPanel::SetTextSize(int step) {
    PlayerSettings* settings = PlayerSettings::Instance();
    if (!settings) return;
    Values v = settings->Current();
    v.textSize = step;
    settings->Set(v);
    if (TextScaleNow() != laidOutAt) {
        LayOut(TextScaleNow());
        // The rows move under the finger: the row just pressed is brought back into view.
        placed.scroll->ScrollIntoView(placed.sizeLabel->Parent()->Rect());
    }
    Refresh();
}

void SettingsPanel::ToggleReducedMotion() {
    PlayerSettings* settings = PlayerSettings::Instance();
    if (!settings) return;
    Values v = settings->Current();
    v.reducedMotion = !v.reducedMotion;
    v.reducedMotionChosen = true;
    settings->Set(v);
    Refresh();
}

void SettingsPanel::ToggleVoice() {
    PlayerSettings* settings = PlayerSettings::Instance();
    if (!settings || !LineVoice::Unavailable().empty()) return;
    Values v = settings->Current();
    v.voice = !v.voice;
    settings->Set(v);
    Refresh();
}

// The speech service may come or go while the panel is open (a connection made, a browser's voices
// loaded): the voice's row follows it, the window waking now and then while the service gets ready.
void SettingsPanel::LateUpdate() {
    // The up and down keys scroll the rows a row at a time, the page keys by a view's height.
    if (const Input* input = Services().input; input && IsOpen() && placed.scroll) {
        const int page = placed.scroll->RowsInView();
        const int by = (input->GetKeyDown(Key::Down) ? 1 : 0) - (input->GetKeyDown(Key::Up) ? 1 : 0) +
                       (input->GetKeyDown(Key::PageDown) ? page : 0) -
                       (input->GetKeyDown(Key::PageUp) ? page : 0);
        if (by != 0) placed.scroll->ScrollByRows(by);
    }
    if (IsOpen() && LineVoice::Unavailable() != shownReason) Refresh();
    if (IsOpen() && LineVoice::ServicePreparing()) GetScene().RequestFrame(FrameBeat::Idle);
    CloseOnEscape();
}

}  // namespace Cubiclove
