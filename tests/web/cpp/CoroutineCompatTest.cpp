// The browser build's <coroutine> drives the game's frame routines as the standard header does.
#include <coroutine>

#include <gtest/gtest.h>

namespace {

// A minimal generator that checks the suspend, resume and finish cycle. Calling Count only creates
// the frame; each resume runs to the next co_yield, which leaves its number in the promise for the
// test to read. The wrapper's destructor frees the frame, which suspending at the end keeps alive
// until then.
struct Steps {
    struct promise_type {
        int value = 0;
        Steps get_return_object() { return Steps{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int v) {
            value = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    std::coroutine_handle<promise_type> handle;
    ~Steps() {
        if (handle) handle.destroy();
    }
};

Steps Count() {
    for (int i = 1; i <= 3; ++i) co_yield i;
}

TEST(CoroutineCompat, SuspendsAndResumesInOrder) {
    Steps steps = Count();
    int seen = 0;
    while (true) {
        // Resume comes before the done check: the first three calls yield 1, 2 and 3, and the
        // fourth leaves the loop in Count and finishes, with no new value to read.
        steps.handle.resume();
        if (steps.handle.done()) break;
        EXPECT_EQ(steps.handle.promise().value, ++seen);
    }
    EXPECT_EQ(seen, 3);
}

}  // namespace
