// Keeps its rect at an aspect ratio: fitted inside the parent, or covering it.
#pragma once

#include "platform/ui/LayoutElement.hpp"

namespace Cubiclove {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter : public Cloneable<AspectRatioFitter, LayoutElement> {
public:
    AspectMode aspectMode = AspectMode::FitInParent;
    // Width divided by height.
    float aspectRatio = 1;
    void ApplyLayout() override;
};

}  // namespace Cubiclove
