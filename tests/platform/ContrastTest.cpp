// Contrast as WCAG 2 computes it, against its published figures, and the blend of a translucent fill.
#include <gtest/gtest.h>

#include "platform/ui/Contrast.hpp"

namespace Cubiclove {
namespace {

TEST(Contrast, MatchesTheKnownRatios) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {Color::Black(), Color::White(), 21.0f},
        {Color::White(), Color::White(), 1.0f},
        // #777777 on white is the classic just-failing grey; #767676 just passes.
        {{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, Color::White(), 4.48f},
        {{0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1}, Color::White(), 4.54f},
        {{1, 0, 0, 1}, Color::White(), 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f);
        EXPECT_FLOAT_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a)) << "order does not matter";
    }
}

TEST(Contrast, ATranslucentFillBlendsWithWhatLiesBeneath) {
    const Color half = Over({0, 0, 0, 0.5f}, Color::White());
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 1.0f);
    EXPECT_EQ(Over({0.2f, 0.4f, 0.6f, 1}, Color::White()), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(Over({0.2f, 0.4f, 0.6f, 0}, Color::Black()), Color::Black());
}

}  // namespace
}  // namespace Cubiclove
