// Draws the scene with an SDL_Renderer: images as textured meshes, labels through SDL_ttf, the
// canvas letterboxed into the window; only what changed since the last frame is drawn again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include "platform/SceneCapture.hpp"
#include "platform/sdl/CanvasViewport.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/ui/DrawList.hpp"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Cubiclove {

class Graphic;
class Text;
struct Picture;
class Scene;
class SdlFonts;
class SdlTextureCache;
class SdlWindow;

// The last frame is kept: in the window's own pixels with SDL's software renderer, in a target texture
// with the others. Draw compares the scene with the last frame (DrawList) and draws again only the
// union of the places that changed, the bounds of each changed graphic before and after, each place
// cleared and drawn back to front clipped to it. A warped picture is rasterised into a layer of its
// own when its mesh changes and laid onto the frame from there. Present shows only what was drawn.
class SdlRenderer : public SceneCapture {
public:
    struct Settings {
        bool vsync = true;
        // Holds the game's font files.
        std::filesystem::path fontFolder;
        // The renderer to use: "auto", "software", or an SDL render driver ("opengl", "opengles2",
        // ...). Empty for the CUBICLOVE_RENDERER environment variable, then SDL_RENDER_DRIVER, then auto.
        std::string renderer;
    };

    struct Stats {
        std::uint64_t framesDrawn = 0;
        std::uint64_t framesPresented = 0;
        // Pixels cleared and drawn again, summed over the places that changed.
        std::uint64_t pixelsDrawn = 0;
    };

    // By capability: an accelerated renderer where the machine has a graphics device whose GL is not a
    // software rasteriser; otherwise SDL's software renderer, drawing straight into the window without
    // going through GL. Nothing, and one error line, when nothing can draw into the window.
    static std::unique_ptr<SdlRenderer> Create(SdlWindow& window, const Settings& settings);
    // Create in two steps, for a game whose fonts arrive after its window opens (a browser page still
    // fetching its data): the drawing device first (the costly part: a GL context and its shaders),
    // then the renderer over it, which owns it from then on, once the fonts are there. CreateDevice
    // gives null, and one error line, when nothing can draw into the window.
    static SDL_Renderer* CreateDevice(SdlWindow& window, const Settings& settings);
    static std::unique_ptr<SdlRenderer> Adopt(SDL_Renderer* device, const Settings& settings);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Drawing. Draw brings the kept frame up to the scene: black bars, then every active, enabled
    // graphic in drawing order, clipped to the canvas, where anything changed. False when nothing
    // changed and nothing was drawn. Present shows what was drawn since the last Present, if anything.
    bool Draw(Scene& scene);
    void Present();
    // The next Draw draws everything again.
    void RedrawAll();
    // The chosen pictures alone, drawn small into a target of their own and read back; the kept frame,
    // its changed places and the scaled copies of pictures are left as they are.
    bool DrawSmall(const std::vector<CaptureLayer>& pictures, int width, int height,
                   SmallPicture& out) override;
    // Writes the kept frame to a PNG file; false (and a log line) when it could not.
    bool SaveScreenshot(const std::filesystem::path& file);

    // Window events that concern drawing: a reset device loses every texture, a new size or an exposed
    // window needs the frame again.
    void HandleEvent(const SDL_Event& event);
    // Reads the drawing target's size again; Draw does this itself.
    void UpdateViewport();
    const CanvasViewport& Viewport() const { return viewport; }

    SDL_Renderer* Handle() const { return renderer; }
    SdlTextureCache& Textures() { return *textures; }
    SdlTextRenderer& Labels() { return *labels; }
    const std::string& Name() const { return name; }
    bool VsyncActive() const { return vsync; }
    const Stats& Counters() const { return stats; }

private:
    struct Layer {
        SDL_Texture* texture = nullptr;
        int capacityW = 0, capacityH = 0;
        // The target pixel of the layer's first pixel, and the part of the target it covers now.
        SDL_Point origin{};
        SDL_Rect at{};
        SDL_Color colour{255, 255, 255, 255};
    };
    // A picture's mesh as it was last drawn (into its layer, for a warped one), in target pixels.
    struct Drawn {
        const void* picture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // Each vertex's share of the tint, as laid into the layer (MeshTint).
        std::vector<Uint8> fades;
    };
    // A label's lines as they were last drawn.
    struct Placed {
        SDL_Color colour{};
        std::vector<SdlTextRenderer::PlacedLine> lines;
    };

    SdlRenderer(SDL_Renderer* renderer, const Settings& settings);
    bool PrepareFrame();
    void AddDirty(const SDL_Rect& r);
    void MergeDirty();
    bool Covered(const SDL_Rect& place) const;
    // An opaque flat picture over the whole canvas (a panel over the story): nothing before it shows.
    static bool CoversCanvas(const Graphic& graphic);
    SDL_Rect Measure(Graphic& graphic);
    void DrawItem(Graphic& graphic);
    bool PrepareVertices(Graphic& graphic, SDL_Texture*& texture, bool& visible, bool forceOpaque = false);
    void DrawGraphic(Graphic& graphic);
    // A plain quad copied as a rectangle; a picture at another size than its own from its scaled copy:
    // the window's, or with small the one kept for small pictures (SdlTextureCache::SmallFor).
    bool DrawAsRectangle(SDL_Texture* texture, Picture* picture, bool small = false);
    bool FillLayer(const Graphic& graphic, SDL_Texture* texture, const SDL_Rect& bounds,
                   std::vector<Uint8>& fades);
    void LayMesh(SDL_Texture* texture, const std::vector<int>& indices);
    void Geometry(SDL_Texture* texture, const std::vector<int>& indices);
    void LayDownSmall(const Layer& layer, const CanvasViewport& window, bool opaqueTint);
    // A graphic that changed only a little since it was drawn: a label whose lines changed only in
    // part, a picture that moved less than MeshMoves::SettleMove, a warped picture some of whose
    // triangles moved. Adds the places due again and true; false when the graphic is to be measured
    // and drawn whole.
    bool SmallChange(Graphic& graphic, const SDL_Rect& canvas);
    bool SmallLabelChange(const Text& label, const SDL_Rect& canvas);
    bool SmallLayerChange(Graphic& graphic, Layer& layer, Drawn& mesh, SDL_Texture* texture,
                          const SDL_Rect& canvas);
    void RefillLayer(Layer& layer, const Drawn& mesh, SDL_Texture* texture,
                     const std::vector<SDL_Rect>& places);
    void Forget(const Graphic* graphic);
    void DropLayers();

    SDL_Renderer* renderer;
    std::string name;
    bool vsync = false;
    // SDL's software renderer rasterises triangles itself, and draws into the window's own pixels,
    // which stay between frames.
    bool softwareRaster = false;
    bool drawsIntoWindow = false;
    CanvasViewport viewport;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlTextRenderer> labels;
    std::vector<SDL_Vertex> vertexBuffer;
    std::vector<int> indexBuffer;
    std::vector<int> opaqueIndices, fadedIndices;
    std::vector<SDL_Vertex> splitVertices;
    std::vector<int> splitIndices;

    DrawList drawList;
    std::unordered_map<const Graphic*, SDL_Rect> bounds;
    std::unordered_map<const Graphic*, Layer> layers;
    std::unordered_map<const Graphic*, Drawn> drawnMeshes;
    std::unordered_map<const Graphic*, Placed> placedLabels;
    // Pixels wholly covered by an opaque picture drawn as a plain rectangle.
    std::unordered_map<const Graphic*, SDL_Rect> opaque;
    // The masks above the graphics that have one, in target pixels; this frame's.
    std::unordered_map<const Graphic*, SDL_Rect> masks;
    // The first item of the draw list that shows: those before it lie under a panel over the canvas.
    std::size_t firstShown = 0;
    std::vector<SDL_Rect> dirty;
    std::vector<SDL_Rect> unpresented;
    SDL_Texture* frame = nullptr;
    int frameW = 0, frameH = 0;
    bool redrawAll = true;
    bool presentAll = false;
    Stats stats;
};

}  // namespace Cubiclove
