// Reading and writing the patch chunk of a PNG, and laying a patch's pieces over its base.
#include "platform/PicturePatch.hpp"

#include <array>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace Cubiclove {
namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
// Six 16-bit numbers: x, y, width, height, fromX, fromY. ReadPicturePatch and PatchChunk must keep
// the same order.
constexpr std::uint32_t PieceBytes = 12;
// Far more than a face needs, and still a small chunk.
constexpr std::uint32_t MaxPatchChunkBytes = 2 + 4096 * PieceBytes + 1024;
// Chunks before the pixels: the header, a palette, transparency, colour notes; a PNG with more than
// this many before its first IDAT is not one the build wrote.
constexpr int MaxChunksBeforePixels = 64;

std::uint32_t BigEndian32(const unsigned char* b) {
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}
std::uint32_t BigEndian16(const unsigned char* b) {
    return std::uint32_t{b[0]} << 8 | b[1];
}

// Writes the lowest bytes of v, highest first: 0x0102 in two bytes gives 01 02.
void PutBigEndian(std::string& out, std::uint32_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The CRC-32 PNG chunks carry (ISO 3309), over the chunk's type and data.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The name is joined to the patch's own folder, so separators and dot names, which could lead to
// another folder, are refused, as is a null byte.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// True when the rectangle lies inside width x height (no overflow on the way).
bool Inside(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, int width, int height) {
    // A negative side counts as zero. The sums are made in 64 bits, where two 32-bit values cannot
    // wrap round to a small number.
    const auto W = static_cast<std::uint64_t>(width < 0 ? 0 : width);
    const auto H = static_cast<std::uint64_t>(height < 0 ? 0 : height);
    return std::uint64_t{x} + w <= W && std::uint64_t{y} + h <= H;
}

}  // namespace

// An ordinary picture gives nothing and leaves problem untouched; problem is set only when a patch
// chunk is present but unusable. A caller who wants to tell the two apart must pass it in empty.
std::optional<PicturePatch> ReadPicturePatch(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> signature{};
    if (!in.read(signature.data(), signature.size()) ||
        std::string_view(signature.data(), signature.size()) != PngSignature)
        return std::nullopt;
    for (int chunks = 0; chunks < MaxChunksBeforePixels; ++chunks) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::uint32_t length = BigEndian32(head.data());
        const std::string_view type(reinterpret_cast<const char*>(head.data() + 4), 4);
        // The patch chunk has to come before the pixels, so reaching them means the file is an
        // ordinary picture.
        if (type == "IDAT" || type == "IEND") return std::nullopt;
        if (type != PatchChunkType) {
            // The data and the CRC.
            if (!in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur)) return std::nullopt;
            continue;
        }
        // Checked before body is allocated, so a false length cannot ask for a huge buffer.
        if (length > MaxPatchChunkBytes) {
            problem = fmt::format("{} 조각이 너무 김 ({} 바이트)", PatchChunkType, length);
            return std::nullopt;
        }
        // Type, data and CRC.
        std::string body(4 + length + 4, '\0');
        // The type goes in front of the data because the CRC covers both.
        std::memcpy(body.data(), head.data() + 4, 4);
        if (!in.read(body.data() + 4, static_cast<std::streamsize>(length + 4))) {
            problem = fmt::format("{} 조각이 잘림", PatchChunkType);
            return std::nullopt;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
        if (Crc32(std::string_view(body).substr(0, 4 + length)) != BigEndian32(bytes + 4 + length)) {
            problem = fmt::format("{} 조각의 CRC가 맞지 않음", PatchChunkType);
            return std::nullopt;
        }
        const unsigned char* data = bytes + 4;
        const std::uint32_t count = length >= 2 ? BigEndian16(data) : 0;
        // The count is at most 65535, so the product stays far inside 32 bits. Two pieces need 2 +
        // 24 = 26 bytes; with a length of 34, the remaining 8 are the base's name.
        if (length < 2 || 2 + count * PieceBytes > length) {
            problem = fmt::format("{} 조각의 길이가 맞지 않음 ({} 바이트)", PatchChunkType, length);
            return std::nullopt;
        }
        PicturePatch patch;
        for (std::uint32_t i = 0; i < count; ++i) {
            const unsigned char* p = data + 2 + i * PieceBytes;
            patch.pieces.push_back({BigEndian16(p), BigEndian16(p + 2), BigEndian16(p + 4),
                                    BigEndian16(p + 6), BigEndian16(p + 8), BigEndian16(p + 10)});
        }
        // The name has no length field or terminator: it is whatever follows the last piece. An
        // empty rest is refused by IsPlainFileName.
        const std::string_view name =
            std::string_view(body).substr(4 + 2 + count * PieceBytes, length - 2 - count * PieceBytes);
        if (!IsPlainFileName(name)) {
            problem = fmt::format("바탕 그림의 이름이 파일 이름이 아님: {}", name);
            return std::nullopt;
        }
        patch.base = file.parent_path() / std::string(name);
        // A picture laid over itself would have no base to start from.
        if (patch.base.filename() == file.filename()) {
            problem = "바탕 그림이 그림 자신임";
            return std::nullopt;
        }
        return patch;
    }
    return std::nullopt;
}

// A patch file's own pixels are only the source of its pieces, so the size shown is that of the
// base. Without a usable patch chunk, the file's own header decides.
std::optional<PictureSize> ReadShownPictureSize(const std::filesystem::path& file) {
    std::string problem;
    if (const auto patch = ReadPicturePatch(file, problem)) return ReadPictureSize(patch->base);
    return ReadPictureSize(file);
}

std::string PatchChunk(const std::vector<PatchPiece>& pieces, std::string_view baseName) {
    constexpr std::uint32_t Most = 0xFFFF;
    // The count is stored in 16 bits, as is every number of a piece; a larger one gives an empty
    // string rather than a truncated value.
    if (pieces.size() > Most) return {};
    std::string typed(PatchChunkType);
    PutBigEndian(typed, static_cast<std::uint32_t>(pieces.size()), 2);
    for (const PatchPiece& p : pieces)
        for (const std::uint32_t v : {p.x, p.y, p.width, p.height, p.fromX, p.fromY}) {
            if (v > Most) return {};
            PutBigEndian(typed, v, 2);
        }
    typed += baseName;
    std::string chunk;
    // A PNG chunk's length leaves out the four type bytes. One piece and the name "face.png" make
    // 2 + 12 + 8 = 22, and the whole chunk is 34 bytes.
    PutBigEndian(chunk, static_cast<std::uint32_t>(typed.size() - 4), 4);
    chunk += typed;
    // Taken over type and data without the length, just as ReadPicturePatch checks it.
    PutBigEndian(chunk, Crc32(typed), 4);
    return chunk;
}

bool LayPatch(const PixelRows& base, const PixelRows& patch, const std::vector<PatchPiece>& pieces) {
    if (!base.pixels || !patch.pixels) return false;
    // All pieces are checked before the first is copied, so a refused patch leaves the base
    // unchanged.
    for (const PatchPiece& p : pieces)
        if (!Inside(p.x, p.y, p.width, p.height, base.width, base.height) ||
            !Inside(p.fromX, p.fromY, p.width, p.height, patch.width, patch.height))
            return false;
    // Pieces are laid in list order, so a later one covers an earlier one where they overlap. All
    // four bytes of a pixel are replaced, with no blending, and both pictures must have four-byte
    // pixels in the same layout.
    for (const PatchPiece& p : pieces) {
        const std::size_t rowBytes = static_cast<std::size_t>(p.width) * 4;
        // Rows are found by each picture's own pitch, which may differ between the two. memcpy
        // requires that the two pixel buffers do not overlap.
        for (std::uint32_t row = 0; row < p.height; ++row)
            std::memcpy(
                base.pixels + static_cast<std::ptrdiff_t>(base.pitch) * (p.y + row) + std::ptrdiff_t{4} * p.x,
                patch.pixels + static_cast<std::ptrdiff_t>(patch.pitch) * (p.fromY + row) +
                    std::ptrdiff_t{4} * p.fromX,
                rowBytes);
    }
    return true;
}

}  // namespace Cubiclove
