// When the scene needs its next frame: what the waiting routines and this frame's requests ask for,
// and the idle motion of the heroine keeping to the slow beat.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/ui/Image.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/SpriteWarp.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

constexpr double Never = std::numeric_limits<double>::infinity();

class Waiter : public Component {
public:
    std::function<Routine()> make;
    RoutineHandle handle;
    void Begin() { handle = StartRoutine(make()); }
};

struct DemandCase {
    const char* name;
    std::function<Routine()> routine;
    bool frame, idleFrame;
    double gameIn, realIn;
};

void PrintTo(const DemandCase& c, std::ostream* os) {
    *os << c.name;
}

const DemandCase Demands[] = {
    {"next_frame", [] { return [](void) -> Routine { co_await NextFrame(); }(); }, true, false, Never, Never},
    {"next_idle_frame", [] { return [](void) -> Routine { co_await NextIdleFrame(); }(); }, false, true,
     Never, Never},
    {"game_seconds", [] { return [](void) -> Routine { co_await WaitSeconds(2.5); }(); }, false, false, 2.5,
     Never},
    {"real_seconds", [] { return [](void) -> Routine { co_await WaitRealSeconds(0.75); }(); }, false, false,
     Never, 0.75},
    {"finished", [] { return [](void) -> Routine { co_return; }(); }, false, false, Never, Never},
};

class FrameDemandOfRoutine : public ::testing::TestWithParam<DemandCase> {};

TEST_P(FrameDemandOfRoutine, IsWhatItWaitsFor) {
    const DemandCase& c = GetParam();
    TestScene t;
    auto& waiter = t.scene->CreateObject("Waiter").AddComponent<Waiter>();
    waiter.make = c.routine;
    t.Start();
    t.Frames(3);
    EXPECT_FALSE(t.scene->NextFrameDemand().Any());
    const double game = t.clock.GameTime(), real = t.clock.RealTime();
    waiter.Begin();
    const FrameDemand d = t.scene->NextFrameDemand();
    EXPECT_EQ(d.frame, c.frame);
    EXPECT_EQ(d.idleFrame, c.idleFrame);
    EXPECT_DOUBLE_EQ(d.gameDeadline - game, c.gameIn);
    EXPECT_DOUBLE_EQ(d.realDeadline - real, c.realIn);
    // Stopped, it asks for nothing.
    waiter.StopRoutine(waiter.handle);
    EXPECT_FALSE(t.scene->NextFrameDemand().Any());
}

INSTANTIATE_TEST_SUITE_P(Waits, FrameDemandOfRoutine, ::testing::ValuesIn(Demands),
                         [](const ::testing::TestParamInfo<DemandCase>& param) { return param.param.name; });

class Requester : public Component {
public:
    int frames = 0;

protected:
    void Update() override {
        if (frames-- > 0) GetScene().RequestFrame(FrameBeat::Full);
    }
};

TEST(FrameDemandTest, ARequestLastsUntilTheNextFrame) {
    TestScene t;
    auto& requester = t.scene->CreateObject("Requester").AddComponent<Requester>();
    t.Start();
    requester.frames = 2;
    t.Frame();
    EXPECT_TRUE(t.scene->NextFrameDemand().frame);
    t.Frame();
    EXPECT_TRUE(t.scene->NextFrameDemand().frame);
    t.Frame();
    EXPECT_FALSE(t.scene->NextFrameDemand().Any());
}

// The heroine standing still on screen: breath, sway and the hair and chest springs ask for the idle beat
// and nothing faster.
TEST(FrameDemandTest, TheHeroinesIdleMotionKeepsToTheIdleBeat) {
    TestScene t;
    GameObject& picture = t.scene->CreateObject("Character");
    picture.AddComponent<Image>().SetSprite(t.resources.AddPicture("Characters/세라_neutral", 8, 8));
    picture.AddComponent<CharacterMotion>();
    auto& warp = picture.AddComponent<SpriteWarp>();
    t.resources.AddPicture("Warp/세라", 2, 2, std::vector<std::uint8_t>(16, 200));
    t.Start();
    warp.SetCharacter("세라");
    t.Frames(2);
    const FrameDemand d = t.scene->NextFrameDemand();
    EXPECT_TRUE(d.idleFrame);
    EXPECT_FALSE(d.frame);
    picture.SetActive(false);
    t.Frame();
    EXPECT_FALSE(t.scene->NextFrameDemand().Any());
}

// A menu over her: her pose, hair and springs stand still and ask for no frame; when it goes she goes
// on from the pose she had, as if the time under the menu had not passed.
TEST(FrameDemandTest, UnderACoverHerAmbientMotionRestsAndGoesOnWhereItWas) {
    TestScene t;
    GameObject& picture = t.scene->CreateObject("Character");
    picture.AddComponent<Image>().SetSprite(t.resources.AddPicture("Characters/세라_neutral", 8, 8));
    auto& motion = picture.AddComponent<CharacterMotion>();
    auto& warp = picture.AddComponent<SpriteWarp>();
    t.resources.AddPicture("Warp/세라", 2, 2, std::vector<std::uint8_t>(16, 200));
    bool covered = false;
    t.scene->SetAmbientRest([&covered] { return covered; });
    t.Start();
    warp.SetCharacter("세라");
    t.Frames(30);
    covered = true;
    t.Frame();
    const Vector2 pos = picture.Rect().anchoredPosition;
    const Vector3 scale = picture.Rect().localScale;
    const float hair = warp.HairOffset();
    t.Frames(90);
    EXPECT_EQ(picture.Rect().anchoredPosition, pos);
    EXPECT_EQ(picture.Rect().localScale, scale);
    EXPECT_EQ(warp.HairOffset(), hair);
    EXPECT_FALSE(t.scene->NextFrameDemand().Any());
    // A tap motion still moves her under the cover.
    motion.ExternalOffset = {5, 0};
    t.Frame();
    EXPECT_FLOAT_EQ(picture.Rect().anchoredPosition.x, pos.x + 5);
    motion.ExternalOffset = {0, 0};
    t.Frame();
    covered = false;
    // The first frame after the cover takes one step from where she was, not a jump.
    t.Frame();
    EXPECT_NEAR(picture.Rect().anchoredPosition.x, pos.x, 0.05f);
    EXPECT_NEAR(picture.Rect().localScale.y, scale.y, 0.0005f);
    EXPECT_TRUE(t.scene->NextFrameDemand().idleFrame);
}

// Her hair and chest springs come out the same whether frames come at the normal rate or the idle beat.
TEST(FrameDemandTest, TheSpringsDoNotDependOnTheBeat) {
    struct Run {
        float hair, chest;
    };
    const auto play = [](double dt) {
        TestScene t;
        t.random.Seed(3);
        GameObject& picture = t.scene->CreateObject("Character");
        picture.Rect().sizeDelta = {600, 1000};
        picture.AddComponent<Image>().SetSprite(t.resources.AddPicture("Characters/세라_neutral", 8, 8));
        auto& warp = picture.AddComponent<SpriteWarp>();
        t.resources.AddPicture("Warp/세라", 2, 2, std::vector<std::uint8_t>(16, 255));
        t.Start();
        warp.SetCharacter("세라");
        // The picture sways as the idle pose moves it, and is kicked once as a tap would.
        while (t.clock.GameTime() < 3.0 - 1e-9) {
            t.Frame(dt);
            const double time = t.clock.GameTime();
            picture.Rect().anchoredPosition = {
                static_cast<float>(2.2 * std::sin(time * 6.2831855 / 5.7)) + (time > 1.0 ? 12.0f : 0.0f), 0};
        }
        return Run{warp.HairOffset(), warp.ChestOffset()};
    };
    const Run normal = play(1.0 / 60.0), idle = play(1.0 / 30.0);
    // Amplitudes: 3 units of hair, a chest value of 0 to 1; a kick of 12 units moves the hair by ~5.
    EXPECT_NEAR(idle.hair, normal.hair, 0.05f);
    EXPECT_NEAR(idle.chest, normal.chest, 0.005f);
}

}  // namespace
}  // namespace Cubiclove
