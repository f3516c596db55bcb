// Pictures for the patch tests: RGBA pixels saved as PNG, and patches cut from them as the browser
// build cuts them (the pieces where a picture differs from its base, with the patch chunk).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/PicturePatch.hpp"

namespace Cubiclove {

// Builds RGBA pictures in memory, compares a whole picture with its base, and writes the
// difference as a patch file. OnePiece and Tiled take a base and a whole picture of equal size and
// return the patch's pixels with the pieces that say where they belong. SavePatch then saves those
// pixels as an ordinary PNG and inserts the chunk with the pieces and the base's name. Rows are
// packed without padding, four bytes to a pixel, and the copying and comparing here rely on that.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The widening cast comes before the multiplication, so large pictures do not overflow int. In
    // a picture 64 wide, pixel (2, 1) starts at byte (64 + 2) * 4 = 264. The caller keeps x and y
    // inside the picture.
    std::uint8_t* At(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

inline bool SavePng(const std::filesystem::path& file, const TestPicture& picture) {
    std::filesystem::create_directories(file.parent_path());
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the order of the
    // rgba vector.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Copied row by row because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, picture.At(0, y),
                    static_cast<std::size_t>(picture.width) * 4);
    const int result = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    return result == 0;
}

// The smallest rectangle holding every pixel where the two differ in any channel; nothing when equal.
inline std::optional<Box> DifferenceBox(const TestPicture& a, const TestPicture& b) {
    // The edges start inside out, so the first differing pixel sets all four, and right stays at
    // -1 if none differs. The loops use a's size, so b must be at least as large.
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.At(x, y), b.At(x, y), 4) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    // Both edges are inclusive, hence the + 1: columns 21 to 36 make a width of 16.
    return Box{left, top, right - left + 1, bottom - top + 1};
}

inline TestPicture Cut(const TestPicture& picture, const Box& box) {
    TestPicture out{box.width, box.height, {}};
    for (int y = 0; y < box.height; ++y) {
        const std::uint8_t* row = picture.At(box.x, box.y + y);
        out.rgba.insert(out.rgba.end(), row, row + static_cast<std::size_t>(box.width) * 4);
    }
    return out;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string here, which SavePatch catches by its
    // length check.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The patch's pixels saved as a PNG with the patch chunk right after its header, as
// tools/web_patches.py writes it.
inline bool SavePatch(const std::filesystem::path& file, const TestPicture& pixels,
                      const std::vector<PatchPiece>& pieces, const std::string& baseName) {
    if (!SavePng(file, pixels)) return false;
    std::string png = ReadBytes(file);
    // A PNG begins with 8 bytes of signature and a 25-byte IHDR chunk: 4 of length, 4 of type, 13
    // of data and 4 of CRC. Byte 33 is therefore the first place where another chunk may stand.
    if (png.size() < 33) return false;
    png.insert(33, PatchChunk(pieces, baseName));
    WriteBytes(file, png);
    return true;
}

struct TestPatch {
    TestPicture pixels;
    std::vector<PatchPiece> pieces;
};

// The whole rectangle where the two differ, as one piece.
inline TestPatch OnePiece(const TestPicture& base, const TestPicture& whole) {
    // Equal pictures still give a patch of one pixel at the origin, since a PNG cannot have a side
    // of zero.
    const Box box = DifferenceBox(base, whole).value_or(Box{0, 0, 1, 1});
    return {Cut(whole, box),
            {{static_cast<std::uint32_t>(box.x), static_cast<std::uint32_t>(box.y),
              static_cast<std::uint32_t>(box.width), static_cast<std::uint32_t>(box.height), 0, 0}}};
}

// As the build cuts it: the runs of tile x tile squares holding a changed pixel, row by row, set side
// by side in the patch's pixels.
inline TestPatch Tiled(const TestPicture& base, const TestPicture& whole, int tile = 8) {
    // A run covers the columns from left up to but not including right, so right - left is its
    // width.
    struct Run {
        int left, right;
    };
    struct Row {
        int top, tall;
        std::vector<Run> runs;
    };
    std::vector<Row> rows;
    for (int top = 0; top < whole.height; top += tile) {
        // The last row of tiles may be shorter: a height of 20 with tiles of 8 gives rows of 8, 8
        // and 4.
        const int tall = std::min(tile, whole.height - top);
        Row row{top, tall, {}};
        for (int x = 0; x < whole.width; x += tile) {
            bool changed = false;
            for (int y = top; y < top + tall; ++y)
                for (int i = x; i < std::min(x + tile, whole.width); ++i)
                    changed = changed || std::memcmp(base.At(i, y), whole.At(i, y), 4) != 0;
            if (!changed) continue;
            const int right = std::min(x + tile, whole.width);
            // A changed tile that begins where the last run ends extends it. Changed tiles at 16,
            // 24 and 32 become the single run 16 to 40, and so one piece instead of three.
            if (!row.runs.empty() && row.runs.back().right == x)
                row.runs.back().right = right;
            else
                row.runs.push_back({x, right});
        }
        if (!row.runs.empty()) rows.push_back(row);
    }
    // The patch is as wide as its widest row of runs and as tall as all kept rows together. The
    // minimum of 1 each way keeps a patch without changes savable, though it then has no pieces.
    int width = 1, height = 0;
    for (const Row& row : rows) {
        int w = 0;
        for (const Run& run : row.runs) w += run.right - run.left;
        width = std::max(width, w);
        height += row.tall;
    }
    TestPatch patch{{width, std::max(height, 1), {}}, {}};
    // Rows narrower than the widest one leave transparent black at their right end, which no piece
    // refers to.
    patch.pixels.rgba.assign(static_cast<std::size_t>(patch.pixels.width) * patch.pixels.height * 4, 0);
    int atY = 0;
    for (const Row& row : rows) {
        int atX = 0;
        for (const Run& run : row.runs) {
            for (int y = 0; y < row.tall; ++y)
                std::memcpy(patch.pixels.At(atX, atY + y), whole.At(run.left, row.top + y),
                            static_cast<std::size_t>(run.right - run.left) * 4);
            // The first four numbers place the piece in the whole picture, the last two say where
            // its pixels lie in the patch. atX and atY must be stored before they move on to the
            // next run and row.
            patch.pieces.push_back({static_cast<std::uint32_t>(run.left), static_cast<std::uint32_t>(row.top),
                                    static_cast<std::uint32_t>(run.right - run.left),
                                    static_cast<std::uint32_t>(row.tall), static_cast<std::uint32_t>(atX),
                                    static_cast<std::uint32_t>(atY)});
            atX += run.right - run.left;
        }
        atY += row.tall;
    }
    return patch;
}

}  // namespace Cubiclove
