// Story loading: where the text comes from, refused names, the node index and every record field.
#include "story/StoryLoader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordJson.hpp"
#include "platform/ResourceStore.hpp"

namespace Cubiclove {
namespace {

namespace fs = std::filesystem;

// Text resources from a map; records every path asked for.
class FakeResourceStore : public ResourceStore {
public:
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;

    std::optional<std::string> LoadText(std::string_view path) override {
        asked.emplace_back(path);
        const auto found = texts.find(std::string(path));
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    std::shared_ptr<Picture> LoadPicture(std::string_view) override { return nullptr; }
    std::shared_ptr<Picture> LoadTexture(std::string_view) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadAudio(std::string_view) override { return nullptr; }
};

std::string ReadFixture(const std::string& name) {
    std::ifstream in(fs::path(CUBICLOVE_FIXTURES_DIR) / "story" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string StoryText(std::string_view id) {
    return std::string(R"({"id":")") + std::string(id) + R"(","startNode":"a","nodeList":[{"key":"a"}]})";
}

struct StoryLoaderFixture : ::testing::Test {
    FakeResourceStore resources;
    fs::path dataFolder;
    CapturedLog log;
    LogScope logScope{log};
    std::unique_ptr<ServicesScope> services;

    StoryLoaderFixture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("cubiclove_story_") + std::to_string(::getpid()) + "_" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dataFolder = fs::temp_directory_path() / name;
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder / "Data" / "Dialogue");
        PlatformServices installed{};
        installed.resources = &resources;
        installed.dataFolder = dataFolder;
        services = std::make_unique<ServicesScope>(installed);
    }
    ~StoryLoaderFixture() override {
        services.reset();
        std::error_code ec;
        fs::remove_all(dataFolder, ec);
    }

    void WriteDataFile(const fs::path& relative, const std::string& text) {
        const fs::path file = dataFolder / "Data" / "Dialogue" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void ExpectOnlyMissingError(std::string_view fileName) {
        ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.Messages());
        EXPECT_TRUE(log.Has(LogLevel::Error, "스토리 파일 없음: " + std::string(fileName)));
    }
};

// Where the text comes from.

struct ResourceCase {
    std::string fileName;
    std::string resourcePath;
};

class StoryLoaderResource : public StoryLoaderFixture, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(StoryLoaderResource, UsesNameWithoutFolderAndExtension) {
    resources.texts[GetParam().resourcePath] = StoryText("resource");
    const auto story = StoryLoader::Load(GetParam().fileName);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "resource");
    EXPECT_EQ(story->sourceFile, GetParam().fileName);
    EXPECT_EQ(resources.asked, std::vector<std::string>{GetParam().resourcePath});
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, StoryLoaderResource,
                         ::testing::Values(ResourceCase{"story.json", "Dialogue/story"},
                                           ResourceCase{"story", "Dialogue/story"},
                                           ResourceCase{"chapters/day1.json", "Dialogue/day1"},
                                           ResourceCase{"이야기.v2.json", "Dialogue/이야기.v2"}));

TEST_F(StoryLoaderFixture, ResourceStoreBeatsDataFolder) {
    resources.texts["Dialogue/story"] = StoryText("resource");
    WriteDataFile("story.json", StoryText("data"));
    const auto story = StoryLoader::Load("story.json");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "resource");
}

TEST_F(StoryLoaderFixture, DataFolderKeepsTheFolderOfTheName) {
    WriteDataFile("chapters/day1.json", ReadFixture("data_folder_story.json"));
    WriteDataFile("day1.json", StoryText("wrong folder"));
    const auto story = StoryLoader::Load("chapters/day1.json");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "from-data-folder");
    EXPECT_EQ(story->sourceFile, "chapters/day1.json");
    ASSERT_NE(story->Find("start"), nullptr);
    EXPECT_EQ(story->Find("start")->text, "데이터 폴더의 이야기");
}

TEST_F(StoryLoaderFixture, EmptyResourceFallsBackToDataFolder) {
    resources.texts["Dialogue/story"] = "";
    WriteDataFile("story.json", StoryText("data"));
    const auto story = StoryLoader::Load("story.json");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "data");
}

TEST_F(StoryLoaderFixture, MissingEverywhereLogsExactError) {
    EXPECT_EQ(StoryLoader::Load("missing.json"), nullptr);
    ExpectOnlyMissingError("missing.json");
}

TEST_F(StoryLoaderFixture, EmptyDataFileIsReportedAsEmpty) {
    WriteDataFile("story.json", "");
    EXPECT_EQ(StoryLoader::Load("story.json"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Has(LogLevel::Error, "스토리 파일이 비어 있음: story.json"));
}

TEST_F(StoryLoaderFixture, EmptyResourceWithoutDataFileIsReportedAsEmpty) {
    resources.texts["Dialogue/story"] = "";
    EXPECT_EQ(StoryLoader::Load("story.json"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "스토리 파일이 비어 있음: story.json"));
}

// What stands in a story file's place in the data folder but is not one: refused with a warning that
// names it, at once, without reading it.
struct NotAStoryCase {
    const char* name;
    // Makes the thing at this path; the folder beside the data folder is "outside".
    void (*make)(const fs::path& file, const fs::path& outside);
    const char* warning;
};

class StoryLoaderNotAFile : public StoryLoaderFixture, public ::testing::WithParamInterface<NotAStoryCase> {};

TEST_P(StoryLoaderNotAFile, IsRefusedWithAWarningNamingIt) {
    const fs::path file = dataFolder / "Data" / "Dialogue" / "story.json";
    const fs::path outside = dataFolder.string() + "-outside";
    fs::create_directories(outside);
    GetParam().make(file, outside);
    EXPECT_EQ(StoryLoader::Load("story.json"), nullptr);
    fs::remove_all(outside);
    EXPECT_TRUE(log.Contains(std::string(GetParam().warning) + file.string()))
        << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Has(LogLevel::Error, "스토리 파일을 읽지 않음: story.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Things, StoryLoaderNotAFile,
    ::testing::Values(
        NotAStoryCase{"LinkToDevZero",
                      [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
                      "[리소스] 데이터 폴더 밖을 가리키는 링크라서 읽지 않음: "},
        NotAStoryCase{"Fifo",
                      [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                      "[리소스] 일반 파일이 아니라서 읽지 않음: "},
        NotAStoryCase{"Folder", [](const fs::path& f, const fs::path&) { fs::create_directories(f); },
                      "[리소스] 일반 파일이 아니라서 읽지 않음: "},
        NotAStoryCase{"HugeFile",
                      [](const fs::path& f, const fs::path&) {
                          std::ofstream(f) << "{}";
                          fs::resize_file(f, MaxTextFileBytes + 1);
                      },
                      "[리소스] 파일이 너무 커서 읽지 않음: "},
        NotAStoryCase{"LinkOutside",
                      [](const fs::path& f, const fs::path& outside) {
                          std::ofstream(outside / "story.json") << StoryText("outside");
                          fs::create_symlink(outside / "story.json", f);
                      },
                      "[리소스] 데이터 폴더 밖을 가리키는 링크라서 읽지 않음: "}),
    [](const ::testing::TestParamInfo<NotAStoryCase>& c) { return std::string(c.param.name); });

TEST_F(StoryLoaderFixture, LinkInsideTheDataFolderIsFollowed) {
    WriteDataFile("real.json", StoryText("linked"));
    fs::create_symlink("real.json", dataFolder / "Data" / "Dialogue" / "story.json");
    const auto story = StoryLoader::Load("story.json");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "linked");
}

// Names that would lead out of the story folders are refused before anything is read.

class StoryLoaderRefused : public StoryLoaderFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(StoryLoaderRefused, LikeMissingFile) {
    // Both places hold a readable story for the same name without folder, so only the refusal stops it.
    resources.texts["Dialogue/story"] = StoryText("resource");
    WriteDataFile("story.json", StoryText("data"));
    std::string fileName = GetParam();
    if (fileName.rfind("ABS", 0) == 0) {
        const fs::path outside = dataFolder / "outside" / "story.json";
        fs::create_directories(outside.parent_path());
        std::ofstream(outside) << StoryText("outside");
        fileName = outside.string();
    }
    EXPECT_EQ(StoryLoader::Load(fileName), nullptr);
    EXPECT_TRUE(resources.asked.empty());
    ExpectOnlyMissingError(fileName);
}

INSTANTIATE_TEST_SUITE_P(Names, StoryLoaderRefused,
                         ::testing::Values("ABS", "../story.json", "../../Data/Dialogue/story.json",
                                           "chapters/../story.json", "..", "..\\story.json", ""));

// Parsing and the index.

TEST_F(StoryLoaderFixture, UnparsableTextGivesNothingWithoutMissingError) {
    resources.texts["Dialogue/story"] = R"({"id":"broken","nodeList":[)";
    EXPECT_EQ(StoryLoader::Load("story.json"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].message.rfind("[JSON] 읽을 수 없는 텍스트: ", 0), 0u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "스토리 파일을 읽을 수 없음: story.json (스토리 기록이 아님)"));
    EXPECT_FALSE(log.Contains("스토리 파일 없음"));
}

TEST_F(StoryLoaderFixture, TopLevelArrayGivesNothing) {
    resources.texts["Dialogue/story"] = R"([{"id":"x"}])";
    EXPECT_EQ(StoryLoader::Load("story.json"), nullptr);
    EXPECT_FALSE(log.Contains("스토리 파일 없음"));
}

TEST(StoryLoaderParse, FirstOfDuplicateKeysWinsAndEmptyKeysAreNotIndexed) {
    const auto story = StoryLoader::Parse(
        R"({"startNode":"a","nodeList":[{"key":"a","text":"first"},{"key":"","text":"empty"},)"
        R"({"text":"keyless"},{"key":"a","text":"second"},{"key":"A","text":"upper"},{"key":"b","text":"b"}]})",
        "story.json");
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->nodeList.size(), 6u);
    EXPECT_EQ(story->nodes.size(), 3u);
    ASSERT_NE(story->Find("a"), nullptr);
    EXPECT_EQ(story->Find("a"), &story->nodeList[0]);
    EXPECT_EQ(story->Find("A"), &story->nodeList[4]);
    EXPECT_EQ(story->Find("b")->text, "b");
    EXPECT_EQ(story->Find(""), nullptr);
    EXPECT_EQ(story->Find("c"), nullptr);
}

TEST(StoryLoaderParse, NoNodeListGivesEmptyIndex) {
    const auto story = StoryLoader::Parse(R"({"id":"x","startNode":"a"})", "story.json");
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->nodeList.empty());
    EXPECT_TRUE(story->nodes.empty());
    EXPECT_EQ(story->Find(story->startNode), nullptr);
}

TEST_F(StoryLoaderFixture, SourceFileMemberOfTheFileIsOverwritten) {
    resources.texts["Dialogue/story"] =
        R"({"id":"x","sourceFile":"other.json","nodes":{"a":{"key":"fake"}},"nodeList":[{"key":"a"}]})";
    const auto story = StoryLoader::Load("story.json");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->sourceFile, "story.json");
    ASSERT_EQ(story->nodes.size(), 1u);
    EXPECT_EQ(story->Find("a"), &story->nodeList[0]);
}

TEST(StoryLoaderParse, IndexSurvivesMovingTheStory) {
    auto story = StoryLoader::Parse(
        R"({"nodeList":[{"key":"a"},{"key":"a-long-key-beyond-small-string-storage","text":"t"}]})",
        "s.json");
    ASSERT_NE(story, nullptr);
    const StoryData moved = std::move(*story);
    story.reset();
    ASSERT_NE(moved.Find("a"), nullptr);
    EXPECT_EQ(moved.Find("a"), &moved.nodeList[0]);
    ASSERT_NE(moved.Find("a-long-key-beyond-small-string-storage"), nullptr);
    EXPECT_EQ(moved.Find("a-long-key-beyond-small-string-storage")->text, "t");
}

// Every field of the records, by its name in the file.

TEST(StoryLoaderParse, ReadsEveryFieldOfTheRecords) {
    const auto story = StoryLoader::Parse(ReadFixture("full_node.json"), "full_node.json");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->id, "fixture");
    EXPECT_EQ(story->startNode, "n1");
    ASSERT_EQ(story->nodeList.size(), 2u);
    const DialogueNode& n = story->nodeList[0];
    EXPECT_EQ(n.key, "n1");
    EXPECT_EQ(n.text, "안녕하세요, 선배.");
    EXPECT_EQ(n.speaker, "세라");
    EXPECT_EQ(n.emotion, "happy");
    EXPECT_EQ(n.background, "office_day");
    EXPECT_EQ(n.next, "n2");
    EXPECT_EQ(n.dayLabel, "1일차");
    EXPECT_EQ(n.day, 1);
    EXPECT_EQ(n.affinityCheck, "세라");
    EXPECT_EQ(n.affinityMin, 10);
    EXPECT_EQ(n.nextIfPass, std::optional<std::string>(""));
    EXPECT_EQ(n.nextIfFail, std::optional<std::string>("n3"));
    EXPECT_EQ(n.jealousyCheck, "초아");
    EXPECT_EQ(n.jealousyMax, 40);
    EXPECT_EQ(n.itemCheck, "flower");
    EXPECT_EQ(n.flagCheck, "route");
    EXPECT_EQ(n.flagMin, 2);
    EXPECT_EQ(n.flagMax, 5);
    EXPECT_EQ(n.distanceCheck, "세라");
    EXPECT_EQ(n.distanceMax, 30);
    EXPECT_EQ(n.cgKey, "cg_coffee");
    EXPECT_TRUE(n.cgClose);
    EXPECT_TRUE(n.hideCharacter);
    EXPECT_FLOAT_EQ(n.fadeOut, 0.75f);
    EXPECT_EQ(n.hook, "dayEnd");
    EXPECT_EQ(n.hookArg, "x");
    ASSERT_EQ(n.choices.size(), 1u);
    const Choice& c = n.choices[0];
    EXPECT_EQ(c.text, "커피 사 줄게");
    EXPECT_EQ(c.next, "n2");
    ASSERT_EQ(c.affinityDelta.size(), 2u);
    EXPECT_EQ(c.affinityDelta[0].key, "세라");
    EXPECT_EQ(c.affinityDelta[0].value, 5);
    EXPECT_EQ(c.affinityDelta[1].key, "초아");
    EXPECT_EQ(c.affinityDelta[1].value, -2);
    ASSERT_EQ(c.jealousyDelta.size(), 1u);
    EXPECT_EQ(c.jealousyDelta[0].value, 3);
    ASSERT_EQ(c.distanceDelta.size(), 1u);
    EXPECT_EQ(c.distanceDelta[0].value, -1);
    EXPECT_EQ(c.moneyDelta, -4500);
    EXPECT_EQ(c.hook, "buy");
    EXPECT_EQ(c.hookArg, "coffee");
    EXPECT_EQ(c.requiresItem, "wallet");
    EXPECT_TRUE(c.gag);
    // The second node gives almost nothing: absent branch targets stay absent.
    const DialogueNode& bare = story->nodeList[1];
    EXPECT_FALSE(bare.nextIfPass.has_value());
    EXPECT_FALSE(bare.nextIfFail.has_value());
    EXPECT_TRUE(bare.choices.empty());
}

TEST(StoryLoaderParse, WritesBackTheFileFormWithoutLoaderFields) {
    const std::string text = ReadFixture("full_node.json");
    const auto story = StoryLoader::Parse(text, "full_node.json");
    ASSERT_NE(story, nullptr);
    const std::string written = WriteRecord(*story);
    EXPECT_EQ(written.find("\"sourceFile\""), std::string::npos);
    EXPECT_EQ(written.find("\"nodes\""), std::string::npos);
    const auto again = StoryLoader::Parse(written, "again.json");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WriteRecord(*again), written);
    // The fixture lists every member in declaration order, so the first node's members come out as given.
    const auto firstNode = [](const std::string& json) {
        const std::size_t from = json.find("{\"key\":\"n1\"");
        return json.substr(from, json.find(",{\"key\":\"n2\"") - from);
    };
    EXPECT_EQ(firstNode(written), firstNode(text));
}

}  // namespace
}  // namespace Cubiclove
