// An in-memory resource store for tests: texts, pictures and clips put in by the test.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

// Serves resources out of three maps that a test fills beforehand, keyed by the exact path string
// with no folder or extension handling. The Add methods put entries in, and the Load overrides
// look them up and answer an unknown path with an empty optional or a null pointer. Pictures and
// clips are handed out as shared pointers to the stored object itself, so a test that keeps what
// an Add method returned sees the same object as the code that loaded it.
class MemoryAudioClip : public AudioClip {
public:
    MemoryAudioClip(std::string n, AudioLoadState s) : name(std::move(n)), state(s) {}
    const std::string& Name() const override { return name; }
    AudioLoadState LoadState() const override { return state; }
    float Length() const override { return 1.0f; }
    std::string name;
    AudioLoadState state;
};

class MemoryResourceStore : public ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view path) override {
        auto it = texts.find(std::string(path));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::shared_ptr<Picture> LoadPicture(std::string_view path) override {
        auto it = pictures.find(std::string(path));
        return it == pictures.end() ? nullptr : it->second;
    }
    // Textures and pictures share one map, so a single AddPicture call serves both kinds of load.
    std::shared_ptr<Picture> LoadTexture(std::string_view path) override { return LoadPicture(path); }
    std::shared_ptr<AudioClip> LoadAudio(std::string_view path) override {
        auto it = clips.find(std::string(path));
        return it == clips.end() ? nullptr : it->second;
    }

    // Adding under a path already in use replaces the entry.
    void AddText(const std::string& path, std::string text) { texts[path] = std::move(text); }
    // A picture of the given size; readable textures carry RGBA8 pixels, rows from the top.
    std::shared_ptr<Picture> AddPicture(const std::string& path, int width = 4, int height = 4,
                                        std::vector<std::uint8_t> pixels = {}) {
        auto p = std::make_shared<Picture>();
        p->name = path;
        p->width = width;
        p->height = height;
        // Must be read before the move below empties the vector. The sizes are not compared: the
        // default 4 by 4 picture needs 4 * 4 * 4 = 64 bytes to be fully covered.
        p->readable = !pixels.empty();
        p->pixels = std::move(pixels);
        pictures[path] = p;
        return p;
    }
    std::shared_ptr<MemoryAudioClip> AddClip(const std::string& path,
                                             AudioLoadState state = AudioLoadState::Loaded) {
        auto c = std::make_shared<MemoryAudioClip>(path, state);
        clips[path] = c;
        return c;
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, std::shared_ptr<Picture>> pictures;
    std::map<std::string, std::shared_ptr<MemoryAudioClip>> clips;
};

}  // namespace Cubiclove
