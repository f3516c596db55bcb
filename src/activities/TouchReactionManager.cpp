// Tap reactions on the heroine's picture: which taps count, the zone and streak, and the hop, shake and
// recoil.
#include "activities/TouchReactionManager.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "state/AffinityManager.hpp"
#include "state/StoryControl.hpp"

namespace Cubiclove {
namespace {

// Zone bands as fractions of the picture's height from its top edge; each band owns its lower edge.
constexpr float HeadBottom = 0.25f;
constexpr float FaceBottom = 0.55f;

// Stage bands of the reaction tables.
constexpr int CloseStage = 3;  // 연애 and above
constexpr int SomeStage = 2;   // 썸
constexpr int StreakLimit = 3;

float GameTimeNow() {
    return static_cast<float>(Services().clock->GameTime());
}
float FrameStep() {
    return Services().clock->DeltaTime();
}

}  // namespace

void TouchReactionManager::Awake() {
    if (!characterImage) characterImage = Object().GetComponent<Image>();
    rect = characterImage ? &characterImage->Rect() : nullptr;
    if (rect) {
        basePos = rect->anchoredPosition;
        baseScale = rect->localScale;
    }
}

// Routines stop with the component; a motion cut short must not leave the picture displaced or taps refused.
void TouchReactionManager::OnDisable() {
    if (!animating) return;
    animating = false;
    SetOffset({0, 0});
    SetScale(1.0f);
}

// The press reached the picture through the pointer path, which finds only the shown part of it that
// nothing covers (the scene asks the picture for its opaque pixels).
bool TouchReactionManager::TakesPress(Vector2) {
    return !(dialogueManager && dialogueManager->IsTyping());
}

void TouchReactionManager::OnPointerClick(const PointerEventData& event) {
    if (dialogueManager && dialogueManager->IsTyping()) return;
    const float now = GameTimeNow();
    if (now - lastTapTime < cooldown) return;
    if (animating) return;
    if (CurrentCharacter.empty()) return;
    Vector2 local;
    if (!rect || !rect->CanvasToLocal(event.position, local)) return;
    lastTapTime = now;
    React(ZoneOf(local));
}

// v runs from 0 at the picture's top edge to 1 at its bottom edge. The edge is taken from the rect itself, so
// the bands stay the same whatever the pivot (the scene stands the heroine on a pivot at her feet); with a
// centred pivot the top edge lies at half the height.
TouchReactionManager::Zone TouchReactionManager::ZoneOf(Vector2 local) const {
    const Rectangle r = rect ? rect->LocalRect() : Rectangle{};
    const float h = r.height;
    if (h <= 0.0f) return Zone::Body;
    const float v = (r.y + h - local.y) / h;
    if (v <= HeadBottom) return Zone::Head;
    if (v <= FaceBottom) return Zone::Face;
    return Zone::Body;
}

Vector2 TouchReactionManager::ZoneCentre(const std::string& zone) const {
    if (!rect) {
        LogWarning("[터치] 캐릭터 이미지가 없어 좌표를 정할 수 없다");
        return {};
    }
    float v = 0.5f;
    if (zone == "head")
        v = HeadBottom * 0.5f;
    else if (zone == "face")
        v = (HeadBottom + FaceBottom) * 0.5f;
    else if (zone == "body")
        v = (FaceBottom + 1.0f) * 0.5f;
    else
        LogWarning("[터치] 알 수 없는 부위: " + zone);
    const Rectangle r = rect->LocalRect();
    return rect->LocalToCanvas({r.x + r.width * 0.5f, r.y + r.height - v * r.height});
}

void TouchReactionManager::React(Zone zone) {
    if (zone == lastZone) {
        ++sameZoneStreak;
    } else {
        lastZone = zone;
        sameZoneStreak = 1;
    }
    auto* affinity = AffinityManager::Instance();
    const int stage = affinity ? static_cast<int>(affinity->GetStage(CurrentCharacter)) : 0;
    const std::string line = ReactionLine(CurrentCharacter, zone, stage, sameZoneStreak);
    const int delta = AffinityDelta(CurrentCharacter, zone, stage, sameZoneStreak);
    if (affinity && delta != 0) affinity->AddAffinity(CurrentCharacter, delta);
    if (!line.empty() && dialogueManager) dialogueManager->ShowInterjection(CurrentCharacter, line);

    const char* emotion = zone == Zone::Head ? "happy" : zone == Zone::Face ? "surprise" : "angry";
    if (auto* characters = CharacterManager::Instance())
        characters->FlashEmotion(CurrentCharacter, emotion, FlashTime);
    switch (zone) {
        case Zone::Head:
            motionRoutine = StartRoutine(Bounce());
            break;
        case Zone::Face:
            motionRoutine = StartRoutine(Shake());
            break;
        case Zone::Body:
            motionRoutine = StartRoutine(Recoil());
            break;
    }
}

std::string TouchReactionManager::ReactionLine(const std::string& who, Zone zone, int stage, int streak) {
    const bool sera = who == AffinityManager::SERA;
    const bool close = stage >= CloseStage;
    if (streak >= StreakLimit) {
        if (!close)
            return sera ? "선배님. 지금 뭐 하시는 거예요." : "저기… 계속 그러시면 저 진짜 화낼 거예요!";
        return sera ? "…재밌어요? 계속 해도 되는데." : "히히, 간지러워요… 더 해주세요.";
    }
    switch (zone) {
        case Zone::Head:
            if (stage < SomeStage) return sera ? "…네?" : "아, 깜짝이야!";
            if (stage == SomeStage) return sera ? "머리 헝클어지잖아요." : "우와, 갑자기 왜요!";
            return sera ? "…머리 만지는 거, 싫지 않네요." : "에헤헤… 좋아요, 이거.";
        case Zone::Face:
            if (!close) return sera ? "얼굴에 뭐 묻었어요?" : "왜, 왜요? 저 이상해요?";
            return sera ? "그렇게 보면 부끄럽잖아요." : "과장님… 너무 가까워요…";
        case Zone::Body:
            if (!close) return sera ? "손, 치워주시겠어요." : "안 돼요! 그건 선 넘었어요!";
            return sera ? "…선배님. 여기 회사예요." : "과, 과장님?! 누가 봐요!";
    }
    return {};
}

int TouchReactionManager::AffinityDelta(const std::string& who, Zone zone, int stage, int streak) {
    const bool sera = who == AffinityManager::SERA;
    const bool close = stage >= CloseStage;
    if (zone == Zone::Body) return close ? 0 : -2;
    if (streak < StreakLimit) return 0;
    if (!close) return sera ? -1 : 0;
    return sera ? 0 : 1;
}

// Each motion: the rest pose on its first step, then one pose a frame until its time is up.
Routine TouchReactionManager::Bounce() {
    float t = 0.0f;
    animating = true;
    for (;;) {
        const float a = t * -4.0f + 1.0f;
        SetOffset({0.0f, std::sin((1.0f - a * a) * Pi) * BounceHeight});
        co_await NextFrame();
        t += FrameStep();
        if (t >= BounceTime) break;
    }
    SetOffset({0.0f, 0.0f});
    animating = false;
}

Routine TouchReactionManager::Shake() {
    float t = 0.0f;
    animating = true;
    for (;;) {
        const float p = t / ShakeTime;
        SetOffset({(1.0f - p) * (std::sin(p * Pi * 2.0f * 3.0f) * ShakeWidth), 0.0f});
        co_await NextFrame();
        t += FrameStep();
        if (t >= ShakeTime) break;
    }
    SetOffset({0.0f, 0.0f});
    animating = false;
}

Routine TouchReactionManager::Recoil() {
    float t = 0.0f;
    animating = true;
    for (;;) {
        SetScale(std::sin((t / -RecoilTime) * Pi) * RecoilDepth + 1.0f);
        co_await NextFrame();
        t += FrameStep();
        if (t >= RecoilTime) break;
    }
    SetScale(1.0f);
    animating = false;
}

CharacterMotion* TouchReactionManager::Motion() const {
    return Object().GetComponent<CharacterMotion>();
}

void TouchReactionManager::SetOffset(Vector2 v) {
    if (CharacterMotion* motion = Motion())
        motion->ExternalOffset = v;
    else if (rect)
        rect->anchoredPosition = basePos + v;
}

void TouchReactionManager::SetScale(float mul) {
    if (CharacterMotion* motion = Motion())
        motion->ExternalScale = mul;
    else if (rect)
        rect->localScale = Vector3(baseScale.x * mul, baseScale.y * mul, baseScale.z * mul);
}

}  // namespace Cubiclove
