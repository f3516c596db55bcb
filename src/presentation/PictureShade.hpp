// The darkening under the dialogue box over an event picture. The pictures run their scene down to the
// screen's foot (a picture shown whole, in the album or while a finger holds it, has no dark band); while
// the box is shown over one, the game lays this shade over the picture's foot, under the box.
#pragma once

#include "platform/ui/Graphic.hpp"

namespace Cubiclove {

class GameObject;
class Image;

class PictureShade : public Graphic {
public:
    // Wired by the scene: the event picture the shade lies over and the box it lies under. Without
    // either the shade is never drawn. The shade fades on and off with the picture.
    const Image* picture = nullptr;
    const GameObject* box = nullptr;
    // The shade's colour where it is whole.
    Color shade{0.078f, 0.071f, 0.118f, 0.8f};

    // The shade is clear this far above the box's top edge and whole this far below it, down to the
    // screen's foot: above the box only a sliver of the picture is touched, and that barely.
    static constexpr float ClearAbove = 60.0f;
    static constexpr float WholeBelow = 240.0f;
    // Rows the ramp is cut into, so that its vertex colours make a smooth curve.
    static constexpr int RampRows = 8;

    // How much of the shade lies at this height on the canvas (from its foot, in canvas units) under a box
    // whose top edge stands at boxTop: 0 above the ramp, rising smoothly to 1 below it.
    static float RampAt(float canvasY, float boxTop);
    // The box's top edge on the canvas; the box grows upwards with the text size.
    float BoxTop() const;
    // Whether the shade is drawn now: the box shown over a picture in view.
    bool Showing() const;

protected:
    void Awake() override;
    // Follows the box and the picture after every other component has had its frame: the box may just
    // have been hidden (a held look) or grown (a larger text size), the picture faded on.
    void LateUpdate() override;
    void PopulateMesh(VertexHelper& vh) override;

private:
    float builtTop = -1;
};

}  // namespace Cubiclove
