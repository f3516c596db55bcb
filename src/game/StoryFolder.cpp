// Reading a story from an assets folder and linting it against the folder's pictures.
#include "game/StoryFolder.hpp"

#include "game/SceneTextBoxes.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "screens/TextSizeLook.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

// Finds files as the game does but decodes nothing: the lint asks only whether a picture exists.
class PresenceDecoder : public AssetDecoder {
public:
    std::shared_ptr<Picture> DecodePicture(const std::filesystem::path&, bool) override {
        // An empty picture, not null: null would read as a picture that is missing.
        return std::make_shared<Picture>();
    }
    std::shared_ptr<AudioClip> DecodeAudio(const std::filesystem::path&, const std::string&) override {
        return nullptr;
    }
};

// The folder's resource store and data folder installed on this thread for as long as it lives.
struct FolderServices {
    explicit FolderServices(const std::filesystem::path& assets)
        : resources(assets / "Resources", decoder), services(Make(assets, resources)) {}

    // Static because it runs in the constructor's initialiser list, before the services member
    // exists. The store is kept by address, so the caller passes the member itself.
    static PlatformServices Make(const std::filesystem::path& assets, ResourceStore& resources) {
        PlatformServices s;
        s.resources = &resources;
        s.dataFolder = assets;
        return s;
    }

    // The order of these three members matters: the store is built with the decoder and the scope
    // with the store, and they are destroyed the other way round.
    PresenceDecoder decoder;
    FileResourceStore resources;
    ServicesScope services;
};

// Gets only a name, so the caller must hold a FolderServices while this runs. Text and story are
// both set on success; a file that does not parse leaves its text with a null story and an error.
StoryFile ReadWithServices(const std::string& name) {
    StoryFile file;
    std::optional<std::string> text = StoryLoader::FindText(name);
    if (!text) {
        file.error = "no story file " + name;
        return file;
    }
    file.text = std::move(*text);
    CapturedLog quiet;
    LogScope logScope(quiet);
    file.story = StoryLoader::Parse(file.text, name);
    if (!file.story) file.error = name + " is not a story record";
    return file;
}

}  // namespace

StoryFile ReadStoryFile(const std::filesystem::path& assets, const std::string& name) {
    FolderServices folder(assets);
    return ReadWithServices(name);
}

StoryLintReport LintStoryFile(const std::filesystem::path& assets, const std::string& name,
                              TextLayout* layout) {
    FolderServices folder(assets);
    StoryLintReport report;
    const StoryFile file = ReadWithServices(name);
    // Runs before the story is checked, so a file that does not parse still gets its layout
    // findings, though read stays false. A file that was not found has empty text and is skipped.
    if (!file.text.empty()) report.findings = LintStoryLayout(file.text);
    if (!file.story) {
        report.error = file.error;
        return report;
    }
    report.read = true;
    StoryLintContext context;
    context.resources = &folder.resources;
    // Without a layout there is nothing to measure with, so the scene is not built at all.
    const std::optional<SceneTextBoxes> boxes = layout ? ReadSceneTextBoxes() : std::nullopt;
    if (boxes) {
        context.layout = layout;
        context.dialogueBox = boxes->dialogue;
        context.choiceLabel = boxes->choice;
        // Steps count from zero, so the last is Steps - 1: with five steps it would be step 4.
        context.largestDialogueBox = TextSizeLook::Scaled(boxes->dialogue, TextSizeLook::Steps - 1);
    } else {
        // Only the measuring is dropped: the report still counts as read and the other story
        // checks go on below.
        report.findings.push_back(
            {LintFinding::Severity::Warning, {}, "lines are not measured: no font or no text boxes"});
    }
    const std::vector<LintFinding> story = LintStory(*file.story, context);
    report.findings.insert(report.findings.end(), story.begin(), story.end());
    return report;
}

}  // namespace Cubiclove
