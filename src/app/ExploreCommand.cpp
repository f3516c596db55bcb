// `cubiclove explore`: options, the search, checking each witness by replaying it, the report.
#include "app/ExploreCommand.hpp"

#include <atomic>
#include <mutex>
#include <ostream>
#include <thread>

#include "tools/ExploreGame.hpp"
#include "tools/ExploreReport.hpp"

namespace Cubiclove {
namespace {

// Replays every witness in a fresh game; the ones that do not reach their target are listed.
void CheckWitnesses(const ExploreOptions& options, ExploreResult& result) {
    // These pointers stay valid because nothing below adds to the four lists; only witnessFailures
    // grows. Targets that were not reached are left out.
    std::vector<const ExploreTarget*> all;
    for (const auto* list : {&result.endings, &result.cgs, &result.dates, &result.nights})
        for (const auto& t : *list)
            if (t.reached) all.push_back(&t);
    SharedAssetDecoder decoder;
    // Shared work counter. With 3 targets and 2 threads, the draws 0, 1 and 2 each go to one
    // thread, and the draws 3 and 4 fail the size test and end both loops.
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    // At least one thread is needed: with 0 jobs no target witness would be replayed and the check
    // would pass with nothing tested.
    const int jobs = std::max(1, result.jobs);
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i)
        threads.emplace_back([&] {
            for (std::size_t k; (k = next.fetch_add(1)) < all.size();) {
                // The replay runs outside the lock so that threads work side by side; the mutex
                // covers just the push of a failed key.
                if (ReplayReaches(options.game, all[k]->witness, all[k]->nodes, &decoder)) continue;
                std::lock_guard guard(lock);
                result.witnessFailures.push_back(all[k]->key);
            }
        });
    // The threads hold references to these locals, so they must end before the function returns.
    // Joining here also lets the loop below push to witnessFailures without the lock.
    for (auto& t : threads) t.join();
    for (const auto& b : result.continuity)
        if (!ReplayBreaches(options.game, b, &decoder))
            result.witnessFailures.push_back("continuity " + b.node + ": " + b.recalls);
    // Threads finish in no fixed order; sorting makes the list independent of their timing.
    std::sort(result.witnessFailures.begin(), result.witnessFailures.end());
}

}  // namespace

// The options are bound to o by reference and filled while the command line is parsed, so o must
// outlive app's parsing.
CLI::App* AddExploreCommand(CLI::App& app, ExploreCommandOptions& o) {
    CLI::App* cmd = app.add_subcommand("explore", "find what the story lets a player reach");
    cmd->add_option("--assets", o.assets, "the game's assets folder");
    cmd->add_option("--story", o.explore.game.story, "the story file name");
    cmd->add_option("--seed", o.explore.game.seed, "seed of every random draw");
    cmd->add_option("--now", o.now, "the local clock, YYYY-MM-DDTHH:MM");
    cmd->add_option("--budget", o.explore.budgetSeconds, "seconds of search at most")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--jobs", o.explore.jobs, "games run side by side")->check(CLI::PositiveNumber);
    cmd->add_option("--out", o.out, "folder for the witness scripts");
    cmd->add_option("--json", o.json, "the report as JSON");
    cmd->add_flag(
        "--require-all", o.requireAll,
        "exit 1 when an ending or event picture is not reached, on a soft-lock or a continuity breach");
    return cmd;
}

int RunExploreCommand(ExploreCommandOptions& o, std::ostream& out, std::ostream& err) {
    if (!o.now.empty()) {
        o.explore.game.now = ParseLocalTime(o.now);
        if (!o.explore.game.now) {
            err << "--now needs YYYY-MM-DDTHH:MM\n";
            return 2;
        }
    } else {
        // Without --now the search starts from this fixed time, not from the machine's clock, so
        // the default run does not depend on the day it is made.
        o.explore.game.now = LocalTime{2026, 1, 5, 9, 0};
    }
    std::string reason;
    // Tested before the search, so that a bad folder is reported at once and not after the whole
    // search budget is spent.
    if (!o.out.empty() && !CheckWritableFolder(o.out, reason)) {
        err << "E cannot write the witness folder: " << reason << '\n';
        return 1;
    }
    ExploreResult result = Explore(o.explore);
    if (!result.storyRead) {
        err << "E the story cannot be read: " << result.storyError << '\n';
        return 1;
    }
    // Must come before the outputs and the exit code below: it adds to result.witnessFailures, and
    // they are all made from result.
    CheckWitnesses(o.explore, result);
    if (!o.out.empty() && !WriteWitnesses(result, o.out, reason)) {
        err << "E cannot write the witnesses: " << reason << '\n';
        return 1;
    }
    // The flag passed to ReportJson is true only when witness scripts were asked for, and by this
    // point they have been written, since a failed write returned above.
    if (!o.json.empty() && !WriteFileWhole(o.json, ReportJson(result, !o.out.empty()) + "\n", reason)) {
        err << "E cannot write the report: " << reason << '\n';
        return 1;
    }
    PrintSummary(result, out);
    // Without --require-all, unreached targets, soft-locks and failed witnesses still end in 0.
    if (!o.requireAll) return 0;
    bool all = result.softlocks.empty() && result.continuity.empty() && result.witnessFailures.empty();
    // Dates and nights that were not reached do not fail the run. A date or night that was reached
    // but whose witness does not replay still does, through witnessFailures.
    for (const auto* list : {&result.endings, &result.cgs})
        for (const auto& t : *list) all = all && t.reached;
    return all ? 0 : 1;
}

}  // namespace Cubiclove
