// What the scene draws, in order, and which of it changed since the previous look.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class Graphic;
class Scene;

// Every graphic that would put pixels on screen (active, enabled, not fully transparent), in drawing
// order. Collect compares each with what it was at the previous Collect: its mesh, colour, picture,
// text and text settings, its placement on the canvas and the graphic drawn just before it. Any change
// that shows is found this way, whoever made it, so UI code never has to report its changes.
class DrawList {
public:
    struct Item {
        Graphic* graphic = nullptr;
        // New in the list, or different from the previous Collect in anything that shows.
        bool changed = false;
    };

    // Rebuilds the meshes that are due, then walks the scene in drawing order.
    void Collect(Scene& scene);

    const std::vector<Item>& Items() const { return items; }
    // Graphics of the previous Collect that draw nothing now. For identity only: they may be gone.
    const std::vector<const Graphic*>& Removed() const { return removed; }
    // Whether anything appeared, disappeared or changed at the last Collect.
    bool Changed() const { return changed; }
    // The next Collect reports every item as changed.
    void Invalidate() { last.clear(); }

private:
    struct Look {
        const void* type = nullptr;
        const Graphic* before = nullptr;
        std::uint64_t rebuilds = 0;
        Color colour;
        const void* picture = nullptr;
        Vector2 origin;
        Vector2 unit;
        Rectangle local;
        std::uint64_t textRevision = 0;
        float fontSize = 0;
        float lineSpacing = 0;
        int align = 0;
        bool bold = false;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(Graphic& graphic, const Graphic* before);

    std::vector<Item> items;
    std::vector<const Graphic*> removed;
    std::unordered_map<const Graphic*, Look> last;
    std::unordered_map<const Graphic*, Look> next;
    bool changed = true;
};

}  // namespace Cubiclove
