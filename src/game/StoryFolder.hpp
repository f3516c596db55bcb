// A story file read from an assets folder the way the game finds it, and the story lint run over it
// with the folder's pictures and the scene's own text boxes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "story/StoryData.hpp"
#include "story/StoryLint.hpp"

namespace Cubiclove {

class TextLayout;

struct StoryFile {
    std::string text;
    // Null when the story cannot be read; error then says why.
    std::shared_ptr<StoryData> story;
    std::string error;
};

// The story named as for `run --story`: the resource Dialogue/<name> under assets/Resources, then
// assets/Data/Dialogue/<name>.
StoryFile ReadStoryFile(const std::filesystem::path& assets, const std::string& name);

struct StoryLintReport {
    bool read = false;
    std::string error;
    // The file's layout first, then the story's checks.
    std::vector<LintFinding> findings;
};

// Every check of the story lint; lines are measured with layout when given.
StoryLintReport LintStoryFile(const std::filesystem::path& assets, const std::string& name,
                              TextLayout* layout);

}  // namespace Cubiclove
