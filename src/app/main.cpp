// The cubiclove command: `cubiclove` plays the game in a window; `cubiclove run --headless` plays a script.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/ExploreCommand.hpp"
#include "app/FontCheckCommand.hpp"
#include "app/GameLauncher.hpp"
#include "app/GraphCommand.hpp"
#include "app/LintCommand.hpp"
#include "app/PacksCommand.hpp"
#include "app/SavesCommand.hpp"
#include "platform/sdl/SdlTextLayout.hpp"
#include "story/HookTable.hpp"
#include "tools/HeadlessRunner.hpp"
#include "tools/SoakRunner.hpp"
#include "tools/UsableCores.hpp"

namespace {

// The assets that ship with the build: beside the executable when installed, else the source tree's.
std::filesystem::path DefaultAssets() {
    // The error_code overload reports a failed link read instead of throwing, so a system without
    // /proc simply goes on to the built-in folder at the end.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The first candidate that holds a Resources folder wins, so an unrelated folder that
        // happens to be called assets is passed over. For /opt/x/bin/cubiclove these are
        // /opt/x/bin/assets and then /opt/x/bin/../share/cubiclove/assets.
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path() / "../share/cubiclove/assets"})
            if (std::filesystem::is_directory(candidate / "Resources")) return candidate;
    }
    // Fixed when the program is built and returned without a check; a folder that has gone missing
    // shows only when the assets are read.
    return CUBICLOVE_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"칸막이 사이"};
    // Zero subcommands is allowed so that a bare `cubiclove` reaches LaunchGame at the end. At
    // most one means that only one of the branches below can apply.
    app.require_subcommand(0, 1);

    Cubiclove::LaunchOptions play;
    std::string window;
    // Binds the same variables to whichever command it is given, so `cubiclove --story x` and
    // `cubiclove play --story x` fill the same field. The options write through references during
    // parse, so play and window have to live until then.
    auto addPlayOptions = [&](CLI::App* cmd) {
        cmd->add_option("--assets", play.assets, "the game's assets folder");
        cmd->add_option("--prefs", play.prefs, "the preference store's file");
        cmd->add_option("--window", window, "window size WxH");
        cmd->add_flag("--fullscreen", play.fullscreen, "full screen");
        cmd->add_option("--story", play.story, "the story file name");
        cmd->add_option("--renderer", play.renderer,
                        "auto, software or an SDL render driver (also CUBICLOVE_RENDERER)");
        cmd->add_flag("--reduced-motion", play.reducedMotion, "start with reduced motion on");
    };
    addPlayOptions(&app);
    // Nothing below tests for this command: it falls through every branch to LaunchGame, just like
    // no subcommand at all.
    CLI::App* playCmd = app.add_subcommand("play", "play the game in a window");
    addPlayOptions(playCmd);

    CLI::App* run = app.add_subcommand("run", "play a script");
    bool headless = false;
    std::string scriptFile = "-";
    std::string assets, prefs, now, screenshot;
    Cubiclove::HeadlessOptions options;
    run->add_flag("--headless", headless, "no window and no sound device");
    run->add_option("--script", scriptFile, "the script to run; - reads standard input");
    run->add_option("--assets", assets, "the game's assets folder");
    run->add_option("--prefs", prefs, "the preference store's file");
    run->add_option("--story", options.story, "the story file name handed to boot");
    run->add_option("--seed", options.seed, "seed of every random draw");
    run->add_option("--now", now, "the local clock, YYYY-MM-DDTHH:MM");
    // CLI11 runs this on the raw text and takes a non-empty result as the error message, an empty
    // one as acceptance.
    run->add_option("--dt", options.dt, "the frame step in seconds")->check([](const std::string& text) {
        char* end = nullptr;
        const double dt = std::strtod(text.c_str(), &end);
        // The first test catches text with no number in it, the second catches leftovers such as
        // the s in "0.02s". Only a fully read number gets to ValidFrameStep, which judges the
        // value.
        if (end == text.c_str() || *end != '\0' || !Cubiclove::ValidFrameStep(dt))
            return "--dt needs a finite number of seconds, at least " +
                   std::to_string(Cubiclove::MinFrameStep);
        return std::string();
    });
    run->add_flag("--reduced-motion", options.reducedMotion, "start with reduced motion on");
    run->add_option("--screenshot", screenshot, "write a PNG of the last frame (window backend)");
    // Shares its variable with the play options, so the one size check after parsing covers both
    // ways of opening a window.
    run->add_option("--window", window, "window size WxH (window backend)");
    run->add_option("--renderer", play.renderer, "auto, software or an SDL render driver (window backend)");

    CLI::App* soak = app.add_subcommand("soak", "random playthroughs of the story on every core");
    Cubiclove::SoakSettings soakSettings;
    // Set before parsing, so that --jobs replaces it when given and the core count stands
    // otherwise.
    soakSettings.jobs = Cubiclove::UsableCores();
    std::string soakAssets;
    soak->add_option("--assets", soakAssets, "the game's assets folder");
    soak->add_option("--story", soakSettings.story, "the story file name");
    soak->add_option("--runs", soakSettings.runs, "playthroughs")->check(CLI::PositiveNumber);
    soak->add_option("--jobs", soakSettings.jobs, "worker processes")->check(CLI::PositiveNumber);
    soak->add_option("--seed", soakSettings.seed, "seed of the first run; run n uses seed + n");

    Cubiclove::ExploreCommandOptions exploreOptions;
    CLI::App* explore = Cubiclove::AddExploreCommand(app, exploreOptions);

    Cubiclove::LintCommandOptions lintOptions;
    CLI::App* lint = Cubiclove::AddLintCommand(app, lintOptions);
    Cubiclove::GraphCommandOptions graphOptions;
    CLI::App* graph = Cubiclove::AddGraphCommand(app, graphOptions);
    Cubiclove::FontCheckCommandOptions fontCheckOptions;
    CLI::App* fontCheck = Cubiclove::AddFontCheckCommand(app, fontCheckOptions);

    Cubiclove::PacksCommandOptions packsOptions;
    CLI::App* packs = Cubiclove::AddPacksCommand(app, packsOptions);

    Cubiclove::SavesCommandOptions savesOptions;
    CLI::App* saves = Cubiclove::AddSavesCommand(app, savesOptions);

    CLI::App* hooks = app.add_subcommand("hooks", "the story's hook vocabulary");
    bool hooksJson = false;
    hooks->add_flag("--json", hooksJson, "as one JSON array");

    // CLI11 also leaves parse by an exception for --help. app.exit prints the help or the error
    // and returns 0 only for the former; every other code becomes 2, the status that the bad
    // values below return too.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        // The extra %c detects trailing text, so exactly two conversions mean a clean size.
        // "540x960" gives 2 and passes, "540x960px" gives 3 and "540" gives 1, and both are
        // refused.
        if (std::sscanf(window.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) {
            std::cerr << "--window needs WxH, for example 540x960\n";
            return 2;
        }
        play.windowWidth = w;
        play.windowHeight = h;
    }

    // A CLI::App converts to true when its command was on the command line.
    if (*soak) {
        soakSettings.assets = soakAssets.empty() ? DefaultAssets() : std::filesystem::path(soakAssets);
        const Cubiclove::SoakSummary s = Cubiclove::RunSoak(soakSettings, std::cout);
        std::cout << Cubiclove::FormatSoakSummary(s);
        // Status 1 means that the soak ran and some playthroughs failed, as distinct from 2 for a
        // command line that could not be used.
        return s.failed == 0 ? 0 : 1;
    }
    if (*explore) {
        exploreOptions.explore.game.assets =
            exploreOptions.assets.empty() ? DefaultAssets() : std::filesystem::path(exploreOptions.assets);
        return Cubiclove::RunExploreCommand(exploreOptions, std::cout, std::cerr);
    }
    // An empty string means that the option was not given; only then is the disk searched for the
    // default folder.
    const auto assetsOr = [](const std::string& given) {
        return given.empty() ? DefaultAssets() : std::filesystem::path(given);
    };
    if (*lint)
        return Cubiclove::RunLintCommand(lintOptions, assetsOr(lintOptions.assets), std::cout, std::cerr);
    if (*fontCheck)
        return Cubiclove::RunFontCheckCommand(fontCheckOptions, assetsOr(fontCheckOptions.assets), std::cout,
                                              std::cerr);
    if (*graph)
        return Cubiclove::RunGraphCommand(graphOptions, assetsOr(graphOptions.assets), std::cout, std::cerr);
    if (*packs)
        return Cubiclove::RunPacksCommand(packsOptions, assetsOr(packsOptions.assets), std::cout, std::cerr);
    if (*saves) return Cubiclove::RunSavesCommand(savesOptions, std::cout, std::cerr);
    if (*hooks) {
        if (hooksJson) {
            std::cout << Cubiclove::HookTableJson() << '\n';
        } else {
            for (const auto& entry : Cubiclove::HookTable())
                std::cout << entry.name << "  (" << Cubiclove::ArgName(entry.arg)
                          << (entry.waits ? ", waits" : "") << ")  " << entry.summary << '\n';
        }
        return 0;
    }
    if (*run) {
        options.assets = assets.empty() ? DefaultAssets() : std::filesystem::path(assets);
        // Assigned only when given, so that without --prefs the field keeps the value
        // HeadlessOptions starts with.
        if (!prefs.empty()) options.prefs = prefs;
        if (!now.empty()) {
            // A time that does not parse comes back empty and ends the run here, rather than
            // letting the script play under a different clock.
            options.now = Cubiclove::ParseLocalTime(now);
            if (!options.now) {
                std::cerr << "--now needs YYYY-MM-DDTHH:MM\n";
                return 2;
            }
        }
        // Declared outside the if because script may point at it until the runner returns.
        std::ifstream file;
        std::istream* script = &std::cin;
        if (scriptFile != "-") {
            file.open(scriptFile);
            if (!file) {
                std::cerr << "cannot read the script: " << scriptFile << '\n';
                return 2;
            }
            script = &file;
        }
        // Lines run over pages as they would in the window, with the same fonts.
        Cubiclove::SdlTextLayout layout(options.assets / "Fonts");
        // options keeps a bare pointer to this local object, which works because both runners are
        // called before the block ends. Without usable fonts the pointer stays as it was and the
        // script still runs.
        if (layout.Available()) options.textLayout = &layout;
        // Standard input plays each line as it comes, so that a program can drive the game.
        if (headless)
            return Cubiclove::RunHeadless(
                options, *script, std::cout, std::cerr,
                scriptFile == "-" ? Cubiclove::ScriptReading::AsItComes : Cubiclove::ScriptReading::Whole);
        // The window run starts from play, whose renderer and window size are already filled in.
        // These four have variables of their own under run, and they overwrite whatever the same
        // options set in front of the subcommand, even when run was given none.
        play.assets = options.assets.string();
        play.prefs = prefs;
        play.story = options.story;
        play.reducedMotion = options.reducedMotion;
        return Cubiclove::RunScriptInWindow(play, options, *script, screenshot, std::cout, std::cerr);
    }
    // Reached both by `play` and by no subcommand. The default is looked up here and not at
    // declaration, so the other commands never search on behalf of play.
    if (play.assets.empty()) play.assets = DefaultAssets().string();
    return Cubiclove::LaunchGame(play);
}
