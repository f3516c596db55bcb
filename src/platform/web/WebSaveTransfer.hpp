// Save files in the browser: the export is a download, the import the page's file picker.
#pragma once

#include "platform/SaveTransfer.hpp"

namespace Cubiclove {

class WebSaveTransfer : public SaveTransfer {
public:
    WebSaveTransfer();
    ~WebSaveTransfer() override;

    std::optional<std::string> Offer(const std::string& fileName, const std::string& text,
                                     std::string& error) override;
    // Opens the picker; the file read by the page reaches done at the start of a later frame (Poll).
    void Pick(Picked done) override;
    // Called by the page's frame loop: hands a picked file to the waiting import.
    static void Poll();

private:
    Picked waiting;
};

}  // namespace Cubiclove
