// The screen mirror in the browser: the page keeps it beside the canvas as a polite live region for the
// lines and real buttons for the entries (web/index.html), which press back through cubiclove_mirror_press.
#pragma once

#include "platform/ScreenMirror.hpp"

namespace Cubiclove {

class WebScreenMirror : public ScreenMirror {
public:
    WebScreenMirror();
    ~WebScreenMirror() override;
    WebScreenMirror(const WebScreenMirror&) = delete;
    WebScreenMirror& operator=(const WebScreenMirror&) = delete;

    void Announce(const std::string& speaker, const std::string& text) override;
    void ShowEntries(const std::vector<Entry>& entries, std::uint32_t generation) override;
};

}  // namespace Cubiclove
