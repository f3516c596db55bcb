// Decoding assets for the SDL backend: pictures with SDL_image straight into textures, sound with
// SDL_mixer.
#pragma once

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

class SdlAudio;
class SdlTextureCache;

// With a texture cache, a picture loaded for drawing is only measured from its file's header; it is
// decoded into a texture when first drawn, or on a worker thread once the first frame is up, and keeps
// no pixels in memory; a texture loaded readable (the warp weights) keeps its RGBA8 pixels, rows from the
// top, and gets its GPU texture only if it is ever drawn. Without a cache every picture keeps its pixels.
// A picture kept as a patch (platform/PicturePatch) is measured from its base and laid over it wherever
// it is decoded. Without an audio service clips cannot be decoded and are not found.
class SdlAssetDecoder : public AssetDecoder {
public:
    SdlAssetDecoder(SdlTextureCache* textureCache, SdlAudio* sound) : textures(textureCache), audio(sound) {}

    // A file that does not decode gives nothing and a warning naming it.
    std::shared_ptr<Picture> DecodePicture(const std::filesystem::path& file, bool keepPixels) override;
    std::shared_ptr<AudioClip> DecodeAudio(const std::filesystem::path& file,
                                           const std::string& name) override;

private:
    SdlTextureCache* textures;
    SdlAudio* audio;
};

}  // namespace Cubiclove
