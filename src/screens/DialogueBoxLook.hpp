// How far the player may thin the dialogue box: the lowest opacity at which its text stays readable.
#pragma once

namespace Cubiclove::DialogueBoxLook {

// The lowest opacity (in steps of 0.01) at which every text drawn on the box keeps a contrast of 4.5 : 1
// over the brightest picture that can lie beneath it, pure white.
float MinOpacity();

}  // namespace Cubiclove::DialogueBoxLook
