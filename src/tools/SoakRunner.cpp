// Random playthroughs: the player's choice of verb each step, runs in worker processes, their summary.
#include "tools/SoakRunner.hpp"

#include <malloc.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "game/HeadlessGame.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "screens/TitleButtons.hpp"
#include "story/DialogueManager.hpp"
#include "tools/ExploreGame.hpp"
#include "tools/ReachableButtons.hpp"
#include "tools/ScriptPlayer.hpp"
#include "tools/StateLine.hpp"

namespace Cubiclove {
namespace {

// Error lines that a failing write is expected to cause; every other error line fails the run.
bool FromAFailedWrite(std::string_view message) {
    return message.rfind("[저장소] 설정을 저장하지 못함", 0) == 0 ||
           message.find("저장 실패: 기기에 기록하지 못함") != std::string_view::npos;
}

class SoakLog : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        if (level == LogLevel::Error) {
            if (FromAFailedWrite(message))
                ++failedWrites;
            else if (firstError.empty())
                firstError = std::string(message);
        }
        if (message.rfind("[세이브] 슬롯 ", 0) == 0 && message.find(" 저장 — ") != std::string_view::npos)
            ++saves;
        if (message.rfind("[로드] 슬롯 ", 0) == 0 && message.find(" — ") != std::string_view::npos) ++loads;
    }
    std::string firstError;
    int failedWrites = 0;
    int saves = 0;
    int loads = 0;
};

bool IsQuit(const std::string& label) {
    return label == "게임 종료" || label == "종료한다";
}

// Freed memory is handed back first, so that what is counted is what the game still holds.
long long ResidentKb() {
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

ScriptCommand Command(ScriptCommand::Kind kind, int count = 0, std::string text = {}) {
    ScriptCommand c;
    c.kind = kind;
    c.count = count;
    c.text = std::move(text);
    return c;
}

// What sends a run back to an earlier point: a load, the title (whose only ways on are a load or a new
// start), the quick load, a line back.
bool GoesBack(const std::string& label) {
    return label == "불러오기" || label == "타이틀로" || label == "퀵로드" || label == "뒤로";
}

// What the player does next, drawn from what the screen offers. stepsBack is how many more times this
// player will set off back to an earlier point; once it is spent the player only goes on, so that a run
// whose story comes to an end comes to an end.
ScriptCommand NextAction(std::mt19937& random, const GameSceneRefs& refs, int& stepsBack) {
    using K = ScriptCommand::Kind;
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
    if (const MenuPanel* menu = MenuPanel::Instance(); menu && menu->IsOpen()) {
        std::vector<int> allowed;
        int back = 0;
        for (std::size_t i = 0; i < menu->Options().size(); ++i) {
            const auto& option = menu->Options()[i];
            if (!option.enabled || IsQuit(option.label)) continue;
            if (stepsBack <= 0 && GoesBack(option.label)) continue;
            allowed.push_back(static_cast<int>(i) + 1);
            if (option.label == "돌아가기" || option.label == "취소") back = static_cast<int>(i) + 1;
        }
        if (allowed.empty()) return Command(K::Tap);  // nothing to pick: the screen decides
        // Loading an old slot sends the run days back; like most players, this one mostly takes the
        // latest day's automatic save, so that runs still come to an end.
        if (menu->Title() == "불러올 슬롯을 고르세요" && menu->Options()[0].enabled && chance(0.7))
            return Command(K::OptionIndex, 1);
        // On the title, too, most players go on with their game rather than start it anew.
        if (menu->Title() == TitleButtons::TitleMenuTitle && menu->Options()[0].enabled && chance(0.7))
            return Command(K::OptionIndex, 1);
        if (back && chance(0.3)) return Command(K::OptionIndex, back);
        const int option = allowed[static_cast<std::size_t>(pick(static_cast<int>(allowed.size())) - 1)];
        if (GoesBack(menu->Options()[static_cast<std::size_t>(option - 1)].label)) --stepsBack;
        return Command(K::OptionIndex, option);
    }
    // The on-screen buttons besides choices: the quick bar, a panel's own, the title's.
    std::vector<std::string> buttons;
    bool choiceReachable = false, closer = false;
    if (refs.managers) {
        for (const ReachableButton& b : PressableButtons(refs.managers->GetScene())) {
            if (b.choiceOrOption) choiceReachable = true;
            if (b.choiceOrOption || !b.enabled || b.label.empty() || IsQuit(b.label)) continue;
            if (stepsBack <= 0 && GoesBack(b.label)) continue;
            buttons.push_back(b.label);
            if (b.label == "닫기" || b.label == "돌아가기") closer = true;
        }
    }
    if (!buttons.empty() && chance(closer ? 0.3 : 0.06)) {
        std::string label = buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())) - 1)];
        if (GoesBack(label)) --stepsBack;
        return Command(K::Press, 0, std::move(label));
    }
    const DialogueManager* runner = DialogueManager::Instance();
    std::vector<int> choices;  // the choices that take a tap, 1 the top one
    if (runner)
        for (std::size_t i = 0; i < runner->OfferedChoices().size(); ++i)
            if (runner->OfferedChoices()[i].enabled) choices.push_back(static_cast<int>(i) + 1);
    if (!choices.empty() && choiceReachable && chance(0.92))
        return Command(K::Choose,
                       choices[static_cast<std::size_t>(pick(static_cast<int>(choices.size())) - 1)]);
    const double roll = std::uniform_real_distribution<double>(0, 1)(random);
    if (roll < 0.80) return Command(K::Tap);
    if (roll < 0.85) return Command(K::Key, 0, "Escape");
    if (roll < 0.90) {
        static const char* const Zones[] = {"head", "face", "body"};
        return Command(K::Touch, 0, Zones[pick(3) - 1]);
    }
    if (roll < 0.95) {
        ScriptCommand wait = Command(K::Wait);
        wait.seconds = std::uniform_real_distribution<double>(0, 2)(random);
        return wait;
    }
    ScriptCommand tap = Command(K::TapAt);
    tap.x = std::uniform_real_distribution<float>(0, 1080)(random);
    tap.y = std::uniform_real_distribution<float>(0, 1920)(random);
    return tap;
}

std::string Progress() {
    const DialogueManager* runner = DialogueManager::Instance();
    if (!runner) return {};
    return runner->CurrentNodeKey() + '\n' + (runner->IsTyping() ? "typing" : "shown");
}

}  // namespace

SoakRunResult PlaySoakRun(const SoakSettings& settings, AssetDecoder& decoder, std::uint32_t seed) {
    SoakRunResult result;
    result.seed = seed;
    SoakLog log;
    HeadlessOptions options;
    options.assets = settings.assets;
    options.story = settings.story;
    options.seed = seed;
    options.now = LocalTime{2026, 1, 5, 9, 0};
    std::ostringstream ignored;
    {
        HeadlessGame game(options, log, HeadlessGame::Prefs::InMemory, &decoder);
        if (!game.Ok()) {
            result.problem = "no game could be made on this thread";
            return result;
        }
        // The game's own store, made to fail now and then.
        auto& prefs = dynamic_cast<MemoryPreferenceStore&>(*Services().prefs);
        ScriptPlayer player(game, game.Refs(), ignored);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        // The story moves when its node changes or a line finishes typing.
        std::string progress = Progress();
        int still = 0;
        int stepsBack = settings.stepsBack;
        for (; result.actions < settings.maxActions; ++result.actions) {
            const DialogueManager* runner = DialogueManager::Instance();
            const std::string node = runner ? runner->CurrentNodeKey() : std::string();
            if (node.rfind("ending_", 0) == 0 && node.size() > 4 &&
                node.compare(node.size() - 4, 4, "_fin") == 0 && runner && !runner->IsTyping())
                break;
            if (!log.firstError.empty()) break;
            prefs.SetFlushFails(unit(random) < settings.writeFailureChance);
            ignored.str({});
            if (!player.Run(NextAction(random, game.Refs(), stepsBack))) {
                result.problem = "the game quit";
                break;
            }
            const std::string now = Progress();
            if (now != progress) {
                progress = now;
                still = 0;
            } else if (++still >= settings.stallActions) {
                result.problem = fmt::format("soft-lock: {} actions without the story moving; state {}",
                                             still, BuildStateLine(game.Refs()));
                break;
            }
        }
        const DialogueManager* runner = DialogueManager::Instance();
        result.lastNode = runner ? runner->CurrentNodeKey() : std::string();
        prefs.SetFlushFails(false);
    }
    if (result.problem.empty() && !log.firstError.empty()) result.problem = "error line: " + log.firstError;
    if (result.problem.empty() && result.actions >= settings.maxActions)
        result.problem = fmt::format("no ending after {} actions", result.actions);
    // The ending is named by its first node: the key the last node shares without "_fin".
    if (result.problem.empty()) result.ending = result.lastNode.substr(0, result.lastNode.size() - 4);
    result.saves = log.saves;
    result.loads = log.loads;
    result.failedWrites = log.failedWrites;
    return result;
}

namespace {

// One line per run on the worker's pipe, fields split by tabs; then one line of its memory.
void Worker(const SoakSettings& settings, int index, int fd) {
    // Decoding a picture takes buffers of megabytes; a fixed threshold keeps them out of the heap, so
    // that the heap's high-water mark does not pass for growth.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    SharedAssetDecoder decoder;
    // Memory is measured once the caches are warm (every picture and clip the story names decoded once).
    constexpr int WarmRuns = 5;
    long long first = 0;
    int played = 0;
    std::string line;
    for (int run = index; run < settings.runs; run += settings.jobs) {
        const SoakRunResult r =
            PlaySoakRun(settings, decoder, settings.seed + static_cast<std::uint32_t>(run));
        if (++played <= WarmRuns) first = ResidentKb();
        line = fmt::format("R\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", r.seed, r.problem.empty() ? "-" : r.problem,
                           r.ending.empty() ? "-" : r.ending, r.lastNode.empty() ? "-" : r.lastNode,
                           r.actions, r.saves, r.loads, r.failedWrites);
        if (::write(fd, line.data(), line.size()) < 0) return;
    }
    line = fmt::format("M\t{}\t{}\n", first, ResidentKb());
    if (::write(fd, line.data(), line.size()) < 0) return;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

}  // namespace

SoakSummary RunSoak(const SoakSettings& settings, std::ostream& out) {
    const auto start = std::chrono::steady_clock::now();
    SoakSummary summary;
    const int jobs = std::max(1, std::min(settings.jobs, settings.runs));
    SoakSettings each = settings;
    each.jobs = jobs;
    std::vector<pid_t> children;
    std::vector<pollfd> pipes;
    std::vector<std::string> pending(static_cast<std::size_t>(jobs));
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            Worker(each, k, fds[1]);
            ::close(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        if (child < 0) {
            ::close(fds[0]);
            break;
        }
        children.push_back(child);
        pipes.push_back({fds[0], POLLIN, 0});
    }
    const auto take = [&](const std::string& line) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f[0] == "M" && f.size() == 3) {
            const long long first = std::stoll(f[1]), last = std::stoll(f[2]);
            if (last - first >= summary.rssLastKb - summary.rssFirstKb) {
                summary.rssFirstKb = first;
                summary.rssLastKb = last;
            }
            return;
        }
        if (f[0] != "R" || f.size() != 9) return;
        ++summary.runs;
        summary.actions += std::stoll(f[5]);
        summary.saves += std::stoll(f[6]);
        summary.loads += std::stoll(f[7]);
        summary.failedWrites += std::stoll(f[8]);
        if (f[2] != "-") {
            ++summary.failed;
            out << fmt::format("FAIL seed {}: {} (last node {}, {} actions)\n", f[1], f[2], f[4], f[5]);
            out.flush();
        } else {
            ++summary.endings[f[3]];
        }
    };
    std::size_t open = pipes.size();
    char buffer[65536];
    while (open > 0) {
        if (::poll(pipes.data(), pipes.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || !(pipes[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(pipes[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
                continue;
            }
            pending[i].append(buffer, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = pending[i].find('\n')) != std::string::npos;) {
                take(pending[i].substr(0, nl));
                pending[i].erase(0, nl + 1);
            }
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++summary.failed;
            out << "FAIL a worker ended abnormally, status " << status << '\n';
        }
    }
    if (summary.runs < settings.runs) {
        summary.failed += settings.runs - summary.runs;
        out << "FAIL " << settings.runs - summary.runs << " runs gave no result\n";
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

std::string FormatSoakSummary(const SoakSummary& s) {
    std::string text = fmt::format("runs {} failed {} seconds {:.1f}\n", s.runs, s.failed, s.seconds);
    text += fmt::format("actions {} saves {} loads {} failed-writes {}\n", s.actions, s.saves, s.loads,
                        s.failedWrites);
    text += fmt::format("rss-kb warm {} last {}\n", s.rssFirstKb, s.rssLastKb);
    for (const auto& [ending, count] : s.endings) text += fmt::format("ending {} {}\n", ending, count);
    return text;
}

}  // namespace Cubiclove
