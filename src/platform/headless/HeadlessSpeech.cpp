// The headless speech's timing and record.
#include "platform/headless/HeadlessSpeech.hpp"

#include "platform/Format.hpp"
#include "platform/Log.hpp"

namespace Cubiclove {

// Speak stores a text and sets a deadline from its character count; Speaking compares that with
// the clock, and Stop counts a cut-off only while the deadline lies ahead.
double HeadlessSpeech::SecondsFor(const std::string& text) {
    return LeadSeconds + SecondsPerCharacter * static_cast<double>(Utf8Length(text));
}

void HeadlessSpeech::Speak(const std::string& text) {
    if (!unavailable.empty()) return;
    // At 8192 texts the oldest 4096 go before the new one is added, which leaves 4097.
    if (spoken.size() >= 2 * HistoryKept)
        spoken.erase(spoken.begin(), spoken.begin() + static_cast<std::ptrdiff_t>(HistoryKept));
    spoken.push_back(text);
    endsAt = clock.RealTime() + SecondsFor(text);
    LogInfo("[음성] " + text);
}

void HeadlessSpeech::Stop() {
    if (Speaking()) ++stops;
    endsAt = 0;
}

bool HeadlessSpeech::Speaking() const {
    return unavailable.empty() && clock.RealTime() < endsAt;
}

}  // namespace Cubiclove
