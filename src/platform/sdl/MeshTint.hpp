// The tint a mesh's vertices share and the fade across them: a picture faded along an edge is kept in a
// layer of its own like one of a single colour, the fade in the layer and the tint laid over it.
#pragma once

#include <vector>

#include <SDL2/SDL_render.h>

namespace Cubiclove::MeshTint {

// The colour the vertices share but for their alpha, at the largest alpha among them; false when their
// red, green or blue differ, or no vertex shows.
bool Shared(const std::vector<SDL_Vertex>& vertices, SDL_Color& tint);

// A vertex's alpha as a share of the tint's: what its layer keeps, so that the tint laid over the layer
// gives the vertex's own alpha back.
Uint8 Fade(const SDL_Color& vertex, const SDL_Color& tint);

// Every vertex's share of the tint, as a layer keeps them.
std::vector<Uint8> Fades(const std::vector<SDL_Vertex>& vertices, const SDL_Color& tint);

// Whether the vertices, under their tint, fade as the kept shares do. At full alpha the shares must be
// the same; under a fainter tint they may differ by what rounding the alphas to bytes makes, so that a
// fade of the whole picture keeps its layer.
bool SameFades(const std::vector<Uint8>& kept, const std::vector<SDL_Vertex>& vertices,
               const SDL_Color& tint);

// The triangles of indices whose three vertices are all at full alpha, and the others: the first are a
// plain copy for SDL's rasteriser, the others blend their vertices' alphas.
void SplitOpaque(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                 std::vector<int>& opaque, std::vector<int>& faded);

}  // namespace Cubiclove::MeshTint
