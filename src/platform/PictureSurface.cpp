// Reading a picture file with SDL_image, laying a patch over its base.
#include "platform/PictureSurface.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <optional>

#include <fmt/format.h>

#include "platform/PictureHeader.hpp"
#include "platform/PicturePatch.hpp"

namespace Cubiclove {
namespace {

// Takes ownership of the surface: when a conversion is needed the original is freed, even if the
// conversion fails, so callers keep only the returned pointer. Null passes through, which lets an
// IMG_Load result go straight in and one null check cover both loading and converting.
SDL_Surface* AsRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// An unreadable size counts as outside the limits. The product is taken in 64 bits because 65536 x
// 65536 would wrap to 0 in 32 and pass.
bool WithinLimits(const std::optional<PictureSize>& size) {
    return size && size->width > 0 && size->height > 0 && size->width <= MaxPictureSide &&
           size->height <= MaxPictureSide && std::uint64_t{size->width} * size->height <= MaxPicturePixels;
}

// Borrows the surface's pixels, so it must stay alive, and locked if SDL requires it, while the
// rows are used. PixelRows assumes four bytes a pixel, hence AsRgba first.
PixelRows RowsOf(SDL_Surface* surface) {
    return {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

}  // namespace

LoadedSurface LoadPictureSurface(const std::filesystem::path& file) {
    std::string problem;
    const std::optional<PicturePatch> patch = ReadPicturePatch(file, problem);
    if (!patch) {
        // A damaged patch is refused here, since loading it as a whole picture would show its
        // loose pieces alone.
        if (!problem.empty())
            return {nullptr,
                    fmt::format("[리소스] 표정 조각 그림을 쓸 수 없음: {} ({})", file.string(), problem)};
        SDL_Surface* whole = IMG_Load(file.c_str());
        if (!whole)
            return {nullptr,
                    fmt::format("[리소스] 그림을 읽을 수 없음: {} ({})", file.string(), IMG_GetError())};
        return {whole, {}};
    }
    std::string baseProblem;
    // Only one level of patching is followed, so patches naming each other cannot loop.
    if (ReadPicturePatch(patch->base, baseProblem) || !baseProblem.empty())
        return {nullptr, fmt::format("[리소스] 표정 조각 그림의 바탕 그림이 조각 그림임: {} (바탕 {})",
                                     file.string(), patch->base.string())};
    // Checked before IMG_Load, so an oversized base is never decoded.
    if (!WithinLimits(ReadPictureSize(patch->base)))
        return {nullptr, fmt::format("[리소스] 표정 조각 그림의 바탕 그림을 읽을 수 없음: {} (바탕 {})",
                                     file.string(), patch->base.string())};
    SDL_Surface* base = AsRgba(IMG_Load(patch->base.c_str()));
    if (!base)
        return {nullptr, fmt::format("[리소스] 표정 조각 그림의 바탕 그림을 읽을 수 없음: {} (바탕 {}: {})",
                                     file.string(), patch->base.string(), SDL_GetError())};
    SDL_Surface* piece = AsRgba(IMG_Load(file.c_str()));
    // From here on the base is usable, so failures return it with a problem instead of null.
    if (!piece)
        return {base, fmt::format("[리소스] 표정 조각 그림을 읽을 수 없어 바탕 그림을 보임: {} ({})",
                                  file.string(), SDL_GetError())};
    if (SDL_MUSTLOCK(base)) SDL_LockSurface(base);
    if (SDL_MUSTLOCK(piece)) SDL_LockSurface(piece);
    const bool laid = LayPatch(RowsOf(base), RowsOf(piece), patch->pieces);
    if (SDL_MUSTLOCK(piece)) SDL_UnlockSurface(piece);
    if (SDL_MUSTLOCK(base)) SDL_UnlockSurface(base);
    // Taken before the piece is freed, because the message below still needs its size.
    const std::string pieceSize = fmt::format("{} x {}", piece->w, piece->h);
    SDL_FreeSurface(piece);
    if (!laid)
        return {base, fmt::format("[리소스] 표정 조각 그림의 조각이 바탕 그림이나 조각 그림 밖에 놓여 바탕 "
                                  "그림을 보임: {} (조각 {}개, "
                                  "조각 그림 {}, 바탕 {} x {})",
                                  file.string(), patch->pieces.size(), pieceSize, base->w, base->h)};
    return {base, {}};
}

}  // namespace Cubiclove
