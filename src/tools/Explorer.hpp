// The route explorer: plays the real game on many threads over every action the player has, dedupes
// states by their snapshot, and reports which endings, event pictures, date and night scenes and nodes
// can be reached, with a play script that reaches each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/HeadlessRunner.hpp"

namespace Cubiclove {

struct ExploreOptions {
    HeadlessOptions game;
    double budgetSeconds = 60;
    int jobs = 0;  // 0: one a core this process may use
};

struct ExploreTarget {
    std::string key;
    bool reached = false;
    // Script lines that reach it from a fresh start (empty when not reached).
    std::vector<std::string> witness;
    // The nodes whose entry counts as reaching it.
    std::vector<std::string> nodes;
};

struct ExploreSoftLock {
    std::string node;
    std::vector<std::string> witness;
};

// A node entered on a path where part of what its line recalls did not hold.
struct ExploreBreach {
    std::string node;
    std::string recalls;  // the recallsNodes or recallsFlags entry that did not hold, as written
    std::vector<std::string> witness;
};

struct AffinitySpread {
    std::string heroine;
    int min = 0, median = 0, max = 0;
    std::int64_t samples = 0;
};

struct ExploreResult {
    bool storyRead = false;
    std::string storyError;
    int jobs = 0;
    std::int64_t runs = 0;    // playthroughs that reached an ending
    std::int64_t states = 0;  // distinct states at the player's decisions
    double seconds = 0;
    // Seconds from the start until every ending, event picture, date and night scene had been reached;
    // below 0 when some never was.
    double allReachedAt = -1;
    int nodesTotal = 0;
    std::vector<std::string> unreachedNodes;
    std::vector<ExploreTarget> endings, cgs, dates, nights;
    std::vector<ExploreSoftLock> softlocks;
    std::vector<ExploreBreach> continuity;  // by node in story order, then as found
    std::vector<std::string> unshownText;
    std::vector<std::string> errors;  // error lines the games wrote, each once
    std::vector<AffinitySpread> lastDayAffinity;
    std::vector<std::string> witnessFailures;  // targets whose witness did not replay to them
};

ExploreResult Explore(const ExploreOptions& options);

// Replays a witness in a fresh game; true when the game enters one of the nodes.
// decoder may be shared by replays on several threads (see SharedAssetDecoder).
bool ReplayReaches(const HeadlessOptions& options, const std::vector<std::string>& script,
                   const std::vector<std::string>& nodes, class AssetDecoder* decoder = nullptr);
// Replays a breach's witness in a fresh game; true when the game enters the node with that part of its
// recall not holding.
bool ReplayBreaches(const HeadlessOptions& options, const ExploreBreach& breach,
                    class AssetDecoder* decoder = nullptr);

}  // namespace Cubiclove
