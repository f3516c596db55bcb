// What a backend offers a play script: input for the next frame, game time, and a frame step.
#pragma once

#include "platform/headless/HeadlessInput.hpp"

namespace Cubiclove {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual HeadlessInput& ScriptInput() = 0;
    virtual double GameTime() const = 0;
    // Steps the clock by the frame step, runs one frame, and clears the frame's input.
    virtual void Frame() = 0;
    virtual bool QuitRequested() const = 0;
};

}  // namespace Cubiclove
