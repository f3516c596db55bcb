// What the screens ask of the game object that holds them: the story it boots, and the way back to the
// title. The game manager, above the screens, stands behind it on the same scene object.
#pragma once

#include <memory>

namespace Cubiclove {

struct StoryData;

class TitleHost {
public:
    virtual void ShowTitle() = 0;
    // The story the game booted with; nullptr when it could not be read.
    virtual std::shared_ptr<const StoryData> Story() const = 0;

protected:
    virtual ~TitleHost() = default;
};

}  // namespace Cubiclove
