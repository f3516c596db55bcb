// Rollback: the game as it stood at each of the last shown lines, choice offers and activity menus,
// and the step back to the one before, with the history cut back to match.
#pragma once

#include <cstdint>
#include <deque>

#include "game/GameSnapshot.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "screens/LineRollback.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class Rollback : public Component,
                 public SingleInstance<Rollback>,
                 public DialogueObserver,
                 public LineRollback {
public:
    // Steps that can be gone back, beyond the one the game stands on.
    static constexpr std::size_t MaxSteps = 100;

    // Puts the game back count steps (one by default) in one go; false (nothing changed) when there are
    // not that many to go back.
    bool StepBack(std::size_t count = 1) override;
    bool CanStepBack() const { return steps.size() > 1; }
    std::size_t StepsKept() const { return steps.size(); }

    void OnStoryBegun(bool fresh) override;
    void OnLineShown(const DialogueNode& node) override;
    void OnChoicesShown(const DialogueNode& node) override;

protected:
    void Awake() override;
    // An activity's menu (date, night, shop, gift) opened by the story is a step of its own.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Step {
        GameSnapshot snapshot;
    };
    void Record();

    std::deque<Step> steps;
    bool restoring = false;
};

}  // namespace Cubiclove
