// Text labels.
#include "platform/ui/Text.hpp"

namespace Cubiclove {

// Only a different text raises the revision and marks the vertices dirty.
void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    ++revision;
    SetVerticesDirty();
}

}  // namespace Cubiclove
