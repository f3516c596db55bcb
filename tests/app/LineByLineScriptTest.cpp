// `cubiclove run --headless --script -` driven by another program: it sends a command, reads the state
// line that command printed while the game still waits for more, and decides the next from it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

// The game as a child process with a pipe to its standard input and one from each of its outputs.
class Child {
public:
    Child() {
        // A line sent after the game has ended must fail, not end the test program.
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            const std::string assets = (PlayThrough::Fixtures / "explore").string();
            execl(CUBICLOVE_BINARY, CUBICLOVE_BINARY, "run", "--headless", "--script", "-", "--assets",
                  assets.c_str(), "--now", "2026-01-05T09:00", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        toGame = in[1];
        fromGame = out[0];
        errors = err[0];
    }
    ~Child() {
        for (int fd : {toGame, fromGame, errors})
            if (fd >= 0) close(fd);
        if (pid > 0 && !waited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        return write(toGame, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next line the game printed that starts with prefix; empty when none comes within the time.
    std::string ReadUntil(const std::string& prefix) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (line.rfind(prefix, 0) == 0) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  until - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return {};
            pollfd p{fromGame, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) return {};
            char chunk[4096];
            const ssize_t n = read(fromGame, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    int Wait(std::string& err) {
        close(toGame);
        toGame = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        waited = true;
        char chunk[4096];
        for (ssize_t n; (n = read(errors, chunk, sizeof chunk)) > 0;)
            err.append(chunk, static_cast<std::size_t>(n));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Running() const { return pid > 0; }

private:
    pid_t pid = -1;
    bool waited = false;
    int toGame = -1, fromGame = -1, errors = -1;
    std::string buffer;
};

TEST(LineByLineScript, EachCommandRunsAndPrintsBeforeTheNextIsSent) {
    Child game;
    ASSERT_TRUE(game.Running());
    // The first line types; the program taps until the choices are on offer, reading each state.
    ASSERT_TRUE(game.Send("state"));
    PlayThrough::State first(game.ReadUntil("S ").substr(2));
    EXPECT_EQ(first.Text("/node"), "d1");
    int taps = 0;
    for (std::string node = "d1"; node != "d1_pick" && taps < 5; ++taps) {
        ASSERT_TRUE(game.Send("tap"));
        ASSERT_TRUE(game.Send("state"));
        const std::string line = game.ReadUntil("S ");
        ASSERT_FALSE(line.empty()) << "no state line after tap " << taps + 1;
        node = PlayThrough::State(line.substr(2)).Text("/node");
    }
    EXPECT_EQ(taps, 2);  // one completes the typing, one goes on
    // It picks the choice that the state line offers for 세라 and sees where it led.
    ASSERT_TRUE(game.Send("choose 1"));
    ASSERT_TRUE(game.Send("state"));
    PlayThrough::State after(game.ReadUntil("S ").substr(2));
    EXPECT_EQ(after.Text("/node"), "d1_sera");
    ASSERT_TRUE(game.Send("quit"));
    std::string err;
    EXPECT_EQ(game.Wait(err), 0) << err;
}

TEST(LineByLineScript, ALineThatCannotBeReadIsReportedWhenItComesAndEndsTheRun) {
    Child game;
    ASSERT_TRUE(game.Running());
    ASSERT_TRUE(game.Send("tap"));
    ASSERT_TRUE(game.Send("state"));
    EXPECT_FALSE(game.ReadUntil("S ").empty());
    ASSERT_TRUE(game.Send("jump 3"));
    // What comes after the bad line is never played.
    game.Send("state");
    std::string err;
    EXPECT_EQ(game.Wait(err), 2);
    EXPECT_NE(err.find("script line 3"), std::string::npos) << err;
    EXPECT_TRUE(game.ReadUntil("S ").empty());
}

}  // namespace
}  // namespace Cubiclove
