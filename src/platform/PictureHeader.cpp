// Reading PNG and JPEG headers for the picture size, so that a huge picture is refused undecoded.
#include "platform/PictureHeader.hpp"

#include <array>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// Each byte is widened before the shift; as an int, a first byte of 0x80 or more would not fit
// when shifted by 24.
std::uint32_t BigEndian32(const unsigned char* b) {
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}
std::uint32_t BigEndian16(const unsigned char* b) {
    return std::uint32_t{b[0]} << 8 | b[1];
}

// True only when all n bytes were there; a short read sets the stream's fail state.
bool Read(std::ifstream& in, unsigned char* into, std::size_t n) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(n)));
}

std::optional<PictureSize> PngSize(std::ifstream& in) {
    // After the 8-byte signature: the IHDR chunk's length, type, then width and height.
    std::array<unsigned char, 16> chunk{};
    if (!Read(in, chunk.data(), chunk.size())) return std::nullopt;
    // A PNG must begin with IHDR. In this buffer the type is at 4, the width at 8 and the height
    // at 12.
    if (std::memcmp(chunk.data() + 4, "IHDR", 4) != 0) return std::nullopt;
    return PictureSize{BigEndian32(chunk.data() + 8), BigEndian32(chunk.data() + 12)};
}

std::optional<PictureSize> JpegSize(std::ifstream& in) {
    // Segments follow the start-of-image marker; the first start-of-frame one carries the size.
    for (int segments = 0; segments < 4096; ++segments) {
        std::array<unsigned char, 2> marker{};
        // Each segment must start with 0xFF; anything else means the position is no longer on a
        // marker.
        if (!Read(in, marker.data(), 2) || marker[0] != 0xFF) return std::nullopt;
        while (marker[1] == 0xFF)  // fill bytes
            if (!Read(in, marker.data() + 1, 1)) return std::nullopt;
        const unsigned char type = marker[1];
        if (type == 0xD8 || (type >= 0xD0 && type <= 0xD7) || type == 0x01) continue;  // no length
        if (type == 0xD9 || type == 0xDA) return std::nullopt;  // image data before any frame header
        std::array<unsigned char, 2> lengthBytes{};
        if (!Read(in, lengthBytes.data(), 2)) return std::nullopt;
        const std::uint32_t length = BigEndian16(lengthBytes.data());
        // The length counts its own two bytes, so a smaller one is invalid and would make length -
        // 2 below wrap around.
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the same range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding settings.
        const bool frame = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (frame) {
            std::array<unsigned char, 5> header{};  // precision, height, width
            // Seven is the two length bytes plus the five read here. The height comes before the
            // width, hence offset 3 for the width and 1 for the height.
            if (length < 7 || !Read(in, header.data(), header.size())) return std::nullopt;
            return PictureSize{BigEndian16(header.data() + 3), BigEndian16(header.data() + 1)};
        }
        // The two length bytes are already read: a segment of length 16 has 14 left to skip.
        in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    // Two bytes are enough to tell a JPEG, and they leave the stream exactly where JpegSize
    // expects its first segment; a PNG needs the other six.
    if (!in || !Read(in, signature.data(), 2)) return std::nullopt;
    if (signature[0] == 0xFF && signature[1] == 0xD8) return JpegSize(in);
    if (!Read(in, signature.data() + 2, 6)) return std::nullopt;
    if (std::memcmp(signature.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return PngSize(in);
    return std::nullopt;
}

bool PictureMayBeDecoded(const std::filesystem::path& file) {
    const std::optional<PictureSize> size = ReadPictureSize(file);
    if (!size) {
        LogWarning("[리소스] PNG나 JPEG 그림이 아니거나 머리가 잘림: " + file.string());
        return false;
    }
    // Two 32-bit sides can overflow 32 bits when multiplied, so the product is taken in 64.
    const std::uint64_t pixels = std::uint64_t{size->width} * size->height;
    // Both limits matter: 16384 x 4096 is exactly MaxPicturePixels and passes, 16384 x 4097 has
    // too many pixels, and 32768 x 1 is too long on one side.
    if (size->width == 0 || size->height == 0 || size->width > MaxPictureSide ||
        size->height > MaxPictureSide || pixels > MaxPicturePixels) {
        LogWarning(fmt::format("[리소스] 그림이 너무 커서 읽지 않음: {} ({} x {}, 한도 {} 화소, 한 변 {})",
                               file.string(), size->width, size->height, MaxPicturePixels, MaxPictureSide));
        return false;
    }
    return true;
}

}  // namespace Cubiclove
