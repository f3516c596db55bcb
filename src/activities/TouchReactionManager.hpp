// Taps on the heroine's picture: the zone hit, a streak of taps, and her line, affinity change, flash and
// motion.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class CharacterMotion;
class StoryControl;
class Image;
class RectTransform;

class TouchReactionManager : public Component, public PointerClickHandler {
public:
    enum class Zone : std::int32_t { Head = 0, Face = 1, Body = 2 };

    // Wired by the scene. Without characterImage the image on this object is used.
    Image* characterImage = nullptr;
    StoryControl* dialogueManager = nullptr;

    // Seconds of game time between accepted taps.
    float cooldown = 0.6f;

    // The heroine taps are attributed to; the runner sets it to every speaker. Empty: taps are ignored.
    std::string CurrentCharacter;

    // Motion lengths and sizes.
    static constexpr float Pi = 3.14159274f;
    static constexpr float BounceTime = 0.25f;
    static constexpr float BounceHeight = 18.0f;
    static constexpr float ShakeTime = 0.3f;
    static constexpr float ShakeWidth = 10.0f;
    static constexpr float RecoilTime = 0.28f;
    static constexpr float RecoilDepth = 0.03f;
    static constexpr float FlashTime = 0.8f;

    void OnPointerClick(const PointerEventData& event) override;
    // Once the line has typed out, a press on her shown picture is hers: she reacts and the story stays on
    // its line. While a line types the press is the story's (it completes the line), and her release then
    // does nothing.
    bool TakesPress(Vector2 canvasPoint) override;

    // The zone of a point local to the picture's rect (relative to its pivot): the top 25 % of the height is
    // the head, the next 30 % the face, the rest the body; the upper zone owns its lower edge. A picture
    // without height is all body.
    Zone ZoneOf(Vector2 local) const;
    // The canvas point at the vertical middle of a zone ("head", "face", "body") and the picture's
    // horizontal centre, where the scripted player taps.
    Vector2 ZoneCentre(const std::string& zone) const;

    // What she says and how her affinity changes, by heroine, zone, numeric stage and streak.
    static std::string ReactionLine(const std::string& who, Zone zone, int stage, int streak);
    static int AffinityDelta(const std::string& who, Zone zone, int stage, int streak);

    // Run-time state, readable for tests and the state line.
    float LastTapTime() const { return lastTapTime; }
    bool Animating() const { return animating; }
    Zone LastZone() const { return lastZone; }
    int SameZoneStreak() const { return sameZoneStreak; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void React(Zone zone);
    Routine Bounce();
    Routine Shake();
    Routine Recoil();
    // The idle motion on this object, looked up on every use so a removed one is never touched.
    CharacterMotion* Motion() const;
    void SetOffset(Vector2 v);
    void SetScale(float mul);

    RectTransform* rect = nullptr;
    float lastTapTime = -99.0f;
    bool animating = false;
    Vector2 basePos;
    Vector3 baseScale{1, 1, 1};
    Zone lastZone = Zone::Head;
    std::int32_t sameZoneStreak = 0;
    RoutineHandle motionRoutine;
};

}  // namespace Cubiclove
