// The reading panels that stand beside the menus: which one is open, for input and the quick bar.
#pragma once

#include <string>

namespace Cubiclove {

// "history", "settings", "album", "ending", or empty when none of them is open.
std::string OpenPanelName();
inline bool AnyPanelOpen() {
    return !OpenPanelName().empty();
}

}  // namespace Cubiclove
