// Small changes drawn small: a label's changed lines, a picture's settled moves, a warp's moved tiles.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/MeshMoves.hpp"
#include "platform/sdl/MeshTint.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

// Changed places that together cover more than this share of a layer refill it whole.
constexpr double LayerWholeShare = 0.5;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

SDL_Rect Clip(const SDL_Rect& r, const SDL_Rect& to) {
    SDL_Rect out{};
    return SDL_IntersectRect(&r, &to, &out) ? out : SDL_Rect{0, 0, 0, 0};
}

SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

}  // namespace

void SdlRenderer::Forget(const Graphic* graphic) {
    drawnMeshes.erase(graphic);
    placedLabels.erase(graphic);
}

bool SdlRenderer::SmallChange(Graphic& graphic, const SDL_Rect& canvas) {
    if (masks.contains(&graphic)) return false;
    if (const auto* label = dynamic_cast<const Text*>(&graphic)) return SmallLabelChange(*label, canvas);
    // A plain picture (a face overlay, a button) is small or still: it is drawn again whole.
    const auto layer = layers.find(&graphic);
    const auto mesh = drawnMeshes.find(&graphic);
    if (layer == layers.end() || mesh == drawnMeshes.end()) return false;
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if ((image ? image->Sprite().get() : nullptr) != mesh->second.picture) return false;
    SDL_Texture* texture = nullptr;
    bool visible = false;
    if (!PrepareVertices(graphic, texture, visible) || !visible || !texture) return false;
    // The layer is tinted when laid down: a fade or a dim of the picture costs no new layer.
    if (!MeshMoves::SameShape(mesh->second.vertices, mesh->second.indices, vertexBuffer, indexBuffer, false))
        return false;
    return SmallLayerChange(graphic, layer->second, mesh->second, texture, canvas);
}

// The lines that differ from the drawn ones, where they were and where they are; the rest stays.
bool SdlRenderer::SmallLabelChange(const Text& label, const SDL_Rect& canvas) {
    const auto was = placedLabels.find(&label);
    if (was == placedLabels.end()) return false;
    const Color c = label.Colour();
    const SDL_Color colour{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (!SameColour(colour, was->second.colour)) return false;
    std::vector<SdlTextRenderer::PlacedLine> now = labels->Placed(label, viewport);
    const auto& old = was->second.lines;
    SDL_Rect all{0, 0, 0, 0};
    for (std::size_t i = 0; i < std::max(old.size(), now.size()); ++i) {
        if (i < now.size()) all = Join(all, now[i].at);
        if (i < old.size() && i < now.size() && old[i] == now[i]) continue;
        if (i < old.size()) AddDirty(Clip(old[i].at, canvas));
        if (i < now.size()) AddDirty(Clip(now[i].at, canvas));
    }
    was->second.lines = std::move(now);
    bounds[&label] = Clip(all, canvas);
    return true;
}

// The vertices that moved far enough are laid into the layer again, in the tiles their triangles touch,
// and only those tiles are due on the frame; the layer then holds what laying the whole mesh at its
// drawn vertices would give. It stays where it is while the picture fits in it. A whole redraw lays
// the whole layer again from the drawn vertices.
bool SdlRenderer::SmallLayerChange(Graphic& graphic, Layer& layer, Drawn& mesh, SDL_Texture* texture,
                                   const SDL_Rect& canvas) {
    const SDL_Rect room{layer.origin.x, layer.origin.y, layer.capacityW, layer.capacityH};
    const SDL_Rect cover = MeshMoves::Covering(vertexBuffer);
    const SDL_Rect inRoom = Clip(cover, room);
    if (inRoom.w != cover.w || inRoom.h != cover.h) return false;
    // The layer keeps the fade across the picture; a new tint over the same fade costs no refill.
    SDL_Color colour{};
    if (!MeshTint::Shared(vertexBuffer, colour) || !MeshTint::SameFades(mesh.fades, vertexBuffer, colour))
        return false;
    if (!SameColour(colour, layer.colour)) {
        layer.colour = colour;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) mesh.vertices[i].color = vertexBuffer[i].color;
        AddDirty(Clip(layer.at, canvas));
    }
    std::vector<SDL_Vertex> settled = mesh.vertices;
    std::vector<SDL_Rect> places = MeshMoves::Settle(settled, vertexBuffer, indexBuffer, layer.origin);
    long long area = 0;
    for (SDL_Rect& place : places) {
        place = Clip(place, room);
        area += static_cast<long long>(place.w) * place.h;
    }
    if (redrawAll) {
        places.assign(1, room);
    } else if (places.empty()) {
        return true;
    } else if (static_cast<double>(area) > LayerWholeShare * static_cast<double>(layer.at.w) * layer.at.h) {
        return false;
    }
    mesh.vertices = std::move(settled);
    RefillLayer(layer, mesh, texture, places);
    layer.at = Clip(MeshMoves::Covering(mesh.vertices), room);
    for (const SDL_Rect& place : places) AddDirty(Clip(place, canvas));
    bounds[&graphic] = Clip(layer.at, canvas);
    return true;
}

void SdlRenderer::RefillLayer(Layer& layer, const Drawn& mesh, SDL_Texture* texture,
                              const std::vector<SDL_Rect>& places) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, layer.texture) != 0) {
        SDL_SetRenderTarget(renderer, target);
        return;
    }
    vertexBuffer = mesh.vertices;
    for (std::size_t i = 0; i < vertexBuffer.size(); ++i) {
        SDL_Vertex& v = vertexBuffer[i];
        v.position.x -= static_cast<float>(layer.origin.x);
        v.position.y -= static_cast<float>(layer.origin.y);
        v.color = {255, 255, 255, i < mesh.fades.size() ? mesh.fades[i] : Uint8{255}};
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (const SDL_Rect& place : places) {
        const SDL_Rect local{place.x - layer.origin.x, place.y - layer.origin.y, place.w, place.h};
        if (local.w <= 0 || local.h <= 0) continue;
        SDL_RenderSetClipRect(renderer, &local);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &local);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        LayMesh(texture, mesh.indices);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderTarget(renderer, target);
}

}  // namespace Cubiclove
