// Making, keeping and remaking picture textures.
#include "platform/sdl/SdlTextureCache.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/Log.hpp"

namespace Cubiclove {

struct SdlTextureCache::Handle {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> owner;
    unsigned generation = 0;
    std::filesystem::path sourceFile;
    // Set once the picture was found undrawable, so that it is reported only once.
    bool reported = false;

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

SdlTextureCache::SdlTextureCache(SDL_Renderer* r) : renderer(r) {}

SdlTextureCache::~SdlTextureCache() = default;

SDL_Texture* SdlTextureCache::For(Picture& picture) {
    auto* handle = static_cast<Handle*>(picture.backendTexture.get());
    std::filesystem::path source;
    if (handle) {
        const auto owner = handle->owner.lock();
        if (handle->texture && owner == alive && handle->generation == generation) return handle->texture;
        if (handle->reported && owner == alive) return nullptr;
        source = handle->sourceFile;
    }
    SDL_Texture* texture = Make(picture, source);
    if (!texture) {
        Store(picture, nullptr, source);
        static_cast<Handle*>(picture.backendTexture.get())->reported = true;
        LogWarning("[SDL] 그림을 그릴 수 없음: " + picture.name);
        return nullptr;
    }
    Store(picture, texture, source);
    return texture;
}

SDL_Texture* SdlTextureCache::Make(Picture& picture, const std::filesystem::path& sourceFile) {
    SDL_Texture* texture = nullptr;
    const std::size_t expected =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    if (picture.width > 0 && picture.height > 0 && picture.pixels.size() >= expected) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                    picture.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    } else if (!sourceFile.empty()) {
        texture = IMG_LoadTexture(renderer, sourceFile.c_str());
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlTextureCache::Store(Picture& picture, SDL_Texture* texture, std::filesystem::path sourceFile) {
    auto handle = std::make_shared<Handle>();
    handle->texture = texture;
    handle->owner = alive;
    handle->generation = generation;
    handle->sourceFile = std::move(sourceFile);
    picture.backendTexture = std::move(handle);
}

bool SdlTextureCache::Adopt(Picture& picture, SDL_Surface* surface, const std::filesystem::path& sourceFile) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Store(picture, texture, sourceFile);
    return true;
}

}  // namespace Cubiclove
