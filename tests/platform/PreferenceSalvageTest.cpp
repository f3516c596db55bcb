// A damaged preference file gives back every member still whole: a real store's file cut at every byte.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/PreferenceSalvage.hpp"
#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreScope {
public:
    explicit StoreScope(PreferenceStore& store) : scope(With(store)) {}

private:
    static PlatformServices With(PreferenceStore& store) {
        PlatformServices s = Services();
        s.prefs = &store;
        return s;
    }
    ServicesScope scope;
};

// The store a player's game leaves: the automatic slot, two manual slots, unlocked pictures, settings.
std::string RealStoreFile(const TempFolder& folder) {
    SaveScene t;
    t.Start();
    const std::filesystem::path file = folder / "real.json";
    {
        FilePreferenceStore store(file);
        StoreScope scope(store);
        t.At("d1", "DAY 1", 1);
        t.affinity->AddAffinity(AffinityManager::SERA, 7);
        t.inventory->AddMoney(12345);
        t.saves->AutoSave();
        t.saves->Save(1);
        t.At("d2b", "DAY 2", 2);
        t.flags->Set("route", 2);
        t.saves->Save(3);
        store.SetInt("cg_unlocked_rooftop", 1);
        store.SetInt("volume", -3);
        store.SetString("name", "따옴표 \" 와 \\ 역슬래시\n줄바꿈");
        EXPECT_TRUE(store.Flush());
    }
    return ReadAll(file);
}

TEST(PreferenceSalvageTest, AFileCutAtAnyByteKeepsEveryMemberBeforeTheCut) {
    TempFolder folder;
    const std::string whole = RealStoreFile(folder);
    std::map<std::string, PreferenceValues::Value> original;
    {
        CapturedLog quiet;
        LogScope scope(quiet);
        FilePreferenceStore store(folder / "real.json");
        for (const auto& [key, value] : store.Values().All()) original.emplace(key, value);
    }
    ASSERT_GE(original.size(), 6u);
    // Where each member's value ends in the file: past a string's closing quote, or a number's last digit.
    std::map<std::string, std::size_t> valueEnds;
    for (const auto& [key, value] : original) {
        const std::string head = "\n  \"" + key + "\": ";
        const std::size_t at = whole.find(head);
        ASSERT_NE(at, std::string::npos) << key;
        std::size_t end = at + head.size();
        if (std::holds_alternative<int>(value)) {
            end = whole.find_first_of(",\n", end);
        } else {
            for (++end; whole[end] != '"'; ++end)
                if (whole[end] == '\\') ++end;
            ++end;  // past the closing quote
        }
        valueEnds[key] = end;
    }

    const std::filesystem::path file = folder / "prefs.json";
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        folder.Write("prefs.json", std::string_view(whole).substr(0, cut));
        CapturedLog log;
        LogScope scope(log);
        FilePreferenceStore store(file);
        for (const auto& [key, value] : original) {
            // A string is whole with its closing quote, a number once something follows it.
            const bool isInt = std::holds_alternative<int>(value);
            const bool whole_ = isInt ? cut > valueEnds[key] : cut >= valueEnds[key];
            if (whole_) {
                ASSERT_TRUE(store.HasKey(key)) << key;
            }
            if (!store.HasKey(key)) continue;
            if (isInt)
                ASSERT_EQ(store.GetInt(key), std::get<int>(value)) << key;
            else
                ASSERT_EQ(store.GetString(key), std::get<std::string>(value)) << key;
        }
        // An empty file is a new store; the file without its last line break still reads whole.
        if (cut > 0 && cut + 1 < whole.size()) {
            ASSERT_TRUE(store.DamagedFileKeptAs());
            EXPECT_EQ(ReadAll(*store.DamagedFileKeptAs()), whole.substr(0, cut));
            std::filesystem::remove(*store.DamagedFileKeptAs());
        }
        // The salvaged slots load as saves.
        StoreScope storeScope(store);
        for (int slot : {0, 1, 3})
            if (store.HasKey(SaveManager::Key(slot))) {
                ASSERT_TRUE(SaveManager::Peek(slot)) << slot;
            }
    }
}

struct EntryDamage {
    const char* name;
    const char* text;
    // Keys salvaged, in file order, and keys reported lost.
    std::vector<std::string> kept;
    std::vector<std::string> lost;
};

class EntryDamageTest : public testing::TestWithParam<EntryDamage> {};

TEST_P(EntryDamageTest, CostsOnlyTheDamagedEntry) {
    const SalvagedFile salvaged = SalvageMembers(GetParam().text);
    std::vector<std::string> kept;
    for (const auto& [key, value] : salvaged.members) kept.push_back(key);
    EXPECT_EQ(kept, GetParam().kept);
    EXPECT_EQ(salvaged.lost, GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EntryDamageTest,
    testing::Values(
        EntryDamage{"BadNumber",
                    "{\n  \"a\": 1,\n  \"b\": \"x\",\n  \"c\": 12#,\n  \"d\": 4\n}\n",
                    {"a", "b", "d"},
                    {"c"}},
        EntryDamage{"QuoteLostInValue", "{\n  \"a\": \"x,\n  \"b\": \"y\"\n}\n", {"b"}, {"a"}},
        EntryDamage{"BrokenKey", "{\n  \"a\": 1,\n  #b\": 2,\n  \"c\": 3\n}\n", {"a", "c"}, {"바이트 16"}},
        EntryDamage{"StrayByteForALineBreak", "{\n  \"a\": 1,\x0b  \"b\": 2\n}\n", {"a", "b"}, {}},
        EntryDamage{"LineBreakInAString", "{\n  \"a\": \"x\ny\",\n  \"b\": 2\n}\n", {"b"}, {"a"}},
        EntryDamage{"OpeningBraceHit", "z\n  \"a\": 1,\n  \"b\": 2\n}\n", {"a", "b"}, {}},
        EntryDamage{"ClosingBraceHit", "{\n  \"a\": 1,\n  \"b\": \"x\"\n|\n", {"a", "b"}, {}},
        EntryDamage{"CutNumber", "{\"a\": 12", {}, {"a"}},
        EntryDamage{"CutAfterAString", "{\"a\": \"\\u00e9\\\"\"", {"a"}, {}},
        EntryDamage{"Array", "[1, 2]", {}, {}},
        EntryDamage{"RepeatedKeyKeepsTheFirst", "{\n  \"a\": 1,\n  \"a\": 2\n}\n", {"a"}, {"a (중복)"}},
        EntryDamage{"OtherKinds",
                    "{\"a\": 1, \"c\": 1.5, \"d\": true, \"f\": {\"g\": [1, \"}\"]}, \"h\": \"x\"}",
                    {"a", "h"},
                    {"c (정수도 문자열도 아님)", "d (정수도 문자열도 아님)", "f (정수도 문자열도 아님)"}}),
    [](const testing::TestParamInfo<EntryDamage>& p) { return p.param.name; });

// The line of the file that holds byte at: one entry's line, or the object's first or last line.
std::string EntryAt(const std::string& text, std::size_t at) {
    const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    if (text.compare(from, 3, "  \"") != 0) return {};
    std::size_t i = from + 3;
    std::string key;
    // The store's keys in these files have no escapes.
    while (i < text.size() && text[i] != '"') key += text[i++];
    return key;
}

// Flips one bit of a real store's file at every byte: the store opened on it keeps every entry but the
// one that holds the byte, unchanged. A flip that turns the hit entry's key into another entry's key
// leaves that key one of the two values: nothing in the file tells which was first.
TEST(PreferenceSalvageTest, AFlippedBitAnywhereCostsAtMostTheEntryItHits) {
    TempFolder folder;
    const std::string whole = RealStoreFile(folder);
    std::map<std::string, PreferenceValues::Value> original;
    {
        CapturedLog quiet;
        LogScope scope(quiet);
        FilePreferenceStore store(folder / "real.json");
        for (const auto& [key, value] : store.Values().All()) original.emplace(key, value);
    }
    ASSERT_GE(original.size(), 6u);
    // Damaged copies pile up: tmpfs keeps the sweep's thousands of writes fast where there is one.
    std::filesystem::path sweepFolder = folder.path;
    if (std::filesystem::is_directory("/dev/shm")) {
        std::string pattern = "/dev/shm/cubiclove-flip-XXXXXX";
        if (::mkdtemp(pattern.data())) sweepFolder = pattern;
    }
    const std::filesystem::path file = sweepFolder / "prefs.json";
    int damaged = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        const int bit = static_cast<int>((at * 5) % 8);
        std::string flipped = whole;
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
        SCOPED_TRACE(fmt::format("byte {} ('{}'), bit {}", at, whole[at], bit));
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << flipped; }
        CapturedLog log;
        LogScope scope(log);
        FilePreferenceStore store(file);
        const std::string hit = EntryAt(whole, at);
        std::string renamedTo;
        for (const auto& [key, value] : store.Values().All())
            if (!original.contains(key)) {
                ASSERT_TRUE(renamedTo.empty())
                    << "two keys that were never there: " << renamedTo << ", " << key;
                renamedTo = key;
            }
        for (const auto& [key, value] : original) {
            if (key == hit) continue;
            ASSERT_TRUE(store.HasKey(key)) << key << " was lost, the flip hit " << hit;
            const PreferenceValues::Value& now = store.Values().All().find(key)->second;
            if (now != value) {
                // Only the hit entry's key turned into this one.
                ASSERT_TRUE(original.contains(hit)) << key;
                ASSERT_EQ(now, original.at(hit)) << key << " changed, the flip hit " << hit;
            }
        }
        if (store.DamagedFileKeptAs()) {
            ++damaged;
            ASSERT_EQ(ReadAll(*store.DamagedFileKeptAs()), flipped);
            // The lost entry is named, by its key where the key still reads.
            if (!hit.empty() && !store.HasKey(hit) && renamedTo.empty() &&
                at > whole.find(hit) + hit.size()) {
                ASSERT_TRUE(log.Contains("잃은 항목: " + hit)) << log.lines.front().message;
            }
            std::filesystem::remove(*store.DamagedFileKeptAs());
        }
    }
    EXPECT_GT(damaged, static_cast<int>(whole.size() / 4));
    if (sweepFolder != folder.path) std::filesystem::remove_all(sweepFolder);
}

// Two damaged files found within the same second are both kept.
TEST(PreferenceSalvageTest, TwoDamagesInOneSecondKeepTwoCopies) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.json";
    CapturedLog log;
    LogScope scope(log);
    std::vector<std::filesystem::path> asides;
    for (const char* damaged : {"{\n  \"a\": 1,\n  \"b\": #\n}\n", "{\n  \"a\": 1,\n  \"c\": #\n}\n"}) {
        folder.Write("prefs.json", damaged);
        FilePreferenceStore store(file);
        ASSERT_TRUE(store.DamagedFileKeptAs());
        asides.push_back(*store.DamagedFileKeptAs());
        EXPECT_EQ(ReadAll(asides.back()), damaged);
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(ReadAll(asides[0]), "{\n  \"a\": 1,\n  \"b\": #\n}\n");
}

}  // namespace
}  // namespace Cubiclove
