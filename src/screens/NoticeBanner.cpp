// The notice banner: shown at once, held, faded out.
#include "screens/NoticeBanner.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/ScaledLabels.hpp"
#include "screens/TextFit.hpp"
#include "screens/UiKit.hpp"

namespace Cubiclove {
namespace {

// Build puts a hidden banner on the canvas and a NoticeBanner component on the host, which then
// reaches the banner only through the pointers it was given. Tell sizes the box to the text, shows
// it at full opacity and starts the Fade routine, which switches the banner off at its end. The
// routine belongs to the component and not to the banner, so a new Tell has to stop the old one
// itself.
constexpr float Height = 110.0f;
constexpr float TextSize = 38.0f;

}  // namespace

NoticeBanner& NoticeBanner::Build(GameObject& canvas, GameObject& host) {
    // 84.8 + 172 + 24 = 280.8 units below the canvas's top edge. The box hangs from its top, so a
    // taller notice grows downward, away from the HUD.
    const float top = Look::SafeInset + Look::HudHeight + 24;
    GameObject& banner = UiKit::Place(canvas, "Notice", {0.5f, 1}, {0.5f, 1}, {0, -top}, {900, Height});
    Image& fill = UiKit::Panel(banner, ComfortLook::NoticeFill, false);
    GameObject& text = UiKit::Fill(banner, "Text", 30, 0, 30, 0);
    Text& label = UiKit::Label(text, "", TextSize, ComfortLook::PanelText, TextAlign::MiddleCenter, true);
    banner.SetActive(false);
    NoticeBanner& notice = host.AddComponent<NoticeBanner>();
    notice.banner = &banner;
    notice.fill = &fill;
    notice.label = &label;
    return notice;
}

void NoticeBanner::Awake() {
    if (!ClaimInstance()) GetScene().Destroy(*this);
}

void NoticeBanner::OnDestroy() {
    ReleaseInstance();
}

void NoticeBanner::Tell(const std::string& text) {
    if (!banner || !label) return;
    // At the player's text size, as tall as its lines need.
    label->fontSize = TextSize * TextScaleNow();
    RectTransform& rect = banner->Rect();
    // The 60 is the two 30s that Build gives the text's insets: 900 - 60 = 840. Change them
    // together, or the measured lines will not match the drawn ones.
    const float inner = rect.sizeDelta.x - 60;
    // Text measured at 130 gives a box of 154; anything up to 86 keeps the least height of 110.
    rect.sizeDelta.y = std::max(Height, std::ceil(TextFit::Height(text, label->fontSize, true, inner) + 24));
    label->SetText(text);
    banner->SetAsLastSibling();
    banner->SetActive(true);
    SetAlpha(1);
    // A fade left running from the last notice would dim and hide this one early.
    if (routine) StopRoutine(routine);
    if (IsActiveAndEnabled()) routine = StartRoutine(Fade());
}

std::string NoticeBanner::Shown() const {
    return banner && banner->ActiveSelf() && label ? label->GetText() : std::string();
}

void NoticeBanner::SetAlpha(float a) {
    if (fill) {
        Color c = ComfortLook::NoticeFill;
        c.a *= a;
        fill->SetColour(c);
    }
    if (label) {
        Color c = ComfortLook::PanelText;
        c.a = a;
        label->SetColour(c);
    }
}

Routine NoticeBanner::Fade() {
    co_await WaitSeconds(ShowSeconds);
    float t = 0;
    while (t < FadeSeconds) {
        SetAlpha(1 - t / FadeSeconds);
        co_await NextFrame();
        // With no clock a whole fade is added at once, so the loop ends after one step instead of
        // running forever.
        t += Services().clock ? Services().clock->DeltaTime() : FadeSeconds;
    }
    if (banner) banner->SetActive(false);
}

}  // namespace Cubiclove
