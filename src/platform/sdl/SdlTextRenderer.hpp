// Draws text labels with SDL_ttf: lines broken to the rect's width, kept as textures between frames.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Cubiclove {

class CanvasViewport;
class SdlFonts;
class Text;

// A label is laid out again only when its text, its size in pixels, its width or its boldness change,
// and then only lines whose text changed are rendered again: a line that types one character a frame
// costs one line's rendering per frame, however long the paragraph. Lines are rendered white and
// tinted with the label's colour when drawn, so fades cost nothing. The scale of the label's rect
// stretches the lines it has, without laying them out again.
//
// Line metrics: lines are fontSize x lineSpacing canvas units apart; the block of lines is placed in
// the rect by the label's alignment; text wider or taller than the rect runs over its edges.
class SdlTextRenderer {
public:
    SdlTextRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    void Draw(const Text& label, const CanvasViewport& viewport);
    // The target pixels the label covers, laid out as Draw would; an empty rectangle for none.
    SDL_Rect Bounds(const Text& label, const CanvasViewport& viewport);
    // Each line of the label as Draw places it: its text and the target pixels it covers.
    struct PlacedLine {
        std::string text;
        SDL_Rect at;
        bool operator==(const PlacedLine& o) const {
            return text == o.text && at.x == o.at.x && at.y == o.at.y && at.w == o.at.w && at.h == o.at.h;
        }
    };
    std::vector<PlacedLine> Placed(const Text& label, const CanvasViewport& viewport);
    // Keeps the label's lines although it was not drawn this frame (it is still on screen).
    void Keep(const Text& label);
    // Forgets labels that have been neither drawn nor kept for a while (hidden or destroyed ones).
    void EndFrame();
    void Clear();

    // Lines rendered to textures since the start, for tests and measurements.
    std::uint64_t LinesRendered() const { return linesRendered; }

private:
    static std::string Drawable(const std::string& text, TTF_Font* font);
    struct Line {
        std::string text;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Layout {
        std::uint64_t revision = 0;
        std::string source;
        int pixelSize = 0;
        int wrapWidth = 0;
        bool bold = false;
        int fontHeight = 0;
        // The fonts' generation the lines were rendered with.
        std::uint64_t fontGeneration = 0;
        std::vector<Line> lines;
        std::uint64_t lastDrawn = 0;
    };

    Layout* Update(const Text& label, int pixelSize, int wrapWidth);
    // Lays the label out and calls place with each line that has a texture and where it goes.
    template <class Place>
    void PlaceLines(const Text& label, const CanvasViewport& viewport, Place&& place);
    Line RenderLine(std::string text, TTF_Font* font);
    static void Release(Layout& layout);

    SDL_Renderer* renderer;
    SdlFonts& fonts;
    std::unordered_map<const Text*, Layout> layouts;
    std::uint64_t frame = 0;
    std::uint64_t linesRendered = 0;
};

}  // namespace Cubiclove
