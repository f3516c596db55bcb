// The routine scheduler: a trampoline over each routine's stack of coroutine frames.
#include "platform/scene/Routine.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// The routine being resumed, and the wait it asked for; set around every resumption.
thread_local RoutineRecord* currentRecord = nullptr;

// The frame number and clock readings last given to BeginFrame. Resume copies them here so that a
// wait can work out its wake time without knowing the scheduler.
struct SchedulerTimes {
    std::uint64_t frame;
    double gameTime;
    double realTime;
};
thread_local SchedulerTimes currentTimes{};

// Slack for rounding in timed waits: one due at 2.0 is already over when the clock reads
// 1.99999995.
constexpr double TimeEpsilon = 1e-7;

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    LogError("[Routine] 루틴에서 예외 발생");
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Release moves the child's frame onto the record's stack, which has to destroy it from then on;
// the emptied Routine object no longer does.
void Routine::await_suspend(std::coroutine_handle<>) {
    // The parent stays suspended; the scheduler's loop runs the child next.
    currentRecord->stack.push_back(Release());
}

// Runs inside Resume, which has set currentRecord, and leaves the wait in the record for Step and
// AddDemand to read. WaitSeconds(2) at game time 10 gives a wakeAt of 12.
void WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    RoutineRecord* r = currentRecord;
    r->wait = kind;
    // Step passes over a routine suspended in the current frame, so even a wait of zero seconds
    // lasts until the next one.
    r->suspendedFrame = currentTimes.frame;
    if (kind == WaitKind::GameSeconds) r->wakeAt = currentTimes.gameTime + seconds;
    if (kind == WaitKind::RealSeconds) r->wakeAt = currentTimes.realTime + seconds;
}

RoutineRecord::~RoutineRecord() {
    for (auto h : stack) h.destroy();
}

bool RoutineHandle::Running() const {
    auto r = record.lock();
    return r && !r->finished && !r->stopRequested;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto record = std::make_shared<RoutineRecord>();
    record->owner = owner;
    auto h = routine.Release();
    if (!h) return {};
    record->stack.push_back(h);
    // Listed before its first run, so that a StopAll called by the routine itself finds it.
    records.push_back(record);
    Resume(record);
    return RoutineHandle(record);
}

// Runs the top frame until the routine waits, ends or is stopped. A routine may start another,
// which nests this call, so the outer record and times are saved here and put back at the end.
void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
    RoutineRecord* savedRecord = currentRecord;
    const SchedulerTimes savedTimes = currentTimes;
    currentRecord = record.get();
    currentTimes = {frame, gameTime, realTime};
    record->running = true;
    while (!record->stack.empty() && !record->stopRequested) {
        auto h = record->stack.back();
        // Cleared first, so that None after the resumption means a child was pushed, while a real
        // wait shows its kind.
        record->wait = WaitKind::None;
        const std::size_t depth = record->stack.size();
        h.resume();
        if (record->stopRequested) break;
        if (h.done()) {
            // The frame at the top finished: drop it and carry on with its parent in this loop.
            h.destroy();
            record->stack.erase(record->stack.begin() + static_cast<std::ptrdiff_t>(depth - 1));
            continue;
        }
        if (record->wait != WaitKind::None) break;
        // Otherwise it pushed a child, which the loop runs next.
    }
    record->running = false;
    // A stop asked for while the routine ran is carried out only now: Stop leaves running frames
    // alone, because destroying a coroutine that is not suspended is undefined behaviour.
    if (record->stopRequested || record->stack.empty()) {
        for (auto h : record->stack) h.destroy();
        record->stack.clear();
        record->finished = true;
    }
    currentRecord = savedRecord;
    currentTimes = savedTimes;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto r = handle.record.lock();
    if (!r || r->finished) return;
    r->stopRequested = true;
    if (!r->running) {
        for (auto h : r->stack) h.destroy();
        r->stack.clear();
        r->finished = true;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& r : records)
        if (r->owner == owner && !r->finished) Stop(RoutineHandle(r));
}

void RoutineScheduler::BeginFrame(std::uint64_t frameIndex, double game, double real) {
    frame = frameIndex;
    gameTime = game;
    realTime = real;
}

void RoutineScheduler::Step() {
    // The count is fixed first: routines started during this step are added behind it and have
    // already run to their first wait.
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because a resumed routine may start another and make the list
        // reallocate.
        auto r = records[i];
        if (r->finished || r->stopRequested || r->running) continue;
        if (r->suspendedFrame >= frame) continue;
        bool ready = false;
        switch (r->wait) {
            case WaitKind::Frame:
            case WaitKind::IdleFrame:
                ready = true;
                break;
            case WaitKind::GameSeconds:
                ready = gameTime + TimeEpsilon >= r->wakeAt;
                break;
            case WaitKind::RealSeconds:
                ready = realTime + TimeEpsilon >= r->wakeAt;
                break;
            case WaitKind::None:
                ready = true;
                break;
        }
        if (ready) Resume(r);
    }
    std::erase_if(records, [](const std::shared_ptr<RoutineRecord>& r) { return r->finished; });
}

void RoutineScheduler::RemoveFinished() {
    std::erase_if(records, [](const std::shared_ptr<RoutineRecord>& r) { return r->finished; });
}

void RoutineScheduler::Clear() {
    // Stopping destroys the suspended frames; a record that is still running stays alive through
    // the pointer held by Start or Step.
    for (auto& r : records) Stop(RoutineHandle(r));
    records.clear();
}

// Merges into what the caller has already put in: flags are only switched on and deadlines only
// moved earlier, so 12 and 9.5 leave 9.5.
void RoutineScheduler::AddDemand(FrameDemand& demand) const {
    for (const auto& r : records) {
        if (r->finished || r->stopRequested) continue;
        switch (r->wait) {
            case WaitKind::None:
            case WaitKind::Frame:
                demand.frame = true;
                break;
            case WaitKind::IdleFrame:
                demand.idleFrame = true;
                break;
            case WaitKind::GameSeconds:
                demand.gameDeadline = std::min(demand.gameDeadline, r->wakeAt);
                break;
            case WaitKind::RealSeconds:
                demand.realDeadline = std::min(demand.realDeadline, r->wakeAt);
                break;
        }
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace Cubiclove
