// The history panel: entries kept from the runner's lines and picks, rows laid out and scrolled.
#include "screens/HistoryPanel.hpp"

#include <algorithm>
#include <cmath>

#include "menu/MenuPanel.hpp"
#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/Panels.hpp"
#include "screens/TextSizeLook.hpp"
#include "screens/UiKit.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

namespace L = ComfortLook;

constexpr float SideMargin = 64.0f;
// Height of the name line at normal text size; Rebuild multiplies it by the player's text scale.
constexpr float NameHeight = 54.0f;
// Stands above the first row and after every row, and MaxScroll adds it once more, so the newest
// entry can rise clear of the footer band.
constexpr float RowGap = 30.0f;
// Serves both as the labels' line spacing and in the row height sum in Rebuild; the two must agree
// or rows overlap or drift apart.
constexpr float LineFactor = 1.3f;
constexpr float TextWidth = RectTransform::CanvasWidth - 2 * SideMargin;

Color NameColour(const std::string& name) {
    if (name == "세라") return L::SeraName;
    if (name == "초아") return L::ChoaName;
    return L::OtherName;
}

}  // namespace

// Walks the UTF-8 text adding up widths in fractions of the font size and counts a new line at
// each overflow. With size 40 and width 400 the limit is 368, so nine Hangul syllables (360) fit
// and a tenth makes it 2. Empty text still counts as one line.
int EstimatedLines(const std::string& text, float fontSize, float width) {
    float line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes. A byte that cannot lead a
        // character counts as one, so the loop moves on even through malformed text.
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 1;
        float w = 0;
        if (c == '\n') {
            ++lines;
            line = 0;
            i += n;
            continue;
        }
        if (n == 1)
            w = c == ' ' ? 0.3f : 0.56f;
        else
            w = n >= 3 ? 1.0f : 0.7f;
        // Lines break between words, so a line holds a little less than its width.
        if (line + w * fontSize > width * 0.92f) {
            // The character that did not fit opens the new line; its width is added below, after
            // the reset.
            ++lines;
            line = 0;
        }
        line += w * fontSize;
        i += n;
    }
    return lines;
}

HistoryPanel& HistoryPanel::Build(GameObject& canvas, GameObject& host) {
    GameObject& root = UiKit::Fill(canvas, "HistoryPanel");
    UiKit::Panel(root, L::PanelFill);
    GameObject& list = UiKit::Fill(root, "List");

    // Header and footer bands are drawn over the rows, so a row scrolled half out is covered, not cut.
    GameObject& header = UiKit::Place(root, "Header", {0.5f, 1}, {0.5f, 1}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelTop + L::PanelHeaderHeight});
    UiKit::Panel(header, L::PanelBand);
    GameObject& title = UiKit::Place(header, "Title", {0.5f, 0}, {0.5f, 0}, {0, 20}, {900, 100});
    Text& titleText =
        UiKit::Label(title, "기록", L::PanelTitleSize, L::PanelTitle, TextAlign::MiddleCenter, true);

    GameObject& footer = UiKit::Place(root, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 0},
                                      {RectTransform::CanvasWidth, L::PanelBottom + L::PanelFooterHeight});
    UiKit::Panel(footer, L::PanelBand);
    GameObject& close = UiKit::Place(footer, "Close", {0.5f, 1}, {0.5f, 1}, {0, -26}, L::CloseButtonSize);

    HistoryPanel& panel = host.AddComponent<HistoryPanel>();
    panel.root = &root;
    panel.list = &list;
    // The button's callback keeps this bare pointer, so the component has to live as long as the
    // button can be pressed.
    HistoryPanel* self = &panel;
    UiKit::LabelButton(close, "닫기", L::PanelTextSize, L::ButtonFill, L::PanelText,
                       [self] { self->Close(); });
    // Only labels that stay put are registered here; Rebuild sizes the rows' own texts.
    panel.fixedLabels.Add(titleText);
    // Relies on LabelButton having made the label the button's first child.
    panel.fixedLabels.Add(*close.Child(0).GetComponent<Text>());
    return panel;
}

void HistoryPanel::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    ReadingPanel::Awake();
    // The one place this class subscribes, so the dialogue manager must exist by now for lines and
    // picks to be recorded.
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void HistoryPanel::OnDestroy() {
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
}

// Entries.

void HistoryPanel::Add(Entry entry) {
    // Whatever serial the caller passed is overwritten. Serials therefore rise from front to back,
    // which TruncateTo depends on.
    entry.serial = nextSerial++;
    entries.push_back(std::move(entry));
    while (entries.size() > MaxEntries) entries.pop_front();
}

void HistoryPanel::TruncateTo(std::uint64_t serial) {
    while (!entries.empty() && entries.back().serial >= serial) entries.pop_back();
    // Numbering resumes at the mark: with 12 next, TruncateTo(9) drops 9, 10 and 11 and the next
    // entry gets 9. A mark beyond the count leaves it alone. Entries already dropped from the
    // front by the limit do not come back.
    nextSerial = std::min(nextSerial, serial);
    if (IsOpen()) Rebuild();
}

void HistoryPanel::PutBack(const std::vector<Entry>& kept) {
    entries.clear();
    // Going through Add gives the entries fresh serials and keeps only the newest MaxEntries of a
    // longer list.
    for (const Entry& entry : kept) Add(entry);
    if (IsOpen()) Rebuild();
}

void HistoryPanel::OnStoryBegun(bool) {
    // The list empties for a resumed story as well as a fresh one, so saved entries must be put
    // back after this call. The serial count runs on.
    entries.clear();
    if (IsOpen()) Rebuild();
}

void HistoryPanel::OnLineShown(const DialogueNode& node) {
    Add({node.speaker, node.text, false, 0});
}

void HistoryPanel::OnChoicePicked(const Choice& choice) {
    Add({PickedMark, choice.text, true, 0});
}

// The panel.

void HistoryPanel::Open() {
    Show();
    Rebuild();
    // MaxScroll needs the content height Rebuild has just measured. Rebuild placed the rows at the
    // old offset, hence the second Place.
    scroll = MaxScroll();
    Place();
}

float HistoryPanel::ViewTop() const {
    return RectTransform::CanvasHeight - ComfortLook::PanelTop - ComfortLook::PanelHeaderHeight;
}

float HistoryPanel::ViewBottom() const {
    return ComfortLook::PanelBottom + ComfortLook::PanelFooterHeight;
}

float HistoryPanel::MaxScroll() const {
    // Zero when everything fits. A content height of 1500 in a view of 1000 gives 1500 + 30 - 1000
    // = 530.
    return std::max(0.0f, contentHeight + RowGap - (ViewTop() - ViewBottom()));
}

void HistoryPanel::ScrollBy(float delta) {
    const float before = scroll;
    scroll = std::clamp(scroll + delta, 0.0f, MaxScroll());
    if (scroll != before) Place();
}

// One row per entry, made once and reused; texts are set only when the panel opens or the list changes.
void HistoryPanel::Rebuild() {
    if (!list) return;
    // The history reads at the player's text size.
    const PlayerSettings* settings = PlayerSettings::Instance();
    const float textScale = TextSizeLook::Scale(settings ? settings->Current().textSize : 0);
    fixedLabels.Apply(textScale);
    // Rows are added but never removed. Row i shows whichever entry is at index i now, so
    // everything that differs between entries has to be set again in the loop below.
    while (rows.size() < entries.size()) {
        Row row;
        GameObject& o = list->AddChild("Entry");
        o.Rect().anchorMin = {0, 1};
        o.Rect().anchorMax = {0, 1};
        o.Rect().pivot = {0, 1};
        GameObject& name = UiKit::Place(o, "Name", {0, 1}, {0, 1}, {0, 0}, {TextWidth, NameHeight});
        row.name = &UiKit::Label(name, "", ComfortLook::PanelTextSize, ComfortLook::OtherName,
                                 TextAlign::MiddleLeft, true);
        GameObject& text = o.AddChild("Text");
        text.Rect().anchorMin = {0, 1};
        text.Rect().anchorMax = {0, 1};
        text.Rect().pivot = {0, 1};
        row.text =
            &UiKit::Label(text, "", ComfortLook::PanelTextSize, ComfortLook::PanelText, TextAlign::UpperLeft);
        row.text->lineSpacing = LineFactor;
        row.object = &o;
        rows.push_back(row);
    }
    float y = RowGap;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // Place stops at the last entry and would never hide these spare rows.
        if (i >= entries.size()) {
            row.object->SetActive(false);
            row.height = 0;
            continue;
        }
        const Entry& e = entries[i];
        const float size = ComfortLook::PanelTextSize * textScale;
        const float nameHeight = NameHeight * textScale;
        row.name->fontSize = size;
        row.name->Object().Rect().sizeDelta = {TextWidth, nameHeight};
        row.text->fontSize = size;
        const bool named = !e.name.empty() && !e.picked;
        row.name->Object().SetActive(named);
        if (named) {
            row.name->SetText(e.name);
            row.name->SetColour(NameColour(e.name));
        }
        const std::string shown = e.picked ? std::string(PickedMark) + " " + e.text : e.text;
        row.text->SetText(shown);
        row.text->SetColour(e.picked ? ComfortLook::PickedChoice : ComfortLook::PanelText);
        // Must use the same string, mark included, and the same size as the label. Two lines at
        // size 40 give 2 * 40 * 1.3 + 8 = 112.
        const float textHeight =
            static_cast<float>(EstimatedLines(shown, size, TextWidth)) * size * LineFactor + 8.0f;
        RectTransform& t = row.text->Object().Rect();
        // Without a name the text moves up into the name's place.
        t.anchoredPosition = {0, named ? -nameHeight : 0.0f};
        t.sizeDelta = {TextWidth, textHeight};
        // Measured down from the top of the content, independent of scroll, so scrolling needs
        // only Place and no new layout.
        row.top = y;
        row.height = (named ? nameHeight : 0.0f) + textHeight;
        row.object->Rect().sizeDelta = {TextWidth, row.height};
        y += row.height + RowGap;
    }
    contentHeight = y;
    // The list may have become shorter, leaving the old offset past its end.
    scroll = std::clamp(scroll, 0.0f, MaxScroll());
    Place();
}

// Rows wholly outside the view are switched off; those across its edges lie under the bands.
void HistoryPanel::Place() {
    const float top = ViewTop();
    const float bottom = ViewBottom();
    for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
        Row& row = rows[i];
        // Canvas heights grow upward, so a larger scroll lifts the row. With a view top of 1700,
        // scroll 500 and row top 600, the row's upper edge is at 1600.
        const float rowTop = top + scroll - row.top;
        const bool visible = rowTop - row.height < top && rowTop > bottom;
        if (row.object->ActiveSelf() != visible) row.object->SetActive(visible);
        // Rows hang from the top edge, so the height above the canvas bottom becomes a negative
        // offset from its top.
        if (visible) row.object->Rect().anchoredPosition = {SideMargin, rowTop - RectTransform::CanvasHeight};
    }
}

// Input.

void HistoryPanel::Update() {
    const Input* input = Services().input;
    if (!input) return;
    if (!IsOpen()) {
        // Turning the wheel up over the story opens the history.
        const MenuPanel* menu = MenuPanel::Instance();
        const DialogueManager* dm = DialogueManager::Instance();
        if (input->WheelDelta() > 0 && dm && dm->CurrentNode() && !(menu && menu->IsOpen()) &&
            !AnyPanelOpen())
            Open();
        // Leaves before the scrolling code, so the wheel turn that opened the panel does not also
        // move it off the newest entry.
        return;
    }
    if (const float wheel = input->WheelDelta(); wheel != 0) ScrollBy(-wheel * WheelStep);
    // A page keeps a tenth of the view in sight for continuity.
    const float page = (ViewTop() - ViewBottom()) * 0.9f;
    if (input->GetKeyDown(Key::Up)) ScrollBy(-KeyStep);
    if (input->GetKeyDown(Key::Down)) ScrollBy(KeyStep);
    if (input->GetKeyDown(Key::PageUp)) ScrollBy(-page);
    if (input->GetKeyDown(Key::PageDown)) ScrollBy(page);
    ReadPointer();
}

// A finger or the held mouse button drags the list: the content follows the pointer.
void HistoryPanel::ReadPointer() {
    // Not checked for null here; Update has already returned in that case.
    const Input* input = Services().input;
    auto inView = [this](Vector2 p) { return p.y < ViewTop() && p.y > ViewBottom(); };
    if (input->TouchCount() > 0) {
        const Touch t = input->GetTouch(0);
        if (t.phase == TouchPhase::Began) {
            // A drag must begin between the bands, but may then leave the view and still scroll.
            dragging = inView(t.position);
            dragLast = t.position.y;
        } else if (dragging) {
            ScrollBy(t.position.y - dragLast);
            dragLast = t.position.y;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) dragging = false;
        }
        // While a finger is down the mouse is ignored, so one movement is not applied from both.
        return;
    }
    const Vector2 mouse = input->MousePosition();
    if (input->GetMouseButtonDown(0)) {
        dragging = inView(mouse);
        dragLast = mouse.y;
    } else if (dragging && (input->GetMouseButton(0) || input->GetMouseButtonUp(0))) {
        // The release frame is included so the last bit of movement still counts before the drag
        // ends.
        ScrollBy(mouse.y - dragLast);
        dragLast = mouse.y;
        if (!input->GetMouseButton(0)) dragging = false;
    }
}

void HistoryPanel::LateUpdate() {
    CloseOnEscape();
}

}  // namespace Cubiclove
