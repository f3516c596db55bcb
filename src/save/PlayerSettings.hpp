// The player's reading and sound settings: text speed, auto-forward delay, volumes, skipping unread
// lines; kept in the preference store and put into the runner and the audio at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class PlayerSettings : public Component, public SingleInstance<PlayerSettings> {
public:
    struct Values {
        // Characters per second.
        float textSpeed = 1.0f / 0.03f;
        // Seconds that auto-forward waits after a line has typed out, before the time per character.
        float autoDelay = 1.5f;
        float bgmVolume = 0.7f;
        float seVolume = 0.9f;
        bool skipUnread = false;
        // 0, 1 or 2: 보통, 크게, 아주 크게.
        std::int32_t textSize = 0;
        // The dialogue box's fill, 0 to 1; the screens keep it where the text stays readable.
        float boxOpacity = DefaultBoxOpacity;
        // No sway, shake, zoom or spring; short cross-fades. Until the player picks it, what the platform
        // asks for.
        bool reducedMotion = false;
        bool reducedMotionChosen = false;
        // Lines read aloud by the platform's speech service.
        bool voice = false;

        template <class V>
        void Fields(V& v) {
            v("textSpeed", textSpeed);
            v("autoDelay", autoDelay);
            v("bgmVolume", bgmVolume);
            v("seVolume", seVolume);
            v("skipUnread", skipUnread);
            v("textSize", textSize);
            v("boxOpacity", boxOpacity);
            v("reducedMotion", reducedMotion);
            v("reducedMotionChosen", reducedMotionChosen);
            v("voice", voice);
        }
    };

    static constexpr const char* Key = "player_settings";
    static constexpr float DefaultBoxOpacity = 0.96f;
    static constexpr std::int32_t LargestTextSize = 2;
    // Slider ranges. The fastest text speed is a character a frame at 60 frames a second: every
    // character still comes on its own, so the line is seen to type at the slider's end too.
    static constexpr float MinTextSpeed = 10.0f;
    static constexpr float MaxTextSpeed = 60.0f;
    // Earlier versions let the text speed go up to this; such a value is read as the fastest speed now.
    static constexpr float FormerMaxTextSpeed = 100.0f;
    static constexpr float MinAutoDelay = 0.3f;
    static constexpr float MaxAutoDelay = 5.0f;
    // Auto-forward waits this much longer for every character of the line.
    static constexpr float AutoSecondsPerCharacter = 0.03f;

    const Values& Current() const { return values; }
    // Takes the values (clamped to their ranges) and applies them; writes them to the store when asked
    // (a slider being dragged writes once, on release), and to the device at the end of the frame.
    void Set(const Values& v, bool write = true);
    // Called with the values whenever they are applied (at start and on every change): the scene puts
    // the text size, the box's opacity and the motion into its own parts.
    void AddApplier(std::function<void(const Values&)> applier);
    // Reads the stored settings again (after an import) and applies them.
    void Reload();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply() const;
    void Load();

    Values values;
    bool stored = false;
    std::vector<std::function<void(const Values&)>> appliers;
};

}  // namespace Cubiclove
