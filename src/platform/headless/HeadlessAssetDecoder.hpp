// Decoding assets without a window or sound device: pictures through SDL_image, audio as ready clips.
#pragma once

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

class HeadlessAssetDecoder : public AssetDecoder {
public:
    // Width and height always; RGBA8 pixels, rows from the top, only with keepPixels. A file that
    // does not decode gives nothing and a warning naming it.
    std::shared_ptr<Picture> DecodePicture(const std::filesystem::path& file, bool keepPixels) override;
    // A clip that is Loaded at once (Failed when the file cannot be opened). Its length comes from the
    // header of a WAV file and is 0 for other formats.
    std::shared_ptr<AudioClip> DecodeAudio(const std::filesystem::path& file,
                                           const std::string& name) override;
};

// Seconds of sound in a PCM WAV file's data chunk, or 0 when the header cannot be read.
float WavLengthSeconds(const std::filesystem::path& file);

}  // namespace Cubiclove
