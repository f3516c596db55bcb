// cubiclove_probe(): the state line of scripted play and the canvas points of what can be tapped.
#include "app/WebProbe.hpp"

#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <string>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/FacePartsController.hpp"
#include "screens/ScreenButtons.hpp"
#include "story/DialogueManager.hpp"
#include "tools/StateLine.hpp"

namespace Cubiclove {
namespace {

const GameSceneRefs* probed = nullptr;

// The centre of an element in the script's points: origin at the top left, y down; null when hidden.
void AppendCentre(std::string& out, const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) {
        out += "null";
        return;
    }
    const Vector2 c = object->Rect().WorldRect().Center();
    out += fmt::format("[{},{}]", c.x, RectTransform::CanvasHeight - c.y);
}

// Text for inside a JSON string (node keys and the game's own lines: no control characters).
std::string Quoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// An element's rectangle in the script's points: [left, top, width, height]; null when hidden.
void AppendRect(std::string& out, const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) {
        out += "null";
        return;
    }
    const Rectangle r = object->Rect().WorldRect();
    out +=
        fmt::format("[{},{},{},{}]", r.x, RectTransform::CanvasHeight - (r.y + r.height), r.width, r.height);
}

const GameObject* Overlay(const Image* image) {
    return image && image->IsActiveAndEnabled() ? &image->Object() : nullptr;
}

}  // namespace

void InstallWebProbe(const GameSceneRefs& refs) {
    probed = &refs;
}

}  // namespace Cubiclove

// {"state": {...}, "box": [x, y], "system": [x, y], "choices": [[x, y], ...], "options": [[x, y], ...],
// "packWait": {"node", "line"} or null, "sliders": [{"label", "track": [left, top, width, height]}, ...]}
// with choices and options in the state line's order and the reachable sliders in the screen's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cubiclove_probe() {
    using namespace Cubiclove;
    static std::string out;
    out.clear();
    if (!probed) return "null";
    out += "{\"state\":" + BuildStateLine(*probed) + ",\"box\":";
    AppendCentre(out, probed->dialogueBox);
    out += ",\"system\":";
    AppendCentre(out, probed->systemButton);
    out += ",\"choices\":[";
    if (const DialogueManager* dm = DialogueManager::Instance()) {
        bool first = true;
        for (const auto& choice : dm->OfferedChoices()) {
            if (!choice.button || !choice.button->ActiveInHierarchy()) continue;
            if (!first) out += ',';
            first = false;
            AppendCentre(out, choice.button);
        }
    }
    out += "],\"options\":[";
    if (const MenuPanel* menu = MenuPanel::Instance(); menu && menu->IsOpen()) {
        for (std::size_t i = 0; i < menu->Options().size(); ++i) {
            if (i) out += ',';
            AppendCentre(out, menu->ButtonFor(i));
        }
    }
    // The story waiting on a pack: the node it waits to enter and the line the box shows meanwhile.
    out += "],\"packWait\":";
    const DialogueManager* dm = DialogueManager::Instance();
    if (dm && !dm->AwaitedNode().empty())
        out += fmt::format("{{\"node\":\"{}\",\"line\":\"{}\"}}", Quoted(dm->AwaitedNode()),
                           Quoted(dm->WaitLine()));
    else
        out += "null";
    out += ",\"sliders\":[";
    if (probed->managers) {
        bool first = true;
        for (const ScreenButton& c : ReachableControls(probed->managers->GetScene())) {
            if (!c.slider) continue;
            if (!first) out += ',';
            first = false;
            const Rectangle& r = c.hit;
            out += fmt::format("{{\"label\":\"{}\",\"track\":[{},{},{},{}]}}", Quoted(c.label), r.x,
                               RectTransform::CanvasHeight - (r.y + r.height), r.width, r.height);
        }
    }
    out += "]}";
    return out.c_str();
}

// {"box", "namePlate", "heroine", "eye", "mouth": [left, top, width, height] or null} in the script's
// points, for reading the screen's pixels; the heroine's moves with her, so it stays out of the probe.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cubiclove_rects() {
    using namespace Cubiclove;
    static std::string out;
    out.clear();
    if (!probed) return "null";
    const bool shown = probed->characterImage && probed->characterImage->IsActiveAndEnabled();
    // Where the box, the name plate, the heroine and her eye and mouth overlays are, for reading pixels.
    const FacePartsController* face =
        probed->characterObject ? probed->characterObject->GetComponent<FacePartsController>() : nullptr;
    out += "{\"box\":";
    AppendRect(out, probed->dialogueBox);
    out += ",\"namePlate\":";
    AppendRect(out, probed->namePanel);
    out += ",\"heroine\":";
    AppendRect(out, shown ? probed->characterObject : nullptr);
    out += ",\"eye\":";
    AppendRect(out, face ? Overlay(face->eyeImage) : nullptr);
    out += ",\"mouth\":";
    AppendRect(out, face ? Overlay(face->mouthImage) : nullptr);
    out += "}";
    return out.c_str();
}
