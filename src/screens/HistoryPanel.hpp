// The history: the lines shown in this run of the story and the choices picked, the last 200, listed
// oldest first in a panel that opens scrolled to the newest and scrolls by drag, wheel and keys.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/scene/SingleInstance.hpp"
#include "platform/ui/Vector.hpp"
#include "screens/ReadingPanel.hpp"
#include "screens/ScaledLabels.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class Text;

class HistoryPanel : public ReadingPanel, public SingleInstance<HistoryPanel>, public DialogueObserver {
public:
    static constexpr std::size_t MaxEntries = 200;
    // A picked choice is listed under this name.
    static constexpr const char* PickedMark = "▶";
    static constexpr float WheelStep = 150.0f;
    static constexpr float KeyStep = 100.0f;

    struct Entry {
        std::string name;
        std::string text;
        bool picked = false;
        // Counts every entry of the run, dropped ones included: a mark that rollback returns to.
        std::uint64_t serial = 0;
    };

    // Builds the panel's screen under canvas and the component on host.
    static HistoryPanel& Build(GameObject& canvas, GameObject& host);

    void Open();
    const std::deque<Entry>& Entries() const { return entries; }
    // The serial the next entry will get.
    std::uint64_t NextSerial() const { return nextSerial; }
    // Drops every entry from this serial on.
    void TruncateTo(std::uint64_t serial);
    // The list becomes these entries (a loaded save's), oldest first, numbered on from the run's count.
    void PutBack(const std::vector<Entry>& kept);

    // Scrolling: 0 shows the oldest entries at the top.
    float ScrollOffset() const { return scroll; }
    float MaxScroll() const;
    void ScrollBy(float delta);

    void OnStoryBegun(bool fresh) override;
    void OnLineShown(const DialogueNode& node) override;
    void OnChoicePicked(const Choice& choice) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Row {
        GameObject* object = nullptr;
        Text* name = nullptr;
        Text* text = nullptr;
        float top = 0;
        float height = 0;
    };
    void Add(Entry entry);
    void Rebuild();
    void Place();
    void ReadPointer();
    float ViewTop() const;
    float ViewBottom() const;

    GameObject* list = nullptr;
    std::deque<Entry> entries;
    std::uint64_t nextSerial = 0;
    std::vector<Row> rows;
    float contentHeight = 0;
    float scroll = 0;
    bool dragging = false;
    float dragLast = 0;
    // The header's and the close button's labels, at the player's text size.
    ScaledLabels fixedLabels;
};

// Lines a text of this size takes in a box this wide, reckoned from its characters' widths.
int EstimatedLines(const std::string& text, float fontSize, float width);

}  // namespace Cubiclove
