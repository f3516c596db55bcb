// Which fonts are in use: the first cut, waiting for the full set, or the full set that has arrived.
#include "platform/FontArrival.hpp"

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

struct Arrival {
    bool waiting = false;
    std::filesystem::path folder;
    std::uint64_t generation = 0;
};

Arrival& State() {
    static Arrival state;
    return state;
}

}  // namespace

void ExpectFullFonts() {
    Arrival& s = State();
    s.waiting = true;
    s.folder.clear();
    ++s.generation;
}

void FullFontsArrived(const std::filesystem::path& folder) {
    Arrival& s = State();
    s.waiting = false;
    s.folder = folder;
    ++s.generation;
    LogInfo("[글꼴] 전체 글꼴로 바꿈: " + folder.string());
}

bool WaitingForFullFonts() {
    return State().waiting;
}

const std::filesystem::path& FullFontFolder() {
    return State().folder;
}

std::uint64_t FontGeneration() {
    return State().generation;
}

void ResetFontArrival() {
    Arrival& s = State();
    s.waiting = false;
    s.folder.clear();
    ++s.generation;
}

}  // namespace Cubiclove
