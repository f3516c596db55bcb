// Loading the parts table, placing the overlays, the blink loop and the mouth that follows typing.
#include "presentation/FacePartsController.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "state/StoryControl.hpp"

namespace Cubiclove {
namespace {

float Draw(float min, float max) {
    return Services().random->Range(min, max);
}
float Dt() {
    return Services().clock->DeltaTime();
}

}  // namespace

void FacePartsController::Awake() {
    LoadTable();
}

void FacePartsController::LoadTable() {
    const auto text = Services().resources ? Services().resources->LoadText(TablePath) : std::nullopt;
    if (!text) {
        LogWarning("[얼굴파츠] parts.json 없음");
        return;
    }
    const auto parsed = ReadRecord<Table>(*text);
    if (!parsed) {
        // The reader has said why; the table stays empty and every Apply hides the overlays.
        LogError("[얼굴파츠] parts.json 읽기 실패");
        return;
    }
    // A later row with the same key replaces an earlier one.
    for (const Row& row : parsed->rows) table[row.key] = row;
}

const FacePartsController::Row* FacePartsController::FindRow(const std::string& key) const {
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

const StoryControl* FacePartsController::Runner() const {
    return dialogue ? dialogue : StoryControl::Current();
}

void FacePartsController::Apply(const std::string& charId, const std::string& emotion) {
    StopAll();
    const std::string key = charId + "_" + emotion;
    ResourceStore* store = Services().resources;
    const auto eye = store ? store->LoadPicture("Parts/" + key + "_eye") : nullptr;
    const auto mouth = store ? store->LoadPicture("Parts/" + key + "_mouth") : nullptr;
    const Row* row = FindRow(key);
    if (!row || !eye) {
        SetActive(false);
        return;
    }

    Place(eyeRect, row->eye);
    if (eyeImage) eyeImage->SetSprite(eye);
    eyeFullHeight = eyeRect ? eyeRect->Size().y : 0;

    if (mouthImage) {
        if (mouth && !row->mouth.empty()) {
            Place(mouthRect, row->mouth);
            mouthImage->SetSprite(mouth);
        } else {
            // No mouth for this face: never flap the previous face's mouth over it.
            mouthImage->SetSprite(nullptr);
        }
        mouthImage->SetEnabled(false);
    }

    if (eyeImage) eyeImage->SetEnabled(true);
    SetEyeOpen(1);
    if (IsActiveAndEnabled()) blinkLoop = StartRoutine(BlinkLoop());

    // A line that is still typing when the face settles keeps talking.
    const StoryControl* runner = Runner();
    if (runner && runner->IsTyping() && mouthImage && mouthImage->Sprite()) {
        wasTyping = true;
        StartMouthLoop();
    }
}

void FacePartsController::Place(RectTransform* rect, const std::vector<float>& box) {
    if (!rect || box.size() < 4) return;
    rect->SetAnchors({box[0], 1 - box[3]}, {box[2], 1 - box[1]});
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
}

void FacePartsController::SetEyeOpen(float t) {
    if (!eyeRect) return;
    eyeRect->localScale.y = std::max(t, EyeFloor);
}

void FacePartsController::SetActive(bool on) {
    StopAll();
    if (eyeImage) eyeImage->SetEnabled(on);
    if (mouthImage) mouthImage->SetEnabled(false);
}

// wasTyping is left alone: the per-frame check acts only on the next change of the runner's typing.
void FacePartsController::StopAll() {
    StopRoutine(blinkLoop);
    StopRoutine(mouthLoop);
}

void FacePartsController::OnDisable() {
    StopAll();
}

void FacePartsController::Update() {
    const StoryControl* runner = Runner();
    if (!runner || !mouthImage || !mouthImage->Sprite()) return;
    const bool typing = runner->IsTyping();
    if (typing == wasTyping) return;
    wasTyping = typing;
    if (typing) {
        StartMouthLoop();
    } else {
        StopRoutine(mouthLoop);
        mouthImage->SetEnabled(false);
    }
}

void FacePartsController::StartMouthLoop() {
    StopRoutine(mouthLoop);
    if (IsActiveAndEnabled()) mouthLoop = StartRoutine(MouthLoop());
}

Routine FacePartsController::BlinkLoop() {
    for (;;) {
        co_await WaitSeconds(Draw(blinkMin, blinkMax));
        // No blink under a menu: her ambient motion rests there, and the screen with it.
        while (GetScene().AmbientResting()) co_await WaitSeconds(AmbientRestPoll);
        co_await Blink();
        if (Draw(0, 1) < doubleChance) {
            co_await WaitSeconds(DoubleBlinkGap);
            co_await Blink();
        }
    }
}

// Closing from open to shut, then opening from the floor; each half is skipped when its time is 0.
Routine FacePartsController::Blink() {
    float t = 0;
    while (t < blinkClose) {
        SetEyeOpen(1 - t / blinkClose);
        // A blink is idle motion: it keeps to the idle beat and takes its step from the frame's time.
        co_await NextIdleFrame();
        t += Dt();
    }
    t = 0;
    while (t < blinkOpen) {
        SetEyeOpen(t / blinkOpen);
        co_await NextIdleFrame();
        t += Dt();
    }
    SetEyeOpen(1);
}

// A pause closes the mouth but keeps the open/shut toggle where it was.
Routine FacePartsController::MouthLoop() {
    bool open = false;
    for (;;) {
        if (Draw(0, 1) < mouthPauseChance) {
            if (mouthImage) mouthImage->SetEnabled(false);
            co_await WaitSeconds(Draw(MouthPauseMin, MouthPauseMax));
        } else {
            open = !open;
            if (mouthImage) mouthImage->SetEnabled(open);
            co_await WaitSeconds(Draw(mouthMinFrame, mouthMaxFrame));
        }
    }
}

}  // namespace Cubiclove
