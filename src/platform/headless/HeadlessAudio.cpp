// The recording audio channels.
#include "platform/headless/HeadlessAudio.hpp"

namespace Cubiclove {

std::unique_ptr<AudioChannel> HeadlessAudio::CreateChannel() {
    return std::make_unique<HeadlessAudioChannel>(history);
}

void HeadlessAudioChannel::Play() {
    if (!clip) return;
    playing = true;
    history->push_back({clip->Name(), loop, false});
}

void HeadlessAudioChannel::PlayOneShot(std::shared_ptr<AudioClip> c, float) {
    if (!c) return;
    history->push_back({c->Name(), false, true});
}

}  // namespace Cubiclove
