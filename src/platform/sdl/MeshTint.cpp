// The shared tint of a mesh's vertices, each vertex's share of it, and its fully opaque triangles.
#include "platform/sdl/MeshTint.hpp"

#include <algorithm>
#include <cstdlib>

namespace Cubiclove::MeshTint {

// Splits vertex colours into one common tint and a per-vertex share of its alpha. Shared finds the
// tint, Fade and Fades express each alpha relative to it, and SameFades tells whether shares kept
// earlier still fit new vertices and their tint. SplitOpaque works apart from the tint and sorts
// triangles by their raw alpha.
bool Shared(const std::vector<SDL_Vertex>& vertices, SDL_Color& tint) {
    if (vertices.empty()) return false;
    const SDL_Color first = vertices[0].color;
    Uint8 most = 0;
    for (const SDL_Vertex& v : vertices) {
        if (v.color.r != first.r || v.color.g != first.g || v.color.b != first.b) return false;
        most = std::max(most, v.color.a);
    }
    if (most == 0) return false;
    tint = {first.r, first.g, first.b, most};
    return true;
}

Uint8 Fade(const SDL_Color& vertex, const SDL_Color& tint) {
    if (tint.a == 0 || vertex.a >= tint.a) return 255;
    // Adding half the divisor rounds to nearest: alpha 100 under tint 200 gives (25500 + 100) /
    // 200 = 128.
    return static_cast<Uint8>((static_cast<unsigned>(vertex.a) * 255u + tint.a / 2u) / tint.a);
}

std::vector<Uint8> Fades(const std::vector<SDL_Vertex>& vertices, const SDL_Color& tint) {
    std::vector<Uint8> out;
    out.reserve(vertices.size());
    for (const SDL_Vertex& v : vertices) out.push_back(Fade(v.color, tint));
    return out;
}

bool SameFades(const std::vector<Uint8>& kept, const std::vector<SDL_Vertex>& vertices,
               const SDL_Color& tint) {
    if (kept.size() != vertices.size() || tint.a == 0) return false;
    // One step of alpha shifts a share by about 255 / tint.a, so fainter tints need more slack: 3
    // at alpha 100. At 255 the shares are the alphas themselves and must match exactly.
    const int slack = tint.a == 255 ? 0 : 1 + 255 / tint.a;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (std::abs(static_cast<int>(Fade(vertices[i].color, tint)) - static_cast<int>(kept[i])) > slack)
            return false;
    return true;
}

void SplitOpaque(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                 std::vector<int>& opaque, std::vector<int>& faded) {
    opaque.clear();
    faded.clear();
    // An index outside the vertices counts as not full, so its triangle goes to faded.
    const auto full = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size() && vertices[i].color.a == 255;
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        auto& into = full(indices[t]) && full(indices[t + 1]) && full(indices[t + 2]) ? opaque : faded;
        into.insert(into.end(), indices.begin() + static_cast<std::ptrdiff_t>(t),
                    indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
}

}  // namespace Cubiclove::MeshTint
