// Renderer choice, the kept frame and its changed places, mesh drawing and screenshots.
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <typeinfo>

#include "platform/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/MeshMoves.hpp"
#include "platform/sdl/MeshTint.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlRendererChoice.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/sdl/SdlTextureCache.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/sdl/TriangleSplit.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

// Changed places closer than this share one redraw; more than MaxPlaces are merged.
constexpr int MergeGap = 16;
constexpr std::size_t MaxPlaces = 6;
// A frame whose changed places cover more of the target than this is drawn whole.
constexpr double WholeShare = 0.9;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

long long Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x - MergeGap < b.x + b.w && b.x - MergeGap < a.x + a.w && a.y - MergeGap < b.y + b.h &&
           b.y - MergeGap < a.y + a.h;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlWindow& window, const Settings& settings) {
    SDL_Renderer* r = CreateDevice(window, settings);
    if (!r) return nullptr;
    return Adopt(r, settings);
}

SDL_Renderer* SdlRenderer::CreateDevice(SdlWindow& window, const Settings& settings) {
    // Pictures are scaled to the window: filter them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return CreateRendererByCapability(window.Handle(), settings.renderer, settings.vsync);
}

std::unique_ptr<SdlRenderer> SdlRenderer::Adopt(SDL_Renderer* device, const Settings& settings) {
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(device, settings));
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, const Settings& settings)
    : renderer(r),
      textures(std::make_unique<SdlTextureCache>(r)),
      fonts(std::make_unique<SdlFonts>(settings.fontFolder)),
      labels(std::make_unique<SdlTextRenderer>(r, *fonts)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        name = info.name ? info.name : "";
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        softwareRaster = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        drawsIntoWindow = softwareRaster && SDL_RenderGetWindow(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    UpdateViewport();
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that owns them.
    DropLayers();
    if (frame) SDL_DestroyTexture(frame);
    labels.reset();
    fonts.reset();
    textures.reset();
    SDL_DestroyRenderer(renderer);
}

void SdlRenderer::UpdateViewport() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
    if (w != viewport.TargetWidth() || h != viewport.TargetHeight()) {
        viewport.Resize(w, h);
        redrawAll = true;
    }
}

void SdlRenderer::RedrawAll() {
    redrawAll = true;
}

void SdlRenderer::DropLayers() {
    for (auto& [graphic, layer] : layers)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
    layers.clear();
}

void SdlRenderer::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            textures->DeviceReset();
            labels->Clear();
        }
        textures->TargetsReset();
        DropLayers();
        if (frame) SDL_DestroyTexture(frame);
        frame = nullptr;
        redrawAll = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateViewport();
            // The window's pixels are made anew with its size.
            redrawAll = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            presentAll = true;
        }
    }
}

// The target the frame is kept in: the window itself, or a texture of the output's size.
bool SdlRenderer::PrepareFrame() {
    if (drawsIntoWindow) return true;
    const int w = viewport.TargetWidth(), h = viewport.TargetHeight();
    if (frame && (frameW != w || frameH != h)) {
        SDL_DestroyTexture(frame);
        frame = nullptr;
    }
    if (!frame && SDL_RenderTargetSupported(renderer)) {
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        frameW = w;
        frameH = h;
        redrawAll = true;
    }
    if (!frame) {
        // Nothing keeps the frame: every drawn frame is drawn whole.
        redrawAll = true;
        return true;
    }
    return SDL_SetRenderTarget(renderer, frame) == 0;
}

void SdlRenderer::AddDirty(const SDL_Rect& r) {
    if (Empty(r)) return;
    dirty.push_back(r);
}

// Places that touch are drawn as one; beyond MaxPlaces the pair whose union adds least is merged.
void SdlRenderer::MergeDirty() {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < dirty.size() && !merged; ++j)
                if (Near(dirty[i], dirty[j])) {
                    dirty[i] = Union(dirty[i], dirty[j]);
                    dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (dirty.size() > MaxPlaces) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < dirty.size(); ++i)
            for (std::size_t j = i + 1; j < dirty.size(); ++j) {
                const long long added = Area(Union(dirty[i], dirty[j])) - Area(dirty[i]) - Area(dirty[j]);
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        dirty[bi] = Union(dirty[bi], dirty[bj]);
        dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

bool SdlRenderer::Draw(Scene& scene) {
    textures->EndFrame();
    UpdateViewport();
    const int w = viewport.TargetWidth(), h = viewport.TargetHeight();
    if (w <= 0 || h <= 0) return false;
    if (!PrepareFrame()) redrawAll = true;
    if (redrawAll) drawList.Invalidate();
    drawList.Collect(scene);

    SDL_Rect canvas{};
    viewport.LetterboxPixels(canvas.x, canvas.y, canvas.w, canvas.h);
    dirty.clear();
    // What changed, where it was and where it is now.
    // A whole redraw draws what is on screen again: pictures stay where they were last drawn (MeshMoves).
    for (const Graphic* gone : drawList.Removed()) {
        opaque.erase(gone);
        Forget(gone);
        if (auto it = bounds.find(gone); it != bounds.end()) {
            AddDirty(it->second);
            bounds.erase(it);
        }
        if (auto it = layers.find(gone); it != layers.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            layers.erase(it);
        }
    }
    // What lies under an opaque flat picture over the whole canvas is not drawn, nor redrawn when it
    // changes; it is measured afresh once it shows again.
    const auto& items = drawList.Items();
    firstShown = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (CoversCanvas(*items[i].graphic)) firstShown = i;
    for (std::size_t i = 0; i < firstShown; ++i) {
        bounds.erase(items[i].graphic);
        opaque.erase(items[i].graphic);
        Forget(items[i].graphic);
        if (auto it = layers.find(items[i].graphic); it != layers.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            layers.erase(it);
        }
    }
    // Masked elements (a scrolling list) show only inside their masks.
    masks.clear();
    for (std::size_t i = firstShown; i < items.size(); ++i)
        if (const auto mask = MaskClip(items[i].graphic->Object())) {
            const Vector2 topLeft = viewport.CanvasToWindow({mask->x, mask->y + mask->height});
            const Vector2 bottomRight = viewport.CanvasToWindow({mask->x + mask->width, mask->y});
            masks[items[i].graphic] =
                SDL_Rect{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                         static_cast<int>(std::ceil(bottomRight.x) - std::floor(topLeft.x)),
                         static_cast<int>(std::ceil(bottomRight.y) - std::floor(topLeft.y))};
        }
    for (std::size_t i = firstShown; i < items.size(); ++i) {
        const DrawList::Item& item = items[i];
        auto it = bounds.find(item.graphic);
        if (!item.changed && it != bounds.end()) {
            if (auto* label = dynamic_cast<const Text*>(item.graphic)) labels->Keep(*label);
            continue;
        }
        if (it != bounds.end() && SmallChange(*item.graphic, canvas)) continue;
        if (it != bounds.end()) AddDirty(it->second);
        SDL_Rect now = Measure(*item.graphic);
        SDL_Rect clipped{};
        if (!SDL_IntersectRect(&now, &canvas, &clipped)) clipped = {0, 0, 0, 0};
        if (const auto mask = masks.find(item.graphic); mask != masks.end()) {
            SDL_Rect inside{};
            clipped = SDL_IntersectRect(&clipped, &mask->second, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
            opaque.erase(item.graphic);
        }
        bounds[item.graphic] = clipped;
        AddDirty(clipped);
    }
    if (!redrawAll && dirty.empty()) {
        if (!drawsIntoWindow) SDL_SetRenderTarget(renderer, nullptr);
        return false;
    }
    MergeDirty();
    long long dirtyArea = 0;
    for (const SDL_Rect& r : dirty) dirtyArea += Area(r);
    if (redrawAll || static_cast<double>(dirtyArea) > WholeShare * static_cast<double>(w) * h) {
        dirty.assign(1, SDL_Rect{0, 0, w, h});
        redrawAll = false;
    }

    for (const SDL_Rect& place : dirty) {
        SDL_RenderSetClipRect(renderer, &place);
        if (!Covered(place)) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer, &place);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
        stats.pixelsDrawn += static_cast<std::uint64_t>(Area(place));
        SDL_Rect clip{};
        if (!SDL_IntersectRect(&place, &canvas, &clip)) continue;
        SDL_RenderSetClipRect(renderer, &clip);
        for (std::size_t i = firstShown; i < items.size(); ++i) {
            const auto it = bounds.find(items[i].graphic);
            if (it == bounds.end() || !SDL_HasIntersection(&it->second, &clip)) continue;
            if (const auto mask = masks.find(items[i].graphic); mask != masks.end()) {
                SDL_Rect inside{};
                if (!SDL_IntersectRect(&clip, &mask->second, &inside)) continue;
                SDL_RenderSetClipRect(renderer, &inside);
                DrawItem(*items[i].graphic);
                SDL_RenderSetClipRect(renderer, &clip);
                continue;
            }
            DrawItem(*items[i].graphic);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!drawsIntoWindow && frame) SDL_SetRenderTarget(renderer, nullptr);
    labels->EndFrame();
    unpresented.insert(unpresented.end(), dirty.begin(), dirty.end());
    ++stats.framesDrawn;
    return true;
}

// Whether the graphic hides the whole canvas, so that nothing beneath it need be drawn (nor its picture
// decoded) and clearing first would be wasted: an opaque flat colour, or a plain image of a picture
// known opaque stretched over its rect, unmasked.
bool SdlRenderer::CoversCanvas(const Graphic& graphic) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || image->Colour().a < 1.0f) return false;
    if (const auto& sprite = image->Sprite())
        if (!sprite->opaque || image->PreserveAspect() || typeid(*image) != typeid(Image) ||
            MaskClip(graphic.Object()))
            return false;
    const Rectangle r = graphic.Rect().WorldRect();
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= RectTransform::CanvasWidth &&
           r.y + r.height >= RectTransform::CanvasHeight;
}

bool SdlRenderer::Covered(const SDL_Rect& place) const {
    const auto& items = drawList.Items();
    for (std::size_t i = firstShown; i < items.size(); ++i) {
        const DrawList::Item& item = items[i];
        const auto it = bounds.find(item.graphic);
        if (it == bounds.end() || !SDL_HasIntersection(&it->second, &place)) continue;
        const auto cover = opaque.find(item.graphic);
        if (cover == opaque.end()) return false;
        SDL_Rect inside{};
        return SDL_IntersectRect(&place, &cover->second, &inside) && inside.x == place.x &&
               inside.y == place.y && inside.w == place.w && inside.h == place.h;
    }
    return false;
}

// The place a graphic covers now, in target pixels; a warped picture gets its layer drawn here too.
SDL_Rect SdlRenderer::Measure(Graphic& graphic) {
    opaque.erase(&graphic);
    Forget(&graphic);
    if (auto* label = dynamic_cast<const Text*>(&graphic)) {
        Placed& lines = placedLabels[&graphic];
        const Color c = label->Colour();
        lines.colour = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        lines.lines = labels->Placed(*label, viewport);
        SDL_Rect all{0, 0, 0, 0};
        for (const auto& line : lines.lines) all = Union(all, line.at);
        return all;
    }
    SDL_Texture* texture = nullptr;
    bool visible = false;
    if (!PrepareVertices(graphic, texture, visible) || !visible) return {0, 0, 0, 0};

    float x0 = vertexBuffer[0].position.x, x1 = x0, y0 = vertexBuffer[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertexBuffer) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // A pixel more on every side for filtering and for the rasteriser's rounding.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const SDL_Rect at{left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
                      static_cast<int>(std::ceil(y1)) + 1 - top};
    if (texture && vertexBuffer.size() > 4) {
        // The warped mesh as the layer gets it, for the next frame's moves (MeshMoves).
        const auto* image = dynamic_cast<const Image*>(&graphic);
        Drawn mesh{image ? image->Sprite().get() : nullptr, vertexBuffer, indexBuffer, {}};
        if (FillLayer(graphic, texture, at, mesh.fades)) {
            drawnMeshes[&graphic] = std::move(mesh);
            return at;
        }
    }
    if (texture && vertexBuffer.size() == 4) {
        // An opaque picture drawn as a plain rectangle covers the pixels wholly inside it.
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        const bool plain = x1 - x0 > 0 && y1 - y0 > 0 && vertexBuffer[0].color.a == 255 &&
                           !SDL_ISPIXELFORMAT_ALPHA(format) &&
                           std::all_of(vertexBuffer.begin(), vertexBuffer.end(), [&](const SDL_Vertex& v) {
                               return (v.position.x == x0 || v.position.x == x1) &&
                                      (v.position.y == y0 || v.position.y == y1) && v.color.a == 255;
                           });
        if (plain) {
            const int ix0 = static_cast<int>(std::ceil(x0)) + 1, iy0 = static_cast<int>(std::ceil(y0)) + 1;
            opaque[&graphic] = {ix0, iy0, static_cast<int>(std::floor(x1)) - 1 - ix0,
                                static_cast<int>(std::floor(y1)) - 1 - iy0};
        }
    }
    if (auto layer = layers.find(&graphic); layer != layers.end()) {
        if (layer->second.texture) SDL_DestroyTexture(layer->second.texture);
        layers.erase(layer);
    }
    return at;
}

void SdlRenderer::DrawItem(Graphic& graphic) {
    if (auto* label = dynamic_cast<Text*>(&graphic)) {
        labels->Draw(*label, viewport);
        return;
    }
    if (auto it = layers.find(&graphic); it != layers.end()) {
        const Layer& layer = it->second;
        const SDL_Rect source{layer.at.x - layer.origin.x, layer.at.y - layer.origin.y, layer.at.w,
                              layer.at.h};
        SDL_SetTextureColorMod(layer.texture, layer.colour.r, layer.colour.g, layer.colour.b);
        SDL_SetTextureAlphaMod(layer.texture, layer.colour.a);
        SDL_RenderCopy(renderer, layer.texture, &source, &layer.at);
        return;
    }
    DrawGraphic(graphic);
}

// A warped picture with one colour is rasterised once per change, opaque copy into a clear layer of
// the picture's own pixel format (the software rasteriser's fast path), and tinted when laid down.
bool SdlRenderer::FillLayer(const Graphic& graphic, SDL_Texture* texture, const SDL_Rect& at,
                            std::vector<Uint8>& fades) {
    SDL_Color colour{};
    if (!MeshTint::Shared(vertexBuffer, colour)) return false;
    if (!SDL_RenderTargetSupported(renderer) || at.w <= 0 || at.h <= 0) return false;
    Layer& layer = layers[&graphic];
    if (!layer.texture || layer.capacityW < at.w || layer.capacityH < at.h) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        // Room for the sway and the warp, so that the layer is not made again every frame.
        layer.capacityW = at.w + 16;
        layer.capacityH = at.h + 16;
        layer.texture =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, layer.capacityW, layer.capacityH);
        if (!layer.texture) {
            layers.erase(&graphic);
            return false;
        }
        SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
    }
    layer.origin = {at.x, at.y};
    layer.at = at;
    layer.colour = colour;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, layer.texture) != 0) {
        SDL_DestroyTexture(layer.texture);
        layers.erase(&graphic);
        SDL_SetRenderTarget(renderer, target);
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    const SDL_Rect used{0, 0, at.w, at.h};
    SDL_RenderFillRect(renderer, &used);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    fades = MeshTint::Fades(vertexBuffer, colour);
    for (std::size_t i = 0; i < vertexBuffer.size(); ++i) {
        SDL_Vertex& v = vertexBuffer[i];
        v.position.x -= static_cast<float>(at.x);
        v.position.y -= static_cast<float>(at.y);
        v.color = {255, 255, 255, fades[i]};
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    LayMesh(texture, indexBuffer);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderTarget(renderer, target);
    return true;
}

// The mesh in vertexBuffer copied into a layer: its triangles at full alpha as SDL's plain copy, the
// faded ones with their vertices' alphas written into the layer's.
void SdlRenderer::LayMesh(SDL_Texture* texture, const std::vector<int>& indices) {
    MeshTint::SplitOpaque(vertexBuffer, indices, opaqueIndices, fadedIndices);
    for (const std::vector<int>* part : {&opaqueIndices, &fadedIndices})
        if (!part->empty()) Geometry(texture, *part);
}

// The mesh in vertexBuffer with the given indices; for SDL's software rasteriser its large textured
// triangles are cut first (TriangleSplit), on a copy.
void SdlRenderer::Geometry(SDL_Texture* texture, const std::vector<int>& indices) {
    if (texture && softwareRaster) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const double safe = TriangleSplit::SafeArea(std::max(tw, th));
        if (TriangleSplit::AnyLarger(vertexBuffer, indices, safe)) {
            splitVertices = vertexBuffer;
            splitIndices = indices;
            TriangleSplit::Split(splitVertices, splitIndices, safe);
            SDL_RenderGeometry(renderer, texture, splitVertices.data(),
                               static_cast<int>(splitVertices.size()), splitIndices.data(),
                               static_cast<int>(splitIndices.size()));
            return;
        }
    }
    SDL_RenderGeometry(renderer, texture, vertexBuffer.data(), static_cast<int>(vertexBuffer.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// The graphic's mesh in target pixels, in vertexBuffer and indexBuffer; false when it draws nothing.
bool SdlRenderer::PrepareVertices(Graphic& graphic, SDL_Texture*& texture, bool& visible, bool forceOpaque) {
    const VertexHelper& mesh = graphic.Mesh();
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    visible = false;
    texture = nullptr;
    if (vertices.empty() || indices.empty()) return false;
    for (const UIVertex& v : vertices) visible = visible || v.color.a > 0 || forceOpaque;
    if (!visible) return false;
    if (auto* image = dynamic_cast<Image*>(&graphic); image && image->Sprite()) {
        texture = textures->For(*image->Sprite());
        // A picture that cannot be drawn is left out rather than drawn as a blank box.
        if (!texture) return false;
    }
    const RectTransform& rect = graphic.Rect();
    const Vector2 origin = rect.LocalToCanvas({0, 0});
    const Vector2 unit = rect.LocalToCanvas({1, 1}) - origin;
    vertexBuffer.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        const Vector2 at =
            viewport.CanvasToWindow({origin.x + v.position.x * unit.x, origin.y + v.position.y * unit.y});
        SDL_Vertex& out = vertexBuffer[i];
        out.position = {at.x, at.y};
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                     forceOpaque ? Uint8{255} : ToByte(v.color.a)};
        // The mesh counts v from the picture's bottom row, SDL from its top row.
        out.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
    }
    indexBuffer.resize(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) return false;
        indexBuffer[i] = static_cast<int>(indices[i]);
    }
    return true;
}

void SdlRenderer::DrawGraphic(Graphic& graphic) {
    SDL_Texture* texture = nullptr;
    bool visible = false;
    if (!PrepareVertices(graphic, texture, visible)) return;
    auto* image = dynamic_cast<Image*>(&graphic);
    if (DrawAsRectangle(texture, image ? image->Sprite().get() : nullptr)) return;
    Geometry(texture, indexBuffer);
}

bool SdlRenderer::DrawAsRectangle(SDL_Texture* texture, Picture* picture, bool small) {
    // The plain quad of an image, axis-aligned, one colour, the whole picture: SDL copies it directly,
    // which its software renderer does far faster than two textured triangles.
    if (vertexBuffer.size() != 4) return false;
    const SDL_Vertex& a = vertexBuffer[0];
    const SDL_Vertex& c = vertexBuffer[2];
    for (const SDL_Vertex& v : vertexBuffer) {
        if (v.color.r != a.color.r || v.color.g != a.color.g || v.color.b != a.color.b ||
            v.color.a != a.color.a)
            return false;
        const bool left = v.position.x == a.position.x, right = v.position.x == c.position.x;
        const bool bottom = v.position.y == a.position.y, top = v.position.y == c.position.y;
        if (!(left || right) || !(bottom || top)) return false;
        // Texture corners must follow the position corners exactly.
        if (v.tex_coord.x != (left ? a.tex_coord.x : c.tex_coord.x) ||
            v.tex_coord.y != (bottom ? a.tex_coord.y : c.tex_coord.y))
            return false;
    }
    const bool fullPicture =
        (a.tex_coord.x == 0 && c.tex_coord.x == 1) && (a.tex_coord.y == 1 && c.tex_coord.y == 0);
    if (texture && !fullPicture) return false;
    if (a.position.x > c.position.x || a.position.y < c.position.y) return false;
    const SDL_FRect dst{a.position.x, c.position.y, c.position.x - a.position.x, a.position.y - c.position.y};
    if (!texture) {
        // A fill at full alpha covers what is below it: no blend needed.
        SDL_SetRenderDrawColor(renderer, a.color.r, a.color.g, a.color.b, a.color.a);
        if (a.color.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &dst);
        if (a.color.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    // A picture drawn at another size than its own (a background fitted to the window) is scaled once
    // and the copy kept; it is then laid down pixel for pixel.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
    SDL_Texture* drawn = texture;
    if (picture && (std::abs(dw - tw) > 1 || std::abs(dh - th) > 1))
        if (SDL_Texture* scaled =
                small ? textures->SmallFor(*picture, dw, dh) : textures->ScaledFor(*picture, dw, dh))
            drawn = scaled;
    SDL_SetTextureColorMod(drawn, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(drawn, a.color.a);
    // An opaque picture at full alpha covers what is below it: a copy, not a blend.
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_QueryTexture(drawn, &format, nullptr, nullptr, nullptr);
    const bool solid = a.color.a == 255 && !SDL_ISPIXELFORMAT_ALPHA(format);
    if (solid) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    if (drawn != texture) {
        const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), dw, dh};
        SDL_RenderCopy(renderer, drawn, nullptr, &at);
    } else {
        SDL_RenderCopyF(renderer, drawn, nullptr, &dst);
    }
    if (solid) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::Present() {
    if (unpresented.empty() && !presentAll) return;
    if (drawsIntoWindow) {
        SDL_RenderFlush(renderer);
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const int w = viewport.TargetWidth(), h = viewport.TargetHeight();
        bool whole = presentAll;
        for (const SDL_Rect& r : unpresented) whole = whole || (r.x <= 0 && r.y <= 0 && r.w >= w && r.h >= h);
        // Points and pixels differ on a high-density display; the window then takes its whole surface.
        int pw = 0, ph = 0;
        if (window) SDL_GetWindowSize(window, &pw, &ph);
        whole = whole || pw != w || ph != h;
        if (!window || whole ||
            SDL_UpdateWindowSurfaceRects(window, unpresented.data(), static_cast<int>(unpresented.size())) !=
                0)
            SDL_RenderPresent(renderer);
    } else {
        if (frame) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
    }
    unpresented.clear();
    presentAll = false;
    ++stats.framesPresented;
}

bool SdlRenderer::DrawSmall(const std::vector<CaptureLayer>& pictures, int width, int height,
                            SmallPicture& out) {
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer)) return false;
    // Opaque, in the backgrounds' own layout, so that a background is scaled down without first being
    // converted whole.
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target) != 0) {
        SDL_DestroyTexture(target);
        return false;
    }
    const CanvasViewport kept = viewport;
    viewport.Resize(width, height);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const CaptureLayer& layer : pictures) {
        if (!layer.image || !layer.image->Object().ActiveInHierarchy() || !layer.image->Enabled()) continue;
        auto& graphic = const_cast<Image&>(*layer.image);
        SDL_Texture* texture = nullptr;
        bool visible = false;
        // A warped picture is laid down from its layer, already rasterised for the window.
        if (const auto it = layers.find(&graphic); it != layers.end() && it->second.texture) {
            LayDownSmall(it->second, kept, layer.opaque);
            continue;
        }
        if (!PrepareVertices(graphic, texture, visible, layer.opaque) || !visible) continue;
        // A plain picture from a copy kept at the small size (a background is scaled down once); the
        // scaled copies kept for the window's size stay as they are.
        if (DrawAsRectangle(texture, layer.image->Sprite().get(), true)) continue;
        Geometry(texture, indexBuffer);
    }
    out.width = width;
    out.height = height;
    // Read in the target's own layout, a plain copy: the encoder, on the store's writer thread, takes
    // it as it is.
    out.xrgb = true;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    viewport = kept;
    SDL_DestroyTexture(target);
    return ok;
}

// A layer's pixels scaled from the window's viewport (window) to the small one, tinted as on screen,
// or at full alpha for a picture drawn as it stands once its fade ends.
void SdlRenderer::LayDownSmall(const Layer& layer, const CanvasViewport& window, bool opaqueTint) {
    const Vector2 topLeft = viewport.CanvasToWindow(
        window.WindowToCanvas({static_cast<float>(layer.at.x), static_cast<float>(layer.at.y)}));
    const Vector2 bottomRight = viewport.CanvasToWindow(window.WindowToCanvas(
        {static_cast<float>(layer.at.x + layer.at.w), static_cast<float>(layer.at.y + layer.at.h)}));
    const SDL_Rect source{layer.at.x - layer.origin.x, layer.at.y - layer.origin.y, layer.at.w, layer.at.h};
    const SDL_FRect at{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (source.w <= 0 || source.h <= 0 || at.w <= 0 || at.h <= 0) return;
    SDL_SetTextureColorMod(layer.texture, layer.colour.r, layer.colour.g, layer.colour.b);
    SDL_SetTextureAlphaMod(layer.texture, opaqueTint ? Uint8{255} : layer.colour.a);
    SDL_RenderCopyF(renderer, layer.texture, &source, &at);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    const int w = viewport.TargetWidth(), h = viewport.TargetHeight();
    if (w <= 0 || h <= 0) {
        LogWarning("[SDL] 화면이 비어 있어 스크린샷을 저장하지 않음: " + file.string());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogWarning(std::string("[SDL] 스크린샷을 만들 수 없음: ") + SDL_GetError());
        return false;
    }
    if (!drawsIntoWindow && frame) SDL_SetRenderTarget(renderer, frame);
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (!drawsIntoWindow && frame) SDL_SetRenderTarget(renderer, nullptr);
    if (!ok) {
        LogWarning(std::string("[SDL] 화면을 읽을 수 없음: ") + SDL_GetError());
    } else {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        if (!ok)
            LogWarning("[SDL] 스크린샷을 저장할 수 없음: " + file.string() + " (" + IMG_GetError() + ")");
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Cubiclove
