// Reading, checking, applying and writing the player's settings.
#include "save/PlayerSettings.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/AudioManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// A value outside its range or not a number is reported and replaced by its default.
float Checked(const char* name, float value, float lo, float hi, float fallback) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    LogWarning(fmt::format("[설정] {0} 값이 잘못되어 기본값으로 되돌림: {1}", name, value));
    return fallback;
}

PlayerSettings::Values Clamped(PlayerSettings::Values v, const PlayerSettings::Values& fallback) {
    auto clamp = [](float x, float lo, float hi, float def) {
        return std::isfinite(x) ? std::fmin(std::fmax(x, lo), hi) : def;
    };
    v.textSpeed =
        clamp(v.textSpeed, PlayerSettings::MinTextSpeed, PlayerSettings::MaxTextSpeed, fallback.textSpeed);
    v.autoDelay =
        clamp(v.autoDelay, PlayerSettings::MinAutoDelay, PlayerSettings::MaxAutoDelay, fallback.autoDelay);
    v.bgmVolume = clamp(v.bgmVolume, 0, 1, fallback.bgmVolume);
    v.seVolume = clamp(v.seVolume, 0, 1, fallback.seVolume);
    v.boxOpacity = clamp(v.boxOpacity, 0, 1, fallback.boxOpacity);
    v.textSize = std::clamp(v.textSize, std::int32_t{0}, PlayerSettings::LargestTextSize);
    return v;
}

}  // namespace

void PlayerSettings::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
}

void PlayerSettings::OnDestroy() {
    ReleaseInstance();
}

// Defaults are what the runner and the audio hold before the player changes anything.
void PlayerSettings::Start() {
    if (const auto* dm = DialogueManager::Instance(); dm && dm->typeSpeed > 0)
        values.textSpeed = 1.0f / dm->typeSpeed;
    if (const auto* audio = AudioManager::Instance()) {
        values.bgmVolume = audio->bgmVolume;
        values.seVolume = audio->seVolume;
    }
    values.reducedMotion = Services().prefersReducedMotion;
    Load();
    // Until the player picks it, reduced motion follows what the platform asks for.
    if (!values.reducedMotionChosen) values.reducedMotion = Services().prefersReducedMotion;
    Apply();
}

void PlayerSettings::Load() {
    const PreferenceStore* prefs = Services().prefs;
    if (!prefs || !prefs->HasKey(Key)) return;
    const std::string text = prefs->GetString(Key);
    const std::optional<Values> read = ReadRecord<Values>(text);
    if (!read) {
        LogWarning("[설정] 저장된 설정을 읽을 수 없어 기본값으로 시작");
        return;
    }
    const Values defaults = values;
    // A speed past the fastest that earlier versions allowed is the fastest there is now, not a fault.
    const float storedSpeed = std::isfinite(read->textSpeed) && read->textSpeed > MaxTextSpeed &&
                                      read->textSpeed <= FormerMaxTextSpeed
                                  ? MaxTextSpeed
                                  : read->textSpeed;
    values.textSpeed = Checked("글자 속도", storedSpeed, MinTextSpeed, MaxTextSpeed, defaults.textSpeed);
    values.autoDelay =
        Checked("자동 진행 간격", read->autoDelay, MinAutoDelay, MaxAutoDelay, defaults.autoDelay);
    values.bgmVolume = Checked("배경음", read->bgmVolume, 0, 1, defaults.bgmVolume);
    values.seVolume = Checked("효과음", read->seVolume, 0, 1, defaults.seVolume);
    values.skipUnread = read->skipUnread;
    values.boxOpacity = Checked("대화창 투명도", read->boxOpacity, 0, 1, defaults.boxOpacity);
    values.textSize = read->textSize >= 0 && read->textSize <= LargestTextSize ? read->textSize : 0;
    values.reducedMotionChosen = read->reducedMotionChosen;
    if (values.reducedMotionChosen) values.reducedMotion = read->reducedMotion;
    values.voice = read->voice;
    stored = true;
}

void PlayerSettings::Set(const Values& v, bool write) {
    values = Clamped(v, values);
    stored = true;
    Apply();
    PreferenceStore* prefs = Services().prefs;
    if (!prefs || !write) return;
    prefs->SetString(Key, WriteRecord(values));
    // Durable at the end of this frame, through the same replacing write as the saves.
    prefs->FlushSoon();
}

void PlayerSettings::AddApplier(std::function<void(const Values&)> applier) {
    appliers.push_back(std::move(applier));
}

void PlayerSettings::Reload() {
    Load();
    Apply();
}

void PlayerSettings::Apply() const {
    for (const auto& applier : appliers)
        if (applier) applier(values);
    if (!stored) return;
    if (auto* dm = DialogueManager::Instance()) dm->typeSpeed = 1.0f / values.textSpeed;
    if (auto* audio = AudioManager::Instance()) {
        audio->SetBgmVolume(values.bgmVolume);
        audio->SetSeVolume(values.seVolume);
    }
}

}  // namespace Cubiclove
