// The voice played through: what is read and when, skipped lines left unread, a tap cutting the voice
// off, lines put back by a rollback or a load read again, auto-forward waiting for the voice, the setting
// kept over a restart, and its row greyed with the reason where the platform cannot speak.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "platform/headless/HeadlessSpeech.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "screens/LineVoice.hpp"
#include "screens/SettingsPanel.hpp"
#include "story/DialogueManager.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

#define VOICE_ON "press 설정\npress 대사 읽어 주기\npress 닫기\n"

// From the first line to the last line before "처음 보는 대사": the choice, a night's sleep, the picture.
constexpr const char* ToThePicture =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
    "option 잠든다\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";

using Texts = std::vector<std::string>;

bool Said(const HeadlessSpeech& voice, const std::string& text) {
    return std::find(voice.spoken.begin(), voice.spoken.end(), text) != voice.spoken.end();
}

TEST(LineVoice, ReadsTheSpeakersNameThenTheLineAsItStartsToType) {
    ComfortGame g;
    g.Run("wait 1\n" VOICE_ON);
    ASSERT_TRUE(g.State().Bool("/settings/voice"));
    const HeadlessSpeech& voice = g.game.Voice();
    EXPECT_EQ(voice.spoken, Texts{}) << "a line already in the box when the voice is turned on is not read";
    g.Run("tap");
    const auto s = g.State();
    ASSERT_EQ(s.Text("/node"), "d1_02");
    EXPECT_TRUE(s.Bool("/typing")) << "read as it starts to type, not once typed out";
    EXPECT_EQ(voice.spoken, Texts{"세라. 좋은 아침이에요, 선배."});
    EXPECT_TRUE(LineVoice::Instance()->Speaking());
    EXPECT_TRUE(g.log.Has(LogLevel::Info, "[음성] 세라. 좋은 아침이에요, 선배."));
}

TEST(LineVoice, TheSettingSurvivesARestartAndNarrationIsReadAlone) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run("wait 1\n" VOICE_ON);
    }
    ComfortGame again(prefs);
    again.Run("wait 0.5");
    EXPECT_TRUE(again.State().Bool("/settings/voice"));
    EXPECT_EQ(again.game.Voice().spoken, Texts{}) << "the title has no line to read";
    again.Run("option 처음부터\nwait 0.1");
    EXPECT_EQ(again.game.Voice().spoken, Texts{"첫 출근이다."});
}

TEST(LineVoice, NothingIsReadWhileTheSettingIsOff) {
    ComfortGame g;
    g.Run("wait 1\ntap\nwait 1\ntap\nwait 1\nchoose 1\nwait 1\n");
    EXPECT_FALSE(g.State().Bool("/settings/voice"));
    // Turned on and off again.
    g.Run(VOICE_ON VOICE_ON "tap\nwait 1\n");
    EXPECT_EQ(g.State().Text("/node"), "d1_evening");
    EXPECT_EQ(g.game.Voice().spoken, Texts{});
}

TEST(LineVoice, SkipToTheNextChoiceReadsNothingOnTheWay) {
    ComfortGame g;
    g.Run("wait 1\n" VOICE_ON "press 다음 선택지\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "d1_pick");
    EXPECT_EQ(g.game.Voice().spoken, Texts{});
}

// Skip runs through the lines read in a first playthrough unread, and the unread line it stops at is read.
TEST(LineVoice, SkippedLinesGoUnreadAndTheLineSkipStopsAtIsRead) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run(ToThePicture);
    }
    ComfortGame second(prefs);
    second.Run(
        "wait 0.5\noption 처음부터\nwait 0.2\n" VOICE_ON
        "press 스킵\nwait 1\nchoose 1\npress 스킵\nwait 1\noption 잠든다\nwait 0.1\npress 스킵\nwait 2");
    ASSERT_EQ(second.State().Text("/node"), "d2_new");
    const HeadlessSpeech& voice = second.game.Voice();
    ASSERT_FALSE(voice.spoken.empty());
    EXPECT_EQ(voice.spoken.back(), "처음 보는 대사.");
    for (const char* skipped : {"세라. 좋은 아침이에요, 선배.", "퇴근길, 비가 온다.", "우산을 같이 썼다.",
                                "빗소리가 좋았다.", "비가 그쳤다."})
        EXPECT_FALSE(Said(voice, skipped)) << skipped;
}

TEST(LineVoice, ATapStopsTheVoiceAndDoesWhatItDoesToday) {
    ComfortGame g;
    const HeadlessSpeech& voice = g.game.Voice();
    g.Run("wait 1\n" VOICE_ON "tap");
    ASSERT_TRUE(g.State().Bool("/typing"));
    ASSERT_TRUE(voice.Speaking());
    // Tapped while typing: the line shows whole, and the voice stops without reading it again.
    g.Run("tap");
    auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d1_02");
    EXPECT_FALSE(s.Bool("/typing"));
    EXPECT_EQ(s.Text("/text"), "좋은 아침이에요, 선배.");
    EXPECT_FALSE(voice.Speaking());
    EXPECT_FALSE(LineVoice::Instance()->Speaking());
    EXPECT_EQ(voice.stops, 1);
    EXPECT_EQ(voice.spoken.size(), 1u);
    // Tapped once typed out while the voice still reads: the story goes on, the next line is read.
    g.Run("tap\nchoose 1\nwait 1");
    ASSERT_EQ(g.State().Text("/node"), "d1_after");
    ASSERT_TRUE(voice.Speaking());
    g.Run("tap");
    EXPECT_EQ(g.State().Text("/node"), "d1_evening");
    EXPECT_EQ(voice.stops, 2);
    EXPECT_EQ(voice.spoken,
              (Texts{"세라. 좋은 아침이에요, 선배.", "세라. 세라가 웃었다.", "퇴근길, 비가 온다."}));
}

// A rollback and a load put a line back without the runner typing it anew: it is read again all the same,
// and a load made at a choice reads the line shown beside the choices.
TEST(LineVoice, ALineRolledBackToOrLoadedIsReadAgain) {
    ComfortGame g;
    const HeadlessSpeech& voice = g.game.Voice();
    g.Run("wait 1\n" VOICE_ON "tap\nwait 1\npress 뒤로\nwait 0.5");
    ASSERT_EQ(g.State().Text("/node"), "d1_start");
    EXPECT_EQ(voice.spoken, (Texts{"세라. 좋은 아침이에요, 선배.", "첫 출근이다."}));

    g.Run("tap\nwait 1\ntap\nwait 0.5\npress 퀵저장\nchoose 1\nwait 1");
    ASSERT_EQ(g.State().Text("/node"), "d1_after");
    ASSERT_EQ(voice.spoken.back(), "세라. 세라가 웃었다.");
    g.Run("press 퀵로드\nwait 1");
    const auto s = g.State();
    ASSERT_EQ(s.Text("/node"), "d1_pick");
    EXPECT_EQ(s.Text("/text"), "좋은 아침이에요, 선배.");
    EXPECT_EQ(voice.spoken.back(), "세라. 좋은 아침이에요, 선배.");
}

const Text* Named(const GameObject& o, const std::string& name) {
    if (o.Name() == name) return o.GetComponent<Text>();
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (const Text* t = Named(o.Child(i), name)) return t;
    return nullptr;
}

const Text* ReasonLabel() {
    const SettingsPanel* panel = SettingsPanel::Instance();
    return panel && panel->root ? Named(*panel->root, "VoiceReason") : nullptr;
}

// The state line's button of that label, as compact JSON, or empty when it is not on screen.
std::string ButtonOf(const PlayThrough::State& s, const std::string& label) {
    for (int i = 0; i < 64; ++i) {
        const std::string at = "/buttons/" + std::to_string(i);
        if (s.IsNull(at)) break;
        if (s.Text(at + "/label") == label) return s.Json(at);
    }
    return {};
}

TEST(LineVoice, TheRowIsGreyedWithItsReasonWhereThePlatformCannotSpeak) {
    ComfortGame g;
    HeadlessSpeech& voice = g.game.Voice();
    g.Run("wait 1\n" VOICE_ON);
    voice.unavailable = "speech-dispatcher에 연결할 수 없음";
    g.Run("tap\nwait 1");
    EXPECT_EQ(voice.spoken, Texts{}) << "kept on, but nothing can be read";

    g.Run("press 설정");
    auto s = g.State();
    const std::string row = ButtonOf(s, "대사 읽어 주기");
    ASSERT_FALSE(row.empty());
    EXPECT_NE(row.find("\"enabled\":false"), std::string::npos) << row;
    ASSERT_NE(ReasonLabel(), nullptr);
    EXPECT_EQ(ReasonLabel()->GetText(), "speech-dispatcher에 연결할 수 없음");
    g.Run("press 대사 읽어 주기");
    EXPECT_TRUE(g.State().Bool("/settings/voice")) << "a greyed row does not react";

    // The service comes while the panel is open: the row follows it.
    voice.unavailable.clear();
    g.Frames(1);
    s = g.State();
    EXPECT_NE(ButtonOf(s, "대사 읽어 주기").find("\"enabled\":true"), std::string::npos);
    EXPECT_EQ(ReasonLabel()->GetText(), "");
    EXPECT_EQ(voice.spoken, Texts{"세라. 좋은 아침이에요, 선배."})
        << "the line shown while the service was not ready is read once it is";
    g.Run("press 대사 읽어 주기");
    EXPECT_FALSE(g.State().Bool("/settings/voice"));
    EXPECT_FALSE(voice.Speaking());
}

// A window sleeps while nothing moves; while the service gets ready it wakes now and then, and the line
// shown meanwhile is read once the service is there.
TEST(LineVoice, ALineShownWhileTheServiceGetsReadyIsReadOnceItIs) {
    // The heroine standing still, nothing of hers asks for frames.
    HeadlessOptions options = ComfortOptions();
    options.reducedMotion = true;
    ComfortGame g(options);
    HeadlessSpeech& voice = g.game.Voice();
    Scene& scene = g.game.GetGame().GetScene();
    g.Run("wait 1\n" VOICE_ON "tap\nwait 1");
    ASSERT_EQ(voice.spoken.size(), 1u);
    EXPECT_FALSE(scene.NextFrameDemand().idleFrame) << "a typed-out line lets the window sleep";
    voice.unavailable = "음성 서비스에 연결하는 중";
    voice.preparing = true;
    g.Run("tap\nchoose 1\nwait 1");
    ASSERT_EQ(g.State().Text("/node"), "d1_after");
    EXPECT_TRUE(scene.NextFrameDemand().idleFrame);
    EXPECT_EQ(voice.spoken.size(), 1u);
    voice.unavailable.clear();
    voice.preparing = false;
    g.Frames(1);
    EXPECT_EQ(voice.spoken.back(), "세라. 세라가 웃었다.");
    EXPECT_EQ(voice.spoken.size(), 2u);
}

// Each line of the voice fixture story with auto-forward at its shortest delay: the delay (and the time
// per character) starts once the line has typed out and, with the voice on, once the voice has ended.
struct TimedLine {
    const char* node;
    const char* speaker;
    const char* text;
};
constexpr TimedLine Lines[] = {
    {"v2", "세라", "좋은 아침이에요."},
    {"v3", "초아", "선배, 오늘 점심은 같이 먹어요. 제가 살게요."},
    {"v4", "", "창밖으로 비가 내리기 시작했다. 우산을 챙겨 왔어야 했는데, 아침에는 하늘이 그렇게 맑았다."},
};

double Characters(const std::string& s) {
    return static_cast<double>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Frames until the runner stands on another node, in seconds.
double SecondsOn(ComfortGame& g, const std::string& node) {
    int frames = 0;
    while (DialogueManager::Instance()->CurrentNodeKey() == node && frames < 60 * 30) {
        g.Frames(1);
        ++frames;
    }
    return frames / 60.0;
}

class AutoForwardBesideTheVoice : public ::testing::TestWithParam<bool> {};

TEST_P(AutoForwardBesideTheVoice, WaitsForTheVoiceToEndBeforeItsDelay) {
    const bool voiceOn = GetParam();
    ComfortGame g(ComfortOptions(std::nullopt, "voice"));
    g.Run(std::string("wait 0.2\npress 설정\n") + (voiceOn ? "press 대사 읽어 주기\n" : "") +
          "slide 자동 진행 간격 0\npress 닫기\npress 자동");
    const double autoDelay = std::stod(g.State().Json("/settings/autoDelay"));
    ASSERT_NEAR(autoDelay, 0.3, 1e-6);
    SecondsOn(g, "v1");
    for (const TimedLine& line : Lines) {
        ASSERT_EQ(DialogueManager::Instance()->CurrentNodeKey(), line.node);
        const double n = Characters(line.text);
        // 0.03 s a character, to a frame.
        const double typing = n * 0.03;
        const double spoken = HeadlessSpeech::SecondsFor(LineVoice::Utterance(line.speaker, line.text));
        ASSERT_GT(spoken, typing);
        const double expected = (voiceOn ? spoken : typing) + autoDelay + 0.03 * n;
        EXPECT_NEAR(SecondsOn(g, line.node), expected, 2.5 / 60) << line.node << " of " << n << " characters";
    }
    EXPECT_EQ(g.game.Voice().spoken.size(), voiceOn ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(VoiceOnAndOff, AutoForwardBesideTheVoice, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "VoiceOn" : "VoiceOff";
                         });

// A tap that stops the voice lets auto-forward's delay start at once.
TEST(AutoForwardBesideTheVoiceTap, ATapThatStopsTheVoiceStartsTheDelay) {
    ComfortGame g(ComfortOptions(std::nullopt, "voice"));
    g.Run("wait 0.2\n" VOICE_ON "press 설정\nslide 자동 진행 간격 0\npress 닫기\npress 자동");
    while (DialogueManager::Instance()->CurrentNodeKey() != "v4") g.Frames(1);
    g.Frames(10);
    ASSERT_TRUE(g.game.Voice().Speaking());
    g.Run("tap");
    ASSERT_FALSE(g.State().Bool("/typing"));
    ASSERT_FALSE(g.game.Voice().Speaking());
    const double n = Characters(Lines[2].text);
    EXPECT_NEAR(SecondsOn(g, "v4"), 0.3 + 0.03 * n, 2.5 / 60);
}

}  // namespace
}  // namespace Cubiclove
