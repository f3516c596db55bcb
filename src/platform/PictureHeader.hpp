// A picture's size read from its file header, and the limit a picture must keep before it is decoded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Cubiclove {

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The game's pictures are a few megapixels; a decoded picture costs four bytes a pixel.
inline constexpr std::uint64_t MaxPicturePixels = std::uint64_t{8192} * 8192;
inline constexpr std::uint32_t MaxPictureSide = 16384;

// Width and height from a PNG's IHDR or a JPEG's frame header; nothing for any other file, or a
// header that is cut short.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);

// True when the file is a PNG or JPEG within the limits above. Otherwise one warning naming the file,
// and false: the file must not be decoded.
bool PictureMayBeDecoded(const std::filesystem::path& file);

}  // namespace Cubiclove
