// Music and sound: the background-to-track table, not restarting a playing track, missing and failing
// clips, the real-time wait for music data, volume, and overlapping clicks.
#include <gtest/gtest.h>

#include "presentation/AudioManager.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Bare track names, as CurrentBgm reports them; the clips are registered and played under "BGM/"
// plus the name.
constexpr const char* Tracks[] = {"bgm_romance", "bgm_daily", "bgm_rain", "bgm_cafe",
                                  "bgm_tension", "bgm_sad",   "bgm_night"};

// A scene with one AudioManager and fake clips. The tests judge it by the play history and the
// captured log, not by sound.
class AudioScene : public TestScene {
public:
    explicit AudioScene(bool withClips = true) {
        if (withClips)
            for (const char* track : Tracks) resources.AddClip(std::string("BGM/") + track);
        resources.AddClip("SE/se_click");
        manager = &scene->CreateObject("Managers").AddComponent<AudioManager>();
        Start();
        Frame();
        // Drops whatever start-up logged, so that the counts and the empty-log check in the tests
        // cover only their own calls.
        log.Clear();
    }
    // Music plays, in order, by clip path.
    std::vector<std::string> Music() const {
        std::vector<std::string> out;
        // The history holds music and effects together; the oneShot flag tells them apart.
        for (const auto& p : *audio.history)
            if (!p.oneShot) out.push_back(p.clip);
        return out;
    }
    int Clicks() const {
        int n = 0;
        // The comparison binds tighter than +=, so each matching entry adds 1 and each other entry
        // 0.
        for (const auto& p : *audio.history) n += p.oneShot && p.clip == "SE/se_click";
        return n;
    }
    AudioManager* manager = nullptr;
};

struct TrackCase {
    const char* background;
    const char* track;
};

class AudioTrackTable : public ::testing::TestWithParam<TrackCase> {};

TEST_P(AudioTrackTable, BackgroundPlaysItsTrackWithoutAWarning) {
    AudioScene t;
    t.manager->SetBgm(GetParam().background);
    EXPECT_EQ(t.manager->CurrentBgm(), GetParam().track);
    EXPECT_EQ(t.Music(), (std::vector<std::string>{std::string("BGM/") + GetParam().track}));
    EXPECT_FALSE(t.log.Contains("매핑 없는 배경"));
    EXPECT_TRUE(
        t.log.Has(LogLevel::Info, std::string("[Audio] BGM 재생: ") + GetParam().track + " (state=Loaded)"));
}

// The expected table, written out so that a changed mapping fails under its background's name. The
// pairs do not follow from the names: "cafe" plays bgm_romance, while bgm_cafe belongs to "subway"
// and "cinema".
INSTANTIATE_TEST_SUITE_P(
    Table, AudioTrackTable,
    ::testing::Values(TrackCase{"cafe", "bgm_romance"}, TrackCase{"pantry", "bgm_daily"},
                      TrackCase{"street", "bgm_rain"}, TrackCase{"subway", "bgm_cafe"},
                      TrackCase{"gogijip", "bgm_tension"}, TrackCase{"hangang", "bgm_romance"},
                      TrackCase{"rooftop", "bgm_romance"}, TrackCase{"hospital", "bgm_sad"},
                      TrackCase{"home_room", "bgm_night"}, TrackCase{"office_day", "bgm_daily"},
                      TrackCase{"home_night", "bgm_night"}, TrackCase{"cinema", "bgm_cafe"},
                      TrackCase{"meeting_room", "bgm_daily"}, TrackCase{"office_night", "bgm_night"},
                      TrackCase{"street_night", "bgm_night"}, TrackCase{"rooftop_night", "bgm_romance"},
                      TrackCase{"nightview_day", "bgm_romance"}, TrackCase{"park_night", "bgm_romance"},
                      TrackCase{"hanok_rain", "bgm_rain"}),
    [](const ::testing::TestParamInfo<TrackCase>& p) { return std::string(p.param.background); });

class AudioUnmapped : public ::testing::TestWithParam<const char*> {};

// MapTrack is called without a manager or a scene, so the test captures the log itself.
TEST_P(AudioUnmapped, OtherKeysWarnAndGetTheDailyTrack) {
    CapturedLog log;
    LogScope scope(log);
    EXPECT_EQ(AudioManager::MapTrack(GetParam()), "bgm_daily");
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, std::string("[Audio] 매핑 없는 배경: ") + GetParam() + " → bgm_daily"));
}

// The lookup is exact: a capital letter, a trailing space or just the start of a key such as
// "office" does not match. The tests go by number, since "" and "cafe " could not serve as test
// names.
INSTANTIATE_TEST_SUITE_P(Keys, AudioUnmapped, ::testing::Values("beach", "Cafe", "cafe ", "", "office"));

// The key is mapped before the manager checks what is playing, so two calls give two warnings but
// one start of bgm_daily.
TEST(AudioManagerTest, UnmappedBackgroundWarnsOnEveryCallEvenWhenDailyPlays) {
    AudioScene t;
    t.manager->SetBgm("beach");
    t.manager->SetBgm("beach");
    EXPECT_EQ(t.log.Count("[Audio] 매핑 없는 배경: beach → bgm_daily"), 2);
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[Audio] 매핑 없는 배경: beach → bgm_daily"));
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_daily"}));
}

// office_day, meeting_room and pantry share bgm_daily, and cafe and hangang share bgm_romance:
// five requests, two starts. The last two calls come with no frame between them, so the current
// track must be known as soon as the first returns.
TEST(AudioManagerTest, PlayingTrackIsNotRestarted) {
    AudioScene t;
    t.manager->SetBgm("office_day");
    t.Frames(5);
    t.manager->SetBgm("meeting_room");
    t.Frames(5);
    t.manager->SetBgm("pantry");
    t.Frames(5);
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_daily"}));
    t.manager->SetBgm("cafe");
    t.manager->SetBgm("hangang");
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_daily", "BGM/bgm_romance"}));
    EXPECT_EQ(t.log.Count("[Audio] BGM 재생: "), 2);
}

// The two channels are set up differently: music loops at 0.7, while effects play once through at
// 0.9.
TEST(AudioManagerTest, MusicChannelLoopsAtMusicVolumeAndEffectsAtEffectsVolume) {
    AudioScene t;
    ASSERT_NE(t.manager->BgmChannel(), nullptr);
    ASSERT_NE(t.manager->SeChannel(), nullptr);
    EXPECT_TRUE(t.manager->BgmChannel()->Loop());
    EXPECT_FALSE(t.manager->SeChannel()->Loop());
    EXPECT_FLOAT_EQ(t.manager->SeChannel()->Volume(), 0.9f);
    t.manager->SetBgm("street");
    EXPECT_TRUE(t.manager->BgmChannel()->IsPlaying());
    EXPECT_FLOAT_EQ(t.manager->BgmChannel()->Volume(), 0.7f);
    EXPECT_EQ(t.manager->BgmChannel()->Clip()->Name(), "BGM/bgm_rain");
}

TEST(AudioManagerTest, MissingClipWarnsAndTheMusicGoesOn) {
    AudioScene t;
    t.manager->SetBgm("office_day");
    // With the clip gone from the resources the lookup finds nothing. CurrentBgm then stays at
    // bgm_daily, unlike the failed clip in the next test, which does become the current track.
    t.resources.clips.erase("BGM/bgm_sad");
    t.manager->SetBgm("hospital");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[Audio] BGM 없음: bgm_sad"));
    EXPECT_EQ(t.manager->CurrentBgm(), "bgm_daily");
    EXPECT_EQ(t.manager->BgmChannel()->Clip()->Name(), "BGM/bgm_daily");
    EXPECT_TRUE(t.manager->BgmChannel()->IsPlaying());
}

TEST(AudioManagerTest, FailedClipWarnsKeepsTheMusicAndIsNotRequestedAgain) {
    AudioScene t;
    t.manager->SetBgm("office_day");
    // The clip exists but its data could not be loaded, so the request gets past the lookup and
    // stops at the load state.
    t.resources.clips["BGM/bgm_night"]->state = AudioLoadState::Failed;
    t.manager->SetBgm("home_room");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[Audio] 클립 로드 실패: bgm_night"));
    // The name moves on to bgm_night although bgm_daily is still what sounds. That is what stops
    // the repeat: office_night maps to bgm_night too, counts as already current, and gives no
    // second warning.
    EXPECT_EQ(t.manager->CurrentBgm(), "bgm_night");
    EXPECT_EQ(t.manager->BgmChannel()->Clip()->Name(), "BGM/bgm_daily");
    t.manager->SetBgm("office_night");
    EXPECT_EQ(t.log.Count("[Audio] 클립 로드 실패"), 1);
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_daily"}));
}

TEST(AudioManagerTest, LoadingClipStartsOnceLoadedEvenWithGameTimeStopped) {
    AudioScene t;
    // The test shares the clip object with the resources, so changing its state later stands in
    // for loading that finishes in the background.
    auto clip = t.resources.clips["BGM/bgm_rain"];
    clip->state = AudioLoadState::Loading;
    t.clock.timeScale = 0;
    t.manager->SetBgm("street");
    // The track counts as current while it is still waiting to start.
    EXPECT_EQ(t.manager->CurrentBgm(), "bgm_rain");
    t.Frames(30);
    EXPECT_TRUE(t.Music().empty());
    clip->state = AudioLoadState::Loaded;
    // One frame is enough: the load state is looked at again on each frame, not after a fixed
    // delay.
    t.Frame();
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_rain"}));
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[Audio] BGM 재생: bgm_rain (state=Loaded)"));
}

TEST(AudioManagerTest, ClipStillLoadingAfterFiveRealSecondsIsStartedAllTheSame) {
    AudioScene t;
    t.resources.clips["BGM/bgm_rain"]->state = AudioLoadState::Loading;
    // Game time stands still: only real time brings the deadline.
    t.clock.timeScale = 0;
    t.manager->SetBgm("street");
    // At sixty frames a second this is 297 frames, or 4.95 seconds, just short of the limit. The
    // six frames after it reach 5.05 seconds; the margin on both sides allows for the frame in
    // which the count begins.
    for (int i = 0; i < 60 * 5 - 3; ++i) t.Frame();
    EXPECT_TRUE(t.Music().empty());
    t.Frames(6);
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_rain"}));
    // The logged state is still Loading, which shows that the deadline started the clip and not
    // the end of loading.
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[Audio] BGM 재생: bgm_rain (state=Loading)"));
}

TEST(AudioManagerTest, NewRequestWhileTheFirstIsLoadingPlaysOnlyTheSecond) {
    AudioScene t;
    auto rain = t.resources.clips["BGM/bgm_rain"];
    rain->state = AudioLoadState::Loading;
    t.manager->SetBgm("street");
    t.Frames(10);
    t.manager->SetBgm("hospital");
    rain->state = AudioLoadState::Loaded;
    // Six seconds outlast the five-second limit, so an abandoned wait for bgm_rain would have
    // shown itself by now, whether through the loaded clip or through the deadline.
    t.Wait(6);
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_sad"}));
    EXPECT_EQ(t.manager->CurrentBgm(), "bgm_sad");
}

struct VolumeCase {
    float requested, expected;
};

class AudioVolume : public ::testing::TestWithParam<VolumeCase> {};

// The volume has to reach the channel before any music plays, and starting a track afterwards must
// not put the default back.
TEST_P(AudioVolume, ClampedAndAppliedAtOnce) {
    AudioScene t;
    t.manager->SetBgmVolume(GetParam().requested);
    EXPECT_FLOAT_EQ(t.manager->bgmVolume, GetParam().expected);
    EXPECT_FLOAT_EQ(t.manager->BgmChannel()->Volume(), GetParam().expected);
    t.manager->PlayTrack("bgm_night");
    EXPECT_FLOAT_EQ(t.manager->BgmChannel()->Volume(), GetParam().expected);
}

// Values beyond either end are pulled to 0 or 1; the ends themselves and a value between them pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Values, AudioVolume,
                         ::testing::Values(VolumeCase{1.5f, 1}, VolumeCase{-0.2f, 0},
                                           VolumeCase{0.35f, 0.35f}, VolumeCase{1, 1}, VolumeCase{0, 0}));

TEST(AudioManagerTest, PlayTrackSkipsTheTableAndEmptyNames) {
    AudioScene t;
    t.manager->PlayTrack("bgm_tension");
    // An empty name has to leave the current track alone. If it cleared it, the next call would
    // start bgm_tension a second time.
    t.manager->PlayTrack("");
    t.manager->PlayTrack("bgm_tension");
    EXPECT_EQ(t.Music(), (std::vector<std::string>{"BGM/bgm_tension"}));
    EXPECT_FALSE(t.log.Contains("매핑"));
}

// Both clicks are recorded without a frame between them, so the second does not wait for the first
// or replace it.
TEST(AudioManagerTest, ClicksOverlapAndAMissingClickIsSilent) {
    AudioScene t;
    t.manager->PlayClick();
    t.manager->PlayClick();
    EXPECT_EQ(t.Clicks(), 2);
    t.resources.clips.erase("SE/se_click");
    t.manager->PlayClick();
    EXPECT_EQ(t.Clicks(), 2);
    // Unlike missing music, a missing click gives no warning, and successful clicks log nothing
    // either.
    EXPECT_TRUE(t.log.lines.empty());
}

TEST(AudioManagerTest, SecondManagerRemovesItsOwnObject) {
    AudioScene t;
    GameObject& other = t.scene->CreateObject("Other");
    other.AddComponent<AudioManager>();
    // The second manager marks its object destroyed while the component is being added, with no
    // frame in between, and Instance stays with the first.
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(AudioManager::Instance(), t.manager);
}

}  // namespace
}  // namespace Cubiclove
