// The player's reading and sound settings: text speed, auto-forward delay, volumes, skipping unread
// lines; kept in the preference store and put into the runner and the audio at once.
#pragma once

#include <string>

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

        template <class V>
        void Fields(V& v) {
            v("textSpeed", textSpeed);
            v("autoDelay", autoDelay);
            v("bgmVolume", bgmVolume);
            v("seVolume", seVolume);
            v("skipUnread", skipUnread);
        }
    };

    static constexpr const char* Key = "player_settings";
    // Slider ranges.
    static constexpr float MinTextSpeed = 10.0f;
    static constexpr float MaxTextSpeed = 100.0f;
    static constexpr float MinAutoDelay = 0.3f;
    static constexpr float MaxAutoDelay = 5.0f;
    // Auto-forward waits this much longer for every character of the line.
    static constexpr float AutoSecondsPerCharacter = 0.03f;

    const Values& Current() const { return values; }
    // Takes the values (clamped to their ranges) and applies them; writes them to the store when asked
    // (a slider being dragged writes once, on release), and to the device at the end of the frame.
    void Set(const Values& v, bool write = true);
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
};

}  // namespace Cubiclove
