// The flat small picture of a scene's pictures, for backends that draw nothing.
#include "platform/SceneCapture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {
namespace {

// A shade from the picture's name: FNV-1a, three bytes of it.
void NameShade(std::string_view name, float out[3]) {
    // An empty name leaves the hash at its starting value, 0x811C9DC5, whose low bytes 197, 157
    // and 28 give a shade of about 0.77, 0.62 and 0.11.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Goes through unsigned char so that a byte of 0x80 or more, as in UTF-8 names, is not
        // sign-extended into the upper bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    for (int k = 0; k < 3; ++k) out[k] = static_cast<float>(h >> (8 * k) & 0xFF) / 255.0f;
}

}  // namespace

SmallPicture DrawSmallFlat(const std::vector<CaptureLayer>& layers, int width, int height) {
    SmallPicture out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // Starts from opaque black. The blending below writes only the three colour bytes, so every
    // pixel keeps this alpha of 255.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    // Picture pixels per canvas unit: a width of 108 on the 1080 wide canvas gives 0.1.
    const float sx = static_cast<float>(width) / RectTransform::CanvasWidth;
    const float sy = static_cast<float>(height) / RectTransform::CanvasHeight;
    for (const CaptureLayer& layer : layers) {
        const Image* image = layer.image;
        if (!image || !image->Object().ActiveInHierarchy() || !image->Enabled()) continue;
        const Color tint = image->Colour();
        // Replaces only the tint's alpha; the alpha of the picture's own pixels still counts
        // further down.
        const float alpha = layer.opaque ? 1.0f : tint.a;
        if (alpha <= 0) continue;
        const auto picture = image->Sprite();
        // White leaves the tint as it is, for an image without a picture or one whose pixels are
        // at hand.
        float shade[3] = {1, 1, 1};
        if (picture && picture->pixels.empty()) NameShade(picture->name, shade);
        // Canvas y grows upwards; the picture's rows go down from its top.
        const Rectangle r = image->Rect().WorldRect();
        // Rounds outwards so that partly covered pixels are drawn too, and clips to the output. A
        // rectangle wholly outside gives an empty range and draws nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x * sx)));
        const int x1 = std::min(width, static_cast<int>(std::ceil((r.x + r.width) * sx)));
        // The rectangle's top edge becomes the first row: with y 1720, height 200 and a scale of
        // 0.1, the rows run from 0 up to but not including 20.
        const int y0 =
            std::max(0, static_cast<int>(std::floor((RectTransform::CanvasHeight - r.y - r.height) * sy)));
        const int y1 =
            std::min(height, static_cast<int>(std::ceil((RectTransform::CanvasHeight - r.y) * sy)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float c[4] = {tint.r * shade[0], tint.g * shade[1], tint.b * shade[2], alpha};
                if (picture && !picture->pixels.empty() && picture->width > 0 && picture->height > 0) {
                    // Takes the pixel's centre back to canvas units, then to a fraction of the
                    // rectangle: column 0 at scale 0.1 is canvas x 5, which is 0.025 of a
                    // rectangle 200 wide starting at 0.
                    const float u = ((static_cast<float>(x) + 0.5f) / sx - r.x) / r.width;
                    const float v = ((static_cast<float>(y) + 0.5f) / sy -
                                     (RectTransform::CanvasHeight - r.y - r.height)) /
                                    r.height;
                    // The centre of a partly covered edge pixel can lie just outside the
                    // rectangle, so the index is held within the picture.
                    const int px = std::clamp(static_cast<int>(u * static_cast<float>(picture->width)), 0,
                                              picture->width - 1);
                    const int py = std::clamp(static_cast<int>(v * static_cast<float>(picture->height)), 0,
                                              picture->height - 1);
                    const std::uint8_t* p =
                        picture->pixels.data() + (static_cast<std::size_t>(py) * picture->width + px) * 4;
                    for (int k = 0; k < 3; ++k) c[k] = c[k] * static_cast<float>(p[k]) / 255.0f;
                    c[3] = alpha * static_cast<float>(p[3]) / 255.0f;
                }
                std::uint8_t* d = out.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                // Blends over what earlier layers left, so the order of layers matters: white at
                // alpha 0.5 over black gives 127.5, rounded to 128.
                for (int k = 0; k < 3; ++k)
                    d[k] =
                        static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * c[3] * 255.0f +
                                                              static_cast<float>(d[k]) * (1.0f - c[3])));
            }
    }
    return out;
}

}  // namespace Cubiclove
