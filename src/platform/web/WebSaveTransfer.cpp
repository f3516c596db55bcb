// The page's side of the save files: a Blob download, and a file input whose bytes wait for a frame.
#include "platform/web/WebSaveTransfer.hpp"

#include <emscripten/emscripten.h>

#include <utility>

// JavaScript inside: clang-format would break its operators.
// clang-format off
EM_JS(int, cubiclove_offer_download, (const char* name, const char* data, int length), {
    try {
        const blob = new Blob([HEAPU8.slice(data, data + length)], { type: "application/json" });
        const url = URL.createObjectURL(blob);
        const link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        err("W [저장] 내려받기를 시작하지 못함: " + e);
        return 0;
    }
});

// The bytes are kept on the page until a frame takes them: the game is never entered from the event.
EM_JS(void, cubiclove_open_picker, (), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.onchange = function () {
        const file = input.files && input.files[0];
        if (!file) return;
        if (file.size > 64 * 1024 * 1024) { Module.cubiclovePicked = { error: "파일이 너무 큼", name: file.name }; return; }
        file.arrayBuffer()
            .then(function (buffer) { Module.cubiclovePicked = { bytes: new Uint8Array(buffer), name: file.name }; })
            .catch(function (e) { Module.cubiclovePicked = { error: String(e), name: file.name }; });
    };
    input.click();
});

// -1: nothing picked yet; -2: the file could not be read; else its length.
EM_JS(int, cubiclove_picked_length, (), {
    const picked = Module.cubiclovePicked;
    if (!picked) return -1;
    return picked.bytes ? picked.bytes.length : -2;
});

EM_JS(void, cubiclove_take_picked, (char* out), {
    const picked = Module.cubiclovePicked;
    if (picked && picked.bytes) HEAPU8.set(picked.bytes, out);
    Module.cubiclovePicked = null;
});
// clang-format on

namespace Cubiclove {
namespace {

WebSaveTransfer* live = nullptr;
WebSaveTransfer::Picked* pending = nullptr;

}  // namespace

WebSaveTransfer::WebSaveTransfer() {
    live = this;
}

WebSaveTransfer::~WebSaveTransfer() {
    if (live == this) live = nullptr;
}

std::optional<std::string> WebSaveTransfer::Offer(const std::string& fileName, const std::string& text,
                                                  std::string& error) {
    if (!cubiclove_offer_download(fileName.c_str(), text.data(), static_cast<int>(text.size()))) {
        error = "브라우저가 내려받기를 막음";
        return std::nullopt;
    }
    return "내려받은 파일 " + fileName;
}

void WebSaveTransfer::Pick(Picked done) {
    waiting = std::move(done);
    pending = &waiting;
    cubiclove_open_picker();
}

void WebSaveTransfer::Poll() {
    if (!live || !pending || !*pending) return;
    const int length = cubiclove_picked_length();
    if (length == -1) return;
    Picked done = std::move(*pending);
    pending = nullptr;
    if (length == -2) {
        cubiclove_take_picked(nullptr);
        done(std::nullopt, "고른 파일을 읽지 못함");
        return;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    cubiclove_take_picked(text.data());
    done(std::move(text), "고른 파일");
}

}  // namespace Cubiclove
