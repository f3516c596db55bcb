// The writer of the automatic slot, as the story runner sees it: the runner calls it when a node brings
// a new day label, before the node's hook. The save slots sit above the runner and publish themselves.
#pragma once

#include "platform/scene/Published.hpp"

namespace Cubiclove {

class AutoSaver : public Published<AutoSaver> {
public:
    virtual void AutoSave() = 0;

protected:
    virtual ~AutoSaver() = default;
};

}  // namespace Cubiclove
