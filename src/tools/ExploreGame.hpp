// One game of the explorer: a headless game on this thread, moved by the player's actions (a tap, a
// choice, a menu option) called as the taps would call them, with no frames in between.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/GameSnapshot.hpp"
#include "game/HeadlessGame.hpp"
#include "platform/Log.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"

namespace Cubiclove {

struct ExploreAction {
    enum class Kind : std::uint8_t { Tap, Choice, Option };
    Kind kind = Kind::Tap;
    std::uint8_t index = 0;  // the choice on offer or the menu option, 0 the top one
    bool operator==(const ExploreAction&) const = default;
};

// The script lines that make a player take these actions, in `cubiclove run --headless` words.
std::vector<std::string> ScriptLines(const std::vector<ExploreAction>& actions);

// Decodes each asset once for all the explorer's games: every game gets its own copy of a picture.
class SharedAssetDecoder : public AssetDecoder {
public:
    std::shared_ptr<Picture> DecodePicture(const std::filesystem::path& file, bool keepPixels) override;
    std::shared_ptr<AudioClip> DecodeAudio(const std::filesystem::path& file,
                                           const std::string& name) override;

private:
    std::mutex lock;
    HeadlessAssetDecoder decoder;
    std::map<std::pair<std::string, bool>, std::shared_ptr<const Picture>> pictures;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<AudioClip>> clips;
};

// Keeps the error lines of a game's log and drops the rest.
class ErrorLog : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
    std::vector<std::string> errors;
};

class ExploreGame {
public:
    explicit ExploreGame(const HeadlessOptions& options, AssetDecoder* decoder = nullptr);
    ~ExploreGame();

    bool Ok() const;
    const StoryData* Story() const;
    DialogueManager& Runner() const { return *runner; }

    // What the player can do now: a tap while the line types or has a next, each choice on offer that
    // takes taps, each enabled option of the open menu. Empty: nothing moves the game on.
    std::vector<ExploreAction> Actions() const;
    void Apply(ExploreAction action);

    GameSnapshot Capture() const { return Cubiclove::Capture(); }
    // Puts the game back, then frees what the frames that do not run here would have freed.
    bool Restore(const GameSnapshot& snapshot);
    MenuView Menu() const;

    const std::vector<std::string>& Errors() const { return log.errors; }

private:
    ErrorLog log;
    std::unique_ptr<HeadlessGame> game;
    DialogueManager* runner = nullptr;
    class MenuPanel* menu = nullptr;
    int untidy = 0;
};

}  // namespace Cubiclove
