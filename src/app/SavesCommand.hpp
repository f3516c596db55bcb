// `cubiclove saves export FILE` and `cubiclove saves import FILE`: the save bundle on a desktop.
#pragma once

#include <CLI/CLI.hpp>

#include <iosfwd>
#include <string>

namespace Cubiclove {

struct SavesCommandOptions {
    std::string prefs;
    std::string file;
    CLI::App* exportCmd = nullptr;
    CLI::App* importCmd = nullptr;
};

CLI::App* AddSavesCommand(CLI::App& app, SavesCommandOptions& options);
// 0 on success; 1 with one error line on err otherwise. Nothing changes in the store on failure.
int RunSavesCommand(const SavesCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
