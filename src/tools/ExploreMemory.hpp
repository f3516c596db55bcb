// What the explorer keeps within a fixed amount of memory: the hashes of the states it has seen, in a
// table of fixed size, and an estimate of what a kept state takes, so the states kept whole for
// restarting stay within their share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Cubiclove {

struct GameSnapshot;

// The heap and inline bytes a snapshot holds, roughly (strings, lists, the snapshot itself).
std::size_t ApproxBytes(const GameSnapshot& snapshot);

// A set of state hashes in one open-addressed table of 2^bits slots, never grown: once it is three
// quarters full it takes no more (Insert gives false, as for a hash already there).
class SeenHashes {
public:
    explicit SeenHashes(unsigned bits);
    // True when the hash was not there and has been added.
    bool Insert(std::uint64_t hash);
    std::size_t Size() const { return count; }
    bool Full() const { return count >= limit; }
    std::size_t Bytes() const { return size * sizeof(std::uint64_t); }

private:
    // 0 marks an empty slot. Taken zeroed from the system, so only the pages used become resident.
    struct Free {
        void operator()(std::uint64_t* p) const;
    };
    std::unique_ptr<std::uint64_t[], Free> slots;
    std::size_t size, mask, limit, count = 0;
    bool zeroSeen = false;  // the hash 0, kept aside
};

}  // namespace Cubiclove
