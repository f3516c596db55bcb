// Audio channels: one looping music channel and one for one-shot effects, per the game's needs.
#pragma once

#include <memory>

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    virtual void SetClip(std::shared_ptr<AudioClip> clip) = 0;
    virtual std::shared_ptr<AudioClip> Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f) = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    virtual std::unique_ptr<AudioChannel> CreateChannel() = 0;
};

}  // namespace Cubiclove
