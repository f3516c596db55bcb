// Cutting a mesh's large triangles across their longest sides until each is small enough.
#include "platform/sdl/TriangleSplit.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Cubiclove::TriangleSplit {
namespace {

// SDL_triangle.c keeps positions with one fractional bit, so the area it multiplies is eight times the
// triangle's area in pixels; the product must stay under 2^31, here under 2^30.
constexpr double Limit = 1073741824.0;
constexpr double AreaScale = 8.0;

// Half the cross product of two sides; the absolute value makes it the same for either winding.
double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
           2.0;
}

// Squared, which is enough to compare sides and needs no root.
double Length2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const double dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

// The sum is made in unsigned, so it cannot overflow a byte, and halves round up: 10 and 13 give
// 12.
Uint8 Middle(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((static_cast<unsigned>(a) + b + 1) / 2);
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex v;
    v.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    v.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
    v.color = {Middle(a.color.r, b.color.r), Middle(a.color.g, b.color.g), Middle(a.color.b, b.color.b),
               Middle(a.color.a, b.color.a)};
    return v;
}

bool InRange(const std::vector<SDL_Vertex>& vertices, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < vertices.size();
}

}  // namespace

// A texture 1024 texels long allows 1073741824 / (8 x 1024) = 131072 pixels. A length below 1
// counts as 1, which avoids dividing by zero.
double SafeArea(int texels) {
    return Limit / (AreaScale * static_cast<double>(std::max(1, texels)));
}

// Passes over triangles with an index out of range, since Split drops them, and over one or two
// indices left at the end. Nothing is changed.
bool AnyLarger(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, double maxArea) {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (InRange(vertices, a) && InRange(vertices, b) && InRange(vertices, c) &&
            Area(vertices[a], vertices[b], vertices[c]) > maxArea)
            return true;
    }
    return false;
}

// maxArea must be above zero, or a triangle with any area would be cut without end. New vertices
// are only appended, so indices already written to out stay valid.
void Split(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, double maxArea) {
    std::vector<int> out;
    out.reserve(indices.size());
    std::vector<int> pending;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        pending.assign(indices.begin() + static_cast<std::ptrdiff_t>(t),
                       indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        while (!pending.empty()) {
            // The stack holds three indices a triangle, pushed as a, b, c and so taken off in
            // reverse.
            const int c = pending.back();
            pending.pop_back();
            const int b = pending.back();
            pending.pop_back();
            const int a = pending.back();
            pending.pop_back();
            if (!InRange(vertices, a) || !InRange(vertices, b) || !InRange(vertices, c)) continue;
            if (Area(vertices[a], vertices[b], vertices[c]) <= maxArea) {
                out.insert(out.end(), {a, b, c});
                continue;
            }
            // Turned so that the longest side runs from p to q, the corner r across it; the winding
            // stays the triangle's own.
            int p = a, q = b, r = c;
            // With corners a (0,0), b (8,0), c (0,8) and a maxArea of 20, the area is 32 and the
            // squared sides are 64, 128 and 64. So p is b, q is c, r is a, the new vertex lies at
            // (4,4), and both halves have area 16 and are kept.
            const double ab = Length2(vertices[a], vertices[b]), bc = Length2(vertices[b], vertices[c]),
                         ca = Length2(vertices[c], vertices[a]);
            if (bc >= ab && bc >= ca)
                p = b, q = c, r = a;
            else if (ca >= ab && ca >= bc)
                p = c, q = a, r = b;
            // The index the new vertex gets, so it must be read before the push.
            const int m = static_cast<int>(vertices.size());
            vertices.push_back(Between(vertices[p], vertices[q]));
            // Both halves go back on the stack to be measured again. Each has half the area, so
            // the cutting comes to an end.
            pending.insert(pending.end(), {p, m, r, m, q, r});
        }
    }
    indices = std::move(out);
}

}  // namespace Cubiclove::TriangleSplit
