// Carrying a file of saves off the device and onto it: a file beside the store on a desktop, a download
// and the file picker in the browser.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Cubiclove {

class SaveTransfer {
public:
    // The text of a picked file, or none with why there is none (nothing to pick, unreadable).
    using Picked = std::function<void(std::optional<std::string> text, std::string from)>;

    virtual ~SaveTransfer() = default;
    // Hands the text to the player under this file name: where it went (for the player), or none with
    // the reason in error.
    virtual std::optional<std::string> Offer(const std::string& fileName, const std::string& text,
                                             std::string& error) = 0;
    // Asks the player for a file; done runs on the main thread, at once or in a later frame, and not at
    // all when the player cancels the picker.
    virtual void Pick(Picked done) = 0;
};

}  // namespace Cubiclove
