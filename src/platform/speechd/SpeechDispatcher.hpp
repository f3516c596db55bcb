// Speech on a desktop through speech-dispatcher: connects in the background when first asked, reads in
// Korean, and learns the end of each reading from the service's notifications.
#pragma once

#include <libspeechd.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "platform/Speech.hpp"

namespace Cubiclove {

class SpeechDispatcher : public Speech {
public:
    SpeechDispatcher() = default;
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    std::string Unavailable() const override;
    // Connects on a thread of its own (speech-dispatcher may be started for it, which takes a moment);
    // until then the service is unavailable, "connecting".
    void Prepare() override;
    void Speak(const std::string& text) override;
    void Stop() override;
    bool Speaking() const override;

    // Reasons, as Unavailable gives them.
    static constexpr const char* ConnectingReason = "음성 서비스에 연결하는 중";
    static constexpr const char* UnreachableReason = "speech-dispatcher에 연결할 수 없음";
    static constexpr const char* NoKoreanReason = "speech-dispatcher에 한국어 음성이 없음";

private:
    enum class State { Idle, Connecting, Ready, Unreachable, NoKorean };
    void Connect();
    // The service's notifications, on its own reader thread: a reading ended or was cut off.
    static void Finished(std::size_t messageId, std::size_t clientId, SPDNotificationType type);
    void Done(int messageId);

    std::atomic<State> state{State::Idle};
    std::thread connector;
    // Written by the connecting thread before state turns Ready, read only after.
    SPDConnection* connection = nullptr;
    std::string failure;
    mutable std::atomic<bool> failureLogged{false};
    // The latest message given to the service and the latest one known to be over: a message is being
    // read while it is newer than the latest one over (message numbers grow).
    std::atomic<int> current{0};
    std::atomic<int> finished{0};
};

}  // namespace Cubiclove
