// Seedable uniform random numbers; every random draw of the game comes from here.
#pragma once

#include <cstdint>
#include <random>

namespace Cubiclove {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine(seed) {}
    void Seed(std::uint32_t seed) { engine.seed(seed); }
    // Uniform in [min, max] for floats.
    float Range(float min, float max);
    // Uniform in [min, max) for integers; min when the range is empty.
    int RangeInt(int min, int maxExclusive);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine;
};

}  // namespace Cubiclove
