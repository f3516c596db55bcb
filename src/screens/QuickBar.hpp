// The quick bar: two rows of thumb-sized buttons under the dialogue box for going back, the history,
// auto-forward, skip, skip to the next choice, the quick slot and the settings. It shows only while the story
// is being read.
#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class Button;
class GameObject;
class Image;

class QuickBar : public Component, public SingleInstance<QuickBar> {
public:
    static QuickBar& Build(GameObject& canvas, GameObject& host);

    GameObject* bar = nullptr;
    Image* autoFill = nullptr;
    Image* skipFill = nullptr;
    Image* toChoiceFill = nullptr;

    // Whether the bar belongs on screen now: a story is in play and no menu, panel or held look hides it.
    static bool Wanted();

    // The buttons' actions.
    void Back();
    void History();
    void ToggleAuto();
    void ToggleSkip();
    void SkipToChoice();
    void QuickSave();
    void QuickLoad();
    void Settings();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Cubiclove
