// `cubiclove packs`: the browser build's packs planned from the story, and the packs it wrote checked.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iosfwd>
#include <string>

namespace Cubiclove {

struct PacksCommandOptions {
    std::string assets;
    std::string story = "story.json";
    // plan: the day ranges of the packs after the first day.
    std::string days = "2-3,4-5,6-7,8-14,15-21,22-28";
    // check: the packs.json the build wrote.
    std::string manifest;
    CLI::App* plan = nullptr;
    CLI::App* check = nullptr;
};

CLI::App* AddPacksCommand(CLI::App& app, PacksCommandOptions& options);
// plan: "pack NAME FIRST_DAY LAST_DAY" lines in fetch order, then "NAME<TAB>FILE" lines; 0.
// check: one "E node: ..." line a problem; 1 when there is one. 2 when the story or the manifest cannot
// be read.
int RunPacksCommand(const PacksCommandOptions& options, const std::filesystem::path& assets,
                    std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
