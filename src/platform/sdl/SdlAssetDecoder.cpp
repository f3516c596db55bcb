// Pictures through SDL_image, clips through the audio service.
#include "platform/sdl/SdlAssetDecoder.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/Log.hpp"
#include "platform/PictureHeader.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlTextureCache.hpp"

namespace Cubiclove {
namespace {

void InitImageOnce() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)initialised;
}

bool CopyPixels(SDL_Surface* loaded, Picture& picture) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    picture.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

std::shared_ptr<Picture> SdlAssetDecoder::DecodePicture(const std::filesystem::path& file, bool keepPixels) {
    // The size is checked from the header: decoding is what costs the memory.
    if (!PictureMayBeDecoded(file)) return nullptr;
    InitImageOnce();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        LogWarning("[리소스] 그림을 읽을 수 없음: " + file.string() + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->name = file.stem().string();
    picture->width = loaded->w;
    picture->height = loaded->h;
    bool ok = true;
    if (keepPixels || !textures) {
        ok = CopyPixels(loaded, *picture);
        picture->readable = ok && keepPixels;
    } else if (!textures->Adopt(*picture, loaded, file)) {
        // No texture now: keep the pixels, the renderer tries again when it draws.
        ok = CopyPixels(loaded, *picture);
    }
    SDL_FreeSurface(loaded);
    if (!ok) {
        LogWarning("[리소스] 그림을 RGBA로 바꿀 수 없음: " + file.string() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    return picture;
}

std::shared_ptr<AudioClip> SdlAssetDecoder::DecodeAudio(const std::filesystem::path& file,
                                                        const std::string& name) {
    if (!audio) return nullptr;
    return audio->LoadClip(file, name);
}

}  // namespace Cubiclove
