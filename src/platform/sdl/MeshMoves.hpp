// Which parts of a drawn mesh moved far enough to show: the places of its moved triangles in tiles.
#pragma once

#include <cstddef>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

namespace Cubiclove {

// A mesh in target pixels is compared with its vertices as they were last drawn. A vertex that lies
// more than SettleMove pixels from where it was drawn has moved and is drawn where it is now; smaller
// moves wait until they add up, so what shows lies less than SettleMove pixels from the truth. The
// triangles of a moved vertex cover the pixels due again, where they were and where they are.
namespace MeshMoves {

constexpr float SettleMove = 0.5f;
// The side of the square tiles the moved places are gathered into.
constexpr int Tile = 32;

// Whether now keeps the shape of the mesh last drawn: as many vertices, the same indices, the same
// texture coordinates and, unless told otherwise, colours; only the positions may differ.
bool SameShape(const std::vector<SDL_Vertex>& drawn, const std::vector<int>& drawnIndices,
               const std::vector<SDL_Vertex>& now, const std::vector<int>& indices, bool colours = true);

// The greatest distance, along x or y, that a vertex lies from where it was drawn.
float LargestMove(const std::vector<SDL_Vertex>& drawn, const std::vector<SDL_Vertex>& now);

// Moves the drawn vertices that lie more than SettleMove from now to where they are now, and gives
// the tiles (of the grid whose corner is origin) that their triangles touched before or touch after,
// with a pixel more for filtering, gathered into few rectangles; empty when nothing moved so far.
std::vector<SDL_Rect> Settle(std::vector<SDL_Vertex>& drawn, const std::vector<SDL_Vertex>& now,
                             const std::vector<int>& indices, SDL_Point origin);

// The pixels the vertices touch, with one more on every side.
SDL_Rect Covering(const std::vector<SDL_Vertex>& vertices);

}  // namespace MeshMoves
}  // namespace Cubiclove
