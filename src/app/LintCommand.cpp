// `cubiclove lint`: options, measuring with the shipped fonts, printing the findings.
#include "app/LintCommand.hpp"

#include <memory>
#include <ostream>

#include "game/StoryFolder.hpp"

#ifdef CUBICLOVE_HAVE_SDL
#include "platform/sdl/SdlTextLayout.hpp"
#endif

namespace Cubiclove {

CLI::App* AddLintCommand(CLI::App& app, LintCommandOptions& o) {
    CLI::App* cmd = app.add_subcommand("lint", "check the story file against the game");
    cmd->add_option("--assets", o.assets, "the game's assets folder");
    cmd->add_option("--story", o.story, "the story file name");
    return cmd;
}

int RunLintCommand(const LintCommandOptions& o, const std::filesystem::path& assets, std::ostream& out,
                   std::ostream& err) {
    // Stays null in a build without SDL or when the fonts are not available; LintStoryFile then
    // receives a null layout and the lint still runs.
    std::unique_ptr<TextLayout> layout;
#ifdef CUBICLOVE_HAVE_SDL
    auto fonts = std::make_unique<SdlTextLayout>(assets / "Fonts");
    if (fonts->Available()) layout = std::move(fonts);
#endif
    const StoryLintReport report = LintStoryFile(assets, o.story, layout.get());
    // Printed before the read test, so findings are not lost when the story could not be read.
    for (const auto& finding : report.findings) out << FormatFinding(finding) << '\n';
    if (!report.read) {
        err << "cannot read the story: " << report.error << '\n';
        return 2;
    }
    // Findings that are not errors are printed but leave the exit code at 0.
    return HasError(report.findings) ? 1 : 0;
}

}  // namespace Cubiclove
