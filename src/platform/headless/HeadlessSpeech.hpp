// Speech without a voice: remembers what it was asked to read and stays "speaking" for as long as a
// voice would take over that text, on the stepped clock, so that waiting for it can be tested.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/Speech.hpp"

namespace Cubiclove {

class HeadlessSpeech : public Speech {
public:
    // A voice takes this long to start, then this long for every character (Korean speech runs at
    // about eight syllables a second).
    static constexpr double LeadSeconds = 0.25;
    static constexpr double SecondsPerCharacter = 0.125;
    // A game that plays on for hours keeps only the latest texts: once there are twice this many, the
    // older half goes.
    static constexpr std::size_t HistoryKept = 4096;

    explicit HeadlessSpeech(const Clock& steppedClock) : clock(steppedClock) {}

    // Seconds the fake voice takes over text.
    static double SecondsFor(const std::string& text);

    std::string Unavailable() const override { return unavailable; }
    bool Preparing() const override { return preparing; }
    void Speak(const std::string& text) override;
    void Stop() override;
    bool Speaking() const override;

    // Set to a reason to play a platform whose service is absent; empty, text is "read".
    std::string unavailable;
    // Set with a reason to play a service still getting ready.
    bool preparing = false;
    // Every text given to Speak, in order, and how many times a reading was cut off by Stop.
    std::vector<std::string> spoken;
    int stops = 0;

private:
    const Clock& clock;
    double endsAt = 0;
};

}  // namespace Cubiclove
