// Audio without a device: channels remember what they were asked to play.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.hpp"

namespace Cubiclove {

class HeadlessAudio : public Audio {
public:
    struct Played {
        std::string clip;
        bool loop;
        bool oneShot;
    };
    // A game that plays on for hours (the explorer's) keeps only the latest plays: once there are twice
    // this many, the older half goes.
    static constexpr std::size_t HistoryKept = 4096;
    std::unique_ptr<AudioChannel> CreateChannel() override;
    // Every Play and PlayOneShot of every channel, in order: at least the last HistoryKept of them.
    std::shared_ptr<std::vector<Played>> history = std::make_shared<std::vector<Played>>();
};

class HeadlessAudioChannel : public AudioChannel {
public:
    explicit HeadlessAudioChannel(std::shared_ptr<std::vector<HeadlessAudio::Played>> h)
        : history(std::move(h)) {}
    void SetClip(std::shared_ptr<AudioClip> c) override { clip = std::move(c); }
    std::shared_ptr<AudioClip> Clip() const override { return clip; }
    void SetLoop(bool on) override { loop = on; }
    bool Loop() const override { return loop; }
    void SetVolume(float v) override { volume = v; }
    float Volume() const override { return volume; }
    void Play() override;
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) override;

private:
    void Remember(HeadlessAudio::Played played);
    std::shared_ptr<std::vector<HeadlessAudio::Played>> history;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playing = false;
    float volume = 1;
};

}  // namespace Cubiclove
