// The explorer's fixed-size record of seen states and its estimate of a kept state's size.
#include "tools/ExploreMemory.hpp"

#include <cstdlib>
#include <string>

#include "game/GameSnapshot.hpp"

namespace Cubiclove {
namespace {

std::size_t Heap(const std::string& s) {
    // Short strings live inside the string itself.
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

}  // namespace

std::size_t ApproxBytes(const GameSnapshot& s) {
    std::size_t n = sizeof(GameSnapshot);
    for (const std::string* text : {&s.storyId, &s.nodeKey, &s.dayLabel, &s.line.text, &s.line.name,
                                    &s.background, &s.bgm, &s.character, &s.emotion, &s.cg, &s.menu.heroine,
                                    &s.menu.item, &s.dates.returnNode, &s.night.sleepTarget})
        n += Heap(*text);
    n += s.affinity.list.capacity() * sizeof(AffinityManager::HeroineState);
    for (const auto& h : s.affinity.list) n += Heap(h.id);
    n += s.flags.list.capacity() * sizeof(FlagManager::Entry);
    for (const auto& f : s.flags.list) n += Heap(f.key);
    n += s.inventory.items.capacity() * sizeof(InventoryManager::Entry);
    for (const auto& i : s.inventory.items) n += Heap(i.id);
    n += s.dates.list.capacity() * sizeof(DateManager::DateRecord);
    for (const auto& d : s.dates.list) n += Heap(d.heroine) + Heap(d.location);
    return n;
}

void SeenHashes::Free::operator()(std::uint64_t* p) const {
    std::free(p);
}

SeenHashes::SeenHashes(unsigned bits)
    : slots(static_cast<std::uint64_t*>(std::calloc(std::size_t{1} << bits, sizeof(std::uint64_t)))),
      size(slots ? std::size_t{1} << bits : 0),
      mask(size ? size - 1 : 0),
      limit(size / 4 * 3) {}

bool SeenHashes::Insert(std::uint64_t hash) {
    if (!slots) return false;
    if (hash == 0) {
        if (zeroSeen || Full()) return false;
        zeroSeen = true;
        ++count;
        return true;
    }
    // Linear probing from a slot the hash's high bits pick (its low bits already sort the table's buckets
    // elsewhere).
    std::size_t at = static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ull) >> 20) & mask;
    for (;; at = (at + 1) & mask) {
        if (slots[at] == hash) return false;
        if (slots[at] == 0) break;
    }
    if (Full()) return false;
    slots[at] = hash;
    ++count;
    return true;
}

}  // namespace Cubiclove
