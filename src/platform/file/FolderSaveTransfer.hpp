// Save files on a desktop: written into, and taken from, the folder of the preference store.
#pragma once

#include <filesystem>

#include "platform/SaveTransfer.hpp"

namespace Cubiclove {

// Export writes the file beside the store through the durable replacing write. Import takes the newest
// file there whose name starts with FilePrefix and ends in .json: the player puts a file there, or uses
// `cubiclove saves import FILE`.
class FolderSaveTransfer : public SaveTransfer {
public:
    static constexpr const char* FilePrefix = "cubiclove-saves";

    explicit FolderSaveTransfer(std::filesystem::path f) : folder(std::move(f)) {}
    std::optional<std::string> Offer(const std::string& fileName, const std::string& text,
                                     std::string& error) override;
    void Pick(Picked done) override;

private:
    std::filesystem::path folder;
};

}  // namespace Cubiclove
