// cubiclove_probe(): the state line of scripted play and the canvas points of what can be tapped.
#include "app/WebProbe.hpp"

#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <string>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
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

}  // namespace

void InstallWebProbe(const GameSceneRefs& refs) {
    probed = &refs;
}

}  // namespace Cubiclove

// {"state": {...}, "box": [x, y], "system": [x, y], "choices": [[x, y], ...], "options": [[x, y], ...],
// "packWait": {"node", "line"} or null} with choices and options in the state line's order.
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
    out += "}";
    return out.c_str();
}
