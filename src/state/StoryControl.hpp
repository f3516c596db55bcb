// What the parts below the story runner may ask of it. The runner sits above the game's state, the
// pictures and the activities; it publishes itself here when it claims its instance, so that they can
// hand the story back (go to a node, go on past a hook, end the day) without knowing the runner.
#pragma once

#include <string>

#include "platform/scene/Published.hpp"

namespace Cubiclove {

class StoryControl : public Published<StoryControl> {
public:
    virtual bool HasNode(const std::string& key) const = 0;
    virtual void GoToNode(const std::string& nodeId) = 0;
    virtual void AdvancePastHook() = 0;
    // True when the day's end sent the story to an early ending.
    virtual bool EndDay() = 0;
    virtual bool IsTyping() const = 0;
    virtual void ShowInterjection(const std::string& who, const std::string& line) = 0;

protected:
    virtual ~StoryControl() = default;
};

}  // namespace Cubiclove
