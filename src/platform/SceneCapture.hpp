// A small picture of chosen pictures of the scene (a thumbnail of the moment): drawn by the backend that
// draws the window, or, where none does, laid out flat from each picture's place and name.
#pragma once

#include <vector>

#include "platform/PictureCodec.hpp"

namespace Cubiclove {

class Image;

// One picture to draw, back to front; opaque draws it at full alpha (a fade in progress is left out).
struct CaptureLayer {
    const Image* image = nullptr;
    bool opaque = false;
};

class SceneCapture {
public:
    virtual ~SceneCapture() = default;
    // The whole canvas drawn at width x height with only these pictures; false when it cannot be drawn.
    virtual bool DrawSmall(const std::vector<CaptureLayer>& layers, int width, int height,
                           SmallPicture& out) = 0;
    // Readies at most one of these pictures that the backend has not decoded yet (a browser decodes a
    // picture when it is first drawn, and not one hidden under another); true once every one is at hand,
    // so that DrawSmall decodes nothing and a frame pays for one picture at most.
    virtual bool ReadySmall(const std::vector<CaptureLayer>& layers) {
        (void)layers;
        return true;
    }
};

// Without a drawing backend: each active picture is laid on its place, its own pixels where it keeps
// them, otherwise a shade made from its name, so the same scene always gives the same picture.
SmallPicture DrawSmallFlat(const std::vector<CaptureLayer>& layers, int width, int height);

}  // namespace Cubiclove
