// Speech in the browser: the page's speech synthesis with a Korean voice (ko-KR first).
#pragma once

#include "platform/Speech.hpp"

namespace Cubiclove {

class WebSpeech : public Speech {
public:
    ~WebSpeech() override;
    std::string Unavailable() const override;
    // Looks for a Korean voice, again whenever the browser's list of voices changes (it often arrives
    // late), and lets a phone's first touch unlock speech, which some allow only from a gesture.
    void Prepare() override;
    // Until its voices have come, for a few seconds after Prepare.
    bool Preparing() const override;
    void Speak(const std::string& text) override;
    void Stop() override;
    bool Speaking() const override;
};

}  // namespace Cubiclove
