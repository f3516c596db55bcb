// `cubiclove lint`: the story lint on the command line, one line a finding.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iosfwd>
#include <string>

namespace Cubiclove {

struct LintCommandOptions {
    std::string assets;
    std::string story = "story.json";
};

CLI::App* AddLintCommand(CLI::App& app, LintCommandOptions& options);
// 0 without an E line, 1 with one, 2 when the story cannot be read.
int RunLintCommand(const LintCommandOptions& options, const std::filesystem::path& assets, std::ostream& out,
                   std::ostream& err);

}  // namespace Cubiclove
