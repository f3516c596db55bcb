// The settings panel: sliders for the text speed, the auto-forward delay, the dialogue box's
// transparency and the two volumes, switches for skipping unread lines, for reduced motion and for the
// voice (greyed, with the reason beside it, where the platform cannot speak), the text size, and a way
// back. Changes apply at once.
#pragma once

#include <array>
#include <string>

#include "platform/scene/SingleInstance.hpp"
#include "screens/ReadingPanel.hpp"
#include "screens/ScaledLabels.hpp"

namespace Cubiclove {

class Button;
class Image;
class ScrollView;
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
    // Places the rows for the text size in force: labels grow, rows grow with them, the switches take a row
    // each above the first size, and the rows scroll when they do not fit between header and footer.
    void LayOut(float scale);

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
    // The text size's steps, the one in force told to a screen reader as pressed.
    std::array<Button*, 3> sizeButtons{};
    // What LayOut moves: the slider rows with their label and value boxes, the switches, the text size's
    // label and steps, and the scrolling view over them.
    struct Placed {
        std::array<GameObject*, 5> rows{}, labels{}, values{}, tracks{};
        std::array<GameObject*, Toggles> toggles{};
        GameObject* voiceReason = nullptr;
        GameObject* sizeLabel = nullptr;
        std::array<GameObject*, 3> sizeSteps{};
        ScrollView* scroll = nullptr;
        GameObject* content = nullptr;
    } placed;
    ScaledLabels labels, footerLabels;
    float laidOutAt = 0;
    // The export and import buttons, shown when the panel opens over the title.
    GameObject* transferRow = nullptr;
};

}  // namespace Cubiclove
