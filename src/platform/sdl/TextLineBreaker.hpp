// Breaks a label's text into lines that fit a width, the way Korean is set: at spaces, and inside a
// word only when the word alone is wider than the line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubiclove {

class TextLineBreaker {
public:
    // Width of a run of UTF-8 text in the units of the limit.
    using Measure = std::function<int(std::string_view)>;

    // Lines in order. "\n" always ends a line (an empty line stays as an empty entry); spaces at a
    // break are dropped; a limit of 0 or less breaks only at "\n". Never splits a UTF-8 sequence.
    static std::vector<std::string> Break(std::string_view text, int maxWidth, const Measure& measure);

private:
    static void BreakParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                               std::vector<std::string>& lines);
    static void BreakWord(std::string_view word, int maxWidth, const Measure& measure, std::string& line,
                          std::vector<std::string>& lines);
};

}  // namespace Cubiclove
