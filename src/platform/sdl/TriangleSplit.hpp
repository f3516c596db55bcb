// Textured triangles cut small enough for SDL's software rasteriser: it sums a triangle's doubled area
// times a texel coordinate in 32-bit fixed point, which overflows for a picture's large triangles at a
// phone's full size (a faded strip over a whole heroine at 1080 x 1920) and reads outside the picture.
#pragma once

#include <vector>

#include <SDL2/SDL_render.h>

namespace Cubiclove::TriangleSplit {

// The largest triangle, in target pixels, that the rasteriser draws safely from a texture whose larger
// side is texels long (with a margin of two).
double SafeArea(int texels);

// Whether any triangle of the mesh is larger than maxArea.
bool AnyLarger(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, double maxArea);

// Cuts every triangle larger than maxArea in two across its longest side, again until none is: the
// new vertices lie on the sides, their colour and texture coordinates between the side's ends, so the
// mesh draws the same picture. Indices out of range are dropped.
void Split(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, double maxArea);

}  // namespace Cubiclove::TriangleSplit
