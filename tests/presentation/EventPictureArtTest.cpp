// The shipped event pictures, seen whole (the album, a held look at one): the place goes on to the
// bottom edge, so none ends in an empty dark band where the dialogue box lies in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/HeadlessAssetDecoder.hpp"

namespace Cubiclove {
namespace {

// Mean luminance, 0 to 1, of the rows [top, bottom) of an RGBA8 picture.
double Luminance(const Picture& p, int top, int bottom) {
    double sum = 0;
    long count = 0;
    for (int y = top; y < bottom && y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px = &p.pixels[(static_cast<std::size_t>(y) * p.width + x) * 4];
            sum += (0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]) / 255.0;
            ++count;
        }
    return count ? sum / static_cast<double>(count) : 0;
}

TEST(EventPictureArt, TheFootOfEveryPictureShowsThePlaceNotAnEmptyBand) {
    HeadlessAssetDecoder decoder;
    const auto folder = std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources" / "CG";
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto picture = decoder.DecodePicture(entry.path(), true);
        ASSERT_TRUE(picture && !picture->pixels.empty()) << entry.path();
        ++pictures;
        const double scale = picture->height / 1920.0;
        const auto row = [&](double canvasY) { return static_cast<int>(canvasY * scale); };
        // Its head (above the HUD's foot), its moment (between the HUD and the box), its foot (the
        // lowest band, under where the quick bar lies).
        const double head = Luminance(*picture, 0, row(260));
        const double moment = Luminance(*picture, row(260), row(1460));
        const double foot = Luminance(*picture, row(1700), row(1920));
        // A phone's screen on its own dark backdrop is dark at the head as at the foot.
        if (head <= foot * 1.5) continue;
        EXPECT_GE(foot, 0.3 * moment) << entry.path().filename().string() << ": the foot is " << foot / moment
                                      << " of the moment's light";
    }
    EXPECT_GT(pictures, 10);
}

}  // namespace
}  // namespace Cubiclove
