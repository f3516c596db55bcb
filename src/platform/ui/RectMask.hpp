// Clips an element's descendants to its rect: they are drawn and found by the pointer only inside it.
#pragma once

#include <optional>

#include "platform/scene/Component.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;

class RectMask : public Cloneable<RectMask> {};

// The canvas rectangle that the masks above an object leave of it, or nothing when no active mask lies
// above it (the object's own mask clips its descendants, not itself).
std::optional<Rectangle> MaskClip(const GameObject& object);
// The overlap of two rectangles; empty (zero width or height) when they do not meet.
Rectangle Intersect(const Rectangle& a, const Rectangle& b);
inline bool IsEmpty(const Rectangle& r) {
    return r.width <= 0 || r.height <= 0;
}

}  // namespace Cubiclove
