// The story checked against the game: targets, composed keys, vocabulary, hooks, the day cycle, text that
// never shows and lines that do not fit. The `cubiclove lint` command and the story tests share it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextLayout.hpp"

namespace Cubiclove {

class ResourceStore;
struct StoryData;

struct LintFinding {
    // Error: the story plays otherwise than written (stuck, wrong branch, lost content).
    // Warning: harmless to play, but not what the author meant.
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    // The node the finding belongs to; empty for one that belongs to no node.
    std::string node;
    std::string message;

    bool operator==(const LintFinding&) const = default;
};

// "E <node>: <message>" or "W <node>: <message>", with "-" for no node.
std::string FormatFinding(const LintFinding& finding);
bool HasError(const std::vector<LintFinding>& findings);

// What the story may name besides its own nodes; Game() reads the game's own tables.
struct StoryVocabulary {
    std::set<std::string> heroines;
    // Colleagues who speak without a picture of their own.
    std::set<std::string> sideSpeakers;
    std::set<std::string> items;
    std::vector<std::string> dateLocations;
    std::set<int> weekendDays;
    std::vector<std::string> endingKeys;
    int lastDay = 0;
    int daysPerWeek = 7;
    // True for a background the music table knows.
    std::function<bool(const std::string&)> backgroundHasMusic;

    static StoryVocabulary Game();
};

struct StoryLintContext {
    StoryVocabulary vocabulary = StoryVocabulary::Game();
    // Pictures named by the story are looked up here; no picture checks without it.
    ResourceStore* resources = nullptr;
    // Lines are measured with it in the two boxes; no fit checks without it.
    TextLayout* layout = nullptr;
    LabelBox dialogueBox;
    LabelBox choiceLabel;
    // The dialogue box at the largest text size: a line that needs more lines than it shows runs on in a
    // second page there, which is a warning, not an error. No such check while its height is 0.
    LabelBox largestDialogueBox{0, 1.25f, false, 0, 0};
};

// Every finding on a loaded story, grouped by kind of check, in story order within each kind.
std::vector<LintFinding> LintStory(const StoryData& story, const StoryLintContext& context);

// The story text's record layout: members that are fields of the right type, in declaration order.
std::vector<LintFinding> LintStoryLayout(std::string_view text);

// The kinds of check, each on its own (LintStory runs them all).
void LintReferences(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintScenes(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintVocabulary(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintBranches(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintHooks(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintDays(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintTextFit(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintRecalls(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);
void LintAlbum(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out);

}  // namespace Cubiclove
