// The sound device as SDL_mixer opens it, shared by the audio service, its channels and its clips so
// that it closes only after the last of them.
#pragma once

#include <memory>
#include <vector>

namespace Cubiclove {

class SdlAudioChannel;

class SdlMixer {
public:
    // Always a mixer; without a sound device (or when asked for none) it has no device and the game
    // plays on silently.
    static std::shared_ptr<SdlMixer> Open(bool openDevice = true);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool HasDevice() const { return device; }
    // SDL_mixer has one music stream: the channel whose clip plays on it, or null.
    SdlAudioChannel* musicOwner = nullptr;
    // Channels alive now, for the per-frame start of what waited for its data.
    std::vector<SdlAudioChannel*> channels;

    static int ToMixVolume(float volume);

private:
    SdlMixer() = default;
    bool device = false;
    bool subsystem = false;
};

}  // namespace Cubiclove
