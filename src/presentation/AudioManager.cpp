// The two audio channels, the background-to-track table, the bounded wait for music data, and clicks.
#include "presentation/AudioManager.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {
namespace {

constexpr std::pair<std::string_view, std::string_view> TrackTable[] = {
    {"cafe", "bgm_romance"},
    {"pantry", "bgm_daily"},
    {"street", "bgm_rain"},
    {"subway", "bgm_cafe"},
    {"gogijip", "bgm_tension"},
    {"hangang", "bgm_romance"},
    {"rooftop", "bgm_romance"},
    {"hospital", "bgm_sad"},
    {"home_room", "bgm_night"},
    {"office_day", "bgm_daily"},
    {"meeting_room", "bgm_daily"},
    {"office_night", "bgm_night"},
    {"home_night", "bgm_night"},
    {"park", "bgm_daily"},
    {"cinema", "bgm_cafe"},
    {"nightview", "bgm_romance"},
    {"travel", "bgm_romance"},
    // The same places at another time of day or in the rain, and the places of the trips.
    {"street_day", "bgm_daily"},
    {"street_night", "bgm_night"},
    {"hangang_day", "bgm_cafe"},
    {"rooftop_day", "bgm_daily"},
    {"rooftop_night", "bgm_romance"},
    {"nightview_day", "bgm_romance"},
    {"park_night", "bgm_romance"},
    {"hanok_rain", "bgm_rain"},
};

const char* StateName(AudioLoadState s) {
    switch (s) {
        case AudioLoadState::Unloaded:
            return "Unloaded";
        case AudioLoadState::Loading:
            return "Loading";
        case AudioLoadState::Loaded:
            return "Loaded";
        case AudioLoadState::Failed:
            return "Failed";
    }
    return "Unloaded";
}

// The store names a clip by its path ("BGM/bgm_daily"); the log speaks of the clip by its own name.
std::string_view ClipName(const AudioClip& clip) {
    std::string_view name = clip.Name();
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

double RealNow() {
    return Services().clock ? Services().clock->RealTime() : 0.0;
}

}  // namespace

void AudioManager::Awake() {
    if (!ClaimOrStepAside("AudioManager")) return;
    Audio* audio = Services().audio;
    if (!audio) return;
    bgmSource = audio->CreateChannel();
    if (bgmSource) {
        bgmSource->SetLoop(true);
        bgmSource->SetVolume(bgmVolume);
    }
    seSource = audio->CreateChannel();
    if (seSource) {
        seSource->SetLoop(false);
        seSource->SetVolume(seVolume);
    }
}

void AudioManager::OnDestroy() {
    if (bgmSource) bgmSource->Stop();
    ReleaseInstance();
}

bool AudioManager::HasTrack(const std::string& bg) {
    for (const auto& entry : TrackTable)
        if (entry.first == bg) return true;
    return false;
}

std::string AudioManager::MapTrack(const std::string& bg) {
    for (const auto& [key, track] : TrackTable)
        if (key == bg) return std::string(track);
    LogWarning("[Audio] 매핑 없는 배경: " + bg + " → " + DefaultTrack);
    return DefaultTrack;
}

void AudioManager::SetBgm(const std::string& backgroundKey) {
    PlayTrack(MapTrack(backgroundKey));
}

void AudioManager::PlayTrack(const std::string& track) {
    if (track.empty() || track == currentBgm) return;
    // Music still on its way starts when it arrives; the story does not wait for it.
    if (const AssetPacks* packs = Services().packs; packs && !packs->Ready("BGM/" + track)) {
        currentBgm = track;
        StopRoutine(playRoutine);
        if (IsActiveAndEnabled()) playRoutine = StartRoutine(PlayWhenArrived(track));
        return;
    }
    auto clip = Services().resources ? Services().resources->LoadAudio("BGM/" + track) : nullptr;
    if (!clip) {
        LogWarning("[Audio] BGM 없음: " + track);
        return;
    }
    currentBgm = track;
    // A request still waiting for its data gives way to this one before it has started.
    StopRoutine(playRoutine);
    if (IsActiveAndEnabled()) playRoutine = StartRoutine(PlayWhenReady(std::move(clip)));
}

Routine AudioManager::PlayWhenArrived(std::string track) {
    const AssetPacks* packs = Services().packs;
    while (packs && !packs->Ready("BGM/" + track)) co_await WaitRealSeconds(ArrivalPollSeconds);
    auto clip = Services().resources ? Services().resources->LoadAudio("BGM/" + track) : nullptr;
    if (!clip) {
        LogWarning("[Audio] BGM 없음: " + track);
        co_return;
    }
    co_await PlayWhenReady(std::move(clip));
}

// The only real-time wait of the game: loading does not slow down with the game's time scale.
Routine AudioManager::PlayWhenReady(std::shared_ptr<AudioClip> clip) {
    const double deadline = RealNow() + LoadWaitSeconds;
    while (clip->LoadState() == AudioLoadState::Loading && RealNow() < deadline) co_await NextFrame();
    // Clips here start loading when the store hands them out, so there is nothing more to request for
    // one that is neither loaded nor loading.
    const AudioLoadState state = clip->LoadState();
    if (state == AudioLoadState::Failed) {
        LogWarning(fmt::format("[Audio] 클립 로드 실패: {0}", ClipName(*clip)));
        co_return;
    }
    if (!bgmSource) co_return;
    bgmSource->SetClip(clip);
    bgmSource->SetVolume(bgmVolume);
    bgmSource->Play();
    LogInfo(fmt::format("[Audio] BGM 재생: {0} (state={1})", ClipName(*clip), StateName(clip->LoadState())));
}

void AudioManager::SetBgmVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    bgmVolume = v;
    if (bgmSource) bgmSource->SetVolume(v);
}

void AudioManager::SetSeVolume(float v) {
    v = Clamp01(v);
    seVolume = v;
    if (seSource) seSource->SetVolume(v);
}

void AudioManager::PlayClick() {
    if (!Services().resources) return;
    auto clip = Services().resources->LoadAudio(ClickPath);
    if (clip && seSource) seSource->PlayOneShot(std::move(clip));
}

}  // namespace Cubiclove
