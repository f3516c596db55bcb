// The look of the quick bar and the reading panels: sizes and colours on the 1080 x 1920 canvas.
#pragma once

#include "platform/ui/Vector.hpp"
#include "screens/SceneLook.hpp"

namespace Cubiclove::ComfortLook {

// The quick bar sits between the dialogue box and the gesture strip, in two rows of four thumb-sized
// buttons.
inline constexpr float QuickBarBottom = Look::QuickBarBottom;
inline constexpr int QuickColumns = 4;
inline constexpr float QuickButtonHeight = Look::MinTarget;
inline constexpr float QuickButtonGap = Look::TargetGap;
inline constexpr float QuickButtonWidth =
    (1080.0f - 2 * Look::Margin - (QuickColumns - 1) * QuickButtonGap) / QuickColumns;
inline constexpr float QuickTextSize = 36.0f;

// Panels cover the screen between the notch strip and the gesture strip.
inline constexpr float PanelTop = Look::SafeInset;
inline constexpr float PanelBottom = Look::SafeInset;
inline constexpr float PanelHeaderHeight = 150.0f;
inline constexpr float PanelFooterHeight = 170.0f;
inline constexpr float PanelTitleSize = 52.0f;
inline constexpr float PanelTextSize = 40.0f;
inline constexpr Vector2 CloseButtonSize{360, Look::MinTarget};
inline constexpr float MinTarget = Look::MinTarget;

inline constexpr Color QuickFill{0.08f, 0.09f, 0.15f, 0.86f};
inline constexpr Color QuickOnFill{0.93f, 0.45f, 0.58f, 0.95f};
inline constexpr Color QuickText{0.95f, 0.95f, 1, 1};
// Opaque: the story under a panel is not drawn at all.
inline constexpr Color PanelFill{0.07f, 0.08f, 0.13f, 1};
inline constexpr Color PanelBand{0.11f, 0.12f, 0.2f, 1};
inline constexpr Color PanelTitle{1.0f, 0.8f, 0.87f, 1};
inline constexpr Color PanelText{0.95f, 0.95f, 1, 1};
inline constexpr Color PanelDim{0.62f, 0.64f, 0.72f, 1};
inline constexpr Color ButtonFill{0.2f, 0.24f, 0.4f, 1};
inline constexpr Color AccentFill{0.93f, 0.45f, 0.58f, 1};
inline constexpr Color TrackFill{0.22f, 0.24f, 0.34f, 1};
inline constexpr Color TrackOn{0.93f, 0.45f, 0.58f, 1};
inline constexpr Color KnobFill{1, 1, 1, 1};
inline constexpr Color LockedFrame{0.18f, 0.19f, 0.27f, 1};
inline constexpr Color LockedInner{0.1f, 0.11f, 0.17f, 1};
inline constexpr Color NoticeFill{0.05f, 0.06f, 0.1f, 0.92f};

// Speaker names in the history, by heroine; every other speaker in the third colour.
inline constexpr Color SeraName{1.0f, 0.62f, 0.74f, 1};
inline constexpr Color ChoaName{1.0f, 0.8f, 0.45f, 1};
inline constexpr Color OtherName{0.62f, 0.8f, 1.0f, 1};
inline constexpr Color PickedChoice{0.75f, 0.95f, 0.75f, 1};

}  // namespace Cubiclove::ComfortLook
