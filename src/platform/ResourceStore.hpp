// Assets by path without extension: text, pictures, textures with readable pixels and audio clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubiclove {

class AlphaHitMask;

// A picture for an image. Pixels are kept only for textures loaded readable.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    // RGBA8, row by row from the top row of the image.
    std::vector<std::uint8_t> pixels;
    bool readable = false;
    // Every pixel is opaque (a JPEG), known from the file before it is decoded: a picture that covers
    // the canvas hides all that lies beneath, which then need not be drawn, nor decoded.
    bool opaque = false;
    // The drawing backend's own texture, created on first draw.
    std::shared_ptr<void> backendTexture;
    // Where the picture is opaque, made on the first hit test that asks (platform/ui/AlphaHitMask).
    std::shared_ptr<const AlphaHitMask> hitMask;
    bool hitMaskMade = false;
};

enum class AudioLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    virtual ~AudioClip() = default;
    virtual const std::string& Name() const = 0;
    virtual AudioLoadState LoadState() const = 0;
    virtual float Length() const = 0;
};

// Decodes pictures and audio for the store; each backend brings its own.
class AssetDecoder {
public:
    virtual ~AssetDecoder() = default;
    virtual std::shared_ptr<Picture> DecodePicture(const std::filesystem::path& file, bool keepPixels) = 0;
    virtual std::shared_ptr<AudioClip> DecodeAudio(const std::filesystem::path& file,
                                                   const std::string& name) = 0;
};

class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    virtual std::optional<std::string> LoadText(std::string_view path) = 0;
    virtual std::shared_ptr<Picture> LoadPicture(std::string_view path) = 0;
    // A texture whose pixels the program can read.
    virtual std::shared_ptr<Picture> LoadTexture(std::string_view path) = 0;
    // A readable copy for a caller that needs the pixels once (and keeps something smaller made from
    // them): a store may hand it out without keeping it. By default, the texture.
    virtual std::shared_ptr<Picture> ReadPixelsOnce(std::string_view path) { return LoadTexture(path); }
    virtual std::shared_ptr<AudioClip> LoadAudio(std::string_view path) = 0;
};

// True when a relative path stays inside its root: no absolute path, no "..", no root name.
bool IsContainedPath(std::string_view relative);

// Reading files. Only regular files are read (links are followed): a device, a FIFO or a folder in a
// file's place is refused without being opened for long, so it can neither block nor grow without end.
enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };
struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    // The size found when the file was refused as too large.
    std::uint64_t size = 0;
    // errno of an Unreadable file.
    int error = 0;
};
// Text resources and story files are far below this; a bigger file is not one of the game's texts.
inline constexpr std::uint64_t MaxTextFileBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t NoFileSizeLimit = ~std::uint64_t{0};
// Writes no log line: safe off the main thread.
FileRead ReadRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes);
// One warning line naming the file for a refused or unreadable file; nothing for a missing one.
void WarnFileRefused(const FileRead& read, const std::filesystem::path& file);
// A whole text file; nothing when it is missing or refused (a refusal is logged by WarnFileRefused).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::uint64_t maxBytes = MaxTextFileBytes);

// True when the file, with every link on its way resolved, lies inside the folder (resolved too).
// A file that does not exist resolves as far as it exists.
bool ResolvesInside(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace Cubiclove
