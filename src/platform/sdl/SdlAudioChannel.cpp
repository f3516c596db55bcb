// Music and effects on SDL_mixer, started once their clips have loaded.
#include "platform/sdl/SdlAudioChannel.hpp"

#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/sdl/SdlAudioClip.hpp"
#include "platform/sdl/SdlMixer.hpp"

namespace Cubiclove {

// Turns play requests into SDL_mixer calls once a clip's data is there. Play and PlayOneShot
// record the request and try it at once; Update retries what is still loading. Channels share the
// mixer: each lists itself there while it lives, and musicOwner names the one whose volume changes
// and stops reach the music stream.
SdlAudioChannel::SdlAudioChannel(std::shared_ptr<SdlMixer> m) : mixer(std::move(m)) {
    mixer->channels.push_back(this);
}

// Stop clears musicOwner if it names this channel; the shared mixer can outlive it and would
// otherwise keep a dangling pointer.
SdlAudioChannel::~SdlAudioChannel() {
    Stop();
    std::erase(mixer->channels, this);
}

bool SdlAudioChannel::OwnsMusic() const {
    return mixer->HasDevice() && mixer->musicOwner == this;
}

void SdlAudioChannel::SetClip(std::shared_ptr<AudioClip> c) {
    // Setting the same clip again leaves it playing; a different one stops the music and needs a
    // new Play.
    if (c == clip) return;
    Stop();
    clip = std::move(c);
}

void SdlAudioChannel::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (OwnsMusic()) Mix_VolumeMusic(SdlMixer::ToMixVolume(volume));
}

void SdlAudioChannel::Play() {
    Stop();
    if (!clip) return;
    waiting = true;
    TryStart();
}

void SdlAudioChannel::Stop() {
    waiting = false;
    silentPlaying = false;
    if (OwnsMusic()) {
        Mix_HaltMusic();
        mixer->musicOwner = nullptr;
    }
}

bool SdlAudioChannel::IsPlaying() const {
    // A clip still loading counts as playing, so a caller waiting for the end does not take the
    // delay for it.
    if (waiting) return true;
    if (!mixer->HasDevice()) return silentPlaying;
    return OwnsMusic() && Mix_PlayingMusic() != 0;
}

void SdlAudioChannel::TryStart() {
    auto* sdlClip = dynamic_cast<SdlAudioClip*>(clip.get());
    if (!sdlClip) {
        waiting = false;
        return;
    }
    const AudioLoadState state = sdlClip->LoadState();
    // Leaves waiting set, so the next Update tries again; every other outcome clears it.
    if (state == AudioLoadState::Loading) return;
    waiting = false;
    if (state != AudioLoadState::Loaded) return;
    if (!mixer->HasDevice()) {
        silentPlaying = true;
        return;
    }
    Mix_Music* music = sdlClip->Music();
    if (!music) return;
    Mix_VolumeMusic(SdlMixer::ToMixVolume(volume));
    // A loop of -1 repeats for ever and honours the loop points an OGG file names in its tags.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        LogWarning("[Audio] 재생할 수 없음: " + sdlClip->Name() + " (" + Mix_GetError() + ")");
        return;
    }
    mixer->musicOwner = this;
}

void SdlAudioChannel::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    shots.emplace_back(std::move(c), volumeScale);
    TryShots();
}

void SdlAudioChannel::TryShots() {
    // True drops the shot, false keeps it for the next Update.
    std::erase_if(shots, [this](const auto& shot) {
        auto* sdlClip = dynamic_cast<SdlAudioClip*>(shot.first.get());
        if (!sdlClip) return true;
        const AudioLoadState state = sdlClip->LoadState();
        if (state == AudioLoadState::Loading) return false;
        if (state != AudioLoadState::Loaded || !mixer->HasDevice()) return true;
        if (Mix_Chunk* chunk = sdlClip->Chunk()) {
            const int channel = Mix_PlayChannel(-1, chunk, 0);
            // Volume is fixed at the start: 0.5 with a scale of 0.5 plays at 0.25. With no free
            // channel the shot is dropped.
            if (channel >= 0) Mix_Volume(channel, SdlMixer::ToMixVolume(volume * shot.second));
        }
        return true;
    });
}

void SdlAudioChannel::Update() {
    if (waiting) TryStart();
    if (!shots.empty()) TryShots();
}

}  // namespace Cubiclove
