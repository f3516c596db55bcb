// Music and effects through SDL_mixer; without a sound device the game plays on silently.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Audio.hpp"

namespace Cubiclove {

class SdlMixer;

class SdlAudio : public Audio {
public:
    // Opens the sound device (a warning when there is none); with openDevice false it stays silent.
    explicit SdlAudio(bool openDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const;
    std::unique_ptr<AudioChannel> CreateChannel() override;
    // A clip that starts loading now; see SdlAudioClip.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, const std::string& name);
    // Once a frame, on the main thread: starts what waited for its data.
    void Update();

private:
    std::shared_ptr<SdlMixer> mixer;
};

}  // namespace Cubiclove
