// Fuzzes a whole scene of the shipped story played from fuzzed taps, keys, waits and picks: after every
// step the game's values stay in their ranges, the runner stands on a node of its story, and no error
// line is written.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.hpp"
#include "game/HeadlessGame.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"
#include "tools/ExploreGame.hpp"
#include "tools/ScriptPlayer.hpp"

using namespace Cubiclove;

namespace {

// Pictures are decoded once for every input.
SharedAssetDecoder& Decoder() {
    static SharedAssetDecoder decoder;
    return decoder;
}

// Turns three bytes into one command, and every combination gives one, so no input is wasted.
// Three of the eight op values are taps at a point, which makes those the most frequent step.
ScriptCommand Step(std::uint8_t op, std::uint8_t a, std::uint8_t b) {
    using K = ScriptCommand::Kind;
    ScriptCommand c;
    switch (op % 8) {
        case 0:
        case 1:
        case 2:
            c.kind = K::TapAt;
            // Spreads the byte over 0 to 1080 with both edges included: 0 gives 0, 128 about 542
            // and 255 gives 1080.
            c.x = static_cast<float>(a) * 1080.0f / 255.0f;
            c.y = static_cast<float>(b) * 1920.0f / 255.0f;
            break;
        case 3:
            c.kind = K::Tap;
            break;
        case 4:
            c.kind = K::Key;
            c.text = a % 3 == 0 ? "Escape" : a % 3 == 1 ? "Space" : "Return";
            break;
        case 5:
            c.kind = K::Frames;
            c.count = a % 30;
            break;
        case 6:
            c.kind = K::Choose;
            // Choices count from one here, so the byte gives 1 to 4; the option index below runs
            // from 1 to 8 in the same way.
            c.count = a % 4 + 1;
            break;
        default:
            c.kind = K::OptionIndex;
            c.count = a % 8 + 1;
            break;
    }
    return c;
}

// A manager that does not exist is skipped rather than counted as a failure. An empty node key is
// accepted too, as the runner then stands on no node.
void CheckInvariants() {
    if (const auto* inventory = InventoryManager::Instance()) FUZZ_CHECK(inventory->Money() >= 0);
    if (const auto* affinity = AffinityManager::Instance()) {
        for (const char* id : {AffinityManager::SERA, AffinityManager::CHOA}) {
            const int value = affinity->GetAffinity(id);
            FUZZ_CHECK(value >= AffinityManager::MinAffinity && value <= AffinityManager::MaxAffinity);
            FUZZ_CHECK(affinity->GetJealousy(id) >= 0);
            FUZZ_CHECK(affinity->GetDistance(id) >= 0);
        }
    }
    if (const auto* runner = DialogueManager::Instance())
        FUZZ_CHECK(runner->CurrentNodeKey().empty() || runner->HasNode(runner->CurrentNodeKey()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog log;
    HeadlessOptions options;
    options.assets = CUBICLOVE_ASSETS_DIR;
    // The first byte seeds the game and the steps start at the second; an empty input plays no
    // step and takes seed 1.
    options.seed = size > 0 ? data[0] : 1;
    options.now = LocalTime{2026, 1, 5, 9, 0};
    HeadlessGame game(options, log, HeadlessGame::Prefs::InMemory, &Decoder());
    FUZZ_CHECK(game.Ok());
    std::ostringstream ignored;
    ScriptPlayer player(game, game.Refs(), ignored);
    CheckInvariants();
    // Runs only on complete triples and at most 400 of them. Seven bytes give two steps, at 1 and
    // 4; six bytes give one, the last two being left over.
    for (std::size_t i = 1; i + 2 < size && i < 1 + 3 * 400; i += 3) {
        if (!player.Run(Step(data[i], data[i + 1], data[i + 2]))) break;
        // The player's output is not looked at, so it is emptied after each step to keep it from
        // growing.
        ignored.str({});
        CheckInvariants();
        // The count runs from the log's creation and is never reset, so it covers the opening of
        // the game as well.
        FUZZ_CHECK(log.errors == 0);
    }
    return 0;
}
