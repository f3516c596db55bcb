// A damaged preference file gives back every member still whole: a real store's file cut at every byte.
#include <gtest/gtest.h>

#include <map>
#include <string>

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

TEST(PreferenceSalvageTest, MembersAfterTheDamageAreNotGuessedAt) {
    const auto members = SalvageMembers("{\n  \"a\": 1,\n  \"b\": \"x\",\n  \"c\": 12#,\n  \"d\": 4\n}\n");
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].first, "a");
    EXPECT_EQ(members[1].first, "b");
    EXPECT_TRUE(SalvageMembers("[1, 2]").empty());
    EXPECT_TRUE(SalvageMembers("{\"a\": 12").empty());
    EXPECT_EQ(SalvageMembers("{\"a\": \"\\u00e9\\\"\"").size(), 1u);
}

}  // namespace
}  // namespace Cubiclove
