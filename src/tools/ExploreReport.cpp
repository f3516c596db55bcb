// The explorer's report and witness files.
#include "tools/ExploreReport.hpp"

#include "platform/RecordJson.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

namespace Cubiclove {
namespace {

// Turns an ExploreResult into a JSON report, a printed summary and one script file per witness.
// The report and the witness writer build file names through the same two functions, so a name in
// the report matches the file on disk. Each file goes through WriteFileWhole, which puts the
// finished text in place by a rename. CheckWritableFolder creates and tests the target folder,
// which WriteWitnesses expects to exist.
std::string Quoted(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

// Gives a JSON array with one object per target. The witness is null when the target was not
// reached or no files are wanted, but witnessLines gives the length in either case.
std::string Targets(const std::vector<ExploreTarget>& list, const char* kind, bool withWitnesses) {
    std::string out = "[";
    for (const auto& t : list) {
        // The text starts as "[", so a length above 1 means an item is already there and a comma
        // is due.
        if (out.size() > 1) out += ',';
        const std::string witness =
            withWitnesses && t.reached ? Quoted(WitnessFileName(kind, t.key)) : std::string("null");
        out += fmt::format(R"({{"key":{},"reached":{},"witness":{},"witnessLines":{}}})", Quoted(t.key),
                           t.reached ? "true" : "false", witness, t.witness.size());
    }
    return out + "]";
}

std::string Strings(const std::vector<std::string>& list) {
    std::string out = "[";
    for (const auto& s : list) {
        if (out.size() > 1) out += ',';
        out += Quoted(s);
    }
    return out + "]";
}

// Every line ends with a newline, the last one too; an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// A witness file still to be written: its name without a folder, and its whole text.
struct Written {
    std::string name;
    std::string text;
};

// The kind words and the lists must agree with those in ReportJson, or the report would name files
// that are not written. Unreached targets get no file.
std::vector<Written> Witnesses(const ExploreResult& r) {
    std::vector<Written> files;
    auto add = [&](const std::vector<ExploreTarget>& list, const char* kind) {
        for (const auto& t : list)
            if (t.reached) files.push_back({WitnessFileName(kind, t.key), Joined(t.witness)});
    };
    add(r.endings, "ending");
    add(r.cgs, "cg");
    add(r.dates, "date");
    add(r.nights, "night");
    for (const auto& s : r.softlocks)
        files.push_back({WitnessFileName("softlock", s.node), Joined(s.witness)});
    for (std::size_t i = 0; i < r.continuity.size(); ++i)
        files.push_back({BreachWitnessFileName(r, i), Joined(r.continuity[i].witness)});
    return files;
}

int Reached(const std::vector<ExploreTarget>& list) {
    int n = 0;
    for (const auto& t : list) n += t.reached ? 1 : 0;
    return n;
}

}  // namespace

std::string WitnessFileName(const std::string& kind, const std::string& key) {
    std::string safe;
    // Path separators and the null character become underscores, so a key can't lead into another
    // folder: kind "cg" with key "a/b" gives cg_a_b.txt.
    for (const char c : key) safe += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    if (safe == "." || safe == "..") safe = "_";
    return kind + "_" + safe + ".txt";
}

std::string BreachWitnessFileName(const ExploreResult& r, std::size_t index) {
    // The breaches of one node are numbered from 1 in the report's order.
    int n = 0;
    // Counts the breaches of the same node up to and including this one. For nodes x, y, x, index
    // 2 gives n = 2 and the name continuity_x_2.txt. The index must be within the list, as the
    // entry is read without a check.
    for (std::size_t i = 0; i <= index && i < r.continuity.size(); ++i)
        n += r.continuity[i].node == r.continuity[index].node ? 1 : 0;
    return WitnessFileName("continuity", r.continuity[index].node + "_" + std::to_string(n));
}

std::string ReportJson(const ExploreResult& r, bool withWitnesses) {
    // A run of zero seconds gives a factor of 0, so both rates are written as 0 and nothing is
    // divided by zero.
    const double perSecond = r.seconds > 0 ? 1.0 / r.seconds : 0;
    std::string softlocks = "[";
    for (const auto& s : r.softlocks) {
        if (softlocks.size() > 1) softlocks += ',';
        const std::string witness =
            withWitnesses ? Quoted(WitnessFileName("softlock", s.node)) : std::string("null");
        softlocks += fmt::format(R"({{"node":{},"witness":{}}})", Quoted(s.node), witness);
    }
    softlocks += "]";
    std::string continuity = "[";
    for (std::size_t i = 0; i < r.continuity.size(); ++i) {
        if (continuity.size() > 1) continuity += ',';
        const std::string witness = withWitnesses ? Quoted(BreachWitnessFileName(r, i)) : std::string("null");
        continuity += fmt::format(R"({{"node":{},"recalls":{},"witness":{}}})", Quoted(r.continuity[i].node),
                                  Quoted(r.continuity[i].recalls), witness);
    }
    continuity += "]";
    std::string spread = "[";
    for (const auto& s : r.lastDayAffinity) {
        if (spread.size() > 1) spread += ',';
        spread += fmt::format(R"({{"heroine":{},"min":{},"median":{},"max":{},"samples":{}}})",
                              Quoted(s.heroine), s.min, s.median, s.max, s.samples);
    }
    spread += "]";
    // The placeholders are filled by position, so a new field needs its argument at the same place
    // in the list. Doubled braces print as single ones. A negative allReachedAt means the moment
    // never came and is written as null. Reached nodes are the total less the unreached: 120 with
    // 5 unreached gives 115.
    return fmt::format(
        R"({{"runs":{},"states":{},"seconds":{:.3f},"allReachedAt":{},"jobs":{},"runsPerSecond":{:.1f},"statesPerSecond":{:.1f},)"
        R"("nodes":{{"total":{},"reached":{},"unreached":{}}},"endings":{},"cgs":{},"dates":{},"nights":{},)"
        R"("softlocks":{},"continuity":{},"unshownText":{},"affinityAtLastDay":{},"errors":{},"witnessFailures":{}}})",
        r.runs, r.states, r.seconds,
        r.allReachedAt >= 0 ? fmt::format("{:.3f}", r.allReachedAt) : std::string("null"), r.jobs,
        static_cast<double>(r.runs) * perSecond, static_cast<double>(r.states) * perSecond, r.nodesTotal,
        r.nodesTotal - static_cast<int>(r.unreachedNodes.size()), Strings(r.unreachedNodes),
        Targets(r.endings, "ending", withWitnesses), Targets(r.cgs, "cg", withWitnesses),
        Targets(r.dates, "date", withWitnesses), Targets(r.nights, "night", withWitnesses), softlocks,
        continuity, Strings(r.unshownText), spread, Strings(r.errors), Strings(r.witnessFailures));
}

void PrintSummary(const ExploreResult& r, std::ostream& out) {
    // Zero seconds count as one here, so the printed rates are then the plain counts, where the
    // JSON report gives 0.
    const double s = r.seconds > 0 ? r.seconds : 1;
    out << fmt::format(
        "explored {} playthroughs and {} states in {:.1f} s on {} games ({:.0f} playthroughs/s, {:.0f} "
        "states/s)\n",
        r.runs, r.states, r.seconds, r.jobs, static_cast<double>(r.runs) / s,
        static_cast<double>(r.states) / s);
    if (r.allReachedAt >= 0)
        out << fmt::format("every ending, event picture, date and night scene reached after {:.1f} s\n",
                           r.allReachedAt);
    out << fmt::format("nodes {} / {} reached\n", r.nodesTotal - static_cast<int>(r.unreachedNodes.size()),
                       r.nodesTotal);
    // Prints a heading with the reached count, then a line per target: "+" with the length of its
    // script, or "-" with NOT REACHED.
    auto section = [&](const char* name, const std::vector<ExploreTarget>& list) {
        out << fmt::format("{} {} / {} reached\n", name, Reached(list), list.size());
        for (const auto& t : list)
            out << fmt::format("  {} {}{}\n", t.reached ? "+" : "-", t.key,
                               t.reached ? fmt::format("  ({} script lines)", t.witness.size())
                                         : std::string("  NOT REACHED"));
    };
    section("endings", r.endings);
    section("event pictures", r.cgs);
    section("date scenes", r.dates);
    section("night scenes", r.nights);
    for (const auto& l : r.softlocks) out << "soft-lock at " << l.node << '\n';
    for (const auto& b : r.continuity)
        out << fmt::format("continuity: {} entered without {} ({} script lines)\n", b.node, b.recalls,
                           b.witness.size());
    for (const auto& k : r.unshownText) out << "text never shown (its hook takes over first): " << k << '\n';
    for (const auto& a : r.lastDayAffinity)
        out << fmt::format("affinity of {} at the last day: min {}, median {}, max {} ({} playthroughs)\n",
                           a.heroine, a.min, a.median, a.max, a.samples);
    for (const auto& e : r.errors) out << "game error: " << e << '\n';
    for (const auto& w : r.witnessFailures) out << "witness does not replay: " << w << '\n';
}

// Writes beside the target and renames at the end, so a failed write leaves an existing file as it
// was. The temporary file is in the same folder because a rename can't be relied on across file
// systems.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text, std::string& reason) {
    const std::filesystem::path temporary = file.string() + ".part";
    {
        // The inner block closes the stream before the rename, since Windows may refuse to rename
        // a file that is still open.
        std::ofstream o(temporary, std::ios::binary | std::ios::trunc);
        o << text;
        // Pushes the buffered text out, so that a full disk shows in the stream's state before the
        // test below. A failed open is caught by the same test.
        o.flush();
        if (!o) {
            reason = fmt::format("{}: {}", temporary.string(), std::strerror(errno));
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built before the clean-up, because remove overwrites ec.
        reason = fmt::format("{}: {}", file.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool CheckWritableFolder(const std::filesystem::path& folder, std::string& reason) {
    std::error_code ec;
    // The return value is false for a folder that already exists, so only ec tells whether this
    // failed.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        reason = fmt::format("{}: {}", folder.string(), ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    const auto probe = folder / ".cubiclove-explore-probe";
    // Writing a real file tests the permissions as the later writes will meet them, including the
    // rename.
    if (!WriteFileWhole(probe, "", reason)) return false;
    std::filesystem::remove(probe, ec);
    return true;
}

bool WriteWitnesses(const ExploreResult& r, const std::filesystem::path& folder, std::string& reason) {
    std::vector<std::filesystem::path> written;
    for (const auto& w : Witnesses(r)) {
        const auto file = folder / w.name;
        if (!WriteFileWhole(file, w.text, reason)) {
            std::error_code ec;
            // After a failure the files this call has already written are removed, so no partial
            // set remains. The clean-up has its own error code, which leaves the reason from the
            // failed write untouched.
            for (const auto& f : written) std::filesystem::remove(f, ec);
            return false;
        }
        written.push_back(file);
    }
    return true;
}

}  // namespace Cubiclove
