// The heroine's eye and mouth overlays: placed by the parts table, blinking at random, flapping while text
// types.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace Cubiclove {

class StoryControl;
class Image;
class RectTransform;

class FacePartsController : public Component {
public:
    // One row of the parts table "Parts/parts". A box is [left, top, right, bottom] as fractions of the
    // overlay's parent rect, from its top-left corner, y down; numbers after the fourth are ignored.
    struct Row {
        std::string key;
        std::vector<float> eye;
        std::vector<float> mouth;
        template <class V>
        void Fields(V& v) {
            v("key", key);
            v("eye", eye);
            v("mouth", mouth);
        }
    };
    struct Table {
        std::vector<Row> rows;
        template <class V>
        void Fields(V& v) {
            v("rows", rows);
        }
    };

    // Wired by the scene. Each overlay's rect should be a child of a rect covering the character picture.
    // Without dialogue, the runner's Instance drives the mouth.
    Image* characterImage = nullptr;
    RectTransform* eyeRect = nullptr;
    Image* eyeImage = nullptr;
    RectTransform* mouthRect = nullptr;
    Image* mouthImage = nullptr;
    StoryControl* dialogue = nullptr;

    // Settings, seconds and probabilities.
    float blinkMin = 2.6f;
    float blinkMax = 6.5f;
    float blinkClose = 0.07f;
    float blinkOpen = 0.11f;
    float doubleChance = 0.22f;
    float mouthMinFrame = 0.07f;
    float mouthMaxFrame = 0.15f;
    float mouthPauseChance = 0.22f;

    static constexpr const char* TablePath = "Parts/parts";
    static constexpr float DoubleBlinkGap = 0.13f;
    // How often a blink that fell due under a menu looks whether the menu has gone.
    static constexpr float AmbientRestPoll = 0.25f;
    static constexpr float MouthPauseMin = 0.1f;
    static constexpr float MouthPauseMax = 0.22f;
    // The eye overlay's vertical scale never goes below this.
    static constexpr float EyeFloor = 0.001f;

    // Places and shows the overlays of this character and emotion and starts blinking; hides them when
    // the table has no row or there is no eye picture.
    void Apply(const std::string& charId, const std::string& emotion);
    void StopAll();
    // Stops both loops, shows or hides the eye overlay, hides the mouth (only the mouth loop shows it).
    void SetActive(bool on);
    // Anchors rect over box within its parent, pivot at its top edge; a box of fewer than four numbers
    // places nothing.
    static void Place(RectTransform* rect, const std::vector<float>& box);

    // Run-time state.
    const Row* FindRow(const std::string& key) const;
    std::size_t RowCount() const { return table.size(); }
    bool Blinking() const { return blinkLoop.Running(); }
    bool MouthMoving() const { return mouthLoop.Running(); }
    float EyeFullHeight() const { return eyeFullHeight; }
    bool WasTyping() const { return wasTyping; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void LoadTable();
    void SetEyeOpen(float t);
    const StoryControl* Runner() const;
    void StartMouthLoop();
    Routine BlinkLoop();
    Routine Blink();
    Routine MouthLoop();

    std::map<std::string, Row> table;
    RoutineHandle blinkLoop;
    RoutineHandle mouthLoop;
    float eyeFullHeight = 0;
    bool wasTyping = false;
};

}  // namespace Cubiclove
