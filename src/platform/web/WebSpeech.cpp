// The page's side of the voice: speechSynthesis, its Korean voice, and whether an utterance still runs.
#include "platform/web/WebSpeech.hpp"

#include <emscripten/emscripten.h>

// JavaScript inside: clang-format would break its operators.
// clang-format off
EM_JS(void, cubiclove_speech_prepare, (), {
    if (Module.cubicloveSpeech) return;
    const s = Module.cubicloveSpeech = {
        supported: typeof speechSynthesis !== "undefined" && typeof SpeechSynthesisUtterance !== "undefined",
        voice: null,
        utterance: null,
        since: performance.now()
    };
    if (!s.supported) return;
    const pick = function () {
        let found = null;
        // An exact ko-KR voice ends the search, while the first other Korean voice is only held as
        // a fallback. With en-US, ko, ko_KR in the list, ko is held first, then ko_KR, normalised
        // to ko-kr, replaces it.
        for (const v of speechSynthesis.getVoices() || []) {
            const lang = String(v.lang || "").replace("_", "-").toLowerCase();
            if (lang === "ko-kr") { found = v; break; }
            if (!found && (lang === "ko" || lang.startsWith("ko-"))) found = v;
        }
        // Assigned even when nothing was found, so a changed list without a Korean voice clears
        // the old choice and the state goes back to 2.
        s.voice = found;
    };
    pick();
    speechSynthesis.addEventListener("voiceschanged", pick);
    const unlock = function () {
        // Not stored in s.utterance, so Speaking never counts this unlocking call.
        try { speechSynthesis.speak(new SpeechSynthesisUtterance("")); } catch (e) {}
    };
    window.addEventListener("pointerup", unlock, { once: true, capture: true });
});

// 0: ready; 1: no speech synthesis; 2: no Korean voice; 3: not prepared yet.
EM_JS(int, cubiclove_speech_state, (), {
    const s = Module.cubicloveSpeech;
    if (!s) return 3;
    if (!s.supported) return 1;
    return s.voice ? 0 : 2;
});

// An utterance cut off by cancel reports its end later: only the latest one counts.
EM_JS(void, cubiclove_speech_say, (const char* text), {
    const s = Module.cubicloveSpeech;
    if (!s || !s.voice) return;
    speechSynthesis.cancel();
    const u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.voice = s.voice;
    u.lang = s.voice.lang || "ko-KR";
    const done = function () { if (s.utterance === u) s.utterance = null; };
    u.onend = done;
    u.onerror = done;
    s.utterance = u;
    speechSynthesis.speak(u);
});

// The five seconds run from the first prepare, since later calls return before touching since. A
// voice arriving after 1200 ms ends the wait there; with none, the answer turns 0 at 5000 ms and
// state 2 stands.
EM_JS(int, cubiclove_speech_preparing, (), {
    const s = Module.cubicloveSpeech;
    return s && s.supported && !s.voice && performance.now() - s.since < 5000 ? 1 : 0;
});

EM_JS(void, cubiclove_speech_stop, (), {
    const s = Module.cubicloveSpeech;
    if (!s || !s.supported) return;
    s.utterance = null;
    speechSynthesis.cancel();
});

EM_JS(int, cubiclove_speech_speaking, (), {
    const s = Module.cubicloveSpeech;
    return s && s.utterance ? 1 : 0;
});
// clang-format on

namespace Cubiclove {

WebSpeech::~WebSpeech() {
    // The utterance belongs to the page, not to this object, and would otherwise talk on after it
    // is gone.
    cubiclove_speech_stop();
}

// An empty result means ready. State 2 is also reported while the voices are still loading;
// Preparing tells that case from a browser that has none.
std::string WebSpeech::Unavailable() const {
    switch (cubiclove_speech_state()) {
        case 0:
            return {};
        case 1:
            return "이 브라우저는 음성 합성을 지원하지 않음";
        case 2:
            return "이 브라우저에 한국어 음성이 없음";
        default:
            return "음성을 준비하는 중";
    }
}

void WebSpeech::Prepare() {
    cubiclove_speech_prepare();
}

bool WebSpeech::Preparing() const {
    return cubiclove_speech_preparing() != 0;
}

void WebSpeech::Speak(const std::string& text) {
    // The page copies the text into its own string during the call, so the pointer need not
    // outlive it.
    cubiclove_speech_say(text.c_str());
}

void WebSpeech::Stop() {
    cubiclove_speech_stop();
}

bool WebSpeech::Speaking() const {
    return cubiclove_speech_speaking() != 0;
}

}  // namespace Cubiclove
