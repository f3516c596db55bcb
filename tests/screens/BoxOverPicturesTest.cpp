// The dialogue box's text over the event pictures as they are now, their floors running on under the box:
// at the thinnest box the slider allows and at every text size, every pixel under the box, with the game's
// shade laid over it, keeps the box's texts readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file/FileResourceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/ui/Contrast.hpp"
#include "presentation/PictureShade.hpp"
#include "screens/DialogueBoxLook.hpp"
#include "screens/SceneLook.hpp"
#include "screens/TextSizeLook.hpp"

namespace Cubiclove {
namespace {

std::vector<std::string> EventPictureKeys(const std::filesystem::path& folder) {
    std::vector<std::string> keys;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") keys.push_back(entry.path().stem().string());
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(BoxOverPictures, TheThinnestBoxKeepsItsTextReadableOverEveryEventPicturesFloor) {
    const std::filesystem::path resources = std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources";
    HeadlessAssetDecoder decoder;
    FileResourceStore store(resources, decoder);
    const std::vector<std::string> keys = EventPictureKeys(resources / "CG");
    ASSERT_GE(keys.size(), 17u);
    Color fill = Look::DialogueFill;
    fill.a = DialogueBoxLook::MinOpacity();
    const PictureShade shadeLook;
    const Color texts[] = {Look::DialogueText, Look::HintText};
    float worstShaded = 21, worstBare = 21;
    std::string worstKey;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto picture = store.ReadPixelsOnce("CG/" + key);
        ASSERT_TRUE(picture && !picture->pixels.empty());
        const float h = static_cast<float>(picture->height), w = static_cast<float>(picture->width);
        const int left = static_cast<int>(Look::Margin * w / 1080), right = picture->width - left;
        for (int step = 0; step < TextSizeLook::Steps; ++step) {
            const float top = Look::DialogueBottom + TextSizeLook::DialogueHeight(step);
            // Canvas heights from the box's foot to its top; picture rows from the top.
            for (float y = Look::DialogueBottom; y <= top; y += 3) {
                const int row = std::clamp(static_cast<int>((1920 - y) * h / 1920), 0, picture->height - 1);
                Color shade = shadeLook.shade;
                shade.a *= PictureShade::RampAt(y, top);
                for (int x = left; x < right; x += 3) {
                    const std::uint8_t* p =
                        &picture->pixels[(static_cast<std::size_t>(row) * picture->width + x) * 4];
                    const Color below{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
                    const Color shaded = Over(fill, Over(shade, below));
                    const Color bare = Over(fill, below);
                    for (const Color text : texts) {
                        const float s = ContrastRatio(text, shaded);
                        if (s < worstShaded) worstShaded = s, worstKey = key;
                        worstBare = std::min(worstBare, ContrastRatio(text, bare));
                    }
                }
            }
        }
    }
    EXPECT_GE(worstShaded, ReadableContrast) << worstKey;
    // A line typed while a picture fades in stands on it before the shade has come on.
    EXPECT_GE(worstBare, ReadableContrast);
    RecordProperty("worst_contrast_with_shade", std::to_string(worstShaded));
    RecordProperty("worst_contrast_without_shade", std::to_string(worstBare));
}

}  // namespace
}  // namespace Cubiclove
