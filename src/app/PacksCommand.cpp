// `cubiclove packs`: options, the plan written for the build script, the check's findings.
#include "app/PacksCommand.hpp"

#include <ostream>

#include "game/StoryFolder.hpp"
#include "platform/ResourceStore.hpp"
#include "tools/PackPlan.hpp"

namespace Cubiclove {

CLI::App* AddPacksCommand(CLI::App& app, PacksCommandOptions& o) {
    CLI::App* cmd = app.add_subcommand("packs", "the browser build's packs: plan them, check them");
    // Exactly one of plan and check must be given, so RunPacksCommand can take "not plan" to mean
    // check.
    cmd->require_subcommand(1);
    o.plan = cmd->add_subcommand("plan", "which asset goes in which pack");
    o.check = cmd->add_subcommand("check", "every node finds its pictures in a pack that comes in time");
    // Both subcommands bind the same two fields, which cannot clash because only one of them runs.
    for (CLI::App* sub : {o.plan, o.check}) {
        sub->add_option("--assets", o.assets, "the assets folder");
        sub->add_option("--story", o.story, "the story file name");
    }
    o.plan->add_option("--days", o.days, "day ranges of the packs after the first day, e.g. 2-3,4-7,8-28");
    o.check->add_option("--manifest", o.manifest, "the packs.json the build wrote")->required();
    return cmd;
}

int RunPacksCommand(const PacksCommandOptions& o, const std::filesystem::path& assets, std::ostream& out,
                    std::ostream& err) {
    const StoryFile file = ReadStoryFile(assets, o.story);
    if (!file.story) {
        err << "cannot read the story: " << file.error << '\n';
        return 2;
    }
    // An App converts to true once it was parsed on the command line. The pointer test comes first
    // because o.plan is null until AddPacksCommand has set it.
    if (o.plan && *o.plan) {
        const auto ranges = ParsePackRanges(o.days);
        if (!ranges) {
            err << "--days needs ranges that follow each other from day 2, e.g. 2-3,4-7,8-28\n";
            return 2;
        }
        const PackPlan plan = PlanPacks(*file.story, assets, *ranges);
        // All pack lines come before the first file line, so a reader knows the packs and their
        // order before it meets their files.
        for (const auto& pack : plan.packs)
            out << "pack " << pack.name << ' ' << pack.firstDay << ' ' << pack.lastDay << '\n';
        for (const auto& pack : plan.packs)
            for (const auto& f : pack.files) out << pack.name << '\t' << f << '\n';
        return 0;
    }
    const auto text = ReadWholeFile(o.manifest);
    // This text stands when the manifest file itself cannot be read, since ReadPackManifest is
    // then not called. When the file is read, ReadPackManifest gets error to describe what is
    // wrong with the content.
    std::string error = "cannot read the file";
    const auto manifest = text ? ReadPackManifest(*text, error) : std::nullopt;
    if (!manifest) {
        err << "cannot read the packs " << o.manifest << ": " << error << '\n';
        return 2;
    }
    // The problems are the command's result and go to out; err is kept for input that could not be
    // read.
    const auto problems = CheckPacks(*file.story, *manifest);
    for (const auto& p : problems) out << "E " << p << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace Cubiclove
