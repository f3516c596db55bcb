// Picture sizes read from PNG and JPEG headers, and pictures refused undecoded on both backends.
#include "platform/PictureHeader.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#if CUBICLOVE_HAVE_SDL
#include "platform/sdl/SdlAssetDecoder.hpp"
#endif

namespace Cubiclove {
namespace {

// Checks that a picture's size is read from its header alone and that oversized pictures are
// turned down before decoding. Small real files come from SDL_image, while large JPEGs are only
// headers built by hand, with no image data behind them. The refusal test runs once per backend
// through a table of decoder factories, and reads the outcome from a captured log.
const std::filesystem::path HugePng =
    std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "pictures/huge_20000x20000.png";

// JPEG stores its numbers high byte first: 30000 is 0x7530 and gives the bytes 75 30.
std::string Be16(unsigned v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xff)};
}

// A JPEG's first segments: an APP0 to skip, then a baseline frame header of the given size.
std::string JpegHeader(unsigned width, unsigned height) {
    std::string out = "\xFF\xD8";
    // A segment's length counts its own two bytes, so 14 bytes of data are announced as 16. A
    // reader skips by that number to reach the frame header.
    out += "\xFF\xE0" + Be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    // In a frame header the height comes before the width, the reverse of this function's
    // parameters.
    out += "\xFF\xC0" + Be16(17) + std::string("\x08") + Be16(height) + Be16(width) + std::string(12, '\1');
    return out;
}

bool SaveSmall(const std::filesystem::path& file, bool jpg) {
    // The sides differ so that a swapped width and height would show.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const int result = jpg ? IMG_SaveJPG(surface, file.c_str(), 90) : IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    return result == 0;
}

TEST(PictureHeaderTest, SizesOfRealPicturesAndOfHeaders) {
    TempFolder folder;
    ASSERT_TRUE(SaveSmall(folder / "a.png", false));
    ASSERT_TRUE(SaveSmall(folder / "a.jpg", true));
    for (const char* name : {"a.png", "a.jpg"}) {
        const auto size = ReadPictureSize(folder / name);
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(size->width, 5u) << name;
        EXPECT_EQ(size->height, 3u) << name;
    }
    const auto huge = ReadPictureSize(HugePng);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->width, 20000u);
    EXPECT_EQ(huge->height, 20000u);
    const auto jpeg = ReadPictureSize(folder.Write("b.jpg", JpegHeader(30000, 20)));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 30000u);
    EXPECT_EQ(jpeg->height, 20u);
    // These are a format that is neither PNG nor JPEG, a PNG that ends inside its IHDR type, a
    // JPEG that ends inside its first segment, and an empty file. None reaches a size, so the
    // answer must be nothing.
    for (const std::string& bytes : {std::string("GIF89a"), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHD", 15),
                                     std::string("\xFF\xD8\xFF\xE0\0\x10JF"), std::string()})
        EXPECT_FALSE(ReadPictureSize(folder.Write("c.png", bytes)));
}

// Each backend's decoder, as the file store hands it a file.
struct DecoderCase {
    const char* name;
    // A factory and not a decoder, because googletest copies its parameters and a unique_ptr
    // cannot be copied.
    std::unique_ptr<AssetDecoder> (*make)();
};

class HugePictureTest : public testing::TestWithParam<DecoderCase> {};

TEST_P(HugePictureTest, IsRefusedFromItsHeaderWithAWarningNamingIt) {
    CapturedLog log;
    // Declared after log, so it is destroyed before the log it refers to.
    LogScope scope(log);
    TempFolder folder;
    const auto decoder = GetParam().make();
    // wide.jpg is one pixel past the limit for a side, and many.jpg asks for 81 million pixels.
    for (const std::filesystem::path& file :
         {HugePng, folder.Write("wide.jpg", JpegHeader(MaxPictureSide + 1, 1)),
          folder.Write("many.jpg", JpegHeader(9000, 9000))}) {
        log.Clear();
        for (const bool keepPixels : {false, true})
            EXPECT_EQ(decoder->DecodePicture(file, keepPixels), nullptr) << file;
        // Two attempts, with and without kept pixels, give two warnings. The assertion stops the
        // test before lines[0] is read from an empty list.
        ASSERT_EQ(log.lines.size(), 2u) << file;
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        // A search with rfind from position 0 can only match at the start, so this checks that the
        // message begins with the text and the file's path.
        EXPECT_EQ(log.lines[0].message.rfind("[리소스] 그림이 너무 커서 읽지 않음: " + file.string(), 0), 0u)
            << log.lines[0].message;
    }
    // An ordinary picture still decodes.
    ASSERT_TRUE(SaveSmall(folder / "small.png", false));
    EXPECT_NE(decoder->DecodePicture(folder / "small.png", true), nullptr);
}

std::unique_ptr<AssetDecoder> MakeHeadless() {
    return std::make_unique<HeadlessAssetDecoder>();
}
#if CUBICLOVE_HAVE_SDL
std::unique_ptr<AssetDecoder> MakeSdl() {
    return std::make_unique<SdlAssetDecoder>(nullptr, nullptr);
}
const DecoderCase Decoders[] = {{"Headless", MakeHeadless}, {"Sdl", MakeSdl}};
#else
const DecoderCase Decoders[] = {{"Headless", MakeHeadless}};
#endif

// The backend's name ends the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, HugePictureTest, testing::ValuesIn(Decoders),
                         [](const testing::TestParamInfo<DecoderCase>& p) { return p.param.name; });

}  // namespace
}  // namespace Cubiclove
