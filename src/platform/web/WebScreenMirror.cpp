// Handing the mirror's lines and entries to the page, and the page's presses and slider moves to the game.
#include "platform/web/WebScreenMirror.hpp"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "platform/RecordJson.hpp"
#include "platform/web/WebLoop.hpp"

// JavaScript inside: clang-format would break its operators.
// clang-format off
EM_JS(void, cubiclove_mirror_announce, (const char* speaker, const char* text), {
    if (window.cubicloveMirror) window.cubicloveMirror.announce(UTF8ToString(speaker), UTF8ToString(text));
});

EM_JS(void, cubiclove_mirror_entries, (const char* json, int generation), {
    if (window.cubicloveMirror) window.cubicloveMirror.entries(JSON.parse(UTF8ToString(json)), generation);
});
// clang-format on

namespace Cubiclove {
namespace {
WebScreenMirror* shown = nullptr;
}  // namespace

WebScreenMirror::WebScreenMirror() {
    shown = this;
}

WebScreenMirror::~WebScreenMirror() {
    if (shown == this) shown = nullptr;
}

void WebScreenMirror::Announce(const std::string& speaker, const std::string& text) {
    cubiclove_mirror_announce(speaker.c_str(), text.c_str());
}

void WebScreenMirror::ShowEntries(const std::vector<Entry>& entries, std::uint32_t generation) {
    // [["label", true, "detail", pressed, slider], ...]: pressed true, false or null; slider null for a
    // button, else [fraction, steps, "value"].
    std::string json = "[";
    for (const Entry& e : entries) {
        if (json.size() > 1) json += ',';
        json += '[';
        AppendJsonString(json, e.label);
        json += e.enabled ? ",true," : ",false,";
        AppendJsonString(json, e.detail);
        json += e.pressed ? (*e.pressed ? ",true" : ",false") : ",null";
        if (e.slider) {
            json += fmt::format(",[{:.5f},{},", e.slider->fraction, e.slider->steps);
            AppendJsonString(json, e.slider->text);
            json += ']';
        } else {
            json += ",null";
        }
        json += ']';
    }
    json += ']';
    cubiclove_mirror_entries(json.c_str(), static_cast<int>(generation));
}

}  // namespace Cubiclove

// The page's button of the entry at index in the list of that generation was pressed (a click, Enter, a
// screen reader's double tap): the next frame plays it.
extern "C" EMSCRIPTEN_KEEPALIVE void cubiclove_mirror_press(int index, int generation) {
    if (!Cubiclove::shown || index < 0 || generation < 0) return;
    Cubiclove::shown->Press(static_cast<std::size_t>(index), static_cast<std::uint32_t>(generation));
    Cubiclove::RunNextFrame();
}

// The page's slider of the entry at index in the list of that generation was moved to the fraction of its
// width (an arrow key, a screen reader's swipe up or down): the next frame moves the game's slider there.
extern "C" EMSCRIPTEN_KEEPALIVE void cubiclove_mirror_slide(int index, int generation, double fraction) {
    if (!Cubiclove::shown || index < 0 || generation < 0 || !(fraction >= 0 && fraction <= 1)) return;
    Cubiclove::shown->Slide(static_cast<std::size_t>(index), static_cast<std::uint32_t>(generation),
                            static_cast<float>(fraction));
    Cubiclove::RunNextFrame();
}
