// SHA-256 of a text, as lowercase hex: the checksum of the save bundle.
#pragma once

#include <string>
#include <string_view>

namespace Cubiclove {

std::string Sha256Hex(std::string_view data);

}  // namespace Cubiclove
