// Greedy line breaking over words, with a fallback to characters for words wider than a line.
#include "platform/sdl/TextLineBreaker.hpp"

namespace Cubiclove {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The length is read from the lead byte alone: 0xEA, which begins many Korean syllables, gives 3.
// A stray continuation or invalid byte counts as 1, so the caller moves on in any case.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Each paragraph adds at least one line, so empty text gives one empty line and "a\n" gives "a"
// and an empty one.
std::vector<std::string> TextLineBreaker::Break(std::string_view text, int maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Text with "\r\n" endings would otherwise carry the "\r" into the measured and drawn
        // line.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        BreakParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void TextLineBreaker::BreakParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                                     std::vector<std::string>& lines) {
    if (maxWidth <= 0 || paragraph.empty() || measure(TrimRight(paragraph)) <= maxWidth) {
        lines.emplace_back(TrimRight(paragraph));
        return;
    }
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // A word and the spaces after it.
        std::size_t wordEnd = i;
        while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) ++wordEnd;
        std::size_t tokenEnd = wordEnd;
        while (tokenEnd < paragraph.size() && IsSpace(paragraph[tokenEnd])) ++tokenEnd;
        const std::string_view word = paragraph.substr(i, wordEnd - i);
        const std::string_view token = paragraph.substr(i, tokenEnd - i);
        i = tokenEnd;

        // The whole line is measured with the new word, not the widths added up, and without the
        // spaces after the word. At one unit a character and a limit of 5, "ab cd ef" gives "ab
        // cd", which fits exactly, then "ef".
        std::string candidate = line;
        candidate += word;
        if (measure(candidate) <= maxWidth) {
            line += token;
            continue;
        }
        // A line of nothing but leading spaces is dropped here, not set as an empty line before a
        // wide word.
        if (!TrimRight(line).empty()) {
            lines.emplace_back(TrimRight(line));
            line.clear();
        } else {
            line.clear();
        }
        if (measure(word) <= maxWidth) {
            line.assign(token);
        } else {
            // The line is empty at this point. BreakWord leaves the word's last piece in it, so
            // following words continue there: "abcdefg" at a limit of 5 sets "abcde" and keeps
            // "fg".
            BreakWord(word, maxWidth, measure, line, lines);
            line.append(token.substr(word.size()));
        }
    }
    lines.emplace_back(TrimRight(line));
}

void TextLineBreaker::BreakWord(std::string_view word, int maxWidth, const Measure& measure,
                                std::string& line, std::vector<std::string>& lines) {
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t n = Utf8Length(static_cast<unsigned char>(word[i]));
        // A sequence cut off at the word's end is taken as far as it goes.
        if (i + n > word.size()) n = word.size() - i;
        std::string candidate = line;
        candidate.append(word.substr(i, n));
        // A single character wider than the line still gets a line of its own.
        if (!line.empty() && measure(candidate) > maxWidth) {
            lines.push_back(line);
            line.clear();
            // The same character is tried again on the emptied line, where it is accepted whatever
            // its width, so the loop always moves forward.
            continue;
        }
        line = std::move(candidate);
        i += n;
    }
}

}  // namespace Cubiclove
