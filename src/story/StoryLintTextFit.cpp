// Checks that each line fits the dialogue box and each choice label its button, measured with the
// game's own font and line breaking.
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"

namespace Cubiclove {

using LintDetail::ChoiceAt;
using LintDetail::Error;
using LintDetail::Warning;

// Counts the wrapped lines of each node's text and each choice label, and compares them with what
// their box can show. Text too long for the normal box is an error. Text that fits there but not
// in the largest box is only a warning, so a node's text gives at most one finding.
void LintTextFit(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    TextLayout* layout = context.layout;
    // Without a layout nothing can be measured, so the check ends with no findings.
    if (!layout) return;
    const int boxLines = layout->VisibleLines(context.dialogueBox);
    const int choiceLines = layout->VisibleLines(context.choiceLabel);
    // A height of 0 turns off the check at the largest text size. largestLines is then 0 and means
    // nothing, so largest has to be tested before any comparison with it.
    const bool largest = context.largestDialogueBox.height > 0;
    const int largestLines = largest ? layout->VisibleLines(context.largestDialogueBox) : 0;
    for (const auto& node : story.nodeList) {
        if (!node.text.empty()) {
            const int lines = layout->LineCount(node.text, context.dialogueBox);
            // An exact fit passes: with boxLines at 3, a text of 3 lines is accepted and one of 4
            // is an error.
            if (lines > boxLines)
                Error(out, node.key,
                      "the line needs " + std::to_string(lines) + " lines, the dialogue box shows " +
                          std::to_string(boxLines) + ": " + node.text);
            else if (largest && layout->LineCount(node.text, context.largestDialogueBox) > largestLines)
                Warning(out, node.key,
                        "at the largest text size the line needs " +
                            std::to_string(layout->LineCount(node.text, context.largestDialogueBox)) +
                            " lines, the dialogue box shows " + std::to_string(largestLines) +
                            ": it runs on in a second page: " + node.text);
        }
        for (std::size_t i = 0; i < node.choices.size(); ++i) {
            const std::string& label = node.choices[i].text;
            // LintNode reports an empty label, so it is not measured here.
            if (label.empty()) continue;
            const int lines = layout->LineCount(label, context.choiceLabel);
            if (lines > choiceLines)
                Error(out, node.key,
                      ChoiceAt(i) + " label needs " + std::to_string(lines) + " lines, its button shows " +
                          std::to_string(choiceLines) + ": " + label);
        }
    }
}

}  // namespace Cubiclove
