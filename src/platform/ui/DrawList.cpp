// Walking the scene in drawing order and comparing each graphic with its previous look.
#include "platform/ui/DrawList.hpp"

#include <typeinfo>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

// Whether the graphic would put any pixel on screen.
bool Shows(const Graphic& graphic) {
    if (auto* label = dynamic_cast<const Text*>(&graphic))
        return label->Colour().a > 0 && !label->GetText().empty();
    // One vertex with some alpha is enough, so a mesh that fades out at one side still counts, but
    // without indices there is nothing to draw.
    for (const UIVertex& v : graphic.Mesh().Vertices())
        if (v.color.a > 0) return !graphic.Mesh().Indices().empty();
    return false;
}

}  // namespace

DrawList::Look DrawList::LookOf(Graphic& graphic, const Graphic* before) {
    Look look;
    // Looks are keyed by address, which a new graphic may reuse after an old one is gone; another
    // type there still counts as a change.
    look.type = &typeid(graphic);
    look.before = before;
    look.rebuilds = graphic.RebuildCount();
    look.colour = graphic.Colour();
    const RectTransform& rect = graphic.Rect();
    look.origin = rect.LocalToCanvas({0, 0});
    // Kept as a difference, so moving the rect changes only origin, while scaling it changes unit
    // as well.
    look.unit = rect.LocalToCanvas({1, 1}) - look.origin;
    look.local = rect.LocalRect();
    if (auto* image = dynamic_cast<const Image*>(&graphic)) look.picture = image->Sprite().get();
    if (auto* label = dynamic_cast<const Text*>(&graphic)) {
        look.textRevision = label->Revision();
        look.fontSize = label->fontSize;
        look.lineSpacing = label->lineSpacing;
        look.align = static_cast<int>(label->align);
        look.bold = label->bold;
    }
    return look;
}

void DrawList::Collect(Scene& scene) {
    items.clear();
    removed.clear();
    next.clear();
    changed = false;
    const Graphic* before = nullptr;
    scene.VisitDrawOrder([&](GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (!graphic || graphic->Destroyed() || !graphic->IsActiveAndEnabled()) continue;
            // A graphic made active after the scene's rebuild pass still has its old mesh.
            graphic->RebuildIfDirty();
            // A hidden graphic stays out of next, so it is reported as removed if it showed
            // before, and it is not the predecessor of the graphic after it.
            if (!Shows(*graphic)) continue;
            const Look look = LookOf(*graphic, before);
            const auto it = last.find(graphic);
            const bool differs = it == last.end() || !(it->second == look);
            changed = changed || differs;
            items.push_back({graphic, differs});
            next.emplace(graphic, look);
            before = graphic;
        }
    });
    // Only the addresses are compared, as a graphic in last may no longer exist. After Invalidate
    // last is empty, so nothing is reported as removed.
    for (const auto& [graphic, look] : last)
        if (!next.contains(graphic)) removed.push_back(graphic);
    changed = changed || !removed.empty();
    // Has to follow both comparisons: this Collect's looks become the baseline of the next one,
    // and the old ones left in next are cleared there.
    last.swap(next);
}

}  // namespace Cubiclove
