// Checks of what a game without a window is started with.
#include "game/HeadlessOptions.hpp"

#include <cmath>
#include <cstdio>

namespace Cubiclove {

bool ValidFrameStep(double dt) {
    return std::isfinite(dt) && dt >= MinFrameStep;
}

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    if (text.size() != 16 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
        return std::nullopt;
    return LocalTime{y, mo, d, h, mi};
}

}  // namespace Cubiclove
