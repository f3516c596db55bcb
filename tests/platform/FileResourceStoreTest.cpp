// The file-backed resource store: extension order, refused paths, caching and silence on missing files.
#include "platform/file/FileResourceStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"

namespace Cubiclove {
namespace {

class FakeClip : public AudioClip {
public:
    explicit FakeClip(std::string n) : name(std::move(n)) {}
    const std::string& Name() const override { return name; }
    AudioLoadState LoadState() const override { return AudioLoadState::Loaded; }
    float Length() const override { return 0; }
    std::string name;
};

// Records what it was asked to decode; pictures get 2 x 1 pixels when kept.
class RecordingDecoder : public AssetDecoder {
public:
    struct Call {
        std::filesystem::path file;
        bool keepPixels;
    };
    std::shared_ptr<Picture> DecodePicture(const std::filesystem::path& file, bool keepPixels) override {
        pictureCalls.push_back({file, keepPixels});
        if (failPictures) return nullptr;
        auto picture = std::make_shared<Picture>();
        picture->name = "decoder's own name";
        picture->width = 2;
        picture->height = 1;
        if (keepPixels) picture->pixels.assign(8, 7);
        return picture;
    }
    std::shared_ptr<AudioClip> DecodeAudio(const std::filesystem::path& file,
                                           const std::string& name) override {
        audioCalls.push_back({file, false});
        return std::make_shared<FakeClip>(name);
    }
    std::vector<Call> pictureCalls;
    std::vector<Call> audioCalls;
    bool failPictures = false;
};

class FileResourceStoreTest : public testing::Test {
protected:
    void Put(std::string_view relative, std::string_view bytes = "x") {
        folder.Write("Resources/" + std::string(relative), bytes);
    }
    // The file name the store handed to the decoder, relative to the resources root.
    std::string Decoded(const RecordingDecoder::Call& call) const {
        return call.file.lexically_relative(folder / "Resources").string();
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    RecordingDecoder decoder;
    FileResourceStore store{folder / "Resources", decoder};
};

enum class Kind { Text, Picture, Audio };

struct ExtensionCase {
    const char* name;
    Kind kind;
    std::vector<std::string> files;  // below the root
    std::string expected;            // the file used, or empty for none
};

class ExtensionOrderTest : public FileResourceStoreTest, public testing::WithParamInterface<ExtensionCase> {};

TEST_P(ExtensionOrderTest, PicksFirstExistingExtension) {
    const ExtensionCase& c = GetParam();
    for (const auto& file : c.files) Put(file, file);
    std::string used;
    switch (c.kind) {
        case Kind::Text:
            used = store.LoadText("Dialogue/story").value_or("");
            break;
        case Kind::Picture:
            if (store.LoadPicture("Dialogue/story")) used = Decoded(decoder.pictureCalls.at(0));
            break;
        case Kind::Audio:
            if (store.LoadAudio("Dialogue/story")) used = Decoded(decoder.audioCalls.at(0));
            break;
    }
    EXPECT_EQ(used, c.expected);
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtensionOrderTest,
    testing::Values(
        ExtensionCase{"JsonBeforeTxt",
                      Kind::Text,
                      {"Dialogue/story.txt", "Dialogue/story.json"},
                      "Dialogue/story.json"},
        ExtensionCase{"TxtAlone", Kind::Text, {"Dialogue/story.txt"}, "Dialogue/story.txt"},
        ExtensionCase{"TextIgnoresOtherKinds", Kind::Text, {"Dialogue/story.png", "Dialogue/story"}, ""},
        ExtensionCase{"PngBeforeJpg",
                      Kind::Picture,
                      {"Dialogue/story.jpg", "Dialogue/story.png"},
                      "Dialogue/story.png"},
        ExtensionCase{"JpgAlone", Kind::Picture, {"Dialogue/story.jpg"}, "Dialogue/story.jpg"},
        ExtensionCase{"PictureIgnoresText", Kind::Picture, {"Dialogue/story.json"}, ""},
        ExtensionCase{
            "OggBeforeWav", Kind::Audio, {"Dialogue/story.wav", "Dialogue/story.ogg"}, "Dialogue/story.ogg"},
        ExtensionCase{"WavAlone", Kind::Audio, {"Dialogue/story.wav"}, "Dialogue/story.wav"},
        ExtensionCase{"AudioIgnoresPictures", Kind::Audio, {"Dialogue/story.png"}, ""}),
    [](const testing::TestParamInfo<ExtensionCase>& p) { return p.param.name; });

TEST_F(FileResourceStoreTest, FolderNamedLikeAFileIsSkipped) {
    std::filesystem::create_directories(folder / "Resources/Dialogue/story.json");
    Put("Dialogue/story.txt", "from txt");
    EXPECT_EQ(store.LoadText("Dialogue/story"), "from txt");
}

// Things in a resource's place that are not files of the folder: refused with a warning that names them,
// and the next extension is tried.
struct NotAResourceCase {
    const char* name;
    void (*make)(const TempFolder& folder, const std::filesystem::path& file);
    const char* warning;
};

class NotAResourceTest : public FileResourceStoreTest,
                         public testing::WithParamInterface<NotAResourceCase> {};

TEST_P(NotAResourceTest, IsRefusedWithAWarningAndTheNextExtensionTried) {
    const std::filesystem::path json = folder / "Resources/Dialogue/story.json";
    std::filesystem::create_directories(json.parent_path());
    GetParam().make(folder, json);
    Put("Dialogue/story.txt", "from txt");
    EXPECT_EQ(store.LoadText("Dialogue/story"), "from txt");
    EXPECT_TRUE(log.Has(LogLevel::Warning, std::string(GetParam().warning) + json.string()))
        << testing::PrintToString(log.Messages());

    const std::filesystem::path png = folder / "Resources/CG/event.png";
    std::filesystem::create_directories(png.parent_path());
    GetParam().make(folder, png);
    EXPECT_EQ(store.LoadPicture("CG/event"), nullptr);
    EXPECT_TRUE(decoder.pictureCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Things, NotAResourceTest,
    testing::Values(NotAResourceCase{"LinkOutsideTheFolder",
                                     [](const TempFolder& f, const std::filesystem::path& file) {
                                         std::filesystem::create_symlink(f.Write("outside/secret.json", "{}"),
                                                                         file);
                                     },
                                     "[리소스] 에셋 폴더 밖을 가리키는 링크라서 읽지 않음: "},
                    NotAResourceCase{"RelativeLinkClimbingOut",
                                     [](const TempFolder& f, const std::filesystem::path& file) {
                                         f.Write("secret.json", "{}");
                                         std::filesystem::create_symlink("../../secret.json", file);
                                     },
                                     "[리소스] 에셋 폴더 밖을 가리키는 링크라서 읽지 않음: "},
                    NotAResourceCase{"LinkToDevZero",
                                     [](const TempFolder&, const std::filesystem::path& file) {
                                         std::filesystem::create_symlink("/dev/zero", file);
                                     },
                                     "[리소스] 에셋 폴더 밖을 가리키는 링크라서 읽지 않음: "},
                    NotAResourceCase{"Fifo",
                                     [](const TempFolder&, const std::filesystem::path& file) {
                                         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                     },
                                     "[리소스] 일반 파일이 아니라서 읽지 않음: "}),
    [](const testing::TestParamInfo<NotAResourceCase>& p) { return p.param.name; });

TEST_F(FileResourceStoreTest, LinksInsideTheFolderAreFollowed) {
    Put("Shared/office.png");
    std::filesystem::create_directories(folder / "Resources/Backgrounds");
    std::filesystem::create_symlink("../Shared/office.png", folder / "Resources/Backgrounds/office.png");
    Put("Shared/story.json", "linked");
    std::filesystem::create_directories(folder / "Resources/Dialogue");
    std::filesystem::create_symlink(folder / "Resources/Shared/story.json",
                                    folder / "Resources/Dialogue/story.json");
    EXPECT_NE(store.LoadPicture("Backgrounds/office"), nullptr);
    EXPECT_EQ(store.LoadText("Dialogue/story"), "linked");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileResourceStoreTest, ATextFarAboveAnyTheGameShipsIsRefusedWithAWarning) {
    const std::filesystem::path file = folder.Write("Resources/Parts/parts.json", "{}");
    std::filesystem::resize_file(file, MaxTextFileBytes + 1);
    EXPECT_EQ(store.LoadText("Parts/parts"), std::nullopt);
    EXPECT_TRUE(log.Contains("[리소스] 파일이 너무 커서 읽지 않음: " + file.string()));
}

TEST_F(FileResourceStoreTest, KoreanNamesResolve) {
    Put("Characters/세라_happy.png");
    Put("Dialogue/초아.txt", "안녕");
    const auto picture = store.LoadPicture("Characters/세라_happy");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, "Characters/세라_happy");
    EXPECT_EQ(store.LoadText("Dialogue/초아"), "안녕");
}

TEST_F(FileResourceStoreTest, MissingResourcesGiveNothingSilently) {
    EXPECT_EQ(store.LoadText("Dialogue/none"), std::nullopt);
    EXPECT_EQ(store.LoadPicture("Characters/none"), nullptr);
    EXPECT_EQ(store.LoadTexture("Warp/none"), nullptr);
    EXPECT_EQ(store.LoadAudio("BGM/none"), nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(decoder.pictureCalls.empty());
}

// Files exist at every place these keys point to; none may be reached.
TEST_F(FileResourceStoreTest, KeysLeavingTheRootAreRefusedLikeMissingFiles) {
    folder.Write("secret.json", "outside");
    folder.Write("secret.png", "outside");
    folder.Write("secret.ogg", "outside");
    Put("Dialogue/inside.json", "inside");
    const std::string absolute = (folder / "secret").string();
    for (const std::string& key :
         {std::string("../secret"), std::string("Dialogue/../../secret"), absolute,
          std::string("Dialogue\\..\\..\\secret"), std::string("Dialogue/inside\0", 16)}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.LoadText(key), std::nullopt);
        EXPECT_EQ(store.LoadPicture(key), nullptr);
        EXPECT_EQ(store.LoadTexture(key), nullptr);
        EXPECT_EQ(store.LoadAudio(key), nullptr);
    }
    EXPECT_TRUE(decoder.pictureCalls.empty());
    EXPECT_TRUE(decoder.audioCalls.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileResourceStoreTest, PicturesAreDecodedOncePerPathAndShared) {
    Put("Backgrounds/office_day.png");
    const auto first = store.LoadPicture("Backgrounds/office_day");
    const auto second = store.LoadPicture("Backgrounds/office_day");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    ASSERT_EQ(decoder.pictureCalls.size(), 1u);
    EXPECT_FALSE(decoder.pictureCalls[0].keepPixels);
    EXPECT_FALSE(first->readable);
    EXPECT_TRUE(first->pixels.empty());
}

TEST_F(FileResourceStoreTest, TextureKeepsPixelsEvenAfterThePictureWasLoaded) {
    Put("Warp/세라.png");
    const auto picture = store.LoadPicture("Warp/세라");
    const auto texture = store.LoadTexture("Warp/세라");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(picture, texture);
    EXPECT_TRUE(texture->readable);
    EXPECT_EQ(texture->pixels.size(), 8u);
    EXPECT_EQ(texture->name, "Warp/세라");
    EXPECT_EQ(store.LoadTexture("Warp/세라"), texture);
    ASSERT_EQ(decoder.pictureCalls.size(), 2u);
    EXPECT_TRUE(decoder.pictureCalls[1].keepPixels);
}

TEST_F(FileResourceStoreTest, ClipsAreNamedByPathAndShared) {
    Put("BGM/bgm_daily.ogg");
    const auto clip = store.LoadAudio("BGM/bgm_daily");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "BGM/bgm_daily");
    EXPECT_EQ(store.LoadAudio("BGM/bgm_daily"), clip);
    EXPECT_EQ(decoder.audioCalls.size(), 1u);
}

TEST_F(FileResourceStoreTest, UndecodablePictureIsTriedOnce) {
    decoder.failPictures = true;
    Put("CG/broken.png");
    EXPECT_EQ(store.LoadPicture("CG/broken"), nullptr);
    EXPECT_EQ(store.LoadPicture("CG/broken"), nullptr);
    EXPECT_EQ(decoder.pictureCalls.size(), 1u);
}

TEST_F(FileResourceStoreTest, TextIsReadFreshEachTime) {
    Put("Dialogue/story.json", "one");
    EXPECT_EQ(store.LoadText("Dialogue/story"), "one");
    Put("Dialogue/story.json", "two");
    EXPECT_EQ(store.LoadText("Dialogue/story"), "two");
}

}  // namespace
}  // namespace Cubiclove

namespace Cubiclove {
namespace {

// A hit mask reads a picture's pixels once: the store hands them out without keeping them, so a picture
// touched once does not hold a full readable copy for the rest of the game.
TEST_F(FileResourceStoreTest, PixelsReadOnceAreNotKept) {
    Put("Characters/a.png");
    const auto first = store.ReadPixelsOnce("Characters/a");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->readable);
    EXPECT_EQ(first->name, "Characters/a");
    std::weak_ptr<Picture> gone = first;
    const auto second = store.ReadPixelsOnce("Characters/a");
    EXPECT_NE(first, second) << "decoded anew, not kept";
    EXPECT_EQ(decoder.pictureCalls.size(), 2u);
    EXPECT_TRUE(decoder.pictureCalls[0].keepPixels);
    // A texture the game keeps anyway is handed out as it is.
    const auto texture = store.LoadTexture("Characters/a");
    EXPECT_EQ(store.ReadPixelsOnce("Characters/a"), texture);
    EXPECT_EQ(store.ReadPixelsOnce("Characters/none"), nullptr);
}

}  // namespace
}  // namespace Cubiclove
