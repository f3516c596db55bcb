// Making, keeping and remaking picture textures.
#include "platform/sdl/SdlTextureCache.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <future>
#include <system_error>

#include "platform/Log.hpp"
#include "platform/PictureSurface.hpp"

namespace Cubiclove {
namespace {

// Pictures with transparency are kept in the layout of the frame's own pixels (ARGB8888), so that
// laying them down is a blend without a change of layout.
SDL_Surface* InFrameLayout(SDL_Surface* surface) {
    // Takes over the surface and gives back the one to use from then on: the same one when it is
    // null, has no alpha mask or is in that layout already, otherwise a converted copy, the first
    // being freed. When the conversion fails the unconverted surface is returned, so the picture
    // is still drawn.
    if (!surface || !surface->format->Amask || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return surface;
    SDL_FreeSurface(surface);
    return converted;
}

// Safe on any thread: it touches no renderer and writes no log (the problem is for the caller to log).
LoadedSurface DecodeFile(const std::filesystem::path& file) {
    LoadedSurface read = LoadPictureSurface(file);
    read.surface = InFrameLayout(read.surface);
    return read;
}

// The surface of a decode, its problem logged (on the main thread).
SDL_Surface* Logged(LoadedSurface read) {
    if (!read.problem.empty()) LogWarning(read.problem);
    return read.surface;
}

}  // namespace

// A handle is shared between the picture's slot and, weakly, the cache's lists. It is current only
// while its owner is the cache asking and its generation is the cache's own; For checks both
// before it hands out the texture.
struct SdlTextureCache::Handle {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> owner;
    unsigned generation = 0;
    // Empty for a picture that cannot be read again. EndFrame then never lets its texture go.
    std::filesystem::path sourceFile;
    // Set once the picture was found undrawable, so that it is reported only once.
    bool reported = false;
    // The copy scaled to a drawing size, and the size asked for at the last draw.
    SDL_Texture* scaled = nullptr;
    int scaledW = 0, scaledH = 0;
    unsigned scaledGeneration = 0;
    int askedW = 0, askedH = 0;
    // The small copy (SmallFor).
    SDL_Texture* small = nullptr;
    int smallW = 0, smallH = 0;
    unsigned smallGeneration = 0;
    // A decode on a worker thread, for a deferred picture.
    std::future<LoadedSurface> decoding;
    // When it was last drawn, and the bytes its textures take.
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        // The surface of a decode nobody fetched belongs to no renderer, so it is freed before the
        // owner is looked at. get() waits for a worker still reading the file.
        if (decoding.valid()) SDL_FreeSurface(decoding.get().surface);
        // With the cache gone its renderer may be gone too, and the texture with it, so the
        // pointers are only forgotten.
        if (owner.expired()) return;
        if (texture) SDL_DestroyTexture(texture);
        DropScaled();
    }
    // Forgets both copies with their sizes, destroying them only while the cache lives. It leaves
    // bytes as it is: EndFrame sets that to zero itself after calling this.
    void DropScaled() {
        if (scaled && !owner.expired()) SDL_DestroyTexture(scaled);
        scaled = nullptr;
        scaledW = scaledH = 0;
        if (small && !owner.expired()) SDL_DestroyTexture(small);
        small = nullptr;
        smallW = smallH = 0;
    }
};

SdlTextureCache::SdlTextureCache(SDL_Renderer* r) : renderer(r) {}

// The member alive goes here, and that is what tells the handles still held by pictures to leave
// their textures alone. Those textures are freed with the renderer.
SdlTextureCache::~SdlTextureCache() = default;

// Every draw passes here, also those through ScaledFor and SmallFor, so lastUsed is stamped here
// for EndFrame. A handle that is stale, deferred or was let go falls through to Make, and Store
// then replaces it with a new one.
SDL_Texture* SdlTextureCache::For(Picture& picture) {
    auto* handle = static_cast<Handle*>(picture.backendTexture.get());
    std::filesystem::path source;
    if (handle) {
        const auto owner = handle->owner.lock();
        if (handle->texture && owner == alive && handle->generation == generation) {
            handle->lastUsed = frame;
            return handle->texture;
        }
        // A reported picture is not tried again by this cache, even after a device reset. Only a
        // new handle from Adopt or Defer gives it another chance.
        if (handle->reported && owner == alive) return nullptr;
        // Copied, not referred to: Store below replaces the handle that holds this path.
        source = handle->sourceFile;
    }
    SDL_Texture* texture = Make(picture, source);
    if (!texture) {
        // Stored even without a texture, so that there is a handle to carry the reported mark. The
        // cast on the next line relies on it.
        Store(picture, nullptr, source);
        static_cast<Handle*>(picture.backendTexture.get())->reported = true;
        LogWarning("[SDL] 그림을 그릴 수 없음: " + picture.name);
        return nullptr;
    }
    Store(picture, texture, source);
    return texture;
}

// Tries the sources in order of cost: pixels in memory, then a decode already begun on a worker,
// then reading the file here and now. It stores nothing; the caller hands the result to Store.
SDL_Texture* SdlTextureCache::Make(Picture& picture, const std::filesystem::path& sourceFile) {
    SDL_Texture* texture = nullptr;
    const std::size_t expected =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    auto* handle = static_cast<Handle*>(picture.backendTexture.get());
    // The buffer must hold the whole picture, as SDL reads width x 4 bytes for each row: a 2 x 3
    // picture needs 24 bytes. With fewer the pixels are passed over and the file is tried.
    if (picture.width > 0 && picture.height > 0 && picture.pixels.size() >= expected) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                    picture.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    } else if (handle && handle->decoding.valid()) {
        // Waits for the worker if it is not done. A future gives its result once, so decoding is
        // no longer valid afterwards and the handle's destructor does not free the surface a
        // second time.
        SDL_Surface* surface = Logged(handle->decoding.get());
        if (surface) texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    } else if (!sourceFile.empty()) {
        SDL_Surface* surface = Logged(DecodeFile(sourceFile));
        if (surface) texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Gives the picture a fresh handle stamped with the present owner, generation and frame. The old
// handle, if nothing else holds it, is destroyed by the last assignment and frees its own
// textures.
void SdlTextureCache::Store(Picture& picture, SDL_Texture* texture, std::filesystem::path sourceFile) {
    auto handle = std::make_shared<Handle>();
    handle->texture = texture;
    handle->owner = alive;
    handle->generation = generation;
    handle->sourceFile = std::move(sourceFile);
    handle->lastUsed = frame;
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // Counted as four bytes a pixel whatever the texture's format: 1080 x 1920 makes 8294400
        // bytes, so two such pictures fit the budget of 16777216 and a third does not.
        handle->bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        // Only handles with a texture are listed; a deferred one enters when its first draw stores
        // a new handle.
        live.push_back(handle);
    }
    picture.backendTexture = std::move(handle);
}

void SdlTextureCache::EndFrame() {
    ++frame;
    constexpr std::uint64_t Every = 30, Idle = 3;
    // The sum and the clearing run on every 30th frame only, so held, and BytesHeld with it, can
    // lag behind by up to 29 frames.
    if (frame % Every != 0) return;
    // Strong references, so that no handle dies while the list is sorted and walked.
    std::vector<std::shared_ptr<Handle>> holding;
    held = 0;
    std::erase_if(live, [&](const std::weak_ptr<Handle>& weak) {
        auto handle = weak.lock();
        if (!handle || !handle->texture) return true;
        held += handle->bytes;
        holding.push_back(std::move(handle));
        return false;
    });
    if (held <= Budget) return;
    std::sort(holding.begin(), holding.end(),
              [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
    for (const auto& handle : holding) {
        // Stops as soon as the rest fits; the more recently drawn pictures keep their textures.
        if (held <= Budget) break;
        // Only what can be read again, and nothing drawn in the last frames.
        if (handle->sourceFile.empty() || handle->lastUsed + Idle > frame) continue;
        held -= handle->bytes;
        SDL_DestroyTexture(handle->texture);
        // The handle itself stays in the picture with its path; the missing texture is what sends
        // the next For to Make.
        handle->texture = nullptr;
        handle->DropScaled();
        handle->bytes = 0;
    }
}

SDL_Texture* SdlTextureCache::ScaledFor(Picture& picture, int w, int h) {
    SDL_Texture* source = For(picture);
    // Read after For, which may have replaced the handle.
    auto* handle = static_cast<Handle*>(picture.backendTexture.get());
    if (!source || !handle || w <= 0 || h <= 0) return nullptr;
    if (handle->scaled && handle->scaledGeneration == targetGeneration && handle->scaledW == w &&
        handle->scaledH == h)
        return handle->scaled;
    // A copy is made only at the second ask running for one size. Asked for 540 x 960 twice, the
    // first call notes the size and returns null, the second makes the copy; a window being
    // dragged changes size at each draw and makes none.
    const bool steady = handle->askedW == w && handle->askedH == h;
    handle->askedW = w;
    handle->askedH = h;
    if (!steady || !SDL_RenderTargetSupported(renderer)) return nullptr;
    if (handle->scaled) SDL_DestroyTexture(handle->scaled);
    handle->scaled = nullptr;
    SDL_Texture* copy = CopyAt(source, w, h);
    if (!copy) return nullptr;
    handle->scaled = copy;
    handle->scaledW = w;
    handle->scaledH = h;
    handle->bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    handle->scaledGeneration = targetGeneration;
    return copy;
}

SDL_Texture* SdlTextureCache::CopyAt(SDL_Texture* source, int w, int h) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // The copy takes the source's own pixel format; ARGB8888 stands if the query fails.
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // Drawing into the copy must leave the frame being drawn as it was: its target and its clip.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    bool ok = SDL_SetRenderTarget(renderer, copy) == 0;
    if (ok) {
        // The source may still carry the tint and fade of its last draw, which would be fixed into
        // the copy, so they are neutral for this one draw and put back after it.
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        // Without blending the source's alpha is written as it is. Blending would mix it with the
        // new target's undefined contents.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
        SDL_SetTextureBlendMode(source, blend);
    }
    // The target goes back first, because a clip rectangle is set on whichever target is current.
    // Both are restored on failure too.
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

// Unlike ScaledFor this makes the copy at the first ask, so a caller whose size changes with each
// draw pays for a new copy each time.
SDL_Texture* SdlTextureCache::SmallFor(Picture& picture, int w, int h) {
    SDL_Texture* source = For(picture);
    auto* handle = static_cast<Handle*>(picture.backendTexture.get());
    if (!source || !handle || w <= 0 || h <= 0) return nullptr;
    if (handle->small && handle->smallGeneration == targetGeneration && handle->smallW == w &&
        handle->smallH == h)
        return handle->small;
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    if (handle->small) {
        SDL_DestroyTexture(handle->small);
        // The old copy's bytes come off before the new one's are added; the minimum keeps the
        // unsigned count from wrapping below zero.
        handle->bytes -=
            std::min(handle->bytes, static_cast<std::size_t>(handle->smallW) * handle->smallH * 4);
    }
    handle->small = CopyAt(source, w, h);
    // After a failed copy the size is zero and small is null, so the next ask tries again.
    handle->smallW = handle->small ? w : 0;
    handle->smallH = handle->small ? h : 0;
    handle->smallGeneration = targetGeneration;
    if (handle->small) handle->bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    return handle->small;
}

// The surface must not be null and stays the caller's to free; only the converted copy is freed
// here. If the conversion fails the surface is used as it came. On false the picture keeps the
// handle it had.
bool SdlTextureCache::Adopt(Picture& picture, SDL_Surface* surface, const std::filesystem::path& sourceFile) {
    SDL_Surface* converted = surface->format->Amask && surface->format->format != SDL_PIXELFORMAT_ARGB8888
                                 ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)
                                 : nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    SDL_FreeSurface(converted);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Store(picture, texture, sourceFile);
    return true;
}

void SdlTextureCache::Defer(Picture& picture, const std::filesystem::path& sourceFile) {
    Store(picture, nullptr, sourceFile);
    auto handle = std::static_pointer_cast<Handle>(picture.backendTexture);
    // Held weakly: a picture destroyed, or drawn and so given a new handle, before decoding starts
    // drops out by itself.
    deferred.push_back(handle);
    if (decodeInBackground) StartDecoding();
}

void SdlTextureCache::StartDecoding() {
    decodeInBackground = true;
#ifndef __EMSCRIPTEN__
    for (const auto& weak : deferred) {
        const auto handle = weak.lock();
        if (!handle || handle->texture || handle->decoding.valid()) continue;
        try {
            // The worker gets its own copy of the path and never touches the handle, which may be
            // replaced meanwhile on the main thread.
            handle->decoding =
                std::async(std::launch::async, [file = handle->sourceFile] { return DecodeFile(file); });
        } catch (const std::system_error&) {
            // No thread to spare: the picture decodes at its first draw.
            break;
        }
    }
#endif
    // Pictures left over when no thread could be had are dropped from the list too; their handles
    // still hold the path, which is all that For needs.
    deferred.clear();
}

}  // namespace Cubiclove
