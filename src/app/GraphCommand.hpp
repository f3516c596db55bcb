// `cubiclove graph`: the story as a graph on standard output.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iosfwd>
#include <string>

namespace Cubiclove {

struct GraphCommandOptions {
    std::string assets;
    std::string story = "story.json";
    std::string format = "dot";
};

CLI::App* AddGraphCommand(CLI::App& app, GraphCommandOptions& options);
// 0, or 2 when the story cannot be read.
int RunGraphCommand(const GraphCommandOptions& options, const std::filesystem::path& assets,
                    std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
