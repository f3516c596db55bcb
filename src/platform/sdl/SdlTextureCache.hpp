// GPU textures for pictures: made from a picture's pixels on first draw, or handed over by the decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ResourceStore.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Cubiclove {

// A picture's backendTexture holds one of these (only this backend writes that slot). The texture
// belongs to one renderer; a handle outliving it, or made before a device reset, is stale and the
// texture is made again from the pixels, or from the source file for pictures that keep none.
class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture to draw the picture with, or null when it has neither pixels nor a file to read.
    // A picture that cannot be drawn is reported once.
    SDL_Texture* For(Picture& picture);
    // Gives the picture a texture made from this surface; the file is read again after a device reset.
    bool Adopt(Picture& picture, SDL_Surface* surface, const std::filesystem::path& sourceFile);
    // Gives the picture a texture to be decoded from the file later: at its first draw, or before it in
    // the background once StartDecoding was called. The first frame so waits only for what it shows.
    void Defer(Picture& picture, const std::filesystem::path& sourceFile);
    // From now on deferred pictures, those so far and those to come, decode on worker threads.
    void StartDecoding();
    // The picture's texture already scaled to w x h pixels, for a picture drawn at that size in two
    // draws running (a background fitted to the window): made once and kept while the size holds.
    // Null when there is none yet, or when render targets cannot be had; draw the texture itself then.
    SDL_Texture* ScaledFor(Picture& picture, int w, int h);
    // A second scaled copy, kept apart from the window's, for a small picture drawn again and again
    // (a save's thumbnail): made at the first ask and kept while the size holds. Null as ScaledFor.
    SDL_Texture* SmallFor(Picture& picture, int w, int h);
    // Once a frame: textures not drawn for a while are let go, least recently drawn first, while all
    // of them together take more than the budget. A picture let go is decoded again from its file
    // when it is drawn again.
    void EndFrame();
    static constexpr std::size_t Budget = 16u << 20;
    std::size_t BytesHeld() const { return held; }
    // After the renderer lost its textures: every handle made so far is stale.
    void DeviceReset() { ++generation; }
    // After the renderer lost what render targets held: scaled copies are made again.
    void TargetsReset() { ++targetGeneration; }

    SDL_Renderer* Renderer() const { return renderer; }

private:
    struct Handle;
    SDL_Texture* Make(Picture& picture, const std::filesystem::path& sourceFile);
    void Store(Picture& picture, SDL_Texture* texture, std::filesystem::path sourceFile);

    SDL_Renderer* renderer;
    bool decodeInBackground = false;
    std::vector<std::weak_ptr<Handle>> live;
    std::uint64_t frame = 0;
    std::size_t held = 0;
    std::vector<std::weak_ptr<Handle>> deferred;
    // Expires with the cache, which the renderer outlives: a handle then no longer frees its texture.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    unsigned generation = 0;
    unsigned targetGeneration = 0;
    // The texture drawn whole into a new target of its own layout at w x h; the frame's target and
    // clip are left as they were.
    SDL_Texture* CopyAt(SDL_Texture* source, int w, int h);
};

}  // namespace Cubiclove
