// The explorer's search: breadth first over the player's decisions, then playouts of several kinds of
// player from the states found, each thread with a game of its own and one shared record of states.
#include "tools/Explorer.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "activities/DateManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/HookTable.hpp"
#include "story/StoryCatalog.hpp"
#include "tools/ExploreGame.hpp"
#include "tools/ExploreMemory.hpp"
#include "tools/RecallWatch.hpp"
#include "tools/ScriptPlayer.hpp"
#include "tools/UsableCores.hpp"

namespace Cubiclove {
namespace {

using Clock = std::chrono::steady_clock;
using Path = std::vector<ExploreAction>;

// A line loop (text nodes whose nexts go round) is given up after this many taps in a row.
constexpr int MaxTapsInARow = 20000;
// A playout stops after this many decisions (a player going round the shop for ever).
constexpr int MaxDecisions = 4000;
// What the search keeps, so that it fits a small machine at any budget: the states kept whole for
// restarting from (and for the witnesses' paths) within about 160 MB, and the hashes of the states seen
// in a table of 2^23 slots (64 MB, six million states); beyond either only playouts go on.
constexpr std::size_t MaxArchiveBytes = std::size_t{160} << 20;
constexpr unsigned SeenBits = 23;
// At most this many affinity values are kept per heroine. Runs that end later add no sample, so
// the minimum, median and maximum in the report speak for the samples taken before the list was
// full.
constexpr std::size_t MaxSpreadSamples = 200000;

// TargetSlot lays the witnesses out in this order, so a new kind needs a case there, a list in the
// result and an add call in Prepare.
enum class TargetKind { Ending, Cg, Date, Night };

struct Target {
    TargetKind kind;
    std::size_t index;  // into the result's list of its kind
};

// Which nodes count for which targets, by node index in the story's node list.
struct TargetMap {
    // One node can count for several targets, such as an ending that also shows a CG, and a CG is
    // listed under every node that shows it, so entering any one of them reaches it.
    std::vector<std::vector<Target>> byNode;
    std::size_t count = 0;
};

// A state kept for restarting. Its index in the archive is its identity: parent links, the
// frontier and the witnesses all hold that index. Following parent down to -1 and joining the
// steps in reverse gives the whole path from boot.
struct Entry {
    GameSnapshot snapshot;
    int parent = -1;
    Path step;                   // the actions from the parent to here
    RecallWatch::Memory memory;  // which recalled nodes the path here has seen
    // How often PickStart chose this entry by its second or third rule; a high count makes it less
    // likely to be chosen again.
    std::uint32_t visits = 0;
    std::uint32_t depth = 0;
};

// How a target was first reached: the path of the archive entry, then the suffix of actions taken
// since. An entry of -1 means that the suffix alone is the path from boot.
struct Witness {
    bool reached = false;
    int entry = -1;
    Path suffix;
};

// Kinds of player for the playouts. Count is no player but the bound of the random pick, so it has
// to stay last.
enum class Policy { Uniform, Sera, Choa, Both, Neglect, Spender, Count };

// These are candidates only, one for each heroine and location plus the two fixed nodes; Prepare
// drops those the story does not have.
std::vector<std::string> ComposedDateKeys() {
    std::vector<std::string> keys;
    for (const char* who : {"sera", "choa"})
        for (const auto& location : DateManager::Locations())
            keys.push_back(std::string("date_") + who + "_" + location.id);
    keys.emplace_back(DateManager::AloneNode);
    keys.emplace_back(DateManager::FallbackNode);
    return keys;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// Whether a node is a night scene the night menu looks up: night_<who>_d<N> or night_<who>_msg.
bool IsNightSceneKey(const std::string& key) {
    for (const char* prefix : {"night_sera_", "night_choa_"}) {
        if (!StartsWith(key, prefix)) continue;
        const std::string rest = key.substr(std::string_view(prefix).size());
        if (rest == "msg") return true;
        // "night_sera_d12" leaves "d12", which passes. A bare "d" has to be refused by its size,
        // since all_of is true for an empty range, and "d3_b" fails on the underscore.
        if (rest.size() > 1 && rest[0] == 'd' &&
            std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

// One search over one story. Run prepares the tables and the first state alone, then starts the
// workers, and Finish turns what they shared into the result after they have joined. Each worker
// plays its own game; the archive, frontier, witnesses and other records are shared under the
// lock. The runner's events reach OnEnter and OnNode, which learn from the thread-local fields
// which path is being played.
class Search {
public:
    // Both are held by reference, so they must outlive the search. The result's target lists are
    // used during the search as well, to work out the slots.
    Search(const ExploreOptions& o, ExploreResult& r) : options(o), result(r) {}

    void Run();

private:
    void Prepare(const StoryData& story);
    void Worker(int id);
    void Expand(ExploreGame& game, int entryIndex, std::mt19937& rng);
    void Playout(ExploreGame& game, int entryIndex, std::mt19937& rng);
    std::vector<ExploreAction> Settle(ExploreGame& game, Path& path);
    void OnNode(std::size_t nodeIndex);
    void OnEnter(std::size_t nodeIndex);
    std::size_t StateHash(const GameSnapshot& snapshot) const;
    GameSnapshot StartOf(int entryIndex);
    void Terminal(ExploreGame& game, int entryIndex, const Path& path);
    int AddState(ExploreGame& game, int parent, const Path& step, bool frontier);
    ExploreAction PickAction(ExploreGame& game, const std::vector<ExploreAction>& actions, Policy policy,
                             std::mt19937& rng) const;
    int PickStart(std::mt19937& rng);
    bool Done() const { return stop.load(std::memory_order_relaxed); }
    // stopAt is moved by whichever thread reaches the last target, so it is read under the lock.
    // The lock is not recursive: a caller must not hold it already.
    Clock::time_point StopAt() const {
        std::lock_guard guard(lock);
        return stopAt;
    }
    std::vector<std::string> WitnessLines(int entry, const Path& suffix) const;
    void Finish();

    const ExploreOptions& options;
    ExploreResult& result;
    SharedAssetDecoder decoder;
    Clock::time_point deadline;
    // Relaxed order is enough for this flag, because no data is handed over through it: records
    // pass under the lock, and Finish reads them after the threads have joined.
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> runs{0};

    // Story facts, fixed before the workers start.
    const StoryData* story = nullptr;
    GameSnapshot start;
    TargetMap targets;
    // The highest day of any node; a run has to get this far before its affinities are sampled.
    int lastDay = 0;
    std::unique_ptr<RecallWatch> watch;  // null when no line recalls anything

    // Shared, under the lock.
    mutable std::mutex lock;
    // Entries are added at the end and never removed, so an index stays good for the whole search.
    // Access still needs the lock, as another thread may be adding.
    std::deque<Entry> archive;
    SeenHashes seen{SeenBits};
    std::size_t archiveBytes = 0;
    // When every target had been reached (seconds from the start; below 0: not yet), and when the search
    // then stops: at once, or for a story whose lines recall earlier ones, after as long again.
    double allReachedAt = -1;
    Clock::time_point began, stopAt = Clock::time_point::max();
    // Archive indices still to be expanded, taken from the front and added at the back, which is
    // what makes the search go breadth first.
    std::deque<int> frontier;
    std::vector<Witness> witnesses;  // one a target, in TargetMap order
    std::vector<char> nodeReached, lineShown;
    std::size_t nodesReachedCount = 0, targetsReachedCount = 0;
    // For each node where play got stuck, the first path found to it, as an archive entry and the
    // actions after it.
    std::map<std::string, std::pair<int, Path>> softlocks;
    std::map<std::pair<std::size_t, std::string>, std::pair<int, Path>> breaches;  // (node, part)
    std::set<std::string> errors;
    // Affinities at the end of full-length runs, one list per heroine in the order of the
    // snapshot's affinity list.
    std::vector<std::vector<int>> spread;

    // The decision being worked on, per thread: where the current path starts.
    static thread_local int currentEntry;
    // Points at the path that is still growing, so an event raised in the middle of an action sees
    // the actions up to and including that one. It must be cleared before the path goes out of
    // scope.
    static thread_local const Path* currentPath;
    // The nodes this thread has already reported, which lets OnNode return without taking the
    // lock.
    static thread_local std::vector<char>* localNodes;
    static thread_local RecallWatch::Memory* currentMemory;
};

thread_local int Search::currentEntry = -1;
thread_local const Path* Search::currentPath = nullptr;
thread_local std::vector<char>* Search::localNodes = nullptr;
thread_local RecallWatch::Memory* Search::currentMemory = nullptr;

// The four lists lie end to end in witnesses. With 3 endings and 5 CGs, the date at index 2 has
// slot 3 + 5 + 2 = 10. The lists must therefore keep their sizes once Prepare has filled them.
std::size_t TargetSlot(const ExploreResult& r, Target t) {
    switch (t.kind) {
        case TargetKind::Ending:
            return t.index;
        case TargetKind::Cg:
            return r.endings.size() + t.index;
        case TargetKind::Date:
            return r.endings.size() + r.cgs.size() + t.index;
        case TargetKind::Night:
            return r.endings.size() + r.cgs.size() + r.dates.size() + t.index;
    }
    return 0;
}

// Builds the target lists and the per-node tables. It has to finish before any event handler or
// worker runs, since they read these tables without the lock and index them by node.
void Search::Prepare(const StoryData& s) {
    // The story is kept by address, and nodes are later numbered by their distance from the start
    // of nodeList, so the story object must stay in place until the search is over.
    story = &s;
    const std::size_t n = s.nodeList.size();
    targets.byNode.assign(n, {});
    std::set<std::string> dateKeys, nightKeys;
    for (const auto& key : ComposedDateKeys())
        if (s.Find(key)) dateKeys.insert(key);
    std::map<std::string, std::vector<std::string>> cgNodes;
    std::vector<std::string> cgOrder;
    for (const DialogueNode& node : s.nodeList) {
        if (IsNightSceneKey(node.key)) nightKeys.insert(node.key);
        if (!node.cgKey.empty()) {
            // The map sorts by key, so the order in which CGs first appear in the story is kept
            // apart.
            if (!cgNodes.count(node.cgKey)) cgOrder.push_back(node.cgKey);
            cgNodes[node.cgKey].push_back(node.key);
        }
        if (node.day > lastDay) lastDay = node.day;
        // A variant a scene picks by a check is a scene of its own.
        for (const auto* target : {&node.nextIfPass, &node.nextIfFail}) {
            if (!*target || !s.Find(**target)) continue;
            // The test is on the prefixes alone, not on whether the node is already in dateKeys. A
            // variant of a variant is therefore found too, whatever the order of the nodes.
            if (StartsWith(node.key, "date_") && StartsWith(**target, "date_")) dateKeys.insert(**target);
            if (StartsWith(node.key, "night_") && StartsWith(**target, "night_")) nightKeys.insert(**target);
        }
    }
    for (const auto& key : StoryCatalog::EndingKeys(s)) result.endings.push_back({key, false, {}, {key}});
    for (const auto& key : cgOrder) result.cgs.push_back({key, false, {}, cgNodes[key]});
    // Dates and nights in story order.
    for (const DialogueNode& node : s.nodeList) {
        // Erase gives 1 the first time a key is met and 0 after that, so each scene is listed
        // once, at its place in the story.
        if (dateKeys.erase(node.key)) result.dates.push_back({node.key, false, {}, {node.key}});
        if (nightKeys.erase(node.key)) result.nights.push_back({node.key, false, {}, {node.key}});
    }
    // For keys the story has: the index is the distance between the found node and the start of
    // the list, which means nothing for a null.
    auto index = [&](const std::string& key) -> std::size_t {
        return static_cast<std::size_t>(s.Find(key) - s.nodeList.data());
    };
    auto add = [&](std::vector<ExploreTarget>& list, TargetKind kind) {
        for (std::size_t i = 0; i < list.size(); ++i)
            for (const auto& key : list[i].nodes) targets.byNode[index(key)].push_back({kind, i});
    };
    add(result.endings, TargetKind::Ending);
    add(result.cgs, TargetKind::Cg);
    add(result.dates, TargetKind::Date);
    add(result.nights, TargetKind::Night);
    targets.count = result.endings.size() + result.cgs.size() + result.dates.size() + result.nights.size();
    witnesses.assign(targets.count, {});
    watch = std::make_unique<RecallWatch>(s);
    // A null watch switches off the recall memory in the handlers and in the state hash, and lets
    // the search stop as soon as every target is reached.
    if (watch->Empty()) watch.reset();
    nodeReached.assign(n, 0);
    lineShown.assign(n, 0);
    result.nodesTotal = static_cast<int>(n);
}

void Search::OnNode(std::size_t i) {
    // A node this thread has seen before was already recorded, so the frequent case ends here
    // without the lock. A thread that has set no list, or an index outside it, is ignored.
    if (!localNodes || i >= localNodes->size() || (*localNodes)[i]) return;
    (*localNodes)[i] = 1;
    std::lock_guard guard(lock);
    if (!nodeReached[i]) {
        nodeReached[i] = 1;
        ++nodesReachedCount;
    }
    for (const Target& t : targets.byNode[i]) {
        Witness& w = witnesses[TargetSlot(result, t)];
        // The first path to a target wins; later ones, from this thread or another, leave it
        // alone.
        if (w.reached) continue;
        w.reached = true;
        w.entry = currentEntry;
        w.suffix = currentPath ? *currentPath : Path{};
        ++targetsReachedCount;
    }
    // The check on allReachedAt lets this happen once, so stopAt is not pushed back by later
    // nodes. A story without targets meets the condition at its first node.
    if (targetsReachedCount == targets.count && allReachedAt < 0) {
        const auto now = Clock::now();
        allReachedAt = std::chrono::duration<double>(now - began).count();
        // Breaches of what lines recall lie on rarer paths: a story that has such lines is searched as
        // long again.
        if (watch)
            stopAt = now + (now - began);
        else
            stop = true;
    }
    // With every node entered as well, the search ends at once and does not wait for stopAt.
    if (targetsReachedCount == targets.count && nodesReachedCount == nodeReached.size()) stop = true;
}

// Unlike OnNode this works on every entry, not just a thread's first, because whether a recall
// fails depends on the path taken. The memory belongs to the thread, so the lock is needed only to
// record a breach, and the first path for a node and part is the one kept.
void Search::OnEnter(std::size_t i) {
    if (!watch || !currentMemory) return;
    const auto failed = watch->Enter(i, *currentMemory);
    if (failed.empty()) return;
    std::lock_guard guard(lock);
    for (const auto& part : failed)
        breaches.try_emplace({i, part}, currentEntry, currentPath ? *currentPath : Path{});
}

// The same game state reached with different recall memories counts as two states, since a later
// line may hold on one path and fail on the other. Multiplying by a large odd number spreads the
// memory's hash over the high bits before the two are mixed. currentMemory must belong to the path
// that led to this snapshot.
std::size_t Search::StateHash(const GameSnapshot& snapshot) const {
    const std::size_t hash = HashOf(snapshot);
    if (!watch || !currentMemory) return hash;
    return hash ^ static_cast<std::size_t>(RecallWatch::HashOf(*currentMemory) * 0x9e3779b97f4a7c15ull);
}

// The state of an entry, with this thread's recall memory set to that entry's.
GameSnapshot Search::StartOf(int entryIndex) {
    // The snapshot is copied out under the lock, so the caller can restore it while other threads
    // go on adding entries.
    std::lock_guard guard(lock);
    const Entry& e = archive[static_cast<std::size_t>(entryIndex)];
    if (currentMemory) *currentMemory = e.memory;
    return e.snapshot;
}

// Taps on while a tap is the only thing to do, adding each tap to path. It returns the actions of
// the next real decision. An empty result means that nothing can be done or that the tap limit ran
// out, and the callers take both to Terminal.
std::vector<ExploreAction> Search::Settle(ExploreGame& game, Path& path) {
    for (int taps = 0; taps < MaxTapsInARow; ++taps) {
        auto actions = game.Actions();
        if (actions.size() != 1 || actions[0].kind != ExploreAction::Kind::Tap) return actions;
        // The tap is added before it is applied, because Apply can enter a node whose witness must
        // include this tap.
        path.push_back(actions[0]);
        game.Apply(actions[0]);
    }
    return {};
}

// Returns the new entry's index, or -1 when the state is not kept. Capturing and hashing, the slow
// part, are done before the lock is taken.
int Search::AddState(ExploreGame& game, int parent, const Path& step, bool toFrontier) {
    GameSnapshot snapshot = game.Capture();
    const std::size_t hash = StateHash(snapshot);
    std::lock_guard guard(lock);
    if (!seen.Insert(hash)) return -1;
    result.states = static_cast<std::int64_t>(seen.Size());
    const std::size_t bytes = ApproxBytes(snapshot) + sizeof(Entry) + step.capacity() * sizeof(ExploreAction);
    // The hash is already in the table by now, so a state that no longer fits still counts in
    // result.states but cannot be restarted from.
    if (archiveBytes + bytes > MaxArchiveBytes) return -1;
    archiveBytes += bytes;
    Entry e;
    e.snapshot = std::move(snapshot);
    e.parent = parent;
    e.step = step;
    if (currentMemory) e.memory = *currentMemory;
    e.depth = parent >= 0 ? archive[static_cast<std::size_t>(parent)].depth + 1 : 0;
    archive.push_back(std::move(e));
    const int index = static_cast<int>(archive.size() - 1);
    // Playouts pass false: their states can be picked as starting points but do not join the
    // breadth-first queue.
    if (toFrontier) frontier.push_back(index);
    return index;
}

// Sorts out a path that Settle could not bring to a decision: an ending counts as a run, anything
// else is a softlock at the current node.
void Search::Terminal(ExploreGame& game, int entryIndex, const Path& path) {
    const DialogueManager& runner = game.Runner();
    const GameSnapshot s = game.Capture();
    // The end of an ending's lines; an ending reached by a plain next counts as well.
    if (s.finished || StartsWith(s.nodeKey, "ending_")) {
        runs.fetch_add(1, std::memory_order_relaxed);
        // If the story's last day is 14, an ending on day 9 counts as a run but gives no affinity
        // sample, so short runs do not distort the spread.
        if (s.day >= lastDay) {
            std::lock_guard guard(lock);
            for (std::size_t h = 0; h < s.affinity.list.size() && h < spread.size(); ++h)
                if (spread[h].size() < MaxSpreadSamples) spread[h].push_back(s.affinity.list[h].affinity);
        }
        return;
    }
    const std::string node = runner.CurrentNodeKey();
    std::lock_guard guard(lock);
    // One path per node is enough for the report, so the first one found stays.
    if (!softlocks.count(node)) softlocks.emplace(node, std::make_pair(entryIndex, path));
}

// Tries every action of one entry, each from the same restored state, and queues the new states
// this leads to.
void Search::Expand(ExploreGame& game, int entryIndex, std::mt19937&) {
    const GameSnapshot from = StartOf(entryIndex);
    // StartOf has set the thread's memory to the entry's. Restoring the game does not touch that
    // memory, so a copy is kept and put back before each action; otherwise one branch would
    // remember nodes seen in another.
    const RecallWatch::Memory memory = currentMemory ? *currentMemory : RecallWatch::Memory{};
    if (!game.Restore(from)) return;
    const auto actions = game.Actions();
    for (const ExploreAction& a : actions) {
        if (Done()) return;
        if (!game.Restore(from)) return;
        if (currentMemory) *currentMemory = memory;
        Path path{a};
        currentEntry = entryIndex;
        currentPath = &path;
        game.Apply(a);
        const auto next = Settle(game, path);
        if (next.empty())
            Terminal(game, entryIndex, path);
        else
            AddState(game, entryIndex, path, true);
        // The path ends with this turn of the loop, so the pointer to it must not stay behind.
        currentPath = nullptr;
    }
}

// Picks the next action as this kind of player would. The list must not be empty: its first and
// last elements are used without a check.
ExploreAction Search::PickAction(ExploreGame& game, const std::vector<ExploreAction>& actions, Policy policy,
                                 std::mt19937& rng) const {
    auto uniform = [&]() {
        return actions[std::uniform_int_distribution<std::size_t>(0, actions.size() - 1)(rng)];
    };
    std::uniform_real_distribution<double> chance(0, 1);
    // Even a player with a policy acts at random one time in five, which leads it to states its
    // own taste would never choose.
    if (policy == Policy::Uniform || chance(rng) < 0.2) return uniform();
    auto hasOption = [&](std::size_t index) {
        for (const auto& a : actions)
            if (a.kind == ExploreAction::Kind::Option && a.index == index) return true;
        return false;
    };
    auto option = [](std::size_t i) {
        return ExploreAction{ExploreAction::Kind::Option, static_cast<std::uint8_t>(i)};
    };
    const MenuView menu = game.Menu();
    // Both tosses a coin anew at each decision. Every other policy that gets past the random pick,
    // apart from Sera, looks to heroine 1, so Neglect and Spender do too where their own rules do
    // not decide.
    const bool sera = policy == Policy::Sera || (policy == Policy::Both && chance(rng) < 0.5);
    const std::size_t heroine = sera ? 0 : 1;
    using Kind = MenuView::Kind;
    switch (menu.kind) {
        case Kind::DateHeroine:
            if (policy == Policy::Neglect && hasOption(2)) return option(2);
            if (hasOption(heroine)) return option(heroine);
            return uniform();
        case Kind::DateLocation: {
            // The last option turns back; a spender goes to the dearest place open, others anywhere.
            std::vector<ExploreAction> places(actions.begin(), actions.end() - 1);
            if (places.empty()) return uniform();
            if (policy == Policy::Spender) return places.back();
            return places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(rng)];
        }
        case Kind::Night: {
            // 0, 1: contact 세라, 초아; 2: shop; 3: gift; 4: sleep.
            if (policy == Policy::Neglect) return hasOption(4) ? option(4) : uniform();
            if (policy == Policy::Spender && chance(rng) < 0.5 && hasOption(2)) return option(2);
            if (hasOption(heroine)) return option(heroine);
            // Reached when the heroine cannot be contacted: a gift three times in ten if that is
            // offered, otherwise sleep.
            if (chance(rng) < 0.3 && hasOption(3)) return option(3);
            return hasOption(4) ? option(4) : uniform();
        }
        case Kind::Shop: {
            // A player set on one heroine buys the ring as soon as the shop sells it.
            const auto& items = InventoryManager::AllItems();
            // The shop's options follow the order of AllItems, so an item's index is also its
            // option's index.
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].id == "ring" && hasOption(i) &&
                    (policy == Policy::Sera || policy == Policy::Choa) && InventoryManager::Instance() &&
                    InventoryManager::Instance()->CountOf("ring") == 0)
                    return option(i);
            // Buying means a random action other than the last, and the last one is taken
            // otherwise. With four actions the range is 0 to 2. The size check keeps the upper
            // bound from going below zero when only one action is left.
            if (policy == Policy::Spender ? chance(rng) < 0.8 : chance(rng) < 0.25) {
                if (actions.size() > 1)
                    return actions[std::uniform_int_distribution<std::size_t>(0, actions.size() - 2)(rng)];
            }
            return actions.back();
        }
        case Kind::Gift:
            if (actions.size() > 1 && chance(rng) < 0.7)
                return actions[std::uniform_int_distribution<std::size_t>(0, actions.size() - 2)(rng)];
            return actions.back();
        case Kind::GiftTarget:
            if (policy == Policy::Neglect) return actions.back();
            if (hasOption(heroine)) return option(heroine);
            return uniform();
        default:
            break;
    }
    if (actions[0].kind != ExploreAction::Kind::Choice) return uniform();
    // Choices: the one that suits this kind of player best, by its deltas.
    const DialogueNode* node = game.Runner().CurrentNode();
    const auto& offered = game.Runner().OfferedChoices();
    // Lower than any real score, so the first choice that can be scored replaces the random pick.
    // The random pick stands if none can be.
    double best = -1e18;
    ExploreAction pick = uniform();
    for (const auto& a : actions) {
        if (a.index >= offered.size() || !node) continue;
        const Choice& c = *offered[a.index].choice;
        double s = 0, ch = 0, jealousy = 0;
        // Any key other than SERA is added to the second sum.
        for (const auto& d : c.affinityDelta) (d.key == AffinityManager::SERA ? s : ch) += d.value;
        for (const auto& d : c.jealousyDelta) jealousy += d.value;
        double score = 0;
        switch (policy) {
            case Policy::Sera:
                // A choice giving 5 to the first heroine and 2 to the second scores 5 - 0.6 = 4.4
                // here. For Choa the same choice with jealousy 1 scores 2 - 1.5 - 0.2 = 0.3.
                score = s - 0.3 * ch;
                break;
            case Policy::Choa:
                score = ch - 0.3 * s - 0.2 * jealousy;
                break;
            case Policy::Both:
                score = s + ch + 0.5 * jealousy;
                break;
            case Policy::Neglect:
                score = -(s + ch);
                break;
            case Policy::Spender:
                // Spending is a negative delta, so a choice that costs 3000 scores 3000. The bonus
                // puts a buying choice ahead of ordinary prices.
                score = -c.moneyDelta + (c.hook == "buy" ? 1e6 : 0.0);
                break;
            default:
                break;
        }
        // The noise stays below 0.5: it breaks ties and can swap close scores, but a lead of half
        // a point or more holds.
        score += chance(rng) * 0.5;
        if (score > best) {
            best = score;
            pick = a;
        }
    }
    return pick;
}

// Chooses where a playout starts: three times in ten the first state, three in ten a state near an
// extreme, and otherwise a little-visited one. It gives -1 when nothing has been kept. Entry 0 is
// the state after boot, because Run adds it before the workers start.
int Search::PickStart(std::mt19937& rng) {
    std::lock_guard guard(lock);
    if (archive.empty()) return -1;
    std::uniform_real_distribution<double> chance(0, 1);
    const double roll = chance(rng);
    if (roll < 0.3) return 0;
    if (roll < 0.6) {
        // Toward the edges of what was found: the most of one value among a few candidates (the most or
        // least affinity or jealousy of a heroine, the least money, the latest day), where the rarer
        // endings lie.
        const int objective = std::uniform_int_distribution<int>(0, 6)(rng);
        auto score = [objective](const GameSnapshot& g) -> double {
            const auto heroine = [&](std::size_t i) -> const HeroineState* {
                return i < g.affinity.list.size() ? &g.affinity.list[i] : nullptr;
            };
            // Objectives 0 and 2 look at heroine 0, objectives 1 and 3 at heroine 1; the others do
            // not use h.
            const HeroineState* h = heroine(objective % 2);
            switch (objective) {
                case 0:
                case 1:
                    return h ? h->affinity - 0.5 * h->jealousy : 0;
                case 2:
                case 3:
                    return h ? -h->affinity : 0;
                case 4:
                    return -static_cast<double>(g.inventory.money);
                case 5:
                    return heroine(1) ? heroine(1)->affinity - 2.0 * heroine(1)->jealousy : 0;
                default:
                    return g.day;
            }
        };
        int best = -1;
        double bestScore = 0;
        for (int i = 0; i < 24; ++i) {
            const int c =
                static_cast<int>(std::uniform_int_distribution<std::size_t>(0, archive.size() - 1)(rng));
            // Each earlier visit costs 0.1, so a state started from 30 times loses 3 points and
            // gives way to others nearly as extreme.
            const double v = score(archive[static_cast<std::size_t>(c)].snapshot) -
                             0.1 * archive[static_cast<std::size_t>(c)].visits;
            if (best < 0 || v > bestScore) {
                best = c;
                bestScore = v;
            }
        }
        ++archive[static_cast<std::size_t>(best)].visits;
        return best;
    }
    // A few random candidates; the least visited wins, so playouts spread over what was found.
    int best = -1;
    for (int i = 0; i < 4; ++i) {
        const int c =
            static_cast<int>(std::uniform_int_distribution<std::size_t>(0, archive.size() - 1)(rng));
        if (best < 0 ||
            archive[static_cast<std::size_t>(c)].visits < archive[static_cast<std::size_t>(best)].visits)
            best = c;
    }
    ++archive[static_cast<std::size_t>(best)].visits;
    return best;
}

// Plays one kind of player onward from a kept state until play ends, the search stops or the
// decision limit is reached, keeping new states on the way.
void Search::Playout(ExploreGame& game, int entryIndex, std::mt19937& rng) {
    const GameSnapshot from = StartOf(entryIndex);
    if (!game.Restore(from)) return;
    auto policy =
        static_cast<Policy>(std::uniform_int_distribution<int>(0, static_cast<int>(Policy::Count) - 1)(rng));
    // One playout in four changes its policy once, somewhere from decision 5 to 150. The value -1
    // matches no decision, so the others keep theirs.
    const int switchAt = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                             ? std::uniform_int_distribution<int>(5, 150)(rng)
                             : -1;
    int at = entryIndex;
    Path path;
    currentEntry = at;
    currentPath = &path;
    auto actions = Settle(game, path);
    for (int decision = 0; decision < MaxDecisions && !Done(); ++decision) {
        if (actions.empty()) {
            Terminal(game, at, path);
            break;
        }
        if (decision == switchAt)
            policy = static_cast<Policy>(
                std::uniform_int_distribution<int>(0, static_cast<int>(Policy::Count) - 1)(rng));
        const ExploreAction a = PickAction(game, actions, policy, rng);
        path.push_back(a);
        game.Apply(a);
        actions = Settle(game, path);
        if (!actions.empty()) {
            // A known state does not end the playout. The path just grows until a new state is
            // kept: from entry 12, after two known states, the third is stored with parent 12 and
            // the actions of all three decisions. Then the path starts afresh from that entry, and
            // currentEntry has to move with it or witnesses would lose those actions.
            const int added = AddState(game, at, path, false);
            if (added >= 0) {
                at = added;
                path.clear();
                currentEntry = at;
            }
        }
    }
    currentPath = nullptr;
}

// The life of one thread: its own game, local marks and random numbers, then expanding or playing
// out until the search stops. A thread whose game fails to start adds nothing.
void Search::Worker(int id) {
    ExploreGame game(options.game, &decoder);
    if (!game.Ok()) return;
    std::vector<char> local(story->nodeList.size(), 0);
    localNodes = &local;
    RecallWatch::Memory memory = watch ? watch->Fresh() : RecallWatch::Memory{};
    currentMemory = watch ? &memory : nullptr;
    DialogueManager& runner = game.Runner();
    const StoryData* base = story;
    const auto token = runner.NodeEntered.Subscribe([this, base](const DialogueNode& node) {
        const auto i = static_cast<std::size_t>(&node - base->nodeList.data());
        // A node from outside the shared story's list gives an index past the end, as a negative
        // distance turns into a huge unsigned one, and is passed over.
        if (i >= base->nodeList.size()) return;
        OnEnter(i);
        OnNode(i);
    });
    // Shown lines are marked locally and merged once at the end, so showing a line costs no lock.
    std::vector<char> shown(story->nodeList.size(), 0);
    const auto lineToken = runner.LineShown.Subscribe([&shown, base](const DialogueNode& node) {
        const auto i = static_cast<std::size_t>(&node - base->nodeList.data());
        if (i < shown.size()) shown[i] = 1;
    });
    // Each thread gets a sequence of its own: seed 2 and thread 3 give 2 * 7919 + 3 = 15841. Which
    // states a thread meets still depends on timing, as the archive is shared.
    std::mt19937 rng(options.game.seed * 7919u + static_cast<unsigned>(id));
    // The first 15 percent of the budget goes to the breadth-first part, so 9 seconds of 60.
    // Entries still queued after that are not expanded, but playouts can start from them.
    const auto breadthUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(options.budgetSeconds * 0.15));
    while (!Done()) {
        // The first thread to see that time is up sets stop for all. The others notice it between
        // two actions or decisions, not just here.
        if (const auto now = Clock::now(); now >= deadline || now >= StopAt()) {
            stop = true;
            break;
        }
        int next = -1;
        if (Clock::now() < breadthUntil) {
            std::lock_guard guard(lock);
            if (!frontier.empty()) {
                next = frontier.front();
                frontier.pop_front();
            }
        }
        if (next >= 0) {
            Expand(game, next, rng);
            continue;
        }
        const int from = PickStart(rng);
        // Nothing was kept to start from, for instance because the story ended or got stuck during
        // boot.
        if (from < 0) break;
        Playout(game, from, rng);
    }
    // The handlers refer to locals of this function, so they are removed before it returns.
    runner.NodeEntered.Unsubscribe(token);
    runner.LineShown.Unsubscribe(lineToken);
    std::lock_guard guard(lock);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) lineShown[i] = 1;
    for (const auto& e : game.Errors()) errors.insert(e);
    localNodes = nullptr;
    currentMemory = nullptr;
}

// Walks from the entry up to the first state, then joins the steps the other way round: entry 7
// with parent 3 and grandparent 0 gives the steps of 0, 3 and 7, then the suffix. It reads the
// archive without the lock, so the workers must have finished.
std::vector<std::string> Search::WitnessLines(int entry, const Path& suffix) const {
    std::vector<const Path*> steps;
    for (int e = entry; e >= 0; e = archive[static_cast<std::size_t>(e)].parent)
        steps.push_back(&archive[static_cast<std::size_t>(e)].step);
    Path all;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        all.insert(all.end(), (*it)->begin(), (*it)->end());
    all.insert(all.end(), suffix.begin(), suffix.end());
    auto lines = ScriptLines(all);
    lines.emplace_back("state");
    return lines;
}

void Search::Run() {
    began = Clock::now();
    deadline = began + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(options.budgetSeconds));
    int jobs = options.jobs > 0 ? options.jobs : UsableCores();
    if (jobs < 1) jobs = 1;
    result.jobs = jobs;

    // The first game reads the story; every other game plays the same story object.
    ExploreGame first(options.game, &decoder);
    // Without a story there is nothing to search: the result carries the first error, or a general
    // message, and no worker starts.
    if (!first.Ok()) {
        result.storyRead = false;
        result.storyError =
            first.Errors().empty() ? std::string("story could not be read") : first.Errors().front();
        return;
    }
    result.storyRead = true;
    Prepare(*first.Story());
    start = first.Capture();
    spread.assign(start.affinity.list.size(), {});
    {
        // The same per-thread setup as in Worker, so that whatever happens before the first
        // decision is recorded too.
        std::vector<char> local(story->nodeList.size(), 0);
        localNodes = &local;
        RecallWatch::Memory memory = watch ? watch->Fresh() : RecallWatch::Memory{};
        currentMemory = watch ? &memory : nullptr;
        const StoryData* base = story;
        auto& runner = first.Runner();
        const auto token = runner.NodeEntered.Subscribe([this, base](const DialogueNode& node) {
            const auto i = static_cast<std::size_t>(&node - base->nodeList.data());
            OnEnter(i);
            OnNode(i);
        });
        const auto lineToken = runner.LineShown.Subscribe([this, base](const DialogueNode& node) {
            std::lock_guard guard(lock);
            lineShown[static_cast<std::size_t>(&node - base->nodeList.data())] = 1;
        });
        // The node the story starts on was entered, and its line started, at boot, before anyone listened.
        if (const DialogueNode* n = runner.CurrentNode()) {
            const auto i = static_cast<std::size_t>(n - base->nodeList.data());
            // No action has been played yet, so a target on the first node gets an empty path.
            currentEntry = -1;
            OnEnter(i);
            OnNode(i);
            if (runner.IsTyping()) lineShown[i] = 1;
        }
        Path boot;
        currentEntry = -1;
        currentPath = &boot;
        const auto actions = Settle(first, boot);
        currentPath = nullptr;
        if (actions.empty()) {
            Terminal(first, -1, boot);
        } else {
            // The taps of the boot become the step of entry 0, so every path traced back to that
            // entry begins with them.
            AddState(first, -1, boot, true);
        }
        runner.NodeEntered.Unsubscribe(token);
        runner.LineShown.Unsubscribe(lineToken);
        localNodes = nullptr;
        currentMemory = nullptr;
    }
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < jobs; ++i)
            threads.emplace_back([this, i] {
                // Every thread's game restores snapshots of the first game's story.
                Worker(i);
            });
        // From here on no other thread touches the shared records, and Finish reads them without
        // the lock.
        for (auto& t : threads) t.join();
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    Finish();
}

void Search::Finish() {
    result.runs = runs.load();
    result.states = static_cast<std::int64_t>(seen.Size());
    result.allReachedAt = allReachedAt;
    auto fill = [&](std::vector<ExploreTarget>& list, TargetKind kind) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Witness& w = witnesses[TargetSlot(result, {kind, i})];
            list[i].reached = w.reached;
            if (w.reached) list[i].witness = WitnessLines(w.entry, w.suffix);
        }
    };
    fill(result.endings, TargetKind::Ending);
    fill(result.cgs, TargetKind::Cg);
    fill(result.dates, TargetKind::Date);
    fill(result.nights, TargetKind::Night);
    for (std::size_t i = 0; i < story->nodeList.size(); ++i) {
        const DialogueNode& node = story->nodeList[i];
        // An unreached node is listed once, here; the second list holds nodes that were entered
        // but whose text never came up.
        if (!nodeReached[i])
            result.unreachedNodes.push_back(node.key);
        else if (!node.text.empty() && !lineShown[i])
            result.unshownText.push_back(node.key);
    }
    for (const auto& [node, where] : softlocks)
        result.softlocks.push_back({node, WitnessLines(where.first, where.second)});
    for (const auto& [what, where] : breaches)
        result.continuity.push_back(
            {story->nodeList[what.first].key, what.second, WitnessLines(where.first, where.second)});
    result.errors.assign(errors.begin(), errors.end());
    const char* names[] = {AffinityManager::SERA, AffinityManager::CHOA};
    for (std::size_t h = 0; h < spread.size(); ++h) {
        auto& v = spread[h];
        AffinitySpread s;
        s.heroine = start.affinity.list.size() > h ? start.affinity.list[h].id : (h < 2 ? names[h] : "");
        s.samples = static_cast<std::int64_t>(v.size());
        if (!v.empty()) {
            std::sort(v.begin(), v.end());
            s.min = v.front();
            s.max = v.back();
            // For an even count this is the upper of the two middle values: 10, 20, 30, 40 gives
            // index 2, so 30. It depends on the sort above.
            s.median = v[v.size() / 2];
        }
        result.lastDayAffinity.push_back(s);
    }
}

}  // namespace

ExploreResult Explore(const ExploreOptions& options) {
    ExploreResult result;
    Search search(options, result);
    search.Run();
    return result;
}

namespace {

// Plays a script in a fresh game; entered sees the node the story starts on, then every node entered.
void Replay(const HeadlessOptions& options, const std::vector<std::string>& script, AssetDecoder* decoder,
            const std::function<void(const StoryData&, const DialogueNode&)>& entered) {
    ErrorLog log;
    HeadlessGame game(options, log, HeadlessGame::Prefs::InMemory, decoder);
    if (!game.Ok()) return;
    auto* runner = DialogueManager::Instance();
    if (!runner || !runner->CurrentStory()) return;
    const auto story = runner->CurrentStory();
    // This node was entered while the game started, before the subscription below, so it is handed
    // over by itself.
    if (const DialogueNode* start = runner->CurrentNode()) entered(*story, *start);
    const auto token = runner->NodeEntered.Subscribe([&](const DialogueNode& node) {
        // A node of another story (one read again) is not this story's to judge.
        const auto* list = story->nodeList.data();
        if (&node >= list && &node < list + story->nodeList.size()) entered(*story, node);
    });
    std::ostringstream out;
    ScriptPlayer player(game, game.Refs(), out);
    std::string text;
    // The lines are joined into one text because ReadScript reads from a stream. If it gives no
    // commands, nothing is played and the caller has seen only the starting node.
    for (const auto& line : script) text += line + "\n";
    std::istringstream in(text);
    std::ostringstream err;
    if (const auto commands = ReadScript(in, err))
        for (const auto& c : *commands)
            if (!player.Run(c)) break;
    runner->NodeEntered.Unsubscribe(token);
}

}  // namespace

// Checks a witness by playing it from the start. True once any of the nodes is entered, the
// starting node included; false if the game or its story does not come up.
bool ReplayReaches(const HeadlessOptions& options, const std::vector<std::string>& script,
                   const std::vector<std::string>& nodes, AssetDecoder* decoder) {
    bool reached = false;
    Replay(options, script, decoder, [&](const StoryData&, const DialogueNode& node) {
        if (std::find(nodes.begin(), nodes.end(), node.key) != nodes.end()) reached = true;
    });
    return reached;
}

bool ReplayBreaches(const HeadlessOptions& options, const ExploreBreach& breach, AssetDecoder* decoder) {
    bool breached = false;
    std::unique_ptr<RecallWatch> watch;
    RecallWatch::Memory memory;
    Replay(options, breach.witness, decoder, [&](const StoryData& story, const DialogueNode& node) {
        // The watch needs the story, which exists only once the replay has begun, so it is built
        // at the first node.
        if (!watch) {
            watch = std::make_unique<RecallWatch>(story);
            memory = watch->Fresh();
        }
        // Every node goes through Enter, not just the one in question, because the memory has to
        // hold the whole path by the time the breach's node is judged.
        const auto failed = watch->Enter(static_cast<std::size_t>(&node - story.nodeList.data()), memory);
        if (node.key == breach.node &&
            std::find(failed.begin(), failed.end(), breach.recalls) != failed.end())
            breached = true;
    });
    return breached;
}

}  // namespace Cubiclove
