// Reading the lines aloud ("대사 읽어 주기"): each line as it starts to type, the speaker's name first,
// through the platform's speech service. A tap stops the voice, skipped lines are not read, and a line
// put back by a rollback or a load is read again. Auto-forward waits while the voice speaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class DialogueManager;

class LineVoice : public Component, public SingleInstance<LineVoice>, public DialogueObserver {
public:
    // A voice that never reports its end is taken to have ended after this long, so that auto-forward
    // goes on: the lead, then this much for every character said.
    static constexpr double GiveUpLeadSeconds = 3.0;
    static constexpr double GiveUpSecondsPerCharacter = 0.4;

    // Empty when lines can be read aloud here; otherwise why not, in Korean.
    static std::string Unavailable();
    // Asks the speech service to get ready (it may connect in the background).
    static void PrepareService();
    // Whether the service is still getting ready (its connection, its voices).
    static bool ServicePreparing();
    // What is said for a line: the speaker's name, then the text; narration is the text alone.
    static std::string Utterance(const std::string& speaker, const std::string& text);

    // Whether a line given to the voice is still being read.
    bool Speaking() const;

    void OnLineShown(const DialogueNode& node) override;

protected:
    void Awake() override;
    // After the frame's input, updates and routines: the line in the box is the one the frame ends on.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Which line and page the box holds: a new start (a load, a rollback), a new line or a new page is
    // read; a node left without a new line stops the voice.
    struct Moment {
        std::uint64_t starts = 0;
        std::uint64_t lines = 0;
        std::size_t page = 0;
        const DialogueNode* node = nullptr;
        bool operator==(const Moment&) const = default;
    };
    bool Wanted() const;
    void SayCurrent(const DialogueManager& dm, bool withName);
    void Say(const std::string& text);
    void Hush();

    Moment heard;
    std::uint64_t lines = 0;
    std::uint64_t heardAdvances = 0;
    // A line came while the service was not ready yet: it is read once the service is.
    bool waiting = false;
    bool waitingWithName = false;
    // A text of ours may still be being read.
    bool ours = false;
    double giveUpAt = 0;
};

}  // namespace Cubiclove
