// Reading a clip in the background and opening it with SDL_mixer on the main thread.
#include "platform/sdl/SdlAudioClip.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <chrono>

#include "platform/Log.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/sdl/BackgroundRead.hpp"
#include "platform/sdl/SdlMixer.hpp"

namespace Cubiclove {
// Starts reading the file at once and opens the data later, when LoadState is polled and finds the
// read done. Finish then settles the state for good as Loaded or Failed. Music and Chunk each open
// their SDL_mixer object on first need and keep it, both working from the same bytes.
SdlAudioClip::SdlAudioClip(std::filesystem::path f, std::string n, std::shared_ptr<SdlMixer> m)
    : file(std::move(f)), name(std::move(n)), mixer(std::move(m)) {
    reading = ReadInBackground(file);
}

// Frees the music before the members go, since it still streams from bytes; the clip's share in
// the mixer is released only afterwards.
SdlAudioClip::~SdlAudioClip() {
    if (reading.valid()) reading.wait();
    if (music) Mix_FreeMusic(music);
    if (chunk) Mix_FreeChunk(chunk);
}

AudioLoadState SdlAudioClip::LoadState() const {
    // The zero wait asks without blocking. Finish takes the future's result, which leaves it
    // invalid, so it runs only once.
    if (state == AudioLoadState::Loading && reading.valid() &&
        reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Finish();
    return state;
}

void SdlAudioClip::Finish() const {
    std::optional<std::string> data = reading.get();
    if (!data) {
        state = AudioLoadState::Failed;
        LogWarning("[Audio] 음원 파일을 읽을 수 없음: " + file.string());
        return;
    }
    bytes = std::move(*data);
    if (!mixer->HasDevice()) {
        state = HeaderLooksPlayable() ? AudioLoadState::Loaded : AudioLoadState::Failed;
        if (state == AudioLoadState::Failed) LogWarning("[Audio] 음원 형식을 알 수 없음: " + file.string());
        return;
    }
    // The comparison is case-sensitive: any extension other than exactly .wav is opened as music.
    const bool opened = file.extension() == ".wav" ? const_cast<SdlAudioClip*>(this)->Chunk() != nullptr
                                                   : const_cast<SdlAudioClip*>(this)->Music() != nullptr;
    if (opened) {
        state = AudioLoadState::Loaded;
    } else {
        state = AudioLoadState::Failed;
        LogWarning("[Audio] 음원을 열 수 없음: " + file.string() + " (" + Mix_GetError() + ")");
    }
}

bool SdlAudioClip::HeaderLooksPlayable() const {
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return true;
    // A WAV file starts with RIFF, four size bytes, then WAVE at offset 8, hence at least 12
    // bytes.
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

Mix_Music* SdlAudioClip::Music() {
    if (music || bytes.empty() || !mixer->HasDevice()) return music;
    // SDL does not copy this memory, so bytes must stay unchanged while the music exists. The 1
    // below hands closing rw to SDL_mixer.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw) music = Mix_LoadMUS_RW(rw, 1);
    return music;
}

Mix_Chunk* SdlAudioClip::Chunk() {
    if (chunk || bytes.empty() || !mixer->HasDevice()) return chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    return chunk;
}

float SdlAudioClip::Length() const {
    if (LoadState() != AudioLoadState::Loaded) return 0;
    if (music) {
        const double seconds = Mix_MusicDuration(music);
        return seconds > 0 ? static_cast<float>(seconds) : 0.0f;
    }
    if (chunk) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
        const int bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        // alen counts bytes in the device's format: at 44100 Hz, stereo, 16 bits, 352800 / (44100
        // * 2 * 2) gives 2 seconds.
        return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
    }
    return file.extension() == ".wav" ? WavLengthSeconds(file) : 0.0f;
}

}  // namespace Cubiclove
