// Packs for tests: every asset at hand except those of a pack held back, which the test lets arrive,
// come part of the way, or fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetPacks.hpp"

namespace Cubiclove {

class HeldPacks : public AssetPacks {
public:
    // Holds back a pack of these resource paths; a path ending in "/" holds its whole folder.
    void Hold(std::string pack, std::vector<std::string> paths);
    void SetShare(std::string_view pack, float share);
    void Arrive(std::string_view pack);
    void Fail(std::string_view pack);

    PackProgress Progress(std::string_view resourcePath) const override;
    void Hurry(std::string_view resourcePath) override;
    // The packs asked for first, in the order they were asked.
    const std::vector<std::string>& Hurried() const { return hurried; }

private:
    struct Held {
        std::string name;
        std::vector<std::string> paths;
        PackProgress progress;
    };
    const Held* Find(std::string_view resourcePath) const;
    Held* Named(std::string_view pack);
    std::vector<Held> held;
    std::vector<std::string> hurried;
};

}  // namespace Cubiclove
