// The desktop's speech service where speech-dispatcher cannot be reached: the connection is tried in
// the background, the reason is given, and nothing is taken as being read.
#include <gtest/gtest.h>

#ifdef CUBICLOVE_HAVE_SPEECHD

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/speechd/SpeechDispatcher.hpp"

namespace Cubiclove {
namespace {

TEST(SpeechDispatcher, AServiceThatCannotBeReachedGivesItsReasonAndNeverSpeaks) {
    TempFolder folder;
    // A socket nobody listens on, so that no speech-dispatcher of the machine answers.
    const std::string address = "unix_socket:" + (folder / "no-speechd.sock").string();
    ::setenv("SPEECHD_ADDRESS", address.c_str(), 1);
    CapturedLog log;
    LogScope scope(log);
    {
        SpeechDispatcher speech;
        EXPECT_EQ(speech.Unavailable(), SpeechDispatcher::ConnectingReason)
            << "nothing is tried before asked";
        speech.Prepare();
        speech.Prepare();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (speech.Unavailable() == SpeechDispatcher::ConnectingReason &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(speech.Unavailable(), SpeechDispatcher::UnreachableReason);
        speech.Speak("세라. 좋은 아침이에요.");
        EXPECT_FALSE(speech.Speaking());
        speech.Stop();
    }
    ::unsetenv("SPEECHD_ADDRESS");
    EXPECT_EQ(log.Count("[음성] speech-dispatcher에 연결할 수 없음"), 1) << "the failure is told once";
}

}  // namespace
}  // namespace Cubiclove

#endif
