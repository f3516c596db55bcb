// The settings panel's rows and how a slider's fraction maps onto each setting.
#include "screens/SettingsPanel.hpp"

#include <array>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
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
// Each slider row: its label, then the track taking pointers over a thumb's height.
constexpr float RowHeight = 192.0f;
constexpr float LabelHeight = 56.0f;
constexpr float TrackTop = 58.0f;
constexpr float TrackWidth = 860.0f;
constexpr float FirstRowTop = L::PanelTop + L::PanelHeaderHeight + 20.0f;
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

    for (int i = 0; i < SliderRows; ++i) {
        const float top = FirstRowTop + static_cast<float>(i) * RowHeight;
        GameObject& row =
            UiKit::Place(root, Labels[i], {0.5f, 1}, {0.5f, 1}, {0, -top}, {TrackWidth, RowHeight});
        GameObject& label = UiKit::Place(row, "Label", {0, 1}, {0, 1}, {0, 0}, {560, LabelHeight});
        UiKit::Label(label, Labels[i], 42, L::PanelText, TextAlign::MiddleLeft, true);
        GameObject& value = UiKit::Place(row, "Value", {1, 1}, {1, 1}, {0, 0}, {300, LabelHeight});
        Text& valueText = UiKit::Label(value, "", 40, L::PanelTitle, TextAlign::MiddleRight);

        // The track takes pointers over a thumb's height; the bar drawn in it is thin.
        GameObject& track =
            UiKit::Place(row, "Track", {0, 1}, {0, 1}, {0, -TrackTop}, {TrackWidth, L::MinTarget});
        UiKit::Panel(track, {0, 0, 0, 0});
        GameObject& bar = UiKit::Place(track, "Bar", {0, 0.5f}, {0, 0.5f}, {0, 0}, {TrackWidth, 18});
        UiKit::Panel(bar, L::TrackFill, false);
        GameObject& fill = UiKit::Place(track, "Fill", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 18});
        UiKit::Panel(fill, L::TrackOn, false);
        GameObject& knob = UiKit::Place(track, "Knob", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {58, 58});
        UiKit::Panel(knob, L::KnobFill, false);

        Slider& slider = track.AddComponent<Slider>();
        slider.label = Labels[i];
        slider.fill = &fill;
        slider.knob = &knob;
        slider.onChange = [self, i](float f, bool final) { self->Changed(i, f, final); };
        panel.rows[static_cast<std::size_t>(i)] = {&slider, &valueText};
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
        GameObject& toggle = UiKit::Place(root, switches[static_cast<std::size_t>(i)].first, {0.5f, 1},
                                          {0, 1}, {x, -y}, {toggleWidth, L::MinTarget});
        panel.toggleButtons[static_cast<std::size_t>(i)] =
            &UiKit::LabelButton(toggle, switches[static_cast<std::size_t>(i)].first, 32, L::ButtonFill,
                                L::PanelText, switches[static_cast<std::size_t>(i)].second);
        toggle.Child(0).Rect().Stretch(20, 0, 104, 0);
        Text* toggleLabel = toggle.Child(0).GetComponent<Text>();
        toggleLabel->align = TextAlign::MiddleLeft;
        panel.toggleLabels[static_cast<std::size_t>(i)] = toggleLabel;
        GameObject& state = UiKit::Place(toggle, "State", {1, 0.5f}, {1, 0.5f}, {-14, 0}, {84, 64});
        panel.toggleFills[static_cast<std::size_t>(i)] = &UiKit::Panel(state, L::TrackFill, false);
        GameObject& stateText = UiKit::Fill(state, "Text");
        panel.toggleStates[static_cast<std::size_t>(i)] =
            &UiKit::Label(stateText, "끔", 32, L::PanelText, TextAlign::MiddleCenter, true);
    }

    // Beside the voice's switch, in the other half of its row: why it cannot be used here.
    {
        const int i = static_cast<int>(VoiceToggle);
        const float x = -TrackWidth / 2 + static_cast<float>(1 - i % 2) * (toggleWidth + Look::TargetGap);
        const float y = toggleTop + static_cast<float>(i / 2) * (L::MinTarget + Look::TargetGap);
        GameObject& reason =
            UiKit::Place(root, "VoiceReason", {0.5f, 1}, {0, 1}, {x, -y}, {toggleWidth, L::MinTarget});
        panel.voiceReason = &UiKit::Label(reason, "", 30, L::PanelDim, TextAlign::MiddleLeft);
    }

    // The text size: a label and its three steps, the one in force lit.
    const float sizeTop =
        toggleTop + static_cast<float>((Toggles + 1) / 2) * (L::MinTarget + Look::TargetGap);
    GameObject& sizeRow =
        UiKit::Place(root, "TextSize", {0.5f, 1}, {0.5f, 1}, {0, -sizeTop}, {TrackWidth, L::MinTarget});
    GameObject& sizeLabel = UiKit::Place(sizeRow, "Label", {0, 0.5f}, {0, 0.5f}, {0, 0}, {190, L::MinTarget});
    UiKit::Label(sizeLabel, "글자 크기", 40, L::PanelText, TextAlign::MiddleLeft, true);
    const float stepWidth = (TrackWidth - 190 - TextSizeLook::Steps * Look::TargetGap) / TextSizeLook::Steps;
    for (int i = 0; i < TextSizeLook::Steps; ++i) {
        const float x = 190 + Look::TargetGap + static_cast<float>(i) * (stepWidth + Look::TargetGap);
        GameObject& step = UiKit::Place(sizeRow, TextSizeLook::Names[i], {0, 0.5f}, {0, 0.5f}, {x, 0},
                                        {stepWidth, L::MinTarget});
        UiKit::LabelButton(step, TextSizeLook::Names[i], 34, L::ButtonFill, L::PanelText,
                           [self, i] { self->SetTextSize(i); });
        panel.sizeFills[static_cast<std::size_t>(i)] = step.GetComponent<Image>();
    }

    GameObject& footer = UiKit::Place(root, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelBottom + L::PanelFooterHeight});
    UiKit::Panel(footer, L::PanelBand);
    GameObject& close = UiKit::Place(footer, "Close", {0.5f, 1}, {0.5f, 1}, {0, -26}, L::CloseButtonSize);
    UiKit::LabelButton(close, "닫기", L::PanelTextSize, L::ButtonFill, L::PanelText,
                       [self] { self->Close(); });
    // Opened from the title, the panel also carries the saves off the device and onto it.
    GameObject& transfer = UiKit::Place(footer, "SaveTransfer", {0.5f, 1}, {0.5f, 1}, {0, -20},
                                        {RectTransform::CanvasWidth, 132});
    const float side = L::CloseButtonSize.x / 2 + 24 + 145;
    GameObject& exportButton = UiKit::Place(transfer, "Export", {0.5f, 1}, {0.5f, 1}, {-side, 0}, {290, 132});
    UiKit::LabelButton(exportButton, SaveBundleFlow::ExportLabel, 36, L::ButtonFill, L::PanelText,
                       [] { SaveBundleFlow::Export(); });
    GameObject& importButton = UiKit::Place(transfer, "Import", {0.5f, 1}, {0.5f, 1}, {side, 0}, {290, 132});
    UiKit::LabelButton(importButton, SaveBundleFlow::ImportLabel, 36, L::ButtonFill, L::PanelText,
                       [] { SaveBundleFlow::Import(); });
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

void SettingsPanel::Open() {
    LineVoice::PrepareService();
    if (transferRow) transferRow->SetActive(TitleButtons::TitleShowing());
    Show();
    Refresh();
}

void SettingsPanel::Refresh() {
    const PlayerSettings* settings = PlayerSettings::Instance();
    const Values v = settings ? settings->Current() : Values{};
    for (int i = 0; i < SliderRows; ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        if (row.slider) row.slider->Show(FractionOf(i, v));
        if (row.value) row.value->SetText(ValueText(i, v));
    }
    for (std::size_t i = 0; i < sizeFills.size(); ++i)
        if (sizeFills[i])
            sizeFills[i]->SetColour(static_cast<std::int32_t>(i) == v.textSize ? L::AccentFill
                                                                               : L::ButtonFill);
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
// loaded): the voice's row follows it.
void SettingsPanel::LateUpdate() {
    if (IsOpen() && LineVoice::Unavailable() != shownReason) Refresh();
    if (IsOpen() && LineVoice::ServicePreparing()) GetScene().RequestFrame(FrameBeat::Idle);
    CloseOnEscape();
}

}  // namespace Cubiclove
