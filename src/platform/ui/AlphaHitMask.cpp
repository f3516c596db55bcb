// Building and reading the coarse opacity masks of pictures.
#include "platform/ui/AlphaHitMask.hpp"

#include <algorithm>

#include "platform/Platform.hpp"
#include "platform/ResourceStore.hpp"

namespace Cubiclove {

// Reduces a picture's alpha channel to a grid of 4 by 4 pixel blocks and answers opacity queries
// from it. For makes the grid once and stores it on the picture; AlphaAt then reads a single cell
// per query. Fewer pixels than the size calls for leave the grid empty, which reads as opacity 0.
AlphaHitMask::AlphaHitMask(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
    // Rounds up so that a partial block gets a cell: width 10 gives 3 columns, and pixel 9 falls
    // in column 2.
    columns = (width + Step - 1) / Step;
    rows = (height + Step - 1) / Step;
    cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
            std::uint8_t& cell = cells[static_cast<std::size_t>(y / Step) * columns + x / Step];
            cell = std::max(cell, a);
        }
}

float AlphaHitMask::AlphaAt(float u, float v) const {
    if (cells.empty() || u < 0 || u > 1 || v < 0 || v > 1) return 0;
    // At u = 1 with 3 columns the product is 3, one past the end, so it is held to 2.
    const int column = std::min(columns - 1, static_cast<int>(u * static_cast<float>(columns)));
    // Rows are kept from the top of the picture.
    const int row = std::min(rows - 1, static_cast<int>((1 - v) * static_cast<float>(rows)));
    return static_cast<float>(cells[static_cast<std::size_t>(row) * columns + column]) / 255.0f;
}

const AlphaHitMask* AlphaHitMask::For(Picture& picture) {
    if (picture.hitMaskMade) return picture.hitMask.get();
    // Set before the attempt, so a picture without readable pixels is not tried again on later
    // calls.
    picture.hitMaskMade = true;
    if (picture.readable && !picture.pixels.empty()) {
        picture.hitMask = std::make_shared<AlphaHitMask>(picture.width, picture.height, picture.pixels);
    } else if (ResourceStore* store = Services().resources; store && !picture.name.empty()) {
        // The readable copy is needed once; the mask, a sixteenth of its pixels, is what stays.
        if (const auto readable = store->ReadPixelsOnce(picture.name); readable && readable->readable)
            picture.hitMask =
                std::make_shared<AlphaHitMask>(readable->width, readable->height, readable->pixels);
    }
    return picture.hitMask.get();
}

}  // namespace Cubiclove
