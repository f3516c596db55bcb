// The card that opens a day: "DAY 2" and the weekday, faded in over the pictures and away again.
//
// It follows the runner's day label and takes no input: taps and keys reach the story as without it, and
// an advance that does something sends it away early. After a load that brings a new day, the line in
// the box waits until the card goes, so that the player first sees which day they are back in.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class DialogueManager;
class GameObject;
class Image;
class Text;

class DayCard : public Component, public DialogueObserver {
public:
    // Wired by the scene; root holds the card's band and labels and is active only while the card shows.
    GameObject* root = nullptr;
    Image* band = nullptr;
    Text* dayText = nullptr;
    Text* weekdayText = nullptr;
    DialogueManager* dialogue = nullptr;

    // Seconds of game time.
    float fadeIn = 0.35f;
    float hold = 1.6f;
    float fadeOut = 0.5f;
    float dismissTime = 0.2f;

    // The weekday the story gives for a day: named in the label, or else in the day's first line
    // ("월요일" .. "일요일"); empty when neither names one.
    static std::string WeekdayOf(const std::string& label, const std::string& firstLine);

    bool Showing() const;
    // After a load: the card shows for the day label in force when it was showing at saving, and is
    // put away (the label taken as known) when it was not.
    void Follow(bool showing);

    // Whether the line about to type should wait: after a load, while a new day label is yet to show or
    // the card shows and is not yet on its way out.
    bool HoldsLine() const;

    void OnStoryBegun(bool fresh) override;
    float Alpha() const { return alpha; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Routine Play();
    Routine FadeAway(float seconds);
    void SetAlpha(float a);

    std::string shownLabel;
    std::uint64_t advancesAtShow = 0;
    RoutineHandle routine;
    float alpha = 0;
    bool leaving = false;
    bool loaded = false;
    DialogueManager* observed = nullptr;
};

}  // namespace Cubiclove
