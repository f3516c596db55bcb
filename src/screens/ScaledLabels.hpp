// Labels that grow with the player's text size: each keeps the size it was built with and is set to that
// size times the scale in force.
#pragma once

#include <utility>
#include <vector>

#include "platform/ui/Text.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/TextSizeLook.hpp"

namespace Cubiclove {

// The scale of the player's text size now: 1 at 보통.
inline float TextScaleNow() {
    const PlayerSettings* settings = PlayerSettings::Instance();
    return TextSizeLook::Scale(settings ? settings->Current().textSize : 0);
}

class ScaledLabels {
public:
    Text& Add(Text& label) {
        labels.emplace_back(&label, label.fontSize);
        return label;
    }
    void Apply(float scale) const {
        for (const auto& [label, size] : labels) label->fontSize = size * scale;
    }

private:
    std::vector<std::pair<Text*, float>> labels;
};

}  // namespace Cubiclove
