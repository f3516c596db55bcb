// Speech on a desktop through speech-dispatcher. Every call into the service runs on a thread of its
// own, so that a service that is slow to start or stops answering never holds up a frame or the exit:
// the game only hands it texts and reads back whether the latest one is still being read.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/Speech.hpp"

namespace Cubiclove {

class SpeechDispatcher : public Speech {
public:
    SpeechDispatcher();
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    std::string Unavailable() const override;
    // Connects on the service's thread (speech-dispatcher may be started for it, which takes a moment);
    // until then the service is unavailable, "connecting".
    void Prepare() override;
    bool Preparing() const override;
    void Speak(const std::string& text) override;
    void Stop() override;
    bool Speaking() const override;

    // Reasons, as Unavailable gives them.
    static constexpr const char* ConnectingReason = "음성 서비스에 연결하는 중";
    static constexpr const char* UnreachableReason = "speech-dispatcher에 연결할 수 없음";
    static constexpr const char* NoKoreanReason = "speech-dispatcher에 한국어 음성이 없음";
    // At exit the service's thread is given this long to close the connection; a thread stuck in a
    // service that does not answer is left behind.
    static constexpr double CloseWaitSeconds = 1.0;

    // What the game and the service's thread share; it lives as long as either holds it.
    struct Link;

private:
    std::shared_ptr<Link> link;
    std::thread worker;
};

}  // namespace Cubiclove
