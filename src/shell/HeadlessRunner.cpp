// The headless run: platform services in memory or on files, the game's scene, the script's verbs.
#include "shell/HeadlessRunner.hpp"

#include <cstdio>
#include <istream>
#include <ostream>
#include <unistd.h>
#include <vector>

#include "activities/TouchReactionManager.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/Random.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/headless/HeadlessAudio.hpp"
#include "platform/headless/HeadlessInput.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/MenuPanel.hpp"
#include "shell/SceneBuilder.hpp"
#include "shell/ScriptCommand.hpp"
#include "shell/StateLine.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Prints every log line as it is written, line breaks inside a message as the two characters \n.
class PrintingLog : public LogSink {
public:
    explicit PrintingLog(std::ostream& o) : out(o) {}
    void Write(LogLevel level, std::string_view message) override {
        out << (level == LogLevel::Info ? "I " : level == LogLevel::Warning ? "W " : "E ");
        for (char c : message) {
            if (c == '\n') out << "\\n";
            else if (c != '\r') out << c;
        }
        out << '\n';
    }

private:
    std::ostream& out;
};

// A preference file in the temporary folder, removed when the run ends.
class TemporaryFile {
public:
    TemporaryFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubiclove-prefs-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) close(fd);
        path = pattern;
        std::filesystem::remove(path);
    }
    ~TemporaryFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

class Session {
public:
    Session(const HeadlessOptions& options, std::ostream& o)
        : out(o), printing(o), logScope(printing), random(options.seed), dt(options.dt) {
        if (options.now) clock.SetNow(*options.now);
        resources = std::make_unique<FileResourceStore>(options.assets / "Resources", decoder);
        prefs = std::make_unique<FilePreferenceStore>(options.prefs ? *options.prefs : temporary.path);
        PlatformServices s;
        s.clock = &clock;
        s.input = &input;
        s.random = &random;
        s.resources = resources.get();
        s.prefs = prefs.get();
        s.audio = &audio;
        s.app = &app;
        s.dataFolder = options.assets;
        services = std::make_unique<ServicesScope>(s);
        scene = std::make_unique<Scene>();
        SceneSettings settings;
        settings.startStoryFile = options.story;
        refs = SceneBuilder::Build(*scene, settings);
        scene->Start();
    }
    ~Session() {
        // The scene goes first, while the services it uses still stand.
        scene.reset();
        prefs.reset();
    }

    // Carries out one command; false once the run is to end.
    bool Run(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Frames:
                for (int i = 0; i < c.count && !app.QuitRequested(); ++i) Frame();
                break;
            case K::Wait: {
                const double until = clock.GameTime() + c.seconds - 1e-9;
                while (clock.GameTime() < until && !app.QuitRequested()) Frame();
                break;
            }
            case K::Key:
                input.PressKey(c.text == "Escape" ? Key::Escape : c.text == "Space" ? Key::Space : Key::Return);
                Frame();
                break;
            case K::Tap:
                Tap(refs.dialogueBox ? refs.dialogueBox->Rect().WorldRect().Center() : Vector2{540, 960});
                break;
            case K::TapAt: Tap(FromScript(c.x, c.y)); break;
            case K::Click: {
                const Vector2 p = FromScript(c.x, c.y);
                input.MouseDown(p);
                Frame();
                input.MouseUp(p);
                Frame();
                break;
            }
            case K::Choose: Choose(c.count); break;
            case K::Option: OptionByLabel(c.text); break;
            case K::OptionIndex: OptionByIndex(c.count); break;
            case K::Touch: TouchZone(c.text); break;
            case K::State: out << "S " << BuildStateLine(refs) << '\n'; break;
            case K::Quit: return false;
        }
        out.flush();
        return !app.QuitRequested();
    }

private:
    void Frame() {
        clock.Step(dt);
        scene->RunFrame();
        input.EndFrame();
    }
    // Script points have their origin at the top left with y down; the canvas has y up.
    static Vector2 FromScript(float x, float y) { return {x, RectTransform::CanvasHeight - y}; }
    void Tap(Vector2 p) {
        input.AddTouch({0, TouchPhase::Began, p});
        Frame();
        input.AddTouch({0, TouchPhase::Ended, p});
        Frame();
    }
    void Refuse(const std::string& why) { out << "! " << why << '\n'; }
    void Choose(int n) {
        const DialogueManager* dm = DialogueManager::Instance();
        if (!dm || n > static_cast<int>(dm->OfferedChoices().size())) return Refuse("no such choice");
        GameObject* button = dm->OfferedChoices()[static_cast<std::size_t>(n - 1)].button;
        if (!button || !button->ActiveInHierarchy()) return Refuse("no such choice");
        Tap(button->Rect().WorldRect().Center());
    }
    void OptionByIndex(int n) {
        const MenuPanel* menu = MenuPanel::Instance();
        if (!menu || !menu->IsOpen()) return Refuse("no menu open");
        if (n > static_cast<int>(menu->Options().size())) return Refuse("no such option");
        TapOption(*menu, static_cast<std::size_t>(n - 1));
    }
    void OptionByLabel(const std::string& label) {
        const MenuPanel* menu = MenuPanel::Instance();
        if (!menu || !menu->IsOpen()) return Refuse("no menu open");
        const auto& options = menu->Options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].label == label) return TapOption(*menu, i);
        Refuse("no such option: " + label);
    }
    void TapOption(const MenuPanel& menu, std::size_t i) {
        GameObject* button = menu.ButtonFor(i);
        if (!button) return Refuse("no such option");
        Tap(button->Rect().WorldRect().Center());
    }
    void TouchZone(const std::string& zone) {
        GameObject* picture = refs.characterObject;
        TouchReactionManager* touch = picture ? picture->GetComponent<TouchReactionManager>() : nullptr;
        const Image* image = refs.characterImage;
        if (!touch || !picture->ActiveInHierarchy() || !image || !image->Sprite() || image->Colour().a <= 0.0f)
            return Refuse("no heroine on screen");
        Tap(touch->ZoneCentre(zone));
    }

    std::ostream& out;
    PrintingLog printing;
    LogScope logScope;
    TemporaryFile temporary;
    SteppedClock clock;
    HeadlessInput input;
    Random random;
    HeadlessAssetDecoder decoder;
    std::unique_ptr<FileResourceStore> resources;
    std::unique_ptr<FilePreferenceStore> prefs;
    HeadlessAudio audio;
    FlagApplication app;
    std::unique_ptr<ServicesScope> services;
    std::unique_ptr<Scene> scene;
    GameSceneRefs refs;
    double dt;
};

}  // namespace

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) return std::nullopt;
    if (text.size() != 16 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
        return std::nullopt;
    return LocalTime{y, mo, d, h, mi};
}

int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    // The whole script is read first, so that a line that cannot be read stops the run before it starts.
    std::vector<ScriptCommand> commands;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string error;
        auto command = ParseScriptLine(line, error);
        if (!error.empty()) {
            err << "script line " << number << ": " << error << '\n';
            return 2;
        }
        if (command) commands.push_back(*command);
    }
    Session session(options, out);
    for (const auto& c : commands)
        if (!session.Run(c)) break;
    out.flush();
    return 0;
}

}  // namespace Cubiclove
