// What can still be read from a damaged preference file: every member before the damage that is whole.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file/PreferenceValues.hpp"

namespace Cubiclove {

// Reads the members of a JSON object one by one, in file order, and stops at the first one that is cut
// or malformed. A member counts only when its value is provably complete: a string up to its closing
// quote, a number followed by something that is not part of it. Members whose value is neither an int
// nor a string are skipped, as a sound file's would be.
std::vector<std::pair<std::string, PreferenceValues::Value>> SalvageMembers(std::string_view text);

}  // namespace Cubiclove
