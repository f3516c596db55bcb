// Small pictures as text for the preference store: RGBA pixels to JPEG (PNG where JPEG cannot be
// written) in base64, and back to a picture with readable pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

// RGBA8, row by row from the top row.
struct SmallPicture {
    int width = 0;
    int height = 0;
    // Four bytes a pixel: R, G, B, A; or, with xrgb, each pixel a 32-bit 0xXXRRGGBB in the machine's
    // byte order (a renderer's own layout, read back as it is), opaque.
    std::vector<std::uint8_t> rgba;
    bool xrgb = false;
};

// Empty when the picture is empty or cannot be encoded.
std::string EncodePictureText(const SmallPicture& picture, int quality = 70);
// The picture, or null when the text is not a picture this game wrote (no log line: the caller says).
std::shared_ptr<Picture> DecodePictureText(std::string_view text);

std::string Base64Encode(std::string_view bytes);
// False for text that is not base64.
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace Cubiclove
