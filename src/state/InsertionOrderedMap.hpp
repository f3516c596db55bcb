// A map from string keys that enumerates in the order keys were first added; values never move.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

namespace Cubiclove {

// Entries are only ever added or all cleared together, so a key keeps its first position when its value
// is replaced. Values live in a deque: a pointer to one stays valid until Clear.
template <class V>
class InsertionOrderedMap {
public:
    struct Entry {
        const std::string key;
        V value;
    };

    V* Find(const std::string& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].value;
    }
    const V* Find(const std::string& key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].value;
    }

    // The value under key; when there is none, make() gives the value that is stored at the end.
    template <class Make>
    V& FindOrAdd(const std::string& key, Make&& make) {
        if (V* existing = Find(key)) return *existing;
        return Append(key, make());
    }

    // Replaces the value under key, or adds it at the end.
    V& Set(const std::string& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Append(key, std::move(value));
    }

    void Clear() {
        entries.clear();
        index.clear();
    }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    // Keys are fixed once added; values may be changed in place while iterating.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    V& Append(const std::string& key, V value) {
        index.emplace(key, entries.size());
        entries.push_back(Entry{key, std::move(value)});
        return entries.back().value;
    }

    std::deque<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;
};

}  // namespace Cubiclove
