// Frame routines: cooperative tasks on C++20 coroutines, resumed by the scene once per frame.
//
// A routine runs within the call that starts it up to its first wait. It may wait one frame
// (co_await NextFrame()), one frame of the slower beat that idle motion runs at (co_await
// NextIdleFrame(), for motions that take their step from the frame's time), seconds of scaled game time
// (co_await WaitSeconds(s)), seconds of real time (co_await WaitRealSeconds(s)), or another routine (co_await
// Child()). A child that finishes at once hands control back through the scheduler's loop, never through a
// chain of nested resumptions, so the stack does not grow whatever the optimisation level.
#pragma once

#include <coroutine>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Cubiclove {

class Component;
class RoutineScheduler;

struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    void await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}

    std::coroutine_handle<> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

enum class WaitKind { None, Frame, IdleFrame, GameSeconds, RealSeconds };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {WaitKind::Frame, 0};
}
inline WaitAwaiter NextIdleFrame() {
    return {WaitKind::IdleFrame, 0};
}
inline WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
inline WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}

struct RoutineRecord {
    Component* owner = nullptr;
    std::vector<std::coroutine_handle<>> stack;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    ~RoutineRecord();
};

// Refers to a started routine; empty once the routine has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record(std::move(r)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    void Reset() { record.reset(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineRecord> record;
};

// When the routines want their next frame. A window loop sleeps until then, or until input comes.
struct FrameDemand {
    // A frame at the normal rate, or at the slower beat of idle motion.
    bool frame = false;
    bool idleFrame = false;
    // The earliest wake-up of a timed wait, in game and in real seconds; infinity for none.
    double gameDeadline = std::numeric_limits<double>::infinity();
    double realDeadline = std::numeric_limits<double>::infinity();
    bool Any() const {
        return frame || idleFrame || gameDeadline < std::numeric_limits<double>::infinity() ||
               realDeadline < std::numeric_limits<double>::infinity();
    }
};

class RoutineScheduler {
public:
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    // Called at the start of each frame, before anything can start a routine in it.
    void BeginFrame(std::uint64_t frame, double gameTime, double realTime);
    // Resumes every routine whose wait is over; a routine that waited in this frame waits for the next.
    void Step();
    void Clear();
    std::size_t Count() const;
    // Adds what the waiting routines need to demand.
    void AddDemand(FrameDemand& demand) const;
    // Forgets routines that have finished or were stopped; Step does it at the end of every frame.
    void RemoveFinished();

private:
    void Resume(const std::shared_ptr<RoutineRecord>& record);
    std::vector<std::shared_ptr<RoutineRecord>> records;
    std::uint64_t frame = 0;
    double gameTime = 0;
    double realTime = 0;
};

}  // namespace Cubiclove
