// The recording audio channels.
#include "platform/headless/HeadlessAudio.hpp"

namespace Cubiclove {

// Records what channels are asked to play instead of sounding it. The channels share one history
// with their maker, so plays land in a single list in call order.
std::unique_ptr<AudioChannel> HeadlessAudio::CreateChannel() {
    return std::make_unique<HeadlessAudioChannel>(history);
}

void HeadlessAudioChannel::Play() {
    if (!clip) return;
    playing = true;
    Remember({clip->Name(), loop, false});
}

void HeadlessAudioChannel::PlayOneShot(std::shared_ptr<AudioClip> c, float) {
    if (!c) return;
    Remember({c->Name(), false, true});
}

void HeadlessAudioChannel::Remember(HeadlessAudio::Played played) {
    // At 8192 entries the oldest 4096 go, so the costly shift comes once in 4096 plays.
    if (history->size() >= 2 * HeadlessAudio::HistoryKept)
        history->erase(history->begin(),
                       history->begin() + static_cast<std::ptrdiff_t>(HeadlessAudio::HistoryKept));
    history->push_back(std::move(played));
}

}  // namespace Cubiclove
