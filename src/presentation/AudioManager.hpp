// Music that follows the background through a fixed track table, and the click sound.
#pragma once

#include <memory>
#include <string>

#include "platform/Audio.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class AudioManager : public Component, public SingleInstance<AudioManager> {
public:
    // Settings, 0..1. seVolume is put on the effects channel when it is made.
    float bgmVolume = 0.7f;
    float seVolume = 0.9f;

    static constexpr const char* DefaultTrack = "bgm_daily";
    static constexpr const char* ClickPath = "SE/se_click";
    // Real seconds a music clip may take to load before it is started all the same.
    static constexpr double LoadWaitSeconds = 5.0;
    // How often music still on its way (a browser's later pack) is looked for, in real seconds.
    static constexpr double ArrivalPollSeconds = 0.5;

    // The track of this background; a track already playing goes on without a restart.
    void SetBgm(const std::string& backgroundKey);
    // A track by name, without the table.
    void PlayTrack(const std::string& track);
    void SetBgmVolume(float v);
    // Clamped to [0, 1] and put on the effects channel at once.
    void SetSeVolume(float v);
    // One click on the effects channel, overlapping any still sounding.
    void PlayClick();

    // The track last requested successfully; empty until the first.
    const std::string& CurrentBgm() const { return currentBgm; }
    // The background's track: exact, case-sensitive keys; any other key gets the daily track and a
    // warning.
    static std::string MapTrack(const std::string& bg);
    // True when the table has a track of its own for this background.
    static bool HasTrack(const std::string& bg);

    AudioChannel* BgmChannel() const { return bgmSource.get(); }
    AudioChannel* SeChannel() const { return seSource.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine PlayWhenReady(std::shared_ptr<AudioClip> clip);
    Routine PlayWhenArrived(std::string track);

    std::unique_ptr<AudioChannel> bgmSource;
    std::unique_ptr<AudioChannel> seSource;
    std::string currentBgm;
    RoutineHandle playRoutine;
};

}  // namespace Cubiclove
