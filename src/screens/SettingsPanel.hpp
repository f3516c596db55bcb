// The settings panel: sliders for the text speed, the auto-forward delay, the dialogue box's
// transparency and the two volumes, switches for skipping unread lines, for reduced motion and for the
// voice (greyed, with the reason beside it, where the platform cannot speak), the text size, and a way
// back. Changes apply at once.
#pragma once

#include <array>
#include <string>

#include "platform/scene/SingleInstance.hpp"
#include "screens/ReadingPanel.hpp"

namespace Cubiclove {

class Button;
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
    void ToggleReducedMotion();
    void ToggleVoice();
    void SetTextSize(int step);

    static constexpr int Toggles = 3;
    static constexpr std::size_t VoiceToggle = 2;
    std::array<Row, 5> rows{};
    std::array<Text*, Toggles> toggleStates{};
    std::array<Image*, Toggles> toggleFills{};
    std::array<Button*, Toggles> toggleButtons{};
    std::array<Text*, Toggles> toggleLabels{};
    // Why the voice cannot be used here, beside its switch; the reason last shown.
    Text* voiceReason = nullptr;
    std::string shownReason;
    std::array<Image*, 3> sizeFills{};
    // The export and import buttons, shown when the panel opens over the title.
    GameObject* transferRow = nullptr;
};

}  // namespace Cubiclove
