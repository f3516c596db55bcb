// Finding resource files by extension and keeping what was decoded.
#include "platform/file/FileResourceStore.hpp"

#include <system_error>
#include <utility>

#include "platform/Log.hpp"

namespace Cubiclove {

// The decoder is held by reference, so it must outlive the store.
FileResourceStore::FileResourceStore(std::filesystem::path resourcesRoot, AssetDecoder& d)
    : root(std::move(resourcesRoot)), decoder(d) {}

std::optional<std::filesystem::path> FileResourceStore::Find(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    if (!IsContainedPath(path)) return std::nullopt;
    for (const std::string_view extension : extensions) {
        // The extension is appended to the text instead of set with replace_extension, which would
        // cut a dotted name: "map/v1.2" with ".png" must become "map/v1.2.png", not "map/v1.png".
        std::string name(path);
        name += extension;
        std::filesystem::path candidate = root / name;
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link does not count as missing
        // here and still meets the containment check below.
        const auto type = std::filesystem::symlink_status(candidate, ec).type();
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
            continue;
        // A link may point anywhere; what it leads to must still be inside the folder.
        if (!ResolvesInside(root, candidate)) {
            LogWarning("[리소스] 에셋 폴더 밖을 가리키는 링크라서 읽지 않음: " + candidate.string());
            continue;
        }
        // This check follows links, but the path returned is the link's own. A folder named like
        // the resource gets a warning and the next extension is still tried.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        if (std::filesystem::exists(candidate, ec))
            LogWarning("[리소스] 일반 파일이 아니라서 읽지 않음: " + candidate.string());
    }
    return std::nullopt;
}

std::optional<std::string> FileResourceStore::LoadText(std::string_view path) {
    const auto found = Find(path, {".json", ".txt"});
    if (!found) return std::nullopt;
    return ReadWholeFile(*found);
}

std::shared_ptr<Picture> FileResourceStore::LoadPicture(std::string_view path) {
    return LoadPictureInto(pictures, path, false);
}

std::shared_ptr<Picture> FileResourceStore::LoadTexture(std::string_view path) {
    return LoadPictureInto(textures, path, true);
}

std::shared_ptr<Picture> FileResourceStore::ReadPixelsOnce(std::string_view path) {
    // Only textures are consulted, because entries in pictures were decoded without asking for
    // pixels. A null kept there after a failed decode is returned as it is, with no second
    // attempt.
    if (auto it = textures.find(path); it != textures.end()) return it->second;
    const auto found = Find(path, {".png", ".jpg"});
    if (!found) return nullptr;
    std::shared_ptr<Picture> picture = decoder.DecodePicture(*found, true);
    if (picture) {
        picture->name = std::string(path);
        picture->readable = !picture->pixels.empty();
    }
    return picture;
}

std::shared_ptr<Picture> FileResourceStore::LoadPictureInto(
    std::map<std::string, std::shared_ptr<Picture>, std::less<>>& cache, std::string_view path,
    bool keepPixels) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto found = Find(path, {".png", ".jpg"});
    // Returning before the emplace leaves a missing file unremembered, so one added later is found
    // by the next call.
    if (!found) return nullptr;
    std::shared_ptr<Picture> picture = decoder.DecodePicture(*found, keepPixels);
    if (picture) {
        picture->name = std::string(path);
        // A picture loaded without keepPixels is marked unreadable even if the decoder left pixels
        // in it.
        picture->readable = keepPixels && !picture->pixels.empty();
    }
    // Null goes in as well, and the lookup above then counts it as a hit. Callers share the one
    // object, so a change made through one pointer shows in all.
    cache.emplace(std::string(path), picture);
    return picture;
}

std::shared_ptr<AudioClip> FileResourceStore::LoadAudio(std::string_view path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    const auto found = Find(path, {".ogg", ".wav"});
    if (!found) return nullptr;
    std::shared_ptr<AudioClip> clip = decoder.DecodeAudio(*found, std::string(path));
    clips.emplace(std::string(path), clip);
    return clip;
}

}  // namespace Cubiclove
