// An audio channel on SDL_mixer: Play puts the clip on the music stream, PlayOneShot on a free
// effect channel.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/Audio.hpp"

namespace Cubiclove {

class SdlMixer;

// A clip still loading when it is played starts as soon as its data is there (Update, each frame);
// a clip that failed plays nothing. Only one channel holds the music stream at a time: playing on
// another takes it over. Without a sound device the channel keeps its state and stays silent.
class SdlAudioChannel : public AudioChannel {
public:
    explicit SdlAudioChannel(std::shared_ptr<SdlMixer> mixer);
    ~SdlAudioChannel() override;
    SdlAudioChannel(const SdlAudioChannel&) = delete;
    SdlAudioChannel& operator=(const SdlAudioChannel&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip) override;
    std::shared_ptr<AudioClip> Clip() const override { return clip; }
    void SetLoop(bool on) override { loop = on; }
    bool Loop() const override { return loop; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume; }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f) override;

    // Starts what waited for its data.
    void Update();

private:
    bool OwnsMusic() const;
    void TryStart();
    void TryShots();

    std::shared_ptr<SdlMixer> mixer;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool waiting = false;
    // Without a device: whether the channel would be playing.
    bool silentPlaying = false;
    std::vector<std::pair<std::shared_ptr<AudioClip>, float>> shots;
};

}  // namespace Cubiclove
