// The scene's look: sizes and colours of the phone layout.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove::Look {

// Phones keep notches and gesture bars in the top and bottom 4 % of the screen.
inline constexpr const char* TitleBackground = "Backgrounds/office_day";

inline constexpr float SafeInset = 1920.0f * 0.04f + 8.0f;
inline constexpr float Margin = 28.0f;

inline constexpr float HudHeight = 172.0f;
inline constexpr float HudTextSize = 40.0f;
inline constexpr float HudSmallTextSize = 32.0f;

// A button is at least 132 x 132, with 24 to the next: on a phone held upright a canvas unit is about a
// third of a CSS pixel, so that is the 44 px a thumb needs.
inline constexpr float MinTarget = 132.0f;
inline constexpr float TargetGap = 24.0f;

// Two rows of thumb-sized buttons have room between the gesture strip and the dialogue box.
inline constexpr float QuickBarBottom = SafeInset + 2.0f;
inline constexpr float QuickBarHeight = 2 * MinTarget + TargetGap;
inline constexpr float DialogueBottom = QuickBarBottom + QuickBarHeight + TargetGap;
inline constexpr float DialogueHeight = 350.0f;
inline constexpr float DialogueTop = DialogueBottom + DialogueHeight;
inline constexpr float DialogueTextSize = 46.0f;
inline constexpr Vector2 NamePlateSize{300, 84};
inline constexpr float NameTextSize = 42.0f;

// The heroine stands behind the dialogue box with her body zone's middle above it, so every zone
// of her picture can be tapped.
inline constexpr float CharacterBottom = 470.0f;
// The heroine's pictures are 2:3 portraits; her head's middle stays below the HUD.
inline constexpr Vector2 CharacterSize{880, 1320};

inline constexpr Vector2 ChoiceSize{900, MinTarget};
// The foot of the choice column: clear of the name plate on the dialogue box's top edge. Three choices
// end below the heroine's face.
inline constexpr float ChoiceBottom = DialogueTop + NamePlateSize.y * 0.5f + TargetGap;
inline constexpr float ButtonTextSize = 38.0f;
inline constexpr float MenuCardWidth = 960.0f;
inline constexpr Vector2 MenuButtonSize{820, MinTarget};
inline constexpr float MenuTitleSize = 46.0f;
// Menus stand between the dialogue box and the top of the safe area.
inline constexpr float MenuAreaBottom = DialogueTop + 24.0f;
inline constexpr float MenuAreaTop = 1920.0f - SafeInset;
// A menu too tall for that reaches down over the dialogue box, never over the quick bar's strip (hidden
// under a menu), where toasts show.
inline constexpr float MenuOverflowBottom = DialogueBottom;
inline constexpr Vector2 SystemButtonSize{MinTarget, MinTarget};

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
inline constexpr Color CardFill{0.08f, 0.09f, 0.15f, 0.88f};
inline constexpr Color CardText{1, 1, 1, 1};
inline constexpr Color Gain{1.0f, 0.6f, 0.72f, 1};
inline constexpr Color Loss{0.62f, 0.72f, 1.0f, 1};

}  // namespace Cubiclove::Look
