// The soak: many random playthroughs of a story through the whole headless game, on every core, with a
// preference store that fails to write now and then. Each run must reach the last node of an ending
// with no error line of its own, no soft-lock, and memory that stays flat.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace Cubiclove {

class AssetDecoder;

struct SoakSettings {
    std::filesystem::path assets;
    std::string story = "story.json";
    int runs = 100;
    // Worker processes side by side; each plays every jobs-th run.
    int jobs = 1;
    // Run n plays with seed + n, so any run can be replayed alone with --runs 1 --seed.
    std::uint32_t seed = 1;
    // A run that has not reached an ending after this many player actions has failed.
    int maxActions = 60000;
    // This many actions in a row without the story moving (node or shown text) is a soft-lock.
    int stallActions = 600;
    // How many times a run's player sets off back to an earlier point (a load, the title, the quick
    // load, a line back) before it only goes on, as a player who wants to see the end does.
    int stepsBack = 40;
    // Chance that the store fails the writes asked of it during one action.
    double writeFailureChance = 0.03;
};

struct SoakRunResult {
    std::uint32_t seed = 0;
    // Empty when the run reached an ending cleanly; otherwise what went wrong.
    std::string problem;
    // The ending reached (its first node's key), when one was.
    std::string ending;
    std::string lastNode;
    int actions = 0;
    int saves = 0;
    int loads = 0;
    int failedWrites = 0;
};

struct SoakSummary {
    int runs = 0;
    int failed = 0;
    std::map<std::string, int> endings;
    long long actions = 0;
    long long saves = 0;
    long long loads = 0;
    long long failedWrites = 0;
    double seconds = 0;
    // Resident memory of the worker that grew most: once warm (after its first five runs), and after its
    // last.
    long long rssFirstKb = 0;
    long long rssLastKb = 0;
};

// One run, its assets decoded by a decoder the caller keeps (pictures decoded once serve many runs).
SoakRunResult PlaySoakRun(const SoakSettings& settings, AssetDecoder& decoder, std::uint32_t seed);

// Every run, in settings.jobs worker processes. Failed runs are reported on out as they come, then
// the summary. The summary's failed count is 0 when the soak passed.
SoakSummary RunSoak(const SoakSettings& settings, std::ostream& out);

// The summary as lines of text: runs, time, endings, actions, saves, loads, failed writes, memory.
std::string FormatSoakSummary(const SoakSummary& summary);

}  // namespace Cubiclove
