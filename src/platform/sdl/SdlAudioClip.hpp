// A sound file on the SDL backend: read off the main thread where there are threads, then opened by
// SDL_mixer as music or as an effect, whichever the channel asks for.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/ResourceStore.hpp"

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace Cubiclove {

class SdlMixer;

// Loading while a worker thread reads the file; the first look at the state on the main thread after
// that opens it with SDL_mixer (.ogg as a music stream, .wav as an effect) and gives Loaded, or Failed
// with a warning for a file that cannot be read or decoded. Without a sound device a readable file
// whose header is OGG or WAV counts as Loaded. The data stays in memory: music streams from it.
class SdlAudioClip : public AudioClip {
public:
    SdlAudioClip(std::filesystem::path file, std::string name, std::shared_ptr<SdlMixer> mixer);
    ~SdlAudioClip() override;
    SdlAudioClip(const SdlAudioClip&) = delete;
    SdlAudioClip& operator=(const SdlAudioClip&) = delete;

    const std::string& Name() const override { return name; }
    AudioLoadState LoadState() const override;
    float Length() const override;

    // Main thread, once Loaded and with a device: the clip as a music stream or as an effect; null
    // when SDL_mixer cannot open it so.
    Mix_Music* Music();
    Mix_Chunk* Chunk();

private:
    void Finish() const;
    bool HeaderLooksPlayable() const;

    std::filesystem::path file;
    std::string name;
    std::shared_ptr<SdlMixer> mixer;
    mutable std::future<std::optional<std::string>> reading;
    mutable AudioLoadState state = AudioLoadState::Loading;
    mutable std::string bytes;
    mutable Mix_Music* music = nullptr;
    mutable Mix_Chunk* chunk = nullptr;
};

}  // namespace Cubiclove
