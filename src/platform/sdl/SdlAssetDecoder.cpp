// Pictures through SDL_image, clips through the audio service.
#include "platform/sdl/SdlAssetDecoder.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/Log.hpp"
#include "platform/PictureHeader.hpp"
#include "platform/PicturePatch.hpp"
#include "platform/PictureSurface.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlTextureCache.hpp"

namespace Cubiclove {
namespace {

// Turns files into pictures and audio clips. DecodePicture first has the file's size checked, then
// takes one of two ways: it returns a picture with only its name, size and opacity and defers the
// decoding to the texture cache, or it loads the surface at once and hands it to the cache or
// copies its pixels. The deferred way depends on the helpers that read a size from the PNG or JPEG
// header. DecodeAudio passes the work to the audio service.
void InitImageOnce() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)initialised;
}

bool CopyPixels(SDL_Surface* loaded, Picture& picture) {
    // RGBA32 means the bytes lie in the order R, G, B, A whatever the machine's byte order. The
    // converted surface is a new one freed below; loaded stays with the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    picture.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
    // while picture.pixels is packed without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Puts the first byte highest, as PNG and JPEG store numbers: 0x07 0x80 gives 1920. At most four
// bytes fit the result.
std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The size a PNG or JPEG file declares, read from its header without decoding it.
bool ReadPictureSize(const std::filesystem::path& file, int& width, int& height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    unsigned char head[24] = {};
    bool ok = false;
    // These 24 bytes reach just to the end of the height in a PNG: 8 of signature, 4 of length, 4
    // of chunk type, then width at 16 and height at 20. A shorter file is refused.
    if (SDL_RWread(rw, head, 1, sizeof head) == sizeof head) {
        static const unsigned char Png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (std::memcmp(head, Png, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
            width = static_cast<int>(BigEndian(head + 16, 4));
            height = static_cast<int>(BigEndian(head + 20, 4));
            ok = true;
        } else if (head[0] == 0xFF && head[1] == 0xD8) {
            // JPEG: walk the segments to the first start of frame.
            Sint64 at = 2;
            // Enough for the start of a frame segment: marker (2), length (2), precision (1),
            // height (2) and width (2). Height comes before width.
            unsigned char seg[9];
            while (!ok && SDL_RWseek(rw, at, RW_SEEK_SET) == at && SDL_RWread(rw, seg, 1, 9) == 9 &&
                   seg[0] == 0xFF) {
                const unsigned char marker = seg[1];
                // C4, C8 and CC lie in the same range but do not start a frame, so reading a size
                // from them would give nonsense.
                const bool frame =
                    marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
                if (frame) {
                    height = static_cast<int>(BigEndian(seg + 5, 2));
                    width = static_cast<int>(BigEndian(seg + 7, 2));
                    ok = true;
                    break;
                }
                // The stored length counts its own two bytes but not the marker's two: a segment
                // at 2 with length 16 is followed by one at 20.
                at += 2 + BigEndian(seg + 2, 2);
            }
        }
    }
    SDL_RWclose(rw);
    // A PNG size with its top bit set turns negative in the cast and fails here along with zero
    // and oversized ones.
    return ok && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// The size the picture shows at: a patch's is its base's.
bool ShownSize(const std::filesystem::path& file, int& width, int& height) {
    std::string problem;
    const auto patch = ReadPicturePatch(file, problem);
    return ReadPictureSize(patch ? patch->base : file, width, height);
}

// JPEG has no transparency: every pixel of one is opaque.
bool IsJpeg(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes beyond ASCII can be where char is signed.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

std::shared_ptr<Picture> SdlAssetDecoder::DecodePicture(const std::filesystem::path& file, bool keepPixels) {
    // The size is checked from the header: decoding is what costs the memory.
    if (!PictureMayBeDecoded(file)) return nullptr;
    InitImageOnce();
    int width = 0, height = 0;
    // When no size can be read from the header, as with a format other than PNG or JPEG, the
    // picture falls through to decoding at once.
    if (!keepPixels && textures && ShownSize(file, width, height)) {
        // Drawn pictures decode when they are first shown, or in the background after the first frame.
        auto picture = std::make_shared<Picture>();
        picture->name = file.stem().string();
        picture->width = width;
        picture->height = height;
        picture->opaque = IsJpeg(file);
        textures->Defer(*picture, file);
        return picture;
    }
    const LoadedSurface read = LoadPictureSurface(file);
    // The problem is logged before the surface is tested, so a load that reports one and still
    // yields a surface goes on.
    if (!read.problem.empty()) LogWarning(read.problem);
    SDL_Surface* loaded = read.surface;
    if (!loaded) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->name = file.stem().string();
    picture->width = loaded->w;
    picture->height = loaded->h;
    picture->opaque = IsJpeg(file);
    bool ok = true;
    if (keepPixels || !textures) {
        ok = CopyPixels(loaded, *picture);
        // Pixels copied only because there is no texture cache are not marked readable; that needs
        // the caller to have asked for them.
        picture->readable = ok && keepPixels;
    } else if (!textures->Adopt(*picture, loaded, file)) {
        // No texture now: keep the pixels, the renderer tries again when it draws.
        ok = CopyPixels(loaded, *picture);
    }
    // The surface is freed here whether it was copied or adopted, so Adopt must not free it
    // itself.
    SDL_FreeSurface(loaded);
    if (!ok) {
        LogWarning("[리소스] 그림을 RGBA로 바꿀 수 없음: " + file.string() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    return picture;
}

std::shared_ptr<AudioClip> SdlAssetDecoder::DecodeAudio(const std::filesystem::path& file,
                                                        const std::string& name) {
    // Without an audio service there is no clip, and callers get null.
    if (!audio) return nullptr;
    return audio->LoadClip(file, name);
}

}  // namespace Cubiclove
