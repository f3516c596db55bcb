// Clips loading in the background and channels on SDL_mixer, with and without a sound device.
#include "platform/sdl/SdlAudio.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"

namespace Cubiclove {
namespace {

// A mono 16-bit PCM WAV file of the given number of samples at 22050 Hz, a quiet square wave.
std::string Wav(std::uint32_t samples) {
    // RIFF numbers are stored least significant byte first whatever the host's order: 22050, which
    // is 0x5622, goes out as 22 56 00 00.
    auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    std::string s = "RIFF";
    // The size counts all that follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of
    // the data chunk's header, then two per sample. For 11025 samples that is 36 + 22050 = 22086.
    put32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, 22050);
    put32(s, 22050 * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, samples * 2);
    // The level flips every 50 samples between -1024 (0xFC00) and 1024 (0x0400), so a full wave
    // takes 100 samples, about 220 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) put16(s, (i / 50) % 2 ? 0x0400 : 0xFC00);
    return s;
}

// The worker thread reads the file; the state changes when the main thread looks.
AudioLoadState Settle(const AudioClip& clip) {
    // At most 5000 looks, a millisecond apart. A clip that never settles comes back as Loading and
    // fails the caller's check instead of hanging the test.
    for (int i = 0; i < 5000 && clip.LoadState() == AudioLoadState::Loading; ++i) SDL_Delay(1);
    return clip.LoadState();
}

class SdlAudioTest : public ::testing::Test {
protected:
    // Set before each test body makes its SdlAudio, since SDL reads the driver's name when audio
    // is opened.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
};

TEST_F(SdlAudioTest, WithoutADeviceReadableClipsLoadAndChannelsKeepTheirState) {
    SdlAudio audio(false);
    EXPECT_FALSE(audio.HasDevice());
    const auto clip = audio.LoadClip(folder.Write("SE/se_click.wav", Wav(11025)), "SE/se_click");
    EXPECT_EQ(clip->Name(), "SE/se_click");
    ASSERT_EQ(Settle(*clip), AudioLoadState::Loaded);
    // 11025 samples at 22050 a second last half a second.
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);

    auto channel = audio.CreateChannel();
    channel->SetClip(clip);
    channel->SetLoop(true);
    channel->Play();
    EXPECT_TRUE(channel->IsPlaying());
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    channel->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SdlAudioTest, UnreadableAndUndecodableClipsFailWithAWarning) {
    SdlAudio audio(false);
    // The path is only named, never written, so the reading fails; the next clip can be read but
    // not decoded.
    const auto missing = audio.LoadClip(folder / "BGM/none.ogg", "BGM/none");
    EXPECT_EQ(Settle(*missing), AudioLoadState::Failed);
    const auto broken = audio.LoadClip(folder.Write("BGM/broken.ogg", "not a sound at all"), "BGM/broken");
    EXPECT_EQ(Settle(*broken), AudioLoadState::Failed);
    // One line for each of the two failed clips.
    EXPECT_EQ(log.Count("[Audio]"), 2);

    auto channel = audio.CreateChannel();
    channel->SetClip(broken);
    channel->Play();
    // Playing a failed clip must leave the channel silent, also after an update has looked at the
    // clip's state.
    audio.Update();
    EXPECT_FALSE(channel->IsPlaying());
}

TEST_F(SdlAudioTest, MusicStartsOnceItsDataIsReadAndOneChannelHoldsIt) {
    SdlAudio audio(true);
    if (!audio.HasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    // 44100 samples are two seconds of sound.
    const auto first = audio.LoadClip(folder.Write("BGM/a.wav", Wav(44100)), "BGM/a");
    const auto second = audio.LoadClip(folder.Write("BGM/b.wav", Wav(44100)), "BGM/b");
    auto music = audio.CreateChannel();
    auto other = audio.CreateChannel();
    music->SetLoop(true);
    music->SetClip(first);
    // Played at once: whether the data is read yet or not, the channel counts as playing.
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_EQ(Settle(*first), AudioLoadState::Loaded);
    audio.Update();
    EXPECT_TRUE(music->IsPlaying());

    ASSERT_EQ(Settle(*second), AudioLoadState::Loaded);
    other->SetClip(second);
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    // Playing the second clip takes the music over from the first channel, even though that one
    // loops and was never stopped.
    EXPECT_FALSE(music->IsPlaying());

    other->Stop();
    EXPECT_FALSE(other->IsPlaying());
    other->PlayOneShot(first);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace Cubiclove
