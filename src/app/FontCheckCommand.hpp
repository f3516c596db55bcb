// `cubiclove font-check`: the story's text before a day against a cut of the fonts, and the characters
// such a cut must hold.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Cubiclove {

struct FontCheckCommandOptions {
    std::string assets;
    std::string story = "story.json";
    // Text of the nodes entered before this day begins.
    int beforeDay = 2;
    // Font files that must draw every character of that text.
    std::vector<std::string> fonts;
    // Prints the characters of that text beyond plain ASCII, in code point order, instead of checking.
    bool characters = false;
};

CLI::App* AddFontCheckCommand(CLI::App& app, FontCheckCommandOptions& options);
// 0 when every font draws every character (or with --characters), 1 with an E line, 2 when the story
// or a font cannot be read.
int RunFontCheckCommand(const FontCheckCommandOptions& options, const std::filesystem::path& assets,
                        std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
