// `cubiclove explore`: the route explorer on the command line.
#pragma once

#include <CLI/CLI.hpp>

#include <iosfwd>
#include <string>

#include "tools/Explorer.hpp"

namespace Cubiclove {

struct ExploreCommandOptions {
    ExploreOptions explore;
    std::string assets, now, out, json;
    bool requireAll = false;
};

CLI::App* AddExploreCommand(CLI::App& app, ExploreCommandOptions& options);
// 0, or 1 when the story cannot be read, --out or --json cannot be written, or --require-all fails.
int RunExploreCommand(ExploreCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
