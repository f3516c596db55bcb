// The preference stores: values and kinds on both stores; the file store's format, damage handling,
// failed writes and its survival of a process killed at any moment.
#include "platform/file/FilePreferenceStore.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <memory>
#include <random>
#include <thread>

#include "platform/Log.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"

namespace Cubiclove {
namespace {

// Takes the preference stores through setting, flushing and reopening, and through what can go
// wrong with a file. A typed suite holds what both stores share; the file store then has a fixture
// with a temporary folder and a captured log, where tests plant a file or block a path, open a
// store on it and read back the bytes and the log. A second store on the same file often does the
// checking, since it sees only what reached the disk. Some tests fork a child to be limited, to be
// dead or to be killed during a save.
std::string ReadBytes(const std::filesystem::path& file) {
    return ReadWholeFile(file).value_or("<missing>");
}

// False both for text that does not parse and for valid JSON with something else at the top, such
// as an array, because get_object() passes on the parser's error.
bool ParsesAsJsonObject(const std::string& text) {
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    // simdjson reads a little beyond the end of its input, so the text is copied into a padded
    // string first.
    return parser.parse(simdjson::padded_string(text)).get_object().get(object) == simdjson::SUCCESS;
}

// Names in the folder that start with prefix.
std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// ---------------------------------------------------------------------------------------------------------
// Values and kinds, the same on both stores. Reopen() hands back the store as the next run of the game
// would see it: the same object for the memory store, a fresh one on the same file for the file store.

template <class Store>
class PreferenceStoreTest : public testing::Test {
protected:
    PreferenceStoreTest() { store = Make(); }

    // The file store gets the same path on every call, so a second Make() reads what the first
    // store wrote.
    std::unique_ptr<Store> Make() {
        if constexpr (std::is_same_v<Store, FilePreferenceStore>)
            return std::make_unique<FilePreferenceStore>(folder / "prefs.json");
        else
            return std::make_unique<Store>();
    }
    // The old store is closed before the new one opens, so two never work on the file at once. For
    // the file store this ends the life of the old object: references taken earlier are dead, and
    // tests go on with the returned one or with this->store.
    PreferenceStore& Reopen() {
        EXPECT_TRUE(store->Flush());
        if constexpr (std::is_same_v<Store, FilePreferenceStore>) {
            store.reset();
            store = Make();
        }
        return *store;
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    // Declared last and so destroyed first: a file store that still writes or logs while closing
    // finds the folder and the log in place.
    std::unique_ptr<Store> store;
};

using StoreTypes = testing::Types<MemoryPreferenceStore, FilePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreTypes);

TYPED_TEST(PreferenceStoreTest, MissingKeyGivesFallback) {
    // The fixture is a template, so its members are found only through this-> in a typed test.
    PreferenceStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("save_slot_0"));
    EXPECT_EQ(s.GetInt("save_slot_0"), 0);
    EXPECT_EQ(s.GetInt("save_slot_0", 42), 42);
    EXPECT_EQ(s.GetString("save_slot_0"), "");
    EXPECT_EQ(s.GetString("save_slot_0", "없음"), "없음");
}

TYPED_TEST(PreferenceStoreTest, ValuesSurviveReopening) {
    // Bytes 0x00 to 0x1F, then DEL, the quote, the backslash and the slash: characters that JSON
    // must escape, or may.
    const std::string everyControl = [] {
        std::string text;
        for (int c = 0; c < 0x20; ++c) text += static_cast<char>(c);
        return text + "\x7f\"\\/";
    }();
    // The nul entries pass their lengths, 7 and 9, because a string built from the bare literal
    // would end at the first nul. The long one ends in a multi-byte character, so a cut at the
    // tail would show.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"save_slot_1", R"({"storyId":"story.json","nodeKey":"day1_start","affinityJson":"{\"세라\":12}"})"},
        {"controls", everyControl},
        {"korean", "세라와 초아 — 칸막이 사이 ₩1,000"},
        {"long", std::string(200000, 'x') + "끝"},
        {"키 \"따옴표\"\n줄바꿈", "key with quotes and a line break"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"cg_unlocked_ending_true", 1}, {"zero", 0}, {"negative", -7}, {"max", INT_MAX}, {"min", INT_MIN}};
    for (const auto& [key, value] : strings) this->store->SetString(key, value);
    for (const auto& [key, value] : ints) this->store->SetInt(key, value);

    PreferenceStore& reopened = this->Reopen();
    for (const auto& [key, value] : strings) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        // The fallback differs from every stored value, so a lost key cannot pass for a stored
        // one.
        EXPECT_EQ(reopened.GetString(key, "fallback"), value) << key;
    }
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.GetInt(key, 12345), value) << key;
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(this->log.lines.empty()) << this->log.Messages().front();
}

TYPED_TEST(PreferenceStoreTest, KeyHoldsOneKindAndSettingTheOtherReplacesIt) {
    PreferenceStore& s = *this->store;
    s.SetInt("k", 5);
    EXPECT_EQ(s.GetString("k", "fallback"), "fallback");
    s.SetString("k", "다섯");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "다섯");
    // The other direction, with the same digits in both kinds: if values were converted on
    // reading, GetString would give "7" below instead of the fallback.
    s.SetString("other", "7");
    s.SetInt("other", 7);

    PreferenceStore& reopened = this->Reopen();
    EXPECT_EQ(reopened.GetInt("k", -1), -1);
    EXPECT_EQ(reopened.GetString("k"), "다섯");
    EXPECT_EQ(reopened.GetInt("other", -1), 7);
    EXPECT_EQ(reopened.GetString("other", "fallback"), "fallback");
}

TYPED_TEST(PreferenceStoreTest, DeletedKeysStayDeleted) {
    PreferenceStore& s = *this->store;
    s.SetString("save_slot_1", "a");
    s.SetString("save_slot_2", "b");
    // The key is deleted from a reopened store, so with the file store it was read from disk and
    // not just set in memory.
    this->Reopen().DeleteKey("save_slot_1");
    // Deleting a key that does not exist is allowed and changes nothing.
    this->store->DeleteKey("never_there");
    PreferenceStore& reopened = this->Reopen();
    EXPECT_FALSE(reopened.HasKey("save_slot_1"));
    EXPECT_EQ(reopened.GetString("save_slot_2"), "b");
}

TYPED_TEST(PreferenceStoreTest, InvalidUtf8IsRepairedSoTheStoreStaysReadable) {
    // 0xFF and 0xFE never occur in UTF-8, and 0xEC 0x84 are the first two bytes of a three-byte
    // character. Each of the four bytes becomes its own U+FFFD.
    this->store->SetString("save_slot_3", "ok \xff\xfe cut \xec\x84");
    EXPECT_TRUE(this->log.Contains("U+FFFD"));
    const std::string repaired = "ok \xEF\xBF\xBD\xEF\xBF\xBD cut \xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(this->store->GetString("save_slot_3"), repaired);
    // Cleared so that reopening has to be silent: the repair took place when the value was set,
    // and what was written is already valid.
    this->log.Clear();
    EXPECT_EQ(this->Reopen().GetString("save_slot_3"), repaired);
    EXPECT_TRUE(this->log.lines.empty());
}

struct Utf8Case {
    std::string input;
    std::string repaired;
};

class Utf8RepairTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8RepairTest, ReplacesEachBadSequence) {
    EXPECT_EQ(ToValidUtf8(GetParam().input), GetParam().repaired);
}

// U+FFFD in UTF-8. The table expects one of these for each bad byte, not for each broken
// character: the cut-off "\xE2\x82" gives two and the four bytes above U+10FFFF give four, while a
// whole four-byte character passes unchanged.
const std::string Fffd = "\xEF\xBF\xBD";
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8RepairTest,
    testing::Values(Utf8Case{"세라 ok", "세라 ok"}, Utf8Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    Utf8Case{"\xC0\xAF", Fffd + Fffd},                        // overlong '/'
                    Utf8Case{"\xED\xA0\x80", Fffd + Fffd + Fffd},             // surrogate
                    Utf8Case{"\xF4\x90\x80\x80", Fffd + Fffd + Fffd + Fffd},  // above U+10FFFF
                    Utf8Case{"a\x80z", "a" + Fffd + "z"}, Utf8Case{"\xE2\x82", Fffd + Fffd}));

// ---------------------------------------------------------------------------------------------------------
// The memory store's switch for tests of callers.

TEST(MemoryPreferenceStoreTest, FailingFlushLogsAndKeepsValues) {
    CapturedLog log;
    LogScope scope(log);
    MemoryPreferenceStore store;
    store.SetInt("cg_unlocked_rooftop", 1);
    store.SetFlushFails(true);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines.at(0).level, LogLevel::Error);
    // A failed flush must leave the change pending, or the next Flush would find nothing to do and
    // the value would never be saved.
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_EQ(store.GetInt("cg_unlocked_rooftop"), 1);
    store.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    // The failed attempt counts too: one failed and one passed.
    EXPECT_EQ(store.FlushCount(), 2);
}

// ---------------------------------------------------------------------------------------------------------
// The file store.

class FilePreferenceStoreTest : public testing::Test {
protected:
    std::filesystem::path file() const { return folder / "prefs.json"; }
    // The name ends in the id of the writing process, which lets a later opening tell the leftover
    // of a dead process from the file of one still running.
    std::filesystem::path Temporary() const { return folder / fmt::format("prefs.json.tmp-{}", ::getpid()); }
    // A file holding save_slot_1 = "earlier", written by the store itself.
    std::string WriteEarlier() {
        // The returned bytes are the baseline with which tests show that a failed write changed
        // nothing at all.
        FilePreferenceStore earlier(file());
        earlier.SetString("save_slot_1", "earlier");
        EXPECT_TRUE(earlier.Flush());
        return ReadBytes(file());
    }

    TempFolder folder;
    CapturedLog log;
    // Declared after log, so the scope ends before the log it refers to is destroyed.
    LogScope logScope{log};
};

TEST_F(FilePreferenceStoreTest, FileIsAJsonObjectInKeyOrder) {
    {
        FilePreferenceStore store(file());
        store.SetString("save_slot_2", "b");
        store.SetInt("cg_unlocked_cafe", 1);
        store.SetString("save_slot_0", "a");
        ASSERT_TRUE(store.Flush());
    }
    const std::string text = ReadBytes(file());
    EXPECT_TRUE(ParsesAsJsonObject(text)) << text;
    // The keys were set as slot 2, cafe, slot 0 and come out sorted, with both kinds mixed. The
    // exact comparison also fixes the two-space indent and the final line break.
    EXPECT_EQ(text,
              "{\n  \"cg_unlocked_cafe\": 1,\n  \"save_slot_0\": \"a\",\n  \"save_slot_2\": \"b\"\n}\n");
}

TEST_F(FilePreferenceStoreTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
    {
        FilePreferenceStore store(file());
        EXPECT_FALSE(store.HasKey("save_slot_0"));
        EXPECT_TRUE(store.Flush());
    }
    // Checked after the store has closed, so neither Flush nor the closing may create a file for a
    // store without changes.
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilePreferenceStoreTest, FlushIsSkippedWhenNothingChanged) {
    FilePreferenceStore store(file());
    store.SetInt("cg_unlocked_cafe", 1);
    ASSERT_TRUE(store.Flush());
    // With the file gone, only a real write would bring it back.
    std::filesystem::remove(file());
    EXPECT_TRUE(store.Flush());
    // Setting the value a key already has, or deleting a key that is not there, does not count as
    // a change, so the next Flush still writes nothing.
    store.SetInt("cg_unlocked_cafe", 1);
    store.DeleteKey("never_there");
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(file()));
    store.SetInt("cg_unlocked_cafe", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(FilePreferenceStoreTest, UnflushedChangesAreWrittenWhenTheStoreCloses) {
    // The unnamed store is destroyed at the end of this statement without a Flush, so the write
    // must come from its closing. The next line opens a new store on the result.
    FilePreferenceStore(file()).SetString("save_slot_0", "at quit");
    EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_0"), "at quit");
}

TEST_F(FilePreferenceStoreTest, MissingFoldersAreMade) {
    const auto nested = folder / "device/prefs/store.json";
    FilePreferenceStore store(nested);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(nested).GetInt("a"), 1);
}

// A value the store never writes (a quick slot that is a number is still an int, and kept) means the file
// was damaged: it is kept aside whole, so the odd entries are not dropped, and each is named.
TEST_F(FilePreferenceStoreTest, MembersOfOtherTypesAreKeptAsideWithTheFileAndNamed) {
    // The entry "e" is a whole number but beyond the range of int, whose largest value here is
    // 2147483647, so it is refused like the fraction, the boolean and the object.
    const std::string text =
        R"({"a": 1, "b": "x", "c": 1.5, "d": true, "e": 99999999999, "f": {"g": 1}, "save_slot_quick": 7})";
    folder.Write("prefs.json", text);
    FilePreferenceStore store(file());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "x");
    EXPECT_EQ(store.GetInt("save_slot_quick"), 7);
    ASSERT_TRUE(store.DamagedFileKeptAs());
    EXPECT_EQ(ReadBytes(*store.DamagedFileKeptAs()), text);
    // All four refused keys are named in a single error line, not one line each.
    ASSERT_EQ(log.lines.size(), 1u);
    for (const char* key : {"c", "d", "e", "f"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(log.Count(fmt::format("{} (정수도 문자열도 아님)", key)), 1) << key;
    }
    // A new store finds the good entries under the usual name, so they were written back after the
    // damaged file went aside.
    EXPECT_EQ(FilePreferenceStore(file()).GetString("b"), "x");
}

// A key written twice never comes from the store's writer: the first is kept, the file kept aside.
TEST_F(FilePreferenceStoreTest, ARepeatedKeyKeepsItsFirstValueAndTheFileAside) {
    folder.Write("prefs.json", "{\n  \"save_slot_1\": \"first\",\n  \"save_slot_1\": \"second\"\n}\n");
    FilePreferenceStore store(file());
    EXPECT_EQ(store.GetString("save_slot_1"), "first");
    EXPECT_TRUE(store.DamagedFileKeptAs());
    EXPECT_TRUE(log.Contains("save_slot_1 (중복)"));
}

TEST_F(FilePreferenceStoreTest, EmptyFileIsAnEmptyStore) {
    // A file of zero bytes counts as nothing saved yet, not as damage, unlike the 64 zero bytes in
    // the damage table below.
    folder.Write("prefs.json", "");
    FilePreferenceStore store(file());
    EXPECT_FALSE(store.DamagedFileKeptAs());
    EXPECT_TRUE(log.lines.empty());
}

// A null salvaged means that no entry can be recovered and the store must start empty.
struct DamageCase {
    const char* name;
    std::string bytes;
    // The value of save_slot_1 still whole in the damaged file, if any.
    const char* salvaged = nullptr;
};

class DamagedFileTest : public FilePreferenceStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsKeptAsideReportedAndTheStoreStartsWithWhatIsWhole) {
    const std::string damaged = GetParam().bytes;
    folder.Write("prefs.json", damaged);
    {
        FilePreferenceStore store(file());
        const char* salvaged = GetParam().salvaged;
        EXPECT_EQ(store.HasKey("save_slot_1"), salvaged != nullptr);
        if (salvaged) {
            EXPECT_EQ(store.GetString("save_slot_1"), salvaged);
        }
        ASSERT_TRUE(store.DamagedFileKeptAs());
        // Copied out so that the path stays at hand whatever the store does with its own record
        // later.
        const auto aside = *store.DamagedFileKeptAs();
        EXPECT_EQ(aside.parent_path(), folder.path);
        EXPECT_EQ(aside.filename().string().rfind("prefs.json.damaged-", 0), 0u) << aside;
        EXPECT_EQ(ReadBytes(aside), damaged);
        // What was salvaged is on the device again at once.
        EXPECT_EQ(std::filesystem::exists(file()), salvaged != nullptr);
        if (salvaged) {
            EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_1"), salvaged);
        }

        // One error line has to carry both the file's path and where it was put, and the same text
        // is what LastError() returns.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(file().string()));
        EXPECT_TRUE(log.Contains(aside.string()));
        EXPECT_EQ(store.LastError(), log.lines[0].message);

        // The store must be usable at once: with the damaged file moved away, a normal save goes
        // to the usual name, and its success clears LastError().
        store.SetString("save_slot_1", "fresh");
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.LastError());
    }
    EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_1"), "fresh");
}

// Only MissingBrace has something to salvage: its entry is complete and just the closing brace is
// absent, whereas CutShort ends inside the value itself. TrailingText starts with a valid object,
// but the file as a whole is not one JSON document.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFileTest,
                         testing::Values(DamageCase{"NotJson", "not json"},
                                         DamageCase{"CutShort", R"({"save_slot_1": "half a sa)"},
                                         DamageCase{"MissingBrace", R"({"save_slot_1": "x")", "x"},
                                         DamageCase{"Array", "[1, 2]"},
                                         DamageCase{"BareString", R"("save_slot_1")"},
                                         DamageCase{"Zeros", std::string(64, '\0')},
                                         DamageCase{"BadUtf8", "{\"save_slot_1\": \"\xff\"}"},
                                         DamageCase{"TrailingText", "{} {}"}),
                         [](const testing::TestParamInfo<DamageCase>& p) { return p.param.name; });

TEST_F(FilePreferenceStoreTest, EarlierAsideFilesAreNeverOverwritten) {
    std::vector<std::filesystem::path> asides;
    for (const char* damaged : {"first damage", "second damage", "third damage"}) {
        folder.Write("prefs.json", damaged);
        // Closed at the end of each turn, so the next damaged file is met by a new store, as in
        // three separate runs. The asides are made moments apart and still need different names.
        FilePreferenceStore store(file());
        ASSERT_TRUE(store.DamagedFileKeptAs());
        asides.push_back(*store.DamagedFileKeptAs());
    }
    EXPECT_EQ(ReadBytes(asides[0]), "first damage");
    EXPECT_EQ(ReadBytes(asides[1]), "second damage");
    EXPECT_EQ(ReadBytes(asides[2]), "third damage");
    EXPECT_EQ(NamesStartingWith(folder.path, "prefs.json.damaged-").size(), 3u);
}

TEST_F(FilePreferenceStoreTest, ALinkedFileIsWrittenThroughItsLinkWhichStays) {
    folder.Write("real/prefs.json", R"({"a": 1})");
    // The relative target is resolved from the folder of the link, so it leads to the file just
    // written in real/.
    std::filesystem::create_symlink("real/prefs.json", file());
    {
        FilePreferenceStore store(file());
        EXPECT_EQ(store.GetInt("a"), 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
    }
    // A rename onto the link's own path would have replaced the link with a plain file, so the
    // store must follow it first and write at the target.
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(FilePreferenceStore(folder / "real/prefs.json").GetInt("b"), 2);
    // Neither a temporary nor an aside may appear beside the link.
    EXPECT_TRUE(NamesStartingWith(folder.path, "prefs.json.").empty());
    // A link to a file not made yet makes that file.
    std::filesystem::create_symlink("later.json", folder / "second.json");
    {
        FilePreferenceStore store(folder / "second.json");
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "second.json"));
    EXPECT_EQ(FilePreferenceStore(folder / "later.json").GetInt("c"), 3);
    EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.Messages());
}

TEST_F(FilePreferenceStoreTest, ADamagedLinkedFileIsKeptAsideBesideItsTarget) {
    // Cut off inside the value of "b", so "a" is still whole and can be salvaged.
    folder.Write("real/prefs.json", R"({"a": 1, "b": "cu)");
    std::filesystem::create_symlink("real/prefs.json", file());
    FilePreferenceStore store(file());
    EXPECT_EQ(store.GetInt("a"), 1);
    ASSERT_TRUE(store.DamagedFileKeptAs());
    // Kept in the target's folder and not beside the link.
    EXPECT_EQ(store.DamagedFileKeptAs()->parent_path(), folder / "real");
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(FilePreferenceStore(folder / "real/prefs.json").GetInt("a"), 1);
}

// What is not a file is neither read nor replaced; every flush fails on it and says so.
struct NotAFileCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

class NotAPreferenceFileTest : public FilePreferenceStoreTest,
                               public testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAPreferenceFileTest, IsRefusedAndLeftInPlace) {
    GetParam().make(file());
    // Asks about the path itself without following links; with plain status() the link case would
    // report the type of the device behind it.
    const auto before = std::filesystem::symlink_status(file()).type();
    FilePreferenceStore store(file());
    EXPECT_TRUE(log.Contains(file().string()));
    store.SetInt("a", 1);
    // Opening has already logged its own refusal, so the log is emptied to make the next check see
    // only what Flush reports.
    log.Clear();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Has(LogLevel::Error, "[저장소] 설정을 저장하지 못함: " + file().string() +
                                             " (일반 파일이 아닌 것이 있어 바꾸지 않음)"))
        << testing::PrintToString(log.Messages());
    EXPECT_EQ(std::filesystem::symlink_status(file()).type(), before);
    EXPECT_TRUE(NamesStartingWith(folder.path, "prefs.json.").empty());
}

INSTANTIATE_TEST_SUITE_P(Things, NotAPreferenceFileTest,
                         testing::Values(NotAFileCase{"Fifo",
                                                      [](const std::filesystem::path& f) {
                                                          // Opening a FIFO to read normally waits until some
                                                          // process writes to it, so a store that simply
                                                          // opened whatever is there would hang in this case.
                                                          ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
                                                      }},
                                         NotAFileCase{"LinkToADevice",
                                                      [](const std::filesystem::path& f) {
                                                          std::filesystem::create_symlink("/dev/null", f);
                                                      }}),
                         [](const testing::TestParamInfo<NotAFileCase>& p) { return p.param.name; });

TEST_F(FilePreferenceStoreTest, FolderInPlaceOfTheFileIsLeftAlone) {
    std::filesystem::create_directories(folder / "prefs.json");
    // A file inside shows that the folder was neither emptied nor moved aside.
    folder.Write("prefs.json/inside", "keep");
    FilePreferenceStore store(file());
    EXPECT_TRUE(log.Contains(file().string()));
    EXPECT_FALSE(store.DamagedFileKeptAs());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadBytes(folder / "prefs.json/inside"), "keep");
    EXPECT_TRUE(NamesStartingWith(folder.path, "prefs.json.").empty());
}

// Places where nothing can be written. Tests run as root, where permissions do not stop writes, so the
// read-only folder only counts for other users; the rest fail for everyone.
struct UnwritableCase {
    const char* name;
    std::filesystem::path (*place)(const TempFolder&);
    bool needsNonRoot;
};

class UnwritableTest : public FilePreferenceStoreTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTest, FlushFailsWithAnErrorAndTheValuesStay) {
    // The effective user id decides what may be written; as root the read-only case would succeed
    // and prove nothing.
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::filesystem::path place = GetParam().place(folder);
    FilePreferenceStore store(place);
    // Opening a store in some of these places may log something itself; the count of one below is
    // meant for the flush alone.
    log.Clear();
    store.SetString("save_slot_1", "keep playing");
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(place.string())) << log.lines[0].message;
    EXPECT_EQ(store.LastError(), log.lines[0].message);
    EXPECT_EQ(store.GetString("save_slot_1"), "keep playing");
    // Still unflushed, so the next Flush tries again rather than pretending.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.lines.size(), 2u);
}

// The first two cases put an ordinary file where a folder is needed, directly above prefs.json and
// further up. The third uses /proc, where no file can be created, even by root.
INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableTest,
    testing::Values(
        UnwritableCase{"ParentIsAFile",
                       [](const TempFolder& f) { return f.Write("plain", "x") / "prefs.json"; }, false},
        UnwritableCase{"DeeperUnderAFile",
                       [](const TempFolder& f) { return f.Write("plain", "x") / "a/b/prefs.json"; }, false},
        UnwritableCase{"ProcFolder",
                       [](const TempFolder&) { return std::filesystem::path("/proc/self/prefs.json"); },
                       false},
        UnwritableCase{"ReadOnlyFolder",
                       [](const TempFolder& f) {
                           std::filesystem::create_directories(f / "ro");
                           // 0555 leaves reading and searching but takes away writing, so the
                           // temporary file cannot be made there.
                           std::filesystem::permissions(f / "ro", std::filesystem::perms(0555));
                           return f / "ro/prefs.json";
                       },
                       true}),
    [](const testing::TestParamInfo<UnwritableCase>& p) { return p.param.name; });

TEST_F(FilePreferenceStoreTest, ErrorLineCarriesTheSystemsReason) {
    FilePreferenceStore store(folder.Write("plain", "x") / "prefs.json");
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    // "plain" is a file used as a folder, so the system's reason is ENOTDIR, and its text must
    // reach the log line.
    EXPECT_TRUE(log.Contains(std::generic_category().message(ENOTDIR))) << log.Messages().back();
}

// Every step of a write that fails: one error line naming the step, a Flush that says false, the file
// one whole generation (the earlier one, unless the rename already happened), no temporary left, and
// the next Flush once the step works again writes the values.
struct FailedStep {
    const char* name;
    FilePreferenceStore::WriteStep step;
    const char* reported;
    // Tells on which side of the rename the step lies. After the rename the new values are already
    // under the file's name, even though Flush still reports a failure.
    bool renamed;
};

class FailedStepTest : public FilePreferenceStoreTest, public testing::WithParamInterface<FailedStep> {};

TEST_P(FailedStepTest, IsReportedAndTheFileStaysWhole) {
    const std::string earlier = WriteEarlier();
    FilePreferenceStore store(file());
    // Makes the chosen step fail on every write until it is reset; the message expected below
    // carries the text of EIO.
    store.FailWritesAt(GetParam().step);
    log.Clear();
    store.SetString("save_slot_1", "later");
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_TRUE(
        log.Contains(fmt::format("({}: {})", GetParam().reported, std::generic_category().message(EIO))))
        << log.lines[0].message;
    EXPECT_EQ(store.LastError(), log.lines[0].message);
    // A separate store reads the file, because the failing one still holds "later" in memory and
    // would answer with that in either case.
    EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_1"), GetParam().renamed ? "later" : "earlier");
    if (!GetParam().renamed) {
        EXPECT_EQ(ReadBytes(file()), earlier);
    }
    EXPECT_TRUE(NamesStartingWith(folder.path, "prefs.json.").empty());
    EXPECT_FALSE(store.Flush());  // still failing, still reported
    EXPECT_EQ(log.lines.size(), 2u);

    store.FailWritesAt(std::nullopt);
    // Must also write in the cases that failed after the rename: the change stays pending until a
    // whole write, including the folder's sync, has passed.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.LastError());
    EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_1"), "later");
}

using Step = FilePreferenceStore::WriteStep;
// The rows follow the order of a write. The temporary is synced and closed before the rename, so
// the name never leads to half-written data; the folder is synced after it, so the new name itself
// lasts. Only those last two steps leave the later value in place.
INSTANTIATE_TEST_SUITE_P(Steps, FailedStepTest,
                         testing::Values(FailedStep{"Open", Step::OpenTemporary, "임시 파일 열기", false},
                                         FailedStep{"Write", Step::Write, "쓰기", false},
                                         FailedStep{"Fsync", Step::Sync, "fsync", false},
                                         FailedStep{"Close", Step::Close, "닫기", false},
                                         FailedStep{"Rename", Step::Rename, "이름 바꾸기", false},
                                         FailedStep{"OpenFolder", Step::OpenFolder, "폴더 열기", true},
                                         FailedStep{"FolderFsync", Step::SyncFolder, "폴더 fsync", true}),
                         [](const testing::TestParamInfo<FailedStep>& p) { return p.param.name; });

TEST_F(FilePreferenceStoreTest, FailedOpenOfTheTemporaryFileLeavesTheFileAsItWas) {
    const std::string earlier = WriteEarlier();
    FilePreferenceStore store(file());
    // The inner folder makes the blocking one non-empty, so it can be neither opened as a file for
    // writing nor taken away by a plain remove.
    std::filesystem::create_directories(Temporary() / "blocker");  // a folder where the temporary file goes
    store.SetString("save_slot_1", "later");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadBytes(file()), earlier);
    EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_1"), "earlier");

    std::filesystem::remove_all(Temporary());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(file()).GetString("save_slot_1"), "later");
}

// A write cut off half way (here by a file size limit, which binds root too) must not touch the file
// and must not leave the half-written temporary behind.
TEST_F(FilePreferenceStoreTest, WriteCutOffHalfWayLeavesTheFileAsItWas) {
    const std::string earlier = WriteEarlier();
    // The size limit cannot be raised again by an ordinary process once its hard value is lowered,
    // so it is set in a child and the test process keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored just above, a write beyond the limit returns an error instead of
        // ending the child, and the store's own handling is what gets tested.
        FilePreferenceStore store(file());
        store.SetString("save_slot_1", std::string(256 * 1024, 'n'));
        // 4096 bytes against a value of 256 * 1024, so the write is bound to stop part of the way
        // through.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The outcome travels back as an exit code, since expectations failing in the child would
        // not reach the parent's result. Leaving with _exit skips the destructors, which matters
        // because the child holds a copy of the TempFolder that the parent still uses.
        const bool flushed = store.Flush();
        // Here getpid() gives the child's id, which is the one in the temporary's name.
        const bool temporaryGone =
            !std::filesystem::exists(folder / fmt::format("prefs.json.tmp-{}", ::getpid()));
        const bool reported =
            store.LastError() && store.LastError()->find(file().string()) != std::string::npos;
        ::_exit(flushed ? 10 : !temporaryGone ? 11 : !reported ? 12 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells an exit of its own from a death by signal; only then does the exit code mean anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: flush passed, 11: temporary left, 12: not reported";
    EXPECT_EQ(ReadBytes(file()), earlier);
}

TEST_F(FilePreferenceStoreTest, TemporariesOfDeadProcessesAreRemovedAtOpening) {
    // The child ends at once and is then waited for, so its id no longer belongs to any process.
    // Without the wait it would remain as a zombie and could still count as existing.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    folder.Write(fmt::format("prefs.json.tmp-{}", dead), "cut off");
    folder.Write("prefs.json.tmp-1", "a running process's");  // pid 1 always runs
    // Carries the same dead id but another file's name, so the id alone must not be enough for
    // removal.
    folder.Write("other.json.tmp-" + std::to_string(dead), "another store's");
    FilePreferenceStore store(file());
    EXPECT_FALSE(std::filesystem::exists(folder / fmt::format("prefs.json.tmp-{}", dead)));
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.tmp-1"));
    EXPECT_TRUE(std::filesystem::exists(folder / ("other.json.tmp-" + std::to_string(dead))));
}

// ---------------------------------------------------------------------------------------------------------
// A process killed at random moments while it saves: every reopening must find one whole generation.

std::string SlotValue(int slot, int generation) {
    // The value depends only on slot and generation, so the parent can rebuild what the child must
    // have written without any contact between them.
    std::string payload;
    // The loop stays below 131, so generations never share a number: generation 1 covers 131 to
    // 250 and generation 2 covers 262 to 381. A mix of two generations would therefore show.
    for (int i = 0; i < 120; ++i) payload += fmt::format("세라{}:{};", slot, generation * 131 + i);
    std::uint32_t sum = 2166136261u;
    // The cast keeps the bytes of the Korean text from being sign-extended before the xor; the
    // product wraps at 32 bits, which is well defined for an unsigned type.
    for (const char c : payload) sum = (sum ^ static_cast<unsigned char>(c)) * 16777619u;
    return fmt::format("slot={};gen={};sum={:08x};{}", slot, generation, sum, payload);
}

[[noreturn]] void SaveForever(const std::filesystem::path& file) {
    FilePreferenceStore store(file);
    // Continues from the generation found in the file, so the number keeps rising over all the
    // kills and a step back would reveal a lost save.
    for (int generation = store.GetInt("generation") + 1;; ++generation) {
        for (int slot = 1; slot <= 3; ++slot)
            store.SetString(fmt::format("save_slot_{}", slot), SlotValue(slot, generation));
        // Goes out in the same Flush as the three slots, so the number read later says exactly
        // which slot values must stand beside it.
        store.SetInt("generation", generation);
        // A failed save ends the child by itself, which the parent notices because the child did
        // not die by a signal.
        if (!store.Flush()) ::_exit(3);
    }
}

TEST_F(FilePreferenceStoreTest, KilledWhileSavingLeavesOneWholeGeneration) {
    constexpr int Kills = 250;
    // The fixed seed repeats the same delays on every run; where in a save each kill lands still
    // depends on how the system schedules the child.
    std::mt19937 random(20261224);
    // From 0 to 20 milliseconds, so a kill can come before the child has even opened its store or
    // after it has saved for a while.
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int lastGeneration = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // The child must be gone before the store opens below: its temporary is removed only as
        // the leftover of a dead process.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, status " << status;

        // The file may be missing as long as no save has finished. It is parsed before the store
        // opens, because opening would move a damaged file aside.
        if (std::filesystem::exists(file())) {
            ASSERT_TRUE(ParsesAsJsonObject(ReadBytes(file()))) << "kill " << kill;
        }
        log.Clear();
        FilePreferenceStore store(file());
        ASSERT_TRUE(log.lines.empty()) << "kill " << kill << ": " << log.lines[0].message;
        const int generation = store.GetInt("generation", 0);
        // Equal is fine, as the child may be killed before it finishes anything new; lower would
        // mean that a save already completed was lost.
        ASSERT_GE(generation, lastGeneration) << "kill " << kill << " lost finished saves";
        lastGeneration = generation;
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string key = fmt::format("save_slot_{}", slot);
            // Generation 0 means that no save ever finished, so not a single slot may exist;
            // otherwise all three must belong to exactly this generation.
            if (generation == 0)
                ASSERT_FALSE(store.HasKey(key)) << "kill " << kill;
            else
                ASSERT_EQ(store.GetString(key), SlotValue(slot, generation))
                    << "kill " << kill << ", " << key;
        }
        // The child may well have died with a temporary half written; opening the store above must
        // have cleared it away.
        ASSERT_TRUE(NamesStartingWith(folder.path, "prefs.json.tmp-").empty()) << "kill " << kill;
    }
    // Guards against an empty pass: if every child had been killed before its first save, the
    // checks above would have proved nothing.
    EXPECT_GT(lastGeneration, 0);
}

}  // namespace
}  // namespace Cubiclove
