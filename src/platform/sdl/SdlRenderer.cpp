// Renderer creation, the scene walk, mesh drawing and screenshots.
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <system_error>

#include "platform/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/sdl/SdlTextureCache.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlWindow& window, const Settings& settings) {
    // Pictures are scaled to the window: filter them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (settings.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window.Handle(), -1, flags);
    if (!r) {
        const std::string reason = SDL_GetError();
        r = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
        if (!r) {
            LogError("[SDL] 화면을 그릴 렌더러가 없음: " + reason + " / " + SDL_GetError());
            return nullptr;
        }
        LogInfo("[SDL] 가속 렌더러 없음, 소프트웨어 렌더러로 그린다 (" + reason + ")");
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, settings));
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
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    UpdateViewport();
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that owns them.
    labels.reset();
    fonts.reset();
    textures.reset();
    SDL_DestroyRenderer(renderer);
}

void SdlRenderer::UpdateViewport() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
    if (w != viewport.TargetWidth() || h != viewport.TargetHeight()) viewport.Resize(w, h);
}

void SdlRenderer::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        textures->DeviceReset();
        labels->Clear();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        UpdateViewport();
    }
}

void SdlRenderer::Draw(Scene& scene) {
    UpdateViewport();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect clip{};
    viewport.LetterboxPixels(clip.x, clip.y, clip.w, clip.h);
    SDL_RenderSetClipRect(renderer, &clip);
    // What lies under an opaque flat picture over the whole canvas (a panel over the story) is not drawn.
    // Masked elements (a scrolling list) are clipped to their masks as well as to the canvas.
    drawList.clear();
    scene.VisitDrawOrder([&](GameObject& object) {
        SDL_Rect wanted = clip;
        if (const auto mask = MaskClip(object)) {
            const Vector2 topLeft = viewport.CanvasToWindow({mask->x, mask->y + mask->height});
            const Vector2 bottomRight = viewport.CanvasToWindow({mask->x + mask->width, mask->y});
            const SDL_Rect masked{static_cast<int>(std::floor(topLeft.x)),
                                  static_cast<int>(std::floor(topLeft.y)),
                                  static_cast<int>(std::ceil(bottomRight.x) - std::floor(topLeft.x)),
                                  static_cast<int>(std::ceil(bottomRight.y) - std::floor(topLeft.y))};
            if (!SDL_IntersectRect(&clip, &masked, &wanted)) return;
        }
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (!graphic || graphic->Destroyed() || !graphic->IsActiveAndEnabled()) continue;
            if (CoversCanvas(*graphic)) drawList.clear();
            drawList.push_back({graphic, wanted});
        }
    });
    SDL_Rect current = clip;
    for (const DrawItem& item : drawList) {
        if (!SDL_RectEquals(&item.clip, &current)) {
            current = item.clip;
            SDL_RenderSetClipRect(renderer, &current);
        }
        if (auto* label = dynamic_cast<Text*>(item.graphic))
            labels->Draw(*label, viewport);
        else
            DrawGraphic(*item.graphic);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    labels->EndFrame();
}

bool SdlRenderer::CoversCanvas(const Graphic& graphic) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || image->Sprite() || image->Colour().a < 1.0f) return false;
    const Rectangle r = graphic.Rect().WorldRect();
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= RectTransform::CanvasWidth &&
           r.y + r.height >= RectTransform::CanvasHeight;
}

void SdlRenderer::DrawGraphic(Graphic& graphic) {
    // A graphic made active this frame after the scene's rebuild pass still has its old mesh.
    graphic.RebuildIfDirty();
    const VertexHelper& mesh = graphic.Mesh();
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    if (vertices.empty() || indices.empty()) return;
    bool visible = false;
    for (const UIVertex& v : vertices) visible = visible || v.color.a > 0;
    if (!visible) return;

    SDL_Texture* texture = nullptr;
    if (auto* image = dynamic_cast<Image*>(&graphic); image && image->Sprite()) {
        texture = textures->For(*image->Sprite());
        // A picture that cannot be drawn is left out rather than drawn as a blank box.
        if (!texture) return;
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
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        // The mesh counts v from the picture's bottom row, SDL from its top row.
        out.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
    }
    if (DrawAsRectangle(texture)) return;
    indexBuffer.resize(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) return;
        indexBuffer[i] = static_cast<int>(indices[i]);
    }
    SDL_RenderGeometry(renderer, texture, vertexBuffer.data(), static_cast<int>(vertexBuffer.size()),
                       indexBuffer.data(), static_cast<int>(indexBuffer.size()));
}

bool SdlRenderer::DrawAsRectangle(SDL_Texture* texture) {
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
        SDL_SetRenderDrawColor(renderer, a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderFillRectF(renderer, &dst);
        return true;
    }
    SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(texture, a.color.a);
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    return true;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer);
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
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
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
