// A picture file's pixels as an SDL surface, a patch laid over its base picture (platform/PicturePatch).
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Cubiclove {

struct LoadedSurface {
    // Null when nothing can be shown.
    SDL_Surface* surface = nullptr;
    // What went wrong, as a log line's text; empty when the picture came whole. A patch that cannot be
    // laid (its pixels unreadable, or outside the base) still gives the base picture, with a problem.
    std::string problem;
};

// A whole picture as SDL_image reads it; a patch as its base with the patch laid over it (RGBA32). A
// base that is itself a patch, or too large to decode, is not read. Writes no log line and touches no
// renderer: safe on any thread. The caller frees the surface.
LoadedSurface LoadPictureSurface(const std::filesystem::path& file);

}  // namespace Cubiclove
