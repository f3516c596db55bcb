// `cubiclove font-check`: options, the story's text before the day, each font's glyphs.
#include "app/FontCheckCommand.hpp"

#include <SDL2/SDL_ttf.h>

#include <fmt/format.h>

#include <map>
#include <ostream>
#include <set>

#include "game/StoryFolder.hpp"
#include "platform/Format.hpp"
#include "story/StoryTextBefore.hpp"

namespace Cubiclove {
namespace {

// Drawn without a glyph of its own: the minus sign falls back to a hyphen where a font lacks it.
bool DrawnWithoutGlyph(char32_t c) {
    // Code points below 0x20, such as a line feed, are control characters with no picture to look
    // for.
    return c < 0x20 || c == U'\u2212';
}

// Encodes one code point as UTF-8. The lead byte marks the length and holds the top bits; each
// byte after it holds six more bits under the 0x80 mark.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes: U+00E9 gives 0xC0 | 0x03 = C3, then 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes, which covers Hangul syllables: U+AC00 gives 0xE0 | 0x0A = EA, then 0x80 |
        // 0x30 = B0, then 80.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

CLI::App* AddFontCheckCommand(CLI::App& app, FontCheckCommandOptions& o) {
    CLI::App* cmd = app.add_subcommand("font-check",
                                       "check that fonts draw every character the story shows before a day");
    cmd->add_option("--assets", o.assets, "the game's assets folder");
    cmd->add_option("--story", o.story, "the story file name");
    cmd->add_option("--before-day", o.beforeDay, "the text of the nodes entered before this day begins")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--font", o.fonts, "a font file that must draw that text (repeatable)");
    cmd->add_flag("--characters", o.characters, "print the text's characters beyond ASCII instead");
    return cmd;
}

int RunFontCheckCommand(const FontCheckCommandOptions& o, const std::filesystem::path& assets,
                        std::ostream& out, std::ostream& err) {
    const StoryFile file = ReadStoryFile(assets, o.story);
    if (!file.story) {
        err << "cannot read the story: " << file.error << '\n';
        return 2;
    }
    const std::vector<ShownText> texts = TextBeforeDay(*file.story, StoryVocabulary::Game(), o.beforeDay);
    // Handled before the font test and TTF_Init, so listing characters needs neither --font nor
    // the font engine.
    if (o.characters) {
        // The set drops repeats and keeps code point order, so the printed line does not depend on
        // the order of the texts.
        std::set<char32_t> found;
        for (const ShownText& shown : texts)
            for (const char32_t c : Utf8CodePoints(shown.text))
                if (c > 0x7E) found.insert(c);
        std::string line;
        for (const char32_t c : found) line += Utf8(c);
        out << line << '\n';
        return 0;
    }
    if (o.fonts.empty()) {
        err << "font-check needs --font FILE or --characters\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        err << "cannot start the font engine: " << TTF_GetError() << '\n';
        return 2;
    }
    // Holds the worst outcome over all fonts: 0, then 1 for a missing character, then 2 for a font
    // that cannot be opened.
    int status = 0;
    std::set<char32_t> all;
    for (const std::string& fontFile : o.fonts) {
        // The size matters little here: which characters an outline font has glyphs for does not
        // change with it.
        TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 16);
        if (!font) {
            err << "cannot open the font " << fontFile << ": " << TTF_GetError() << '\n';
            // The remaining fonts are still checked, so one run reports on all of them; 2 replaces
            // an earlier 1.
            status = 2;
            continue;
        }
        const std::string name = std::filesystem::path(fontFile).filename().string();
        // Each missing character once a node.
        std::set<std::pair<std::string, char32_t>> told;
        for (const ShownText& shown : texts)
            for (const char32_t c : Utf8CodePoints(shown.text)) {
                // Counted before the glyph test, so the closing line's total includes characters
                // drawn without a glyph. The set spans all fonts, so a character counts once
                // however many fonts are given.
                all.insert(c);
                if (DrawnWithoutGlyph(c) || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
                // insert returns false in second when this node has already reported c. The set is
                // made anew for each font, so the next font reports its own gaps.
                if (!told.insert({shown.node, c}).second) continue;
                out << fmt::format("E {}: '{}' (U+{:04X}) is not in {}: {}\n", shown.node, Utf8(c),
                                   static_cast<std::uint32_t>(c), name, Utf8Prefix(shown.text, 30));
                // Raises 0 only, so a 2 left by an earlier font is not lowered to 1.
                if (status == 0) status = 1;
            }
        // Each font is closed before TTF_Quit, which must not run while fonts are still open.
        TTF_CloseFont(font);
    }
    TTF_Quit();
    if (status == 0)
        out << fmt::format("I {} texts before DAY {}, {} characters: every one in {} font file(s)\n",
                           texts.size(), o.beforeDay, all.size(), o.fonts.size());
    return status;
}

}  // namespace Cubiclove
