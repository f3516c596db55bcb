// Laying out, caching and drawing text labels.
#include "platform/sdl/SdlTextRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/FontArrival.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/CanvasViewport.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/TextLineBreaker.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

// Labels not drawn for this many frames give their textures back.
constexpr std::uint64_t ForgetAfterFrames = 120;

// Clamping comes first so that the cast can't wrap: 0.5 gives 128, and anything above 1 gives 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* r, SdlFonts& f) : renderer(r), fonts(f) {}

// The cached textures belong to the SDL renderer, so this object has to go before
// SDL_DestroyRenderer is called on it.
SdlTextRenderer::~SdlTextRenderer() {
    Clear();
}

void SdlTextRenderer::Clear() {
    for (auto& [label, layout] : layouts) Release(layout);
    layouts.clear();
}

void SdlTextRenderer::Release(Layout& layout) {
    for (Line& line : layout.lines)
        if (line.texture) SDL_DestroyTexture(line.texture);
    layout.lines.clear();
}

void SdlTextRenderer::EndFrame() {
    ++frame;
    for (auto it = layouts.begin(); it != layouts.end();) {
        // Update and Keep stamp lastDrawn with the current frame, so it never runs ahead and the
        // unsigned difference can't wrap. A layout stamped at frame 10 survives frame 130 and goes
        // at 131; a label drawn again later is laid out afresh.
        if (frame - it->second.lastDrawn > ForgetAfterFrames) {
            Release(it->second);
            it = layouts.erase(it);
        } else {
            ++it;
        }
    }
}

// Lines are rendered in white so that Draw can tint them by colour modulation, and a new colour
// needs no new texture. An empty text or a failed render still returns a line, without a texture,
// so the lines after it keep their places.
SdlTextRenderer::Line SdlTextRenderer::RenderLine(std::string text, TTF_Font* font) {
    Line line;
    line.text = std::move(text);
    if (line.text.empty()) return line;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return line;
    line.texture = SDL_CreateTextureFromSurface(renderer, surface);
    line.width = surface->w;
    line.height = surface->h;
    SDL_FreeSurface(surface);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    ++linesRendered;
    return line;
}

// The text with the signs the font lacks put as their nearest ASCII look-alike: the minus sign of
// "♥ −2" is drawn as a hyphen rather than as an empty box.
std::string SdlTextRenderer::Drawable(const std::string& text, TTF_Font* font) {
    static constexpr std::string_view Minus = "\u2212";
    if (text.find(Minus) == std::string::npos || TTF_GlyphIsProvided32(font, 0x2212)) return text;
    std::string out;
    out.reserve(text.size());
    // Copying byte by byte is sound because in UTF-8 the minus sign's three bytes can't match from
    // inside another character. "♥ −2" shrinks from 8 bytes to 6.
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, Minus.size(), Minus) == 0) {
            out += '-';
            i += Minus.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Returns the label's cached layout, rebuilding it when the text, wrap width or face has changed,
// and null when there is no font. Colour, alignment and the rect are read by PlaceLines on each
// call, so the layout needs to hold only the broken lines and their textures.
SdlTextRenderer::Layout* SdlTextRenderer::Update(const Text& label, int pixelSize, int wrapWidth) {
    Layout& layout = layouts[&label];
    layout.lastDrawn = frame;
    // Refresh has to come before Generation is read, so that a change of fonts is noticed in this
    // same call.
    fonts.Refresh();
    // Under other fonts (the full set has arrived) everything is laid out and rendered again.
    const bool sameFace = layout.fontGeneration == fonts.Generation() && layout.pixelSize == pixelSize &&
                          layout.bold == label.bold;
    if (sameFace && layout.wrapWidth == wrapWidth && layout.revision == label.Revision() &&
        layout.source == label.GetText())
        return &layout;

    TTF_Font* font = fonts.Get(pixelSize, label.bold);
    if (!font) {
        Release(layout);
        return nullptr;
    }
    std::vector<Line> old = std::move(layout.lines);
    layout.lines.clear();
    // Textures made with another size, weight or font set can't be reused even where the text
    // matches. When only the text or wrap width changed, the old lines stay as candidates for
    // reuse below.
    if (!sameFace) {
        for (Line& line : old)
            if (line.texture) SDL_DestroyTexture(line.texture);
        old.clear();
    }
    // The keys are stored before the wait for fonts below, so a waiting label matches them on its
    // next call and returns at once, without searching or logging again until the font generation
    // or another key changes.
    layout.revision = label.Revision();
    layout.source = label.GetText();
    layout.pixelSize = pixelSize;
    layout.wrapWidth = wrapWidth;
    layout.bold = label.bold;
    layout.fontHeight = TTF_FontHeight(font);
    layout.fontGeneration = fonts.Generation();

    const auto measure = [font](std::string_view s) {
        if (s.empty()) return 0;
        int w = 0, h = 0;
        const std::string copy(s);
        TTF_SizeUTF8(font, copy.c_str(), &w, &h);
        return w;
    };
    // Only the lines hold the substituted text; layout.source keeps the label's own, since that is
    // what the next call compares.
    const std::string drawable = Drawable(layout.source, font);
    if (WaitingForFullFonts()) {
        // A character the first cut of the fonts lacks would show as a hole: the label waits, empty,
        // for the full set and is laid out again when it arrives.
        if (const char32_t missing = SdlFonts::FirstMissing(font, drawable)) {
            // layout.lines was emptied above, so these textures have no other owner left. The
            // caller gets a valid layout with no lines, which places nothing.
            for (Line& line : old)
                if (line.texture) SDL_DestroyTexture(line.texture);
            LogWarning(fmt::format("[글꼴] 전체 글꼴을 기다리는 줄 (U+{:04X} 없음): {}",
                                   static_cast<std::uint32_t>(missing), Utf8Prefix(layout.source, 24)));
            return &layout;
        }
    }
    std::vector<std::string> texts = TextLineBreaker::Break(drawable, wrapWidth, measure);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Reuse an unchanged line, most often the one in the same place.
        Line* reuse = nullptr;
        if (i < old.size() && old[i].text == texts[i]) reuse = &old[i];
        // Finds lines that moved: when "A", "B", "C" becomes "A", "C", the second new line takes
        // the texture of the third old one.
        for (std::size_t j = 0; !reuse && j < old.size(); ++j)
            if (old[j].texture && old[j].text == texts[i]) reuse = &old[j];
        // A line with text but no texture is one whose render failed, so it is tried again; a
        // blank line is complete without one.
        if (reuse && (reuse->texture || reuse->text.empty())) {
            layout.lines.push_back(std::move(*reuse));
            // The moved line still leaves its raw pointer behind, and the sweep below would
            // destroy a texture now in use. Clearing the text as well keeps a repeated line from
            // claiming the same entry twice.
            reuse->texture = nullptr;
            reuse->text.clear();
        } else {
            layout.lines.push_back(RenderLine(std::move(texts[i]), font));
        }
    }
    for (Line& line : old)
        if (line.texture) SDL_DestroyTexture(line.texture);
    return &layout;
}

// Shared by Draw, Placed and Bounds, so what is measured is exactly what is drawn. It brings the
// layout up to date, then hands each textured line to the callback with its window rectangle.
template <class Place>
void SdlTextRenderer::PlaceLines(const Text& label, const CanvasViewport& viewport, Place&& place) {
    const float scale = viewport.Scale();
    if (scale <= 0 || label.GetText().empty()) return;
    const Color colour = label.Colour();
    const RectTransform& rect = label.Rect();
    const Rectangle local = rect.LocalRect();
    // Text is rendered at its size in window pixels so that it isn't stretched later: font size 20
    // at scale 1.5 renders at 30, and a width of 200.5 wraps at 300.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
    const int wrapWidth = local.width > 0 ? static_cast<int>(std::floor(local.width * scale)) : 0;
    Layout* layout = Update(label, pixelSize, wrapWidth);
    // The alpha test follows Update, so a fully transparent label keeps its textures fresh while
    // placing nothing.
    if (!layout || colour.a <= 0) return;

    // The rect's placement on the canvas: its pivot and its scale with its parents'.
    const Vector2 origin = rect.LocalToCanvas({0, 0});
    // Mapping (1, 1) and taking away the origin leaves the canvas length of one local unit on each
    // axis.
    const Vector2 unit = rect.LocalToCanvas({1, 1}) - origin;
    const float advance = label.fontSize * label.lineSpacing;
    const float fontHeight = static_cast<float>(layout->fontHeight) / scale;
    const std::size_t count = layout->lines.size();
    // Three lines with advance 24 and font height 30 make a block of 2 * 24 + 30 = 78.
    const float block = static_cast<float>(count > 0 ? count - 1 : 0) * advance + fontHeight;

    // Local y grows upward, so the top is the larger value and each line steps down from it. For y
    // -50, height 100 and block 78, the middle case starts at 39 and ends at -39; the lower case
    // starts at 28 and ends at -50.
    float top = local.y + local.height;
    switch (label.align) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            top = local.y + (local.height + block) * 0.5f;
            break;
        case TextAlign::LowerCenter:
            top = local.y + block;
            break;
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
            break;
    }

    for (std::size_t i = 0; i < count; ++i) {
        const Line& line = layout->lines[i];
        // A blank line draws nothing but still counts in i, so its gap remains.
        if (!line.texture) continue;
        const float width = static_cast<float>(line.width) / scale;
        float left = local.x;
        switch (label.align) {
            case TextAlign::UpperCenter:
            case TextAlign::MiddleCenter:
            case TextAlign::LowerCenter:
                left = local.x + (local.width - width) * 0.5f;
                break;
            case TextAlign::MiddleRight:
                left = local.x + local.width - width;
                break;
            case TextAlign::UpperLeft:
            case TextAlign::MiddleLeft:
                break;
        }
        const float lineTop = top - static_cast<float>(i) * advance;
        const Vector2 corner =
            viewport.CanvasToWindow({origin.x + left * unit.x, origin.y + lineTop * unit.y});
        // The texture's size is already in window pixels, so only the rect's own scale is applied;
        // fabs keeps the size positive under a mirrored one.
        const SDL_FRect dst{corner.x, corner.y, static_cast<float>(line.width) * std::fabs(unit.x),
                            static_cast<float>(line.height) * std::fabs(unit.y)};
        place(line, dst);
    }
}

void SdlTextRenderer::Draw(const Text& label, const CanvasViewport& viewport) {
    const Color colour = label.Colour();
    const Uint8 r = ToByte(colour.r), g = ToByte(colour.g), b = ToByte(colour.b), a = ToByte(colour.a);
    PlaceLines(label, viewport, [&](const Line& line, const SDL_FRect& dst) {
        // The modulation stays on the texture, so it is set before every copy.
        SDL_SetTextureColorMod(line.texture, r, g, b);
        SDL_SetTextureAlphaMod(line.texture, a);
        SDL_RenderCopyF(renderer, line.texture, nullptr, &dst);
    });
}

namespace {

// The pixels a line drawn between pixels touches, and one more on every side for its filtering.
SDL_Rect Covering(float x0, float y0, float x1, float y1) {
    // A span from 10.2 to 20.5 becomes 9 to 22, a width of 13.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

// Lays the label out as Draw would, rendering textures where needed, but draws nothing. Blank
// lines are left out, so an index here counts placed lines, not lines of text.
std::vector<SdlTextRenderer::PlacedLine> SdlTextRenderer::Placed(const Text& label,
                                                                 const CanvasViewport& viewport) {
    std::vector<PlacedLine> out;
    PlaceLines(label, viewport, [&](const Line& line, const SDL_FRect& dst) {
        out.push_back({line.text, Covering(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)});
    });
    return out;
}

SDL_Rect SdlTextRenderer::Bounds(const Text& label, const CanvasViewport& viewport) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    PlaceLines(label, viewport, [&](const Line&, const SDL_FRect& dst) {
        // The first line seeds the union; starting from zeros would stretch it to the window's
        // corner.
        if (!any) {
            x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
            any = true;
            return;
        }
        x0 = std::min(x0, dst.x), y0 = std::min(y0, dst.y);
        x1 = std::max(x1, dst.x + dst.w), y1 = std::max(y1, dst.y + dst.h);
    });
    if (!any) return SDL_Rect{0, 0, 0, 0};
    return Covering(x0, y0, x1, y1);
}

// For a label that stays on screen without being laid out this frame: it renews the stamp so that
// EndFrame doesn't drop the textures. A label with no layout is left without one.
void SdlTextRenderer::Keep(const Text& label) {
    if (auto it = layouts.find(&label); it != layouts.end()) it->second.lastDrawn = frame;
}

}  // namespace Cubiclove
