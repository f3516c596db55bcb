// The audio service: channels and clips sharing one mixer.
#include "platform/sdl/SdlAudio.hpp"

#include "platform/sdl/SdlAudioChannel.hpp"
#include "platform/sdl/SdlAudioClip.hpp"
#include "platform/sdl/SdlMixer.hpp"

namespace Cubiclove {

SdlAudio::SdlAudio(bool openDevice) : mixer(SdlMixer::Open(openDevice)) {}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::HasDevice() const {
    return mixer->HasDevice();
}

std::unique_ptr<AudioChannel> SdlAudio::CreateChannel() {
    return std::make_unique<SdlAudioChannel>(mixer);
}

std::shared_ptr<AudioClip> SdlAudio::LoadClip(const std::filesystem::path& file, const std::string& name) {
    return std::make_shared<SdlAudioClip>(file, name, mixer);
}

void SdlAudio::Update() {
    // Over a copy, so that the walk stays valid whatever a start does to the list.
    const auto channels = mixer->channels;
    for (SdlAudioChannel* channel : channels) channel->Update();
}

}  // namespace Cubiclove
