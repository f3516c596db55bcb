// The connection to speech-dispatcher, its Korean voice, and the readings' ends.
#include "platform/speechd/SpeechDispatcher.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// The service's notifications carry no pointer of ours; one game runs one speech service at a time.
std::atomic<SpeechDispatcher*> live{nullptr};

bool Korean(const char* language) {
    return language && std::string_view(language).substr(0, 2) == "ko";
}

}  // namespace

SpeechDispatcher::~SpeechDispatcher() {
    if (connector.joinable()) connector.join();
    if (connection) {
        spd_cancel(connection);
        // Closing stops the reader thread that runs the notifications.
        spd_close(connection);
    }
    SpeechDispatcher* self = this;
    live.compare_exchange_strong(self, nullptr);
}

std::string SpeechDispatcher::Unavailable() const {
    switch (state.load(std::memory_order_acquire)) {
        case State::Ready:
            return {};
        case State::Idle:
        case State::Connecting:
            return ConnectingReason;
        case State::NoKorean:
            return NoKoreanReason;
        case State::Unreachable:
            break;
    }
    // The connecting thread has no log of its own: what it found is told here, once.
    if (!failureLogged.exchange(true)) LogWarning("[음성] speech-dispatcher에 연결할 수 없음: " + failure);
    return UnreachableReason;
}

void SpeechDispatcher::Prepare() {
    State idle = State::Idle;
    if (!state.compare_exchange_strong(idle, State::Connecting)) return;
    live.store(this);
    connector = std::thread([this] { Connect(); });
}

// Runs on the connecting thread; nothing else touches the connection until state says Ready.
void SpeechDispatcher::Connect() {
    char* error = nullptr;
    SPDConnection* c = spd_open2("cubiclove", "lines", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!c) {
        failure = error ? error : "알 수 없는 까닭";
        std::free(error);
        state.store(State::Unreachable, std::memory_order_release);
        return;
    }
    std::free(error);
    bool korean = false;
    if (SPDVoice** voices = spd_list_synthesis_voices(c)) {
        for (SPDVoice** v = voices; *v && !korean; ++v) korean = Korean((*v)->language);
        free_spd_voices(voices);
    }
    if (!korean) {
        spd_close(c);
        state.store(State::NoKorean, std::memory_order_release);
        return;
    }
    spd_set_language(c, "ko");
    c->callback_end = &SpeechDispatcher::Finished;
    c->callback_cancel = &SpeechDispatcher::Finished;
    spd_set_notification_on(c, SPD_END);
    spd_set_notification_on(c, SPD_CANCEL);
    connection = c;
    state.store(State::Ready, std::memory_order_release);
}

void SpeechDispatcher::Finished(std::size_t messageId, std::size_t, SPDNotificationType) {
    if (SpeechDispatcher* self = live.load()) self->Done(static_cast<int>(messageId));
}

void SpeechDispatcher::Done(int messageId) {
    int seen = finished.load();
    while (messageId > seen && !finished.compare_exchange_weak(seen, messageId)) {
    }
}

void SpeechDispatcher::Speak(const std::string& text) {
    if (state.load(std::memory_order_acquire) != State::Ready) return;
    Stop();
    const int id = spd_say(connection, SPD_TEXT, text.c_str());
    if (id < 0) {
        LogWarning("[음성] speech-dispatcher가 대사를 받지 않음");
        return;
    }
    // An end that came before this store is already counted: the message is not taken as being read.
    current.store(id);
}

void SpeechDispatcher::Stop() {
    if (state.load(std::memory_order_acquire) != State::Ready) return;
    spd_cancel(connection);
    Done(current.load());
}

bool SpeechDispatcher::Speaking() const {
    return state.load(std::memory_order_acquire) == State::Ready && current.load() > finished.load();
}

}  // namespace Cubiclove
