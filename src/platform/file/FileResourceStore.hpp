// The resource store on a folder of files: a path without extension, tried with each known extension.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

// Texts are tried as .json then .txt, pictures as .png then .jpg, audio as .ogg then .wav. A path that
// would leave the root is treated as missing. Missing resources give nothing and no log line: callers
// say in their own words what was missing. Pictures, textures and clips are decoded once per path and
// shared; a file that fails to decode is remembered too, so its warning is written once.
class FileResourceStore : public ResourceStore {
public:
    FileResourceStore(std::filesystem::path resourcesRoot, AssetDecoder& decoder);

    std::optional<std::string> LoadText(std::string_view path) override;
    std::shared_ptr<Picture> LoadPicture(std::string_view path) override;
    std::shared_ptr<Picture> LoadTexture(std::string_view path) override;
    // Decoded anew unless the texture is already kept; not kept afterwards.
    std::shared_ptr<Picture> ReadPixelsOnce(std::string_view path) override;
    std::shared_ptr<AudioClip> LoadAudio(std::string_view path) override;

    // The file a resource path names, with the first extension that exists; nothing when none does.
    std::optional<std::filesystem::path> Find(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;

private:
    std::shared_ptr<Picture> LoadPictureInto(
        std::map<std::string, std::shared_ptr<Picture>, std::less<>>& cache, std::string_view path,
        bool keepPixels);

    std::filesystem::path root;
    AssetDecoder& decoder;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

}  // namespace Cubiclove
