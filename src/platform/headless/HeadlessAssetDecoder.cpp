// Pictures decoded to RGBA8 with SDL_image (a patch laid over its base); audio clips that only know their
// name, state and length.
#include "platform/headless/HeadlessAssetDecoder.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>

#include "platform/Log.hpp"
#include "platform/PictureHeader.hpp"
#include "platform/PictureSurface.hpp"

namespace Cubiclove {
namespace {

// Turns asset files into pictures and audio clips without a window or a sound device. A picture
// passes a header check, is loaded as an SDL surface, converted to one fixed RGBA layout and, on
// request, copied into tightly packed rows. Sound is not decoded: the file is opened to see
// whether it can be, and for a ".wav" extension WavLengthSeconds walks the chunks to work out the
// length. The clip class just holds those results, fixed when it is made.
class HeadlessAudioClip : public AudioClip {
public:
    HeadlessAudioClip(std::string n, AudioLoadState s, float l) : name(std::move(n)), state(s), length(l) {}
    const std::string& Name() const override { return name; }
    AudioLoadState LoadState() const override { return state; }
    float Length() const override { return length; }

private:
    std::string name;
    AudioLoadState state;
    float length;
};

void InitImageOnce() {
    // The initialiser of a function's static runs once, on the first call, even when several
    // threads arrive together.
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)initialised;
}

// Put together byte by byte, so the host's byte order and alignment do not matter: 44 AC 00 00
// gives 44100.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

}  // namespace

std::shared_ptr<Picture> HeadlessAssetDecoder::DecodePicture(const std::filesystem::path& file,
                                                             bool keepPixels) {
    // The size is checked from the header: decoding is what costs the memory.
    if (!PictureMayBeDecoded(file)) return nullptr;
    InitImageOnce();
    const LoadedSurface read = LoadPictureSurface(file);
    // A problem is logged but does not end the decoding; only a null surface does.
    if (!read.problem.empty()) LogWarning(read.problem);
    SDL_Surface* loaded = read.surface;
    if (!loaded) return nullptr;
    // RGBA32 means the bytes R, G, B, A in that memory order on every host, so rows can be copied
    // as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so this one is freed before the check, whether or
    // not the conversion worked.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        LogWarning("[리소스] 그림을 RGBA로 바꿀 수 없음: " + file.string() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->name = file.stem().string();
    picture->width = rgba->w;
    picture->height = rgba->h;
    if (keepPixels) {
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        picture->pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
        if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
        // Read after the lock, because a surface that needs locking has valid pixels only while
        // locked.
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
        // SDL may pad its rows, so they are copied one at a time: a picture 3 wide takes 12 bytes
        // a row here even where the pitch is 16.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(picture->pixels.data() + rowBytes * static_cast<std::size_t>(y),
                        source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
        if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
        picture->readable = true;
    }
    SDL_FreeSurface(rgba);
    return picture;
}

std::shared_ptr<AudioClip> HeadlessAssetDecoder::DecodeAudio(const std::filesystem::path& file,
                                                             const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::make_shared<HeadlessAudioClip>(name, AudioLoadState::Failed, 0.0f);
    in.close();
    const float length = file.extension() == ".wav" ? WavLengthSeconds(file) : 0.0f;
    return std::make_shared<HeadlessAudioClip>(name, AudioLoadState::Loaded, length);
}

// The length is the data chunk's size over the bytes per second: 176400 bytes at 88200 a second
// last 2 seconds. The size comes from the chunk header; the samples are not read.
float WavLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    // Chunks follow one another, each padded to an even size; "fmt " comes before "data".
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint32_t size = LittleEndian32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size()))
                return 0;
            byteRate = LittleEndian32(format.data() + 8);
            // 16 bytes of the chunk are already read, so only the rest and the padding are
            // skipped: 2 bytes for a size of 18, and also 2 for 17.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // The rate is still 0 when no "fmt " chunk came first; the test avoids dividing by it.
            return byteRate == 0 ? 0.0f : static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace Cubiclove
