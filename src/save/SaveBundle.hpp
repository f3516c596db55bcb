// The save bundle: every slot with its companions, the read record, the album and the settings in one
// checked JSON file, to carry a player's saves to another device (docs/save-bundle.md).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.hpp"
#include "platform/file/PreferenceValues.hpp"

namespace Cubiclove {

class SaveBundle {
public:
    static constexpr const char* FormatName = "cubiclove-saves";
    static constexpr int Version = 1;
    // The store's entries a bundle carries, by key prefix: the slots and everything kept beside them
    // under their keys (views, thumbnails), the read record, the album's unlocks, the endings seen and
    // the settings.
    static constexpr std::array<std::string_view, 6> CarriedPrefixes{
        "save_slot_", "read_lines_", "cg_unlocked_", "ending_seen_", "player_settings", "scene_seen_"};
    // A bundle bigger than this is not one.
    static constexpr std::size_t MaxBytes = 64u << 20;

    using Entries = std::map<std::string, PreferenceValues::Value, std::less<>>;
    Entries entries;
    std::string exportedAt;

    static bool Carries(std::string_view key);
    // The carried entries of the store.
    static SaveBundle Of(const PreferenceStore& store, std::string exportedAt);
    // The bundle's file text.
    std::string Text() const;
    // Reads a bundle whole, or none with the reason (cut, edited, of a newer version, another game's).
    static std::optional<SaveBundle> Read(std::string_view text, std::string& reason);
    // What the bundle holds, in one line for the player.
    std::string Describe() const;
    // Puts the bundle into the store in one durable write: its entries replace the store's, and a slot
    // (or a slot's companion) the bundle does not have is removed. False, with the store as it was,
    // when the write fails.
    bool ApplyTo(PreferenceStore& store) const;

    // Files on a desktop. Export is written through the same crash-safe replacing write as the store.
    static bool ExportFile(const PreferenceStore& store, const std::filesystem::path& file,
                           std::string exportedAt, std::string& error);
    static std::optional<SaveBundle> ReadFile(const std::filesystem::path& file, std::string& error);

private:
    // The entries as compact JSON in key order: the text the checksum is taken of.
    std::string CanonicalEntries() const;
};

}  // namespace Cubiclove
