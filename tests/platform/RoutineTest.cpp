// Frame routines: when they run, how they wait, how they stop.
#include <gtest/gtest.h>

#include "platform/Clock.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {
namespace {

// Drives coroutines through a scene one fixed frame at a time and checks what ran from a log or
// counters. Probe supplies the routines: one that awaits a child and then a delay, one that nests
// deeply, and one that never ends. The fixture puts a stepped clock into the platform services
// before the scene starts, and its Frame moves that clock by 1/60 s before running the scene, so
// waits depend on no real time.
class Probe : public Component {
public:
    std::vector<std::string> log;
    Routine Child(bool waits) {
        log.push_back("child");
        if (waits) co_await NextFrame();
        log.push_back("child done");
    }
    Routine Main(bool childWaits) {
        log.push_back("start");
        co_await Child(childWaits);
        log.push_back("after child");
        co_await WaitSeconds(0.05);
        log.push_back("after wait");
    }
    Routine Deep(int n) {
        if (n > 0) co_await Deep(n - 1);
    }
    Routine Loop(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame();
        }
    }
};

struct RoutineFixture : ::testing::Test {
    SteppedClock clock;
    PlatformServices services{};
    // Declared after the services and before the scene, so on teardown the scene goes first, then
    // the scope, then the services and clock.
    std::unique_ptr<ServicesScope> scope;
    Scene scene;
    Probe* probe = nullptr;
    void SetUp() override {
        services.clock = &clock;
        scope = std::make_unique<ServicesScope>(services);
        probe = &scene.CreateObject("probe").AddComponent<Probe>();
        scene.Start();
    }
    void Frame() {
        clock.Step(1.0 / 60.0);
        scene.RunFrame();
    }
};

TEST_F(RoutineFixture, RunsToFirstWaitInsideStart) {
    probe->StartRoutine(probe->Main(false));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"start", "child", "child done", "after child"}));
    // Two frames make about 0.033 s, still short of the 0.05 s wait.
    Frame();
    Frame();
    EXPECT_EQ(probe->log.size(), 4u);
    Frame();  // 3/60 s >= 0.05 s
    EXPECT_EQ(probe->log.back(), "after wait");
}

TEST_F(RoutineFixture, WaitingChildResumesParentAfterIt) {
    probe->StartRoutine(probe->Main(true));
    EXPECT_EQ(probe->log.back(), "child");
    // One frame both finishes the child and carries the parent on to its own wait.
    Frame();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"start", "child", "child done", "after child"}));
}

TEST_F(RoutineFixture, DeepChainOfInstantChildrenDoesNotGrowTheStack) {
    // No level waits for a frame, so all 200000 finish inside StartRoutine and the handle is
    // already done.
    auto handle = probe->StartRoutine(probe->Deep(200000));
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineFixture, StopAndDisableEndRoutines) {
    int a = 0, b = 0;
    auto ha = probe->StartRoutine(probe->Loop(&a));
    probe->StartRoutine(probe->Loop(&b));
    Frame();
    // One count comes from the start and one from the frame.
    EXPECT_EQ(a, 2);
    probe->StopRoutine(ha);
    EXPECT_FALSE(ha.Running());
    Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    probe->Object().SetActive(false);
    probe->Object().SetActive(true);
    // Switching the object back on does not revive the loop that switching it off ended, so b
    // stays at 3.
    Frame();
    EXPECT_EQ(b, 3);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
}  // namespace Cubiclove
