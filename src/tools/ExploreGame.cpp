// The explorer's game: actions as the player's taps would run them.
#include "tools/ExploreGame.hpp"

#include <fmt/format.h>

#include "menu/MenuPanel.hpp"

namespace Cubiclove {

// Moves one headless game by calling the dialogue runner and the menu directly. Actions lists the
// moves open now, Apply carries one out, and Restore returns to a captured state; ScriptLines
// turns a list of moves into script text. Actions and Apply use the runner unchecked, so Ok must
// hold first. The decoder here can serve several games, with a mutex around its caches.
std::vector<std::string> ScriptLines(const std::vector<ExploreAction>& actions) {
    std::vector<std::string> lines;
    // The body moves i itself, since a run of taps takes up several actions. Three taps and then
    // choice 0 become "taps 3" and "choose 1".
    for (std::size_t i = 0; i < actions.size();) {
        const ExploreAction& a = actions[i];
        if (a.kind == ExploreAction::Kind::Tap) {
            std::size_t n = 0;
            while (i < actions.size() && actions[i].kind == ExploreAction::Kind::Tap) ++n, ++i;
            lines.push_back(n == 1 ? std::string("tap") : fmt::format("taps {0}", n));
            continue;
        }
        const int n = a.index + 1;
        lines.push_back(a.kind == ExploreAction::Kind::Choice ? fmt::format("choose {0}", n)
                                                              : fmt::format("option #{0}", n));
        ++i;
    }
    return lines;
}

std::shared_ptr<Picture> SharedAssetDecoder::DecodePicture(const std::filesystem::path& file,
                                                           bool keepPixels) {
    // Readable copies of full-size pictures (read once for a hit mask) are not kept: each is megabytes,
    // and the game that asks keeps only the small mask made from it. Everything else is decoded once.
    constexpr std::size_t KeptPixelBytes = 1 << 20;
    // Held during decoding too, so a second game asking for the same file waits and then finds it
    // in the cache.
    std::lock_guard guard(lock);
    const std::pair<std::string, bool> key{file.string(), keepPixels};
    if (const auto at = pictures.find(key); at != pictures.end())
        return std::make_shared<Picture>(*at->second);
    std::shared_ptr<Picture> picture = decoder.DecodePicture(file, keepPixels);
    // A failed decode is not stored, so the next request tries again.
    if (!picture) return nullptr;
    if (picture->pixels.size() <= KeptPixelBytes) pictures.emplace(key, picture);
    return std::make_shared<Picture>(*picture);
}

std::shared_ptr<AudioClip> SharedAssetDecoder::DecodeAudio(const std::filesystem::path& file,
                                                           const std::string& name) {
    std::lock_guard guard(lock);
    // A missing entry starts as null and is filled below. Unlike pictures, clips are handed out
    // shared, not copied.
    auto& slot = clips[{file.string(), name}];
    if (!slot) slot = decoder.DecodeAudio(file, name);
    return slot;
}

void ErrorLog::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error && errors.size() < 100) errors.emplace_back(message);
}

ExploreGame::ExploreGame(const HeadlessOptions& options, AssetDecoder* decoder)
    : game(std::make_unique<HeadlessGame>(options, log, HeadlessGame::Prefs::InMemory, decoder)) {
    // On failure the runner and menu stay null, which is what Ok tests.
    if (!game->Ok()) return;
    runner = DialogueManager::Instance();
    menu = MenuPanel::Instance();
}

ExploreGame::~ExploreGame() = default;

bool ExploreGame::Ok() const {
    return runner && runner->CurrentStory() && menu;
}

const StoryData* ExploreGame::Story() const {
    return runner ? runner->CurrentStory().get() : nullptr;
}

MenuView ExploreGame::Menu() const {
    return menu ? menu->View() : MenuView{};
}

std::vector<ExploreAction> ExploreGame::Actions() const {
    std::vector<ExploreAction> actions;
    // An open menu takes all input, so the node beneath it offers nothing.
    if (menu && menu->IsOpen()) {
        const auto& options = menu->Options();
        // The index is the place in the full list, not among the enabled options: with option 1
        // disabled, 0 and 2 are given. The bound of 256 keeps it within std::uint8_t.
        for (std::size_t i = 0; i < options.size() && i < 256; ++i)
            if (options[i].enabled)
                actions.push_back({ExploreAction::Kind::Option, static_cast<std::uint8_t>(i)});
        return actions;
    }
    const DialogueNode* node = runner->CurrentNode();
    if (!node) return actions;
    const auto& offered = runner->OfferedChoices();
    // Tests the node's own choices, not the offered ones, so a node whose choices are all disabled
    // gives an empty list and not a tap.
    if (!node->choices.empty()) {
        for (std::size_t i = 0; i < offered.size() && i < 256; ++i)
            if (offered[i].enabled)
                actions.push_back({ExploreAction::Kind::Choice, static_cast<std::uint8_t>(i)});
        return actions;
    }
    if (runner->IsTyping() || !node->next.empty()) actions.push_back({ExploreAction::Kind::Tap, 0});
    return actions;
}

bool ExploreGame::Restore(const GameSnapshot& snapshot) {
    // The qualified name calls the namespace's function; a plain Restore would call this method
    // again.
    const bool ok = Cubiclove::Restore(snapshot);
    game->GetGame().GetScene().Tidy();
    untidy = 0;
    return ok;
}

void ExploreGame::Apply(ExploreAction action) {
    // No frames run here, so what a frame would free is freed now and then.
    if (++untidy >= 64) {
        untidy = 0;
        game->GetGame().GetScene().Tidy();
    }
    switch (action.kind) {
        case ExploreAction::Kind::Tap:
            runner->Advance();
            return;
        case ExploreAction::Kind::Choice:
            runner->PickOffered(action.index);
            return;
        case ExploreAction::Kind::Option:
            menu->PickOption(action.index);
            return;
    }
}

}  // namespace Cubiclove
