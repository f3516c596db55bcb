// `cubiclove graph`: options, reading the story, writing dot or Mermaid.
#include "app/GraphCommand.hpp"

#include <ostream>

#include "game/StoryFolder.hpp"
#include "story/StoryGraphFormat.hpp"

namespace Cubiclove {

// The options write into o during parsing, so o must outlive it.
CLI::App* AddGraphCommand(CLI::App& app, GraphCommandOptions& o) {
    CLI::App* cmd = app.add_subcommand("graph", "the story as a graph");
    cmd->add_option("--assets", o.assets, "the game's assets folder");
    cmd->add_option("--story", o.story, "the story file name");
    // Any other value is refused while parsing, which is why RunGraphCommand needs to tell only
    // two formats apart.
    cmd->add_option("--format", o.format, "dot or mermaid")->check(CLI::IsMember({"dot", "mermaid"}));
    return cmd;
}

int RunGraphCommand(const GraphCommandOptions& o, const std::filesystem::path& assets, std::ostream& out,
                    std::ostream& err) {
    const StoryFile file = ReadStoryFile(assets, o.story);
    // The message goes to err and nothing to out, so a caller piping the graph never receives an
    // error line as graph text.
    if (!file.story) {
        err << "cannot read the story: " << file.error << '\n';
        return 2;
    }
    const GraphFormat format = o.format == "mermaid" ? GraphFormat::Mermaid : GraphFormat::Dot;
    out << WriteStoryGraph(*file.story, StoryVocabulary::Game(), format);
    return 0;
}

}  // namespace Cubiclove
