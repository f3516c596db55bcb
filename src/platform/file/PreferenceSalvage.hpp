// What can still be read from a damaged preference file: every whole entry, wherever the damage is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file/PreferenceValues.hpp"

namespace Cubiclove {

struct SalvagedFile {
    // Whole entries of an int or a string, in file order; a key that occurs twice keeps its first entry.
    std::vector<std::pair<std::string, PreferenceValues::Value>> members;
    // Entries that could not be kept, each named by its key as far as it reads ("바이트 N" otherwise):
    // damaged ones, ones whose value is neither an int nor a string, repeats of a key.
    std::vector<std::string> lost;
};

// Reads the top-level entries of a JSON object one by one. An entry counts only when it is provably
// complete: its value whole (a string up to its closing quote, a number followed by something that is not
// part of it) and nothing but a separator after it. After a damaged entry the reading picks up again at
// the next line, where the store's writer begins every entry, so one damaged byte costs one entry.
SalvagedFile SalvageMembers(std::string_view text);

}  // namespace Cubiclove
