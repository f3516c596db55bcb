// The scene's look: sizes and colours of the phone layout.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove::Look {

// Phones keep notches and gesture bars in the top and bottom 4 % of the screen.
inline constexpr const char* TitleBackground = "Backgrounds/office_day";

inline constexpr float SafeInset = 1920.0f * 0.04f + 8.0f;
inline constexpr float Margin = 28.0f;

inline constexpr float HudHeight = 170.0f;
inline constexpr float HudTextSize = 40.0f;
inline constexpr float HudSmallTextSize = 32.0f;

// The dialogue box stands on the quick bar's row.
inline constexpr float DialogueBottom = SafeInset + 124.0f;
inline constexpr float DialogueHeight = 350.0f;
inline constexpr float DialogueTextSize = 46.0f;
inline constexpr Vector2 NamePlateSize{300, 84};
inline constexpr float NameTextSize = 42.0f;

// The heroine stands behind the dialogue box with her body zone's middle above it, so every zone
// of her picture can be tapped.
inline constexpr float CharacterBottom = 330.0f;
// The heroine's pictures are 2:3 portraits.
inline constexpr Vector2 CharacterSize{1000, 1500};

inline constexpr Vector2 ChoiceSize{900, 70};
// The top of the choice column: just below the heroine's face.
inline constexpr float ChoiceTop = 1000.0f;
inline constexpr float ButtonTextSize = 38.0f;
inline constexpr Vector2 MenuCardSize{960, 1010};
inline constexpr Vector2 MenuButtonSize{820, 76};
inline constexpr float MenuTitleSize = 46.0f;

inline constexpr Color HudFill{0.05f, 0.06f, 0.1f, 0.55f};
inline constexpr Color HudText{1, 1, 1, 1};
inline constexpr Color Money{1.0f, 0.88f, 0.55f, 1};
inline constexpr Color DialogueFill{0.06f, 0.07f, 0.12f, 0.96f};
inline constexpr Color DialogueText{0.97f, 0.97f, 1, 1};
inline constexpr Color NamePlateFill{0.93f, 0.45f, 0.58f, 1};
inline constexpr Color NameText{1, 1, 1, 1};
inline constexpr Color Accent{1.0f, 0.72f, 0.8f, 1};
inline constexpr Color ChoiceFill{0.16f, 0.2f, 0.34f, 0.94f};
inline constexpr Color ChoiceText{1, 1, 1, 1};
inline constexpr Color Dimmer{0, 0, 0, 0.62f};
inline constexpr Color MenuFill{0.1f, 0.11f, 0.18f, 1};
inline constexpr Color MenuTitle{1.0f, 0.8f, 0.87f, 1};
inline constexpr Color MenuButtonFill{0.2f, 0.24f, 0.4f, 1};
inline constexpr Color HintText{1.0f, 0.8f, 0.87f, 1};

}  // namespace Cubiclove::Look
