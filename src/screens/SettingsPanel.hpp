// The settings panel: sliders for the text speed, the auto-forward delay and the two volumes, the
// toggle for skipping unread lines, and a way back. Changes apply at once.
#pragma once

#include <array>

#include "platform/scene/SingleInstance.hpp"
#include "screens/ReadingPanel.hpp"

namespace Cubiclove {

class Image;
class Slider;
class Text;

class SettingsPanel : public ReadingPanel, public SingleInstance<SettingsPanel> {
public:
    static SettingsPanel& Build(GameObject& canvas, GameObject& host);

    void Open();
    // Puts the settings in force into the rows.
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Row {
        Slider* slider = nullptr;
        Text* value = nullptr;
    };
    void Changed(int row, float fraction, bool final);
    void ToggleSkipUnread();

    std::array<Row, 4> rows{};
    Text* toggleState = nullptr;
    Image* toggleFill = nullptr;
    // The export and import buttons, shown when the panel opens over the title.
    GameObject* transferRow = nullptr;
};

}  // namespace Cubiclove
