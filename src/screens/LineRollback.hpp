// Going back a line, as the quick bar asks for it. The rollback of the game's time, above the screens,
// publishes itself here.
#pragma once

#include <cstddef>

#include "platform/scene/Published.hpp"

namespace Cubiclove {

class LineRollback : public Published<LineRollback> {
public:
    // Puts the game back count steps in one go; false (nothing changed) when there are not that many.
    virtual bool StepBack(std::size_t count) = 0;

protected:
    virtual ~LineRollback() = default;
};

}  // namespace Cubiclove
