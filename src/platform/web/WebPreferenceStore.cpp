// Keeping the preference file in IndexedDB: the page's side of it is web/idb-prefs.js.
#include "platform/web/WebPreferenceStore.hpp"

#include <emscripten/emscripten.h>

#include <utility>

#include "platform/Log.hpp"
#include "platform/ResourceStore.hpp"

// 1 once the browser has committed the bytes, 0 when it refused them (the page logs why).
// JavaScript inside: clang-format would break its operators.
// clang-format off
EM_ASYNC_JS(int, cubiclove_prefs_put_and_wait, (const char* data, int length), {
    const bytes = HEAPU8.slice(data, data + length);
    try {
        await Module.cubicloveStore.put(bytes);
        return 1;
    } catch (e) {
        err("W [저장소] IndexedDB에 기록하지 못함: " + e);
        return 0;
    }
});

EM_JS(void, cubiclove_prefs_put, (const char* data, int length), {
    const bytes = HEAPU8.slice(data, data + length);
    Module.cubicloveStore.put(bytes).catch(e => err("W [저장소] IndexedDB에 기록하지 못함: " + e));
});
// clang-format on

namespace Cubiclove {

std::filesystem::path WebPreferenceStore::DefaultFile() {
    return "/save/prefs.json";
}

WebPreferenceStore::WebPreferenceStore(std::filesystem::path f)
    : FilePreferenceStore(std::move(f)), kept(FileText()) {}

std::optional<std::string> WebPreferenceStore::FileText() const {
    return ReadWholeFile(File());
}

bool WebPreferenceStore::Flush() {
    if (!FilePreferenceStore::Flush()) return false;
    std::optional<std::string> text = FileText();
    if (!text) {
        LogError("[저장소] 설정 파일을 다시 읽지 못함: " + File().string());
        return false;
    }
    if (text == kept) return true;
    if (!cubiclove_prefs_put_and_wait(text->data(), static_cast<int>(text->size()))) {
        LogError("[저장소] 설정을 브라우저 저장소에 기록하지 못함");
        return false;
    }
    kept = std::move(text);
    return true;
}

void WebPreferenceStore::FlushWithoutWaiting() {
    if (!FilePreferenceStore::Flush()) return;
    const std::optional<std::string> text = FileText();
    // Until the browser confirms it, kept stays as it was, so the next Flush puts these bytes again.
    if (text && text != kept) cubiclove_prefs_put(text->data(), static_cast<int>(text->size()));
}

}  // namespace Cubiclove
