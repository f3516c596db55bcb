// What the story runner tells the parts that follow the play: a story begun, nodes, lines, choices.
#pragma once

namespace Cubiclove {

struct Choice;
struct DialogueNode;

// Every call runs synchronously inside the runner's own step, in the order the observers were added.
class DialogueObserver {
public:
    virtual ~DialogueObserver() = default;
    // A story was started from its first node (fresh) or resumed at a saved one; before its first node.
    virtual void OnStoryBegun(bool /*fresh*/) {}
    // A node became the current one, before its hook and presentation run.
    virtual void OnNodeEntered(const DialogueNode& /*node*/) {}
    // A node's line began to type (or was put in the box whole).
    virtual void OnLineShown(const DialogueNode& /*node*/) {}
    // A node's choices are on offer.
    virtual void OnChoicesShown(const DialogueNode& /*node*/) {}
    // The player picked a choice; its effects have not run yet.
    virtual void OnChoicePicked(const Choice& /*choice*/) {}
};

}  // namespace Cubiclove
