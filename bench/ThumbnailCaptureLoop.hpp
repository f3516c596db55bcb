// The timed loop of a thumbnail's capture (drawn small, read back, encoded) on whichever backend the
// benchmark opened, with the size of the stored text as a counter.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "save/SaveManager.hpp"

namespace Cubiclove {

inline void TimeThumbnailCapture(benchmark::State& state) {
    SaveManager* saves = SaveManager::Instance();
    if (!saves || !saves->captureThumbnail) return state.SkipWithError("no thumbnail to capture");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = saves->captureThumbnail();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
}

}  // namespace Cubiclove
