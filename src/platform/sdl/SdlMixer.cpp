// Opening and closing SDL's audio and SDL_mixer.
#include "platform/sdl/SdlMixer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "platform/Log.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {
namespace {

// Opens the audio subsystem, then the mixer device, and records each success in its own flag, so
// that the destructor undoes just the steps that were reached. A failure is logged and leaves a
// usable mixer without a device.
constexpr int EffectChannels = 16;

}  // namespace

std::shared_ptr<SdlMixer> SdlMixer::Open(bool openDevice) {
    std::shared_ptr<SdlMixer> mixer(new SdlMixer());
    if (!openDevice) return mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("[Audio] 소리 장치 없음, 소리 없이 진행: ") + SDL_GetError());
        return mixer;
    }
    mixer->subsystem = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("[Audio] 소리 장치를 열 수 없음, 소리 없이 진행: ") + Mix_GetError());
        return mixer;
    }
    Mix_AllocateChannels(EffectChannels);
    mixer->device = true;
    return mixer;
}

// Playback stops before the device closes, and the subsystem goes last.
SdlMixer::~SdlMixer() {
    if (device) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Out-of-range volumes are clamped first; 0.5 of SDL_mixer's maximum 128 gives 64.
int SdlMixer::ToMixVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace Cubiclove
