// The service's thread: the connection to speech-dispatcher, its Korean voice, the texts handed over,
// and the readings' ends learnt from the service's notifications.
#include "platform/speechd/SpeechDispatcher.hpp"

#include <libspeechd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/Log.hpp"

namespace Cubiclove {

enum class SpeechState { Idle, Connecting, Ready, Unreachable, NoKorean };

// Readings are counted by the game (a number for every Speak) and by the service (its message
// numbers); both only grow. A reading is going on while the latest number given is above the latest
// one known to be over.
struct SpeechDispatcher::Link {
    std::atomic<SpeechState> state{SpeechState::Idle};
    // Written by the service's thread before state leaves Connecting, read only after.
    std::string failure;
    std::atomic<bool> failureLogged{false};

    std::mutex mutex;
    std::condition_variable wake;
    // The latest command not yet carried out: a text to read (with its number), or a stop.
    std::optional<std::string> text;
    std::uint32_t textNumber = 0;
    bool stop = false;
    bool quit = false;
    bool closed = false;

    std::atomic<std::uint32_t> given{0};
    std::atomic<std::uint32_t> over{0};
    // The service's message number of the reading sent last (high half) and the game's number for it.
    std::atomic<std::uint64_t> sent{0};
    std::atomic<int> finishedMessage{0};

    void Over(std::uint32_t number) {
        std::uint32_t seen = over.load();
        while (number > seen && !over.compare_exchange_weak(seen, number)) {
        }
    }
    void Finished(int message) {
        int seen = finishedMessage.load();
        while (message > seen && !finishedMessage.compare_exchange_weak(seen, message)) {
        }
        const std::uint64_t last = sent.load();
        if (message >= static_cast<int>(last >> 32)) Over(static_cast<std::uint32_t>(last));
    }
    void Run();
    SPDConnection* Connect();
};

namespace {

// The service's notifications carry no pointer of ours; one game has one speech service at a time.
// A link is never freed while its connection (whose reader thread runs the notifications) is open.
std::atomic<SpeechDispatcher::Link*> live{nullptr};

void Notified(std::size_t message, std::size_t, SPDNotificationType) {
    if (SpeechDispatcher::Link* link = live.load()) link->Finished(static_cast<int>(message));
}

bool Korean(const char* language) {
    return language && std::string_view(language).substr(0, 2) == "ko";
}

}  // namespace

SPDConnection* SpeechDispatcher::Link::Connect() {
    char* error = nullptr;
    SPDConnection* c = spd_open2("cubiclove", "lines", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!c) {
        failure = error ? error : "알 수 없는 까닭";
        std::free(error);
        state.store(SpeechState::Unreachable);
        return nullptr;
    }
    std::free(error);
    bool korean = false;
    if (SPDVoice** voices = spd_list_synthesis_voices(c)) {
        for (SPDVoice** v = voices; *v && !korean; ++v) korean = Korean((*v)->language);
        free_spd_voices(voices);
    }
    if (!korean) {
        spd_close(c);
        state.store(SpeechState::NoKorean);
        return nullptr;
    }
    spd_set_language(c, "ko");
    c->callback_end = &Notified;
    c->callback_cancel = &Notified;
    spd_set_notification_on(c, SPD_END);
    spd_set_notification_on(c, SPD_CANCEL);
    state.store(SpeechState::Ready);
    return c;
}

void SpeechDispatcher::Link::Run() {
    SPDConnection* c = Connect();
    std::unique_lock lock(mutex);
    while (c) {
        wake.wait(lock, [this] { return quit || stop || text; });
        if (quit) break;
        const bool cancel = stop || text;
        std::optional<std::string> say = std::move(text);
        const std::uint32_t number = textNumber;
        text.reset();
        stop = false;
        lock.unlock();
        if (cancel) spd_cancel(c);
        if (say) {
            const int message = spd_say(c, SPD_TEXT, say->c_str());
            if (message < 0) {
                Over(number);
            } else {
                sent.store((static_cast<std::uint64_t>(message) << 32) | number);
                // An end that came before the store above is already counted.
                if (finishedMessage.load() >= message) Over(number);
            }
        }
        lock.lock();
    }
    lock.unlock();
    if (c) {
        spd_cancel(c);
        spd_close(c);
    }
    lock.lock();
    closed = true;
    wake.notify_all();
}

SpeechDispatcher::SpeechDispatcher() : link(std::make_shared<Link>()) {}

SpeechDispatcher::~SpeechDispatcher() {
    if (!worker.joinable()) return;
    std::unique_lock lock(link->mutex);
    link->quit = true;
    link->wake.notify_all();
    const bool closed = link->wake.wait_for(lock, std::chrono::duration<double>(CloseWaitSeconds),
                                            [this] { return link->closed; });
    lock.unlock();
    if (closed) {
        worker.join();
        Link* self = link.get();
        live.compare_exchange_strong(self, nullptr);
    } else {
        // Stuck in a service that does not answer: the thread keeps the link and goes with the process.
        worker.detach();
    }
}

std::string SpeechDispatcher::Unavailable() const {
    switch (link->state.load()) {
        case SpeechState::Ready:
            return {};
        case SpeechState::Idle:
        case SpeechState::Connecting:
            return ConnectingReason;
        case SpeechState::NoKorean:
            return NoKoreanReason;
        case SpeechState::Unreachable:
            break;
    }
    // The service's thread has no log of its own: what it found is told here, once.
    if (!link->failureLogged.exchange(true))
        LogWarning("[음성] speech-dispatcher에 연결할 수 없음: " + link->failure);
    return UnreachableReason;
}

void SpeechDispatcher::Prepare() {
    SpeechState idle = SpeechState::Idle;
    if (!link->state.compare_exchange_strong(idle, SpeechState::Connecting)) return;
    live.store(link.get());
    worker = std::thread([shared = link] { shared->Run(); });
}

bool SpeechDispatcher::Preparing() const {
    return link->state.load() == SpeechState::Connecting;
}

void SpeechDispatcher::Speak(const std::string& text) {
    if (link->state.load() != SpeechState::Ready) return;
    const std::uint32_t number = link->given.fetch_add(1) + 1;
    const std::lock_guard lock(link->mutex);
    link->text = text;
    link->textNumber = number;
    link->stop = false;
    link->wake.notify_all();
}

void SpeechDispatcher::Stop() {
    if (link->state.load() != SpeechState::Ready) return;
    link->Over(link->given.load());
    const std::lock_guard lock(link->mutex);
    link->text.reset();
    link->stop = true;
    link->wake.notify_all();
}

bool SpeechDispatcher::Speaking() const {
    return link->state.load() == SpeechState::Ready && link->given.load() > link->over.load();
}

}  // namespace Cubiclove
