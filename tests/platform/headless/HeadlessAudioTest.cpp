// The recording audio channels keep the latest plays, so a game that plays on for hours stays small.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessAudio.hpp"

namespace Cubiclove {
namespace {

class NamedClip : public AudioClip {
public:
    explicit NamedClip(std::string n) : name(std::move(n)) {}
    const std::string& Name() const override { return name; }
    AudioLoadState LoadState() const override { return AudioLoadState::Loaded; }
    float Length() const override { return 0.1f; }

private:
    std::string name;
};

TEST(HeadlessAudio, ALongRunKeepsTheLatestPlaysAndNoMore) {
    HeadlessAudio audio;
    auto channel = audio.CreateChannel();
    const std::size_t plays = 5 * HeadlessAudio::HistoryKept + 3;
    for (std::size_t i = 0; i < plays; ++i)
        channel->PlayOneShot(std::make_shared<NamedClip>("SE/" + std::to_string(i)), 1);
    ASSERT_GE(audio.history->size(), HeadlessAudio::HistoryKept);
    EXPECT_LE(audio.history->size(), 2 * HeadlessAudio::HistoryKept);
    // In order, ending with the last play.
    for (std::size_t k = 0; k < audio.history->size(); ++k)
        EXPECT_EQ((*audio.history)[k].clip, "SE/" + std::to_string(plays - audio.history->size() + k)) << k;
}

}  // namespace
}  // namespace Cubiclove
