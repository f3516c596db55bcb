// Checks of branch conditions: one check a node, each with its targets, on things the game knows.
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {

using LintDetail::Error;
using LintDetail::Warning;

// Goes through the nodes in file order and appends a finding for each branch condition that is
// ambiguous, has no effect or names something outside the vocabulary. The tests are independent,
// so one node can give several findings.
void LintBranches(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    const StoryVocabulary& vocabulary = context.vocabulary;
    for (const auto& node : story.nodeList) {
        const std::string& k = node.key;
        int checks = 0;
        // Counts filled fields, not valid ones: an affinity check together with an item check
        // gives 2.
        for (const std::string* field : {&node.affinityCheck, &node.jealousyCheck, &node.itemCheck,
                                         &node.flagCheck, &node.distanceCheck})
            checks += field->empty() ? 0 : 1;
        if (checks > 1)
            Warning(out, k,
                    std::string("more than one check: only ") + EffectiveCheckField(node) + " counts");
        // One target is enough; the outcome without one is not reported.
        const bool targets = node.nextIfPass || node.nextIfFail;
        if (checks > 0 && !targets) Warning(out, k, "check without a target does nothing");
        if (checks == 0 && targets) Warning(out, k, "branch target without a check is never followed");
        // Looks at each filled field, even one that does not count because another check takes
        // precedence.
        for (const std::string* who : {&node.affinityCheck, &node.jealousyCheck, &node.distanceCheck})
            if (!who->empty() && !vocabulary.heroines.count(*who))
                Error(out, k, "check on '" + *who + "', who is no heroine");
        if (!node.itemCheck.empty() && !vocabulary.items.count(node.itemCheck))
            Error(out, k, "item check on '" + node.itemCheck + "', which is no item");
        // A flagMax of 0 leaves the range open, so 3 with 0 passes this test, while 3..2 is
        // reported.
        if (!node.flagCheck.empty() && node.flagMax != 0 && node.flagMax < node.flagMin)
            Error(out, k,
                  "flag range " + std::to_string(node.flagMin) + ".." + std::to_string(node.flagMax) +
                      " can never pass");
        // A node that always branches away never shows its line or choices.
        if (BranchesAlways(node) && (!node.text.empty() || !node.speaker.empty() || !node.choices.empty()))
            Error(out, k, "line or choices hidden by a branch that always jumps");
    }
}

}  // namespace Cubiclove
