// Uniform draws over a Mersenne twister, the same sequence on every machine for a seed.
#include "platform/Random.hpp"

namespace Cubiclove {

float Random::Range(float min, float max) {
    // The engine's raw output is portable; the standard distributions are not, so scale by hand.
    const double u = static_cast<double>(engine()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine() % span));
}

}  // namespace Cubiclove
