// Comparing a mesh with its drawn vertices and gathering the moved triangles' places into tiles.
#include "platform/sdl/MeshMoves.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace Cubiclove::MeshMoves {
namespace {

// Finds how far a mesh has moved from its drawn copy and turns that movement into rectangles to
// draw again. Vertices are paired by index, so the results mean something only while both lists
// describe the same mesh, which SameShape tests. SameShape and LargestMove only read, while Settle
// also writes the moved positions into the drawn list, which makes them the base of the next
// comparison. Settle and Covering share one rounding rule, outwards to whole pixels plus one on
// each side.
SDL_Rect Cover(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

// Rounds towards minus infinity, for a positive b. Plain division truncates towards zero and would
// put pixels just left of or above the origin into tile 0: here -1 / 32 gives -1 and -33 / 32
// gives -2.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool SameShape(const std::vector<SDL_Vertex>& drawn, const std::vector<int>& drawnIndices,
               const std::vector<SDL_Vertex>& now, const std::vector<int>& indices, bool colours) {
    // Equal sizes are settled first, since the loop indexes both lists with one counter.
    if (drawn.size() != now.size() || drawnIndices != indices) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const SDL_Vertex& a = drawn[i];
        const SDL_Vertex& b = now[i];
        if (a.tex_coord.x != b.tex_coord.x || a.tex_coord.y != b.tex_coord.y) return false;
        if (colours && (a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b ||
                        a.color.a != b.color.a))
            return false;
    }
    return true;
}

float LargestMove(const std::vector<SDL_Vertex>& drawn, const std::vector<SDL_Vertex>& now) {
    float most = 0;
    // Lists of different lengths are compared over their common part; with nothing to compare the
    // result is 0.
    for (std::size_t i = 0; i < std::min(drawn.size(), now.size()); ++i)
        most = std::max({most, std::fabs(drawn[i].position.x - now[i].position.x),
                         std::fabs(drawn[i].position.y - now[i].position.y)});
    return most;
}

std::vector<SDL_Rect> Settle(std::vector<SDL_Vertex>& drawn, const std::vector<SDL_Vertex>& now,
                             const std::vector<int>& indices, SDL_Point origin) {
    const std::size_t count = std::min(drawn.size(), now.size());
    std::vector<char> moved(count, 0);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        // The test is strict and per axis, so a vertex exactly half a pixel off stays put. Its
        // drawn position is left alone, which is how small moves add up over several calls.
        moved[i] = std::fabs(drawn[i].position.x - now[i].position.x) > SettleMove ||
                   std::fabs(drawn[i].position.y - now[i].position.y) > SettleMove;
        any = any || moved[i];
    }
    if (!any) return {};
    // Tiles by row, each row's tiles by column.
    std::map<int, std::map<int, bool>> tiles;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // A triangle with an index outside the common vertices is skipped, as it has no position
        // in one of the lists.
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= count) continue;
        const std::size_t corner[3] = {static_cast<std::size_t>(a), static_cast<std::size_t>(b),
                                       static_cast<std::size_t>(c)};
        if (!moved[corner[0]] && !moved[corner[1]] && !moved[corner[2]]) continue;
        float x0 = drawn[corner[0]].position.x, x1 = x0, y0 = drawn[corner[0]].position.y, y1 = y0;
        // The box spans the old and the new corners, so pixels the triangle has left are drawn
        // again too. This needs the old positions, which is why drawn is updated only after this
        // loop.
        for (const std::size_t k : corner)
            for (const SDL_FPoint& p : {drawn[k].position, now[k].position}) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        const SDL_Rect r = Cover(x0, y0, x1, y1);
        // The last pixel is x + w - 1. With origin 0, a box at x 30 of width 2 ends at pixel 31
        // and stays in tile 0; without the -1 it would claim tile 1 as well.
        const int c0 = FloorDiv(r.x - origin.x, Tile), c1 = FloorDiv(r.x + r.w - 1 - origin.x, Tile);
        const int r0 = FloorDiv(r.y - origin.y, Tile), r1 = FloorDiv(r.y + r.h - 1 - origin.y, Tile);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) tiles[row][col] = true;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (moved[i]) drawn[i].position = now[i].position;
    // Runs of tiles in each row, then runs of equal rows stacked into one rectangle.
    std::vector<SDL_Rect> places;
    // Rectangles that reach down to the last row handled and may still grow; the map's ascending
    // rows make one pass enough.
    std::vector<SDL_Rect> open;
    int lastRow = 0;
    bool first = true;
    for (const auto& [row, cols] : tiles) {
        std::vector<SDL_Rect> runs;
        for (auto it = cols.begin(); it != cols.end();) {
            const int start = it->first;
            int end = start;
            for (++it; it != cols.end() && it->first == end + 1; ++it) end = it->first;
            runs.push_back({origin.x + start * Tile, origin.y + row * Tile, (end - start + 1) * Tile, Tile});
        }
        std::vector<SDL_Rect> next;
        for (SDL_Rect run : runs) {
            if (!first && row == lastRow + 1)
                for (SDL_Rect& o : open)
                    if (o.w > 0 && o.x == run.x && o.w == run.w) {
                        // A run with the same left edge and width as one directly above takes over
                        // its top and height: with origin 0, columns 2 to 3 in rows 0 and 1 become
                        // one rectangle at 64, 0 of 64 x 64.
                        run.y = o.y;
                        run.h = o.h + Tile;
                        // Zero width marks the rectangle as absorbed, so it is not also added to
                        // places below.
                        o.w = 0;
                        break;
                    }
            next.push_back(run);
        }
        for (const SDL_Rect& o : open)
            if (o.w > 0) places.push_back(o);
        open = std::move(next);
        lastRow = row;
        first = false;
    }
    // The rectangles of the final row have no later row to close them, so they are added here.
    for (const SDL_Rect& o : open)
        if (o.w > 0) places.push_back(o);
    return places;
}

SDL_Rect Covering(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) return {0, 0, 0, 0};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return Cover(x0, y0, x1, y1);
}

}  // namespace Cubiclove::MeshMoves
