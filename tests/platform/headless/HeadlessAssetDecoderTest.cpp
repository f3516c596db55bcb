// Decoding real picture files to RGBA8 and audio files to ready clips, alone and through the file store.
#include "platform/headless/HeadlessAssetDecoder.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FileResourceStore.hpp"

namespace Cubiclove {
namespace {

// 3 x 2 pixels, rows from the top: red, green, blue / white, half-transparent grey, black.
const std::vector<std::uint8_t> TestPixels = {255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
                                              255, 255, 255, 255, 128, 128, 128, 64,  0, 0, 0,   255};

// Saves TestPixels as a PNG (or JPG); false when SDL_image cannot write that format.
bool SavePicture(const std::filesystem::path& file, bool jpg = false) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Copies row by row because the surface's pitch may be larger than the 12 bytes that 3 RGBA
    // pixels take.
    for (int y = 0; y < 2; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    TestPixels.data() + y * 12, 12);
    const int result = jpg ? IMG_SaveJPG(surface, file.c_str(), 95) : IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    return result == 0;
}

// Builds a mono 16-bit PCM file whose length in seconds is dataBytes / byteRate, optionally with
// an extra chunk that a reader has to step over to find the format.
std::string WavHeader(std::uint32_t byteRate, std::uint32_t dataBytes, bool withListChunk) {
    std::string out;
    // WAV numbers are little-endian, so the lowest byte is written first whatever the host's byte
    // order.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The overall RIFF size is left at zero, so a reader that relied on it would fail these cases.
    u32(0);
    out += "WAVE";
    if (withListChunk) {  // an odd-sized chunk before "fmt ", padded to even length
        out += "LIST";
        // The stated size is 3 but 4 bytes follow, since the padding byte is not counted. A reader
        // that skips just 3 would look for "fmt " one byte too early.
        u32(3);
        out += std::string("abc\0", 4);
    }
    out += "fmt ";
    u32(16);
    u16(1);             // PCM
    u16(1);             // mono
    // Each sample takes 2 bytes, so a rate of 16000 bytes per second means 8000 samples per
    // second.
    u32(byteRate / 2);  // samples per second
    u32(byteRate);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out += std::string(dataBytes, '\0');
    return out;
}

class HeadlessAssetDecoderTest : public testing::Test {
protected:
    TempFolder folder;
    CapturedLog log;
    // Declared after log, so it is destroyed before the log it refers to.
    LogScope logScope{log};
    HeadlessAssetDecoder decoder;
};

TEST_F(HeadlessAssetDecoderTest, KeptPixelsAreRgbaRowsFromTheTop) {
    const auto file = folder / "Warp/세라.png";
    ASSERT_TRUE(SavePicture(file));
    const auto picture = decoder.DecodePicture(file, true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_TRUE(picture->readable);
    // PNG is lossless, so the pixels must match byte for byte, including the colour of the
    // half-transparent one.
    EXPECT_EQ(picture->pixels, TestPixels);
}

TEST_F(HeadlessAssetDecoderTest, PixelsAreDroppedUnlessKept) {
    const auto file = folder / "Backgrounds/office_day.png";
    ASSERT_TRUE(SavePicture(file));
    const auto picture = decoder.DecodePicture(file, false);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_FALSE(picture->readable);
    EXPECT_TRUE(picture->pixels.empty());
}

TEST_F(HeadlessAssetDecoderTest, JpegDecodesToItsSize) {
    const auto file = folder / "CG/date.jpg";
    if (!SavePicture(file, true)) GTEST_SKIP() << "SDL_image cannot write JPEG here";
    const auto picture = decoder.DecodePicture(file, true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // JPEG is lossy and has no alpha, so only the amount of RGBA data is checked, not its values.
    EXPECT_EQ(picture->pixels.size(), 3u * 2u * 4u);
}

TEST_F(HeadlessAssetDecoderTest, BrokenPictureGivesNothingAndAWarningNamingIt) {
    // The first input has no picture signature; the second starts with a valid PNG signature and
    // breaks off after it, so it fails later in decoding.
    for (const char* bytes : {"not a picture at all", "\x89PNG\r\n\x1a\n truncated"}) {
        // Emptied for each input, so the count of one below holds for both.
        log.Clear();
        const auto file = folder.Write("CG/broken.png", bytes);
        EXPECT_EQ(decoder.DecodePicture(file, true), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].message.find(file.string()), std::string::npos) << log.lines[0].message;
    }
}

TEST_F(HeadlessAssetDecoderTest, ExistingAudioIsLoadedAtOnce) {
    // The content is not playable Ogg data: being able to open the file is enough for a loaded
    // clip, and its length is then 0.
    const auto file = folder.Write("BGM/bgm_daily.ogg", "OggS not really");
    const auto clip = decoder.DecodeAudio(file, "BGM/bgm_daily");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "BGM/bgm_daily");
    EXPECT_EQ(clip->LoadState(), AudioLoadState::Loaded);
    EXPECT_EQ(clip->Length(), 0.0f);
}

TEST_F(HeadlessAssetDecoderTest, UnopenableAudioFails) {
    const auto clip = decoder.DecodeAudio(folder / "SE/gone.wav", "SE/gone");
    // A missing file still yields a clip, and the failure shows in its load state rather than as a
    // null pointer.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->LoadState(), AudioLoadState::Failed);
}

struct WavCase {
    const char* name;
    std::string bytes;
    float seconds;
};

class WavLengthTest : public testing::TestWithParam<WavCase> {};

TEST_P(WavLengthTest, ReadsTheHeader) {
    TempFolder folder;
    const auto file = folder.Write("SE/se_click.wav", GetParam().bytes);
    EXPECT_FLOAT_EQ(WavLengthSeconds(file), GetParam().seconds);
    HeadlessAssetDecoder decoder;
    // The clip must report the same length as the free function that reads the header.
    EXPECT_FLOAT_EQ(decoder.DecodeAudio(file, "SE/se_click")->Length(), GetParam().seconds);
}

// Length is data bytes over byte rate: 16000 / 16000 = 1 s and 2000 / 8000 = 0.25 s. The cut at 30
// bytes falls inside the byte rate field, which starts at byte 28. A zero rate must give 0 rather
// than a division by zero.
INSTANTIATE_TEST_SUITE_P(Table, WavLengthTest,
                         testing::Values(WavCase{"OneSecond", WavHeader(16000, 16000, false), 1.0f},
                                         WavCase{"QuarterAfterOddChunk", WavHeader(8000, 2000, true), 0.25f},
                                         WavCase{"NotRiff", "RIFX....WAVEfmt ", 0.0f},
                                         WavCase{"CutInHeader", WavHeader(16000, 16000, false).substr(0, 30),
                                                 0.0f},
                                         WavCase{"NoRate", WavHeader(0, 100, false), 0.0f}),
                         [](const testing::TestParamInfo<WavCase>& p) { return p.param.name; });

TEST_F(HeadlessAssetDecoderTest, StoreHandsOutReadableTexturesAndNamedPictures) {
    ASSERT_TRUE(SavePicture(folder / "Resources/Warp/초아.png"));
    // The store's root is the Resources folder, and names are given relative to it without an
    // extension.
    FileResourceStore store(folder / "Resources", decoder);
    const auto texture = store.LoadTexture("Warp/초아");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixels, TestPixels);
    const auto picture = store.LoadPicture("Warp/초아");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, "Warp/초아");
    // The same file loaded as a picture drops its pixels, while the texture above keeps them.
    EXPECT_TRUE(picture->pixels.empty());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace Cubiclove
