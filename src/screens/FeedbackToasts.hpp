// Feedback that the game state changed: a short toast for a purchase, a gift or money paid in, and a
// floating "♥ +N" / "♥ −N" by a heroine's name in the HUD when her affinity changes.
//
// After the affinity or the inventory says it changed, it compares the state with what it saw before, so
// every way a change comes (menus, hooks, choices, touches) is shown the same. A story started or resumed is
// taken as it is, without feedback. Nothing of it takes a pointer, and each piece stands where no reachable
// button is.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class DialogueManager;
class GameObject;
class Image;
class Text;

class FeedbackToasts : public Component {
public:
    // Wired by the scene: a pointer-free layer over the screen holding the toast, and one float per
    // heroine (세라 first) in the HUD, next to the label that names them.
    GameObject* layer = nullptr;
    GameObject* toast = nullptr;
    Image* toastFill = nullptr;
    Text* toastText = nullptr;
    std::vector<GameObject*> floats;
    Text* affinityLabel = nullptr;
    DialogueManager* dialogue = nullptr;

    // Centre heights (canvas y) a toast may stand at, in order of preference, and the float's.
    std::vector<float> toastSpots;
    std::vector<float> floatSpots;

    // Seconds of game time.
    float toastTime = 1.8f;
    float floatTime = 1.4f;
    // Under reduced motion a float fades where it appears instead of rising.
    bool still = false;
    static constexpr std::size_t MaxWaiting = 3;

    // What the toast says now, empty when none shows; what a heroine's float says now.
    std::string ToastText() const;
    std::string FloatText(std::size_t heroine) const;

    // Where a heroine's name sits along the label's text, as a fraction of the label's font size from its
    // left edge: the start and the end of the name. An estimate from the kinds of characters before it.
    static Vector2 NameSpan(const std::string& text, const std::string& name);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Seen {
        int money = 0;
        std::map<std::string, int> items;
        std::map<std::string, int> affinity;
    };
    Seen Look() const;
    void Compare(const Seen& now);
    void Float(std::size_t heroine, const std::string& id, int delta);
    float FreeSpot(const std::vector<float>& spots, Rectangle shape);
    Routine ShowToasts();
    Routine Rise(std::size_t heroine, float x, float y);

    Seen seen;
    std::uint64_t starts = 0;
    bool changed = false;
    int affinityToken = 0;
    int inventoryToken = 0;
    std::deque<std::string> waiting;
    RoutineHandle toastRoutine;
    std::vector<RoutineHandle> floatRoutines;
};

}  // namespace Cubiclove
