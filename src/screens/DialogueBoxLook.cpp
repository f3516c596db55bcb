// The dialogue box's readable range of opacities, from the colours of its fill and of the texts on it.
#include "screens/DialogueBoxLook.hpp"

#include <initializer_list>

#include "platform/ui/Contrast.hpp"
#include "screens/SceneLook.hpp"

namespace Cubiclove::DialogueBoxLook {

float MinOpacity() {
    const Color texts[] = {Look::DialogueText, Look::HintText};
    for (int step = 0; step <= 100; ++step) {
        const float a = static_cast<float>(step) / 100.0f;
        Color fill = Look::DialogueFill;
        fill.a = a;
        bool readable = true;
        for (const Color below : {Color::White(), Color::Black()})
            for (const Color text : texts)
                readable = readable && ContrastRatio(text, Over(fill, below)) >= ReadableContrast;
        if (readable) return a;
    }
    return 1.0f;
}

}  // namespace Cubiclove::DialogueBoxLook
