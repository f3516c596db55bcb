// Line breaking of labels: at spaces, inside over-long words, at line breaks, never inside a character.
#include "platform/sdl/TextLineBreaker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Cubiclove {
namespace {

// Every character (ASCII or a Hangul syllable) is 10 wide; a space too.
int Measure(std::string_view s) {
    int width = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx, so masking with 0xC0 gives 0x80; skipping
    // those bytes counts each character once. "오늘" is six bytes but measures 20.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) width += 10;
    return width;
}

// The name becomes the suffix of the test's name. A width of 0 stands for no limit, as the NoLimit
// case shows.
struct BreakCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class TextLineBreakerCases : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLineBreakerCases, BreaksAsKoreanIsSet) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(TextLineBreaker::Break(c.text, c.width, Measure), c.lines);
}

// At 10 a character, "오늘도 야근" measures 60 with its space and must stay whole at width 60, so a
// line may fill the width exactly. At width 5 no character fits, yet each still gets a line of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLineBreakerCases,
    ::testing::Values(
        BreakCase{"FitsOnOneLine", "오늘도 야근", 60, {"오늘도 야근"}},
        BreakCase{"BreaksAtTheLastSpaceThatFits", "오늘도 야근 하나요", 70, {"오늘도 야근", "하나요"}},
        BreakCase{"DropsSpacesAtTheBreak", "가나다   라마", 40, {"가나다", "라마"}},
        BreakCase{"SplitsAWordWiderThanTheLine", "가나다라마바사", 30, {"가나다", "라마바", "사"}},
        BreakCase{"LongWordAfterShortOne", "네 가나다라마바", 30, {"네", "가나다", "라마바"}},
        BreakCase{"KeepsExplicitBreaksAndEmptyLines", "첫 줄\n\n셋째", 100, {"첫 줄", "", "셋째"}},
        BreakCase{"NoLimitBreaksOnlyAtNewlines",
                  "아주 긴 문장이지만 한 줄\n둘",
                  0,
                  {"아주 긴 문장이지만 한 줄", "둘"}},
        BreakCase{"CharacterWiderThanTheLineStillShows", "가나", 5, {"가", "나"}},
        BreakCase{"EmptyTextIsOneEmptyLine", "", 50, {""}},
        BreakCase{"CarriageReturnsAreDropped", "하나\r\n둘", 50, {"하나", "둘"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(TextLineBreaker, NeverSplitsAUtf8Sequence) {
    const std::string text = "ㅋㅋㅋㅋㅋㅋㅋㅋㅋㅋ 😊😊😊 끝";
    for (int width = 10; width <= 60; width += 10) {
        for (const std::string& line : TextLineBreaker::Break(text, width, Measure)) {
            // An empty string has no first or last byte to read.
            if (line.empty()) continue;
            // A continuation byte at the start of a line would mean that the break fell inside a
            // character.
            EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << line;
            const unsigned char last = static_cast<unsigned char>(line.back());
            // The last byte is ASCII or a continuation byte, never a lead byte.
            EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << line;
        }
    }
}

// The last character is a one-byte "?", so cutting one byte leaves valid text. Width 120 holds
// twelve characters: the first two lines measure 120 each, and the third grows from 80 to 90.
TEST(TextLineBreaker, TypingOneMoreCharacterKeepsTheEarlierLines) {
    const std::string full = "어제 보고서 말인데요, 오늘 오후까지 다시 봐 주실 수 있어요?";
    const auto before = TextLineBreaker::Break(full.substr(0, full.size() - 1), 120, Measure);
    const auto after = TextLineBreaker::Break(full, 120, Measure);
    ASSERT_GE(before.size(), 2u);
    ASSERT_EQ(before.size(), after.size());
    // The last line is left out because it is the one that gains the character.
    for (std::size_t i = 0; i + 1 < after.size(); ++i) EXPECT_EQ(before[i], after[i]);
}

}  // namespace
}  // namespace Cubiclove
