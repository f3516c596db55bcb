// Where a picture is opaque, at a quarter of its resolution, for hit tests on cut-out pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Cubiclove {

struct Picture;

class AlphaHitMask {
public:
    // The mask of a picture, made on first use from its own pixels or the resource store's readable copy
    // and kept with the picture; null when there are no pixels to read (the picture then counts as opaque
    // everywhere).
    static const AlphaHitMask* For(Picture& picture);
    // Made from RGBA8 pixels, rows from the top.
    AlphaHitMask(int width, int height, const std::vector<std::uint8_t>& rgba);

    // Opacity 0..1 at (u, v), fractions of the picture from its lower left corner; 0 outside it. Each cell
    // holds the most opaque pixel of its block, so edges count generously.
    float AlphaAt(float u, float v) const;

private:
    static constexpr int Step = 4;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;
};

}  // namespace Cubiclove
