// Draws the scene with an SDL_Renderer: images as textured meshes, labels through SDL_ttf, the
// canvas letterboxed into the window.
#pragma once

#include <SDL2/SDL_rect.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/CanvasViewport.hpp"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_Vertex;

namespace Cubiclove {

class Graphic;
class Scene;
class SdlFonts;
class SdlTextRenderer;
class SdlTextureCache;
class SdlWindow;

class SdlRenderer {
public:
    struct Settings {
        bool vsync = true;
        // Holds the game's font files.
        std::filesystem::path fontFolder;
    };

    // An accelerated renderer when there is one, SDL's software renderer otherwise. Nothing, and one
    // error line, when neither can draw into the window.
    static std::unique_ptr<SdlRenderer> Create(SdlWindow& window, const Settings& settings);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Drawing. Draw fills the target: black bars, then every active, enabled graphic of the scene in
    // drawing order, clipped to the canvas. Present shows it.
    void Draw(Scene& scene);
    void Present();
    // Writes what the last Draw made to a PNG file; false (and a log line) when it could not.
    bool SaveScreenshot(const std::filesystem::path& file);

    // Window events that concern drawing: a reset device loses every texture.
    void HandleEvent(const SDL_Event& event);
    // Reads the drawing target's size again; Draw does this itself.
    void UpdateViewport();
    const CanvasViewport& Viewport() const { return viewport; }

    SDL_Renderer* Handle() const { return renderer; }
    SdlTextureCache& Textures() { return *textures; }
    SdlTextRenderer& Labels() { return *labels; }
    const std::string& Name() const { return name; }
    bool VsyncActive() const { return vsync; }

private:
    SdlRenderer(SDL_Renderer* renderer, const Settings& settings);
    void DrawGraphic(Graphic& graphic);
    // An opaque flat picture over the whole canvas: nothing drawn before it shows.
    static bool CoversCanvas(const Graphic& graphic);
    bool DrawAsRectangle(SDL_Texture* texture);

    SDL_Renderer* renderer;
    std::string name;
    bool vsync = false;
    CanvasViewport viewport;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlTextRenderer> labels;
    std::vector<SDL_Vertex> vertexBuffer;
    struct DrawItem {
        Graphic* graphic;
        SDL_Rect clip;
    };
    std::vector<DrawItem> drawList;
    std::vector<int> indexBuffer;
};

}  // namespace Cubiclove
