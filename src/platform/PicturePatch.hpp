// Pictures kept as a patch over another picture: a PNG holding only the pieces where a picture differs
// from its base (a heroine's expression over her outfit's neutral picture), laid over the base when the
// picture is loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PictureHeader.hpp"

namespace Cubiclove {

// The PNG chunk that makes a PNG a patch: private and ancillary, so that any other PNG reader shows the
// pieces alone. Its data, numbers two bytes each, most significant first: the number of pieces; for
// each, its place and size in the base (x, y, width, height) and where it lies in the patch's own
// pixels (x, y); then the base's file name in the patch's own folder (UTF-8, no folder part).
inline constexpr std::string_view PatchChunkType = "ovLy";

// A rectangle of the base replaced by the patch's pixels at (fromX, fromY).
struct PatchPiece {
    std::uint32_t x = 0, y = 0, width = 0, height = 0, fromX = 0, fromY = 0;
};

struct PicturePatch {
    // The base picture's file, beside the patch.
    std::filesystem::path base;
    std::vector<PatchPiece> pieces;
};

// The patch a PNG declares before its pixels; nothing for a whole picture (a PNG without the chunk, a
// JPEG, any other file). A chunk that cannot be used (cut short, damaged, a name that leaves the folder
// or names the patch itself) gives nothing and says why in problem. Writes no log line: safe on any
// thread.
std::optional<PicturePatch> ReadPicturePatch(const std::filesystem::path& file, std::string& problem);

// The size the picture shows at: the base's for a patch, the file's own otherwise.
std::optional<PictureSize> ReadShownPictureSize(const std::filesystem::path& file);

// The chunk's bytes (length, type, data, CRC) for these pieces over the base file named so; empty when
// a number does not fit in two bytes.
std::string PatchChunk(const std::vector<PatchPiece>& pieces, std::string_view baseName);

// Four bytes a pixel, rows from the top, each row pitch bytes after the one before.
struct PixelRows {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Lays each piece of the patch's pixels over the base's, copied as they are (not blended). False, with
// the base untouched, when a piece does not fit inside the base or the patch's pixels.
bool LayPatch(const PixelRows& base, const PixelRows& patch, const std::vector<PatchPiece>& pieces);

}  // namespace Cubiclove
