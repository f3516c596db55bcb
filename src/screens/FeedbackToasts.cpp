// Noticing changes of money, items and affinity, and showing them as toasts and floating hearts.
#include "screens/FeedbackToasts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Format.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/ScaledLabels.hpp"
#include "screens/ScreenButtons.hpp"
#include "screens/TextFit.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Turns differences in game state into notices. The managers' change callbacks only raise a flag;
// LateUpdate then takes one snapshot with Look and hands it to Compare, so changes made together
// are read together, such as money falling while an item arrives. Toast texts wait in a queue that
// a single ShowToasts routine empties one by one, while each heroine's heart runs its own Rise.
// Both pick a height clear of buttons through FreeSpot. When the dialogue starts anew, the
// snapshot is replaced without any notice.
constexpr Vector2 ToastSize{820, 96};
constexpr float ToastTextSize = 38.0f;
constexpr Vector2 FloatSize{150, 58};
constexpr float FloatRise = 46.0f;
constexpr float FadeTime = 0.25f;
constexpr float FillAlpha = 0.88f;

float Step() {
    return Services().clock ? Services().clock->DeltaTime() : 0.0f;
}

void Fade(GameObject* o, float a) {
    if (!o) return;
    std::vector<Graphic*> graphics;
    o->GetComponentsInChildren(graphics);
    for (Graphic* g : graphics) {
        Color c = g->Colour();
        // Text takes the full fade value and fills a share of it: at 0.5 the text has alpha 0.5
        // and the band 0.44.
        c.a = dynamic_cast<Text*>(g) ? a : a * FillAlpha;
        g->SetColour(c);
    }
}

void Place(GameObject* o, Vector2 centre) {
    if (!o) return;
    RectTransform& r = o->Rect();
    // Anchoring to the parent's lower-left corner with a central pivot makes the position the
    // object's centre, matching the centre heights FreeSpot returns.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = centre;
}

bool Overlaps(const Rectangle& a, const Rectangle& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Em widths of a character of the HUD's font, near enough to put a float by a name.
float EmWidth(char32_t c) {
    if (c == U' ') return 0.3f;
    if (c < 0x80) return 0.56f;
    return 0.95f;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 110 means two bytes, 1110 three, and
        // other values from 0x80 up are taken as four.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For "월" (EC 9B 94) the length is 3, so 0x7F
        // >> 3 = 0x0F leaves 0xC; adding six bits from each following byte gives 0x31B, then
        // 0xC6D4.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

Vector2 FeedbackToasts::NameSpan(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name);
    // An absent or empty name yields a zero span, which puts the heart at the label's left edge.
    if (at == std::string::npos || name.empty()) return {0, 0};
    float start = 0;
    // Widths are in ems, so the result is independent of font size. For "AB CD" and the name "CD",
    // the start is 0.56 + 0.56 + 0.3 = 1.42 and the end 2.54.
    for (char32_t c : Decode(text.substr(0, at))) start += EmWidth(c);
    float width = 0;
    for (char32_t c : Decode(name)) width += EmWidth(c);
    return {start, start + width};
}

std::string FeedbackToasts::ToastText() const {
    return toast && toast->ActiveSelf() && toastText ? toastText->GetText() : std::string();
}

std::string FeedbackToasts::FloatText(std::size_t heroine) const {
    if (heroine >= floats.size() || !floats[heroine] || !floats[heroine]->ActiveSelf()) return {};
    const Text* t = floats[heroine]->GetComponentInChildren<Text>();
    return t ? t->GetText() : std::string();
}

FeedbackToasts::Seen FeedbackToasts::Look() const {
    Seen s;
    if (const auto* inventory = InventoryManager::Instance()) {
        s.money = inventory->Money();
        for (const auto& [id, count] : inventory->Items()) s.items[id] = count;
    }
    if (const auto* affinity = AffinityManager::Instance())
        for (const HeroineState* h : affinity->All()) s.affinity[h->id] = h->affinity;
    return s;
}

void FeedbackToasts::Start() {
    if (toast) toast->SetActive(false);
    for (GameObject* f : floats)
        if (f) f->SetActive(false);
    floatRoutines.resize(floats.size());
    // The baseline for the first comparison: whatever the player already has at this point is not
    // announced.
    seen = Look();
    if (dialogue) starts = dialogue->Starts();
    // The callback captures this object, so OnDestroy has to unsubscribe it. It only sets a flag,
    // leaving the comparison until the frame's other changes are in.
    if (auto* affinity = AffinityManager::Instance())
        affinityToken = affinity->OnChanged.Subscribe([this] { changed = true; });
    if (auto* inventory = InventoryManager::Instance())
        inventoryToken = inventory->OnChanged.Subscribe([this] { changed = true; });
}

void FeedbackToasts::OnDestroy() {
    if (auto* affinity = AffinityManager::Instance(); affinity && affinityToken)
        affinity->OnChanged.Unsubscribe(affinityToken);
    if (auto* inventory = InventoryManager::Instance(); inventory && inventoryToken)
        inventory->OnChanged.Unsubscribe(inventoryToken);
}

void FeedbackToasts::LateUpdate() {
    // Over whatever menu opened since a toast or a heart began.
    if (layer && layer->Parent()) {
        bool shown = toast && toast->ActiveSelf();
        for (GameObject* f : floats) shown = shown || (f && f->ActiveSelf());
        GameObject* parent = layer->Parent();
        // Reordered only when something is visible and another sibling has come on top. Layer is
        // itself a child, so the index of the last child is valid.
        if (shown && &parent->Child(parent->ChildCount() - 1) != layer) layer->SetAsLastSibling();
    }
    const bool restarted = dialogue && dialogue->Starts() != starts;
    if (!changed && !restarted) return;
    changed = false;
    Seen now = Look();
    if (restarted) {
        // A new or loaded game: its state is where it begins, not news.
        starts = dialogue->Starts();
        seen = std::move(now);
        return;
    }
    // A change callback does not prove a net change: money that goes from 500 to 300 and back
    // within a frame ends here.
    if (now.money == seen.money && now.items == seen.items && now.affinity == seen.affinity) return;
    Compare(now);
    seen = std::move(now);
}

void FeedbackToasts::Compare(const Seen& now) {
    const int moneyDelta = now.money - seen.money;
    bool itemNews = false;
    std::string giftTo;
    // Here delta is the present affinity and d the actual change. The first heroine whose affinity
    // rose is taken as the receiver of any item that left in the same comparison.
    for (const auto& [id, delta] : now.affinity) {
        const auto before = seen.affinity.find(id);
        const int d = delta - (before == seen.affinity.end() ? 0 : before->second);
        if (d > 0 && giftTo.empty()) giftTo = id;
    }
    for (const auto& [id, count] : now.items) {
        const auto before = seen.items.find(id);
        // An item missing from the old snapshot counts as zero, so a first copy gives a change of
        // 1.
        const int d = count - (before == seen.items.end() ? 0 : before->second);
        if (d == 0) continue;
        const GiftItem* item = InventoryManager::Find(id);
        const std::string name = item ? item->displayName : id;
        itemNews = true;
        // A gained item reads as bought if money fell in the same comparison, otherwise as
        // obtained. Going from 5000 to 3000 with one new item gives a purchase showing a cost of
        // 2000.
        if (d > 0)
            waiting.push_back(moneyDelta < 0 ? name + " 구입  −₩" + FormatN0(-moneyDelta) : name + " 획득");
        else
            waiting.push_back(giftTo.empty() ? name + " 선물" : giftTo + "에게 " + name + " 선물");
    }
    // Money has its own toast only when it rose and no item changed.
    if (!itemNews && moneyDelta > 0) {
        const DialogueNode* node = dialogue ? dialogue->CurrentNode() : nullptr;
        const bool payday = node && node->hook == "payday";
        waiting.push_back((payday ? "월급날  +₩" : "+₩") + FormatN0(moneyDelta));
    }
    while (waiting.size() > MaxWaiting) waiting.pop_front();
    // A running routine picks up new entries itself; starting a second would have two of them
    // driving the same toast.
    if (!waiting.empty() && !toastRoutine) toastRoutine = StartRoutine(ShowToasts());

    std::size_t index = 0;
    for (const auto& [id, value] : now.affinity) {
        const auto before = seen.affinity.find(id);
        const int d = value - (before == seen.affinity.end() ? 0 : before->second);
        if (d != 0) Float(index, id, d);
        // Advances for unchanged heroines too, so each position in the affinity list keeps its own
        // float.
        ++index;
    }
}

// The first spot whose rect meets no reachable button; the first spot when every one does.
float FeedbackToasts::FreeSpot(const std::vector<float>& spots, Rectangle shape) {
    if (spots.empty()) return shape.y + shape.height * 0.5f;
    const std::vector<ScreenButton> buttons = ReachableButtons(GetScene());
    for (const float y : spots) {
        // Spots are centre heights: at 200, a shape 96 high is tested from 152 to 248.
        const Rectangle r{shape.x, y - shape.height * 0.5f, shape.width, shape.height};
        if (std::none_of(buttons.begin(), buttons.end(),
                         [&](const ScreenButton& b) { return Overlaps(r, b.hit); }))
            return y;
    }
    return spots.front();
}

void FeedbackToasts::Float(std::size_t heroine, const std::string& id, int delta) {
    if (heroine >= floats.size() || !floats[heroine]) return;
    GameObject* f = floats[heroine];
    if (Text* t = f->GetComponentInChildren<Text>()) {
        // The sign is written separately and the number made positive, so a change of -3 reads "♥
        // −3".
        t->SetText((delta > 0 ? "♥ +" : "♥ −") + std::to_string(delta > 0 ? delta : -delta));
        Color c = delta > 0 ? Color{1.0f, 0.62f, 0.74f, 1} : Color{0.64f, 0.74f, 1.0f, 1};
        t->SetColour(c);
    }
    float x = RectTransform::CanvasWidth * (heroine == 0 ? 0.15f : 0.4f);
    if (affinityLabel) {
        const Rectangle label = affinityLabel->Rect().WorldRect();
        const Vector2 span = NameSpan(affinityLabel->GetText(), id);
        // Centres the heart on the name: a span of 1.42 to 2.54 ems at font size 40 gives 1.98 *
        // 40 = 79.2 from the label's left edge.
        x = label.x + (span.x + span.y) * 0.5f * affinityLabel->fontSize;
    }
    const float y = FreeSpot(floatSpots, {x - FloatSize.x * 0.5f, 0, FloatSize.x, FloatSize.y});
    if (floatRoutines.size() < floats.size()) floatRoutines.resize(floats.size());
    // The earlier rise must stop first, or it would keep moving this same object and hide it in
    // the middle of the new one.
    if (floatRoutines[heroine]) StopRoutine(floatRoutines[heroine]);
    if (layer) layer->SetAsLastSibling();
    floatRoutines[heroine] = StartRoutine(Rise(heroine, x, y));
}

Routine FeedbackToasts::Rise(std::size_t heroine, float x, float y) {
    GameObject* f = floats[heroine];
    f->SetActive(true);
    for (float t = 0; t < floatTime; t += Step()) {
        const float p = t / floatTime;
        Place(f, {x, still ? y : y + FloatRise * p});
        // Full strength at once, gone over the last third.
        Fade(f, p < 0.66f ? 1.0f : (1.0f - p) / 0.34f);
        co_await NextFrame();
    }
    f->SetActive(false);
}

Routine FeedbackToasts::ShowToasts() {
    while (!waiting.empty()) {
        // At the player's text size, as tall as its lines need.
        Vector2 size = ToastSize;
        if (toastText) {
            toastText->fontSize = ToastTextSize * TextScaleNow();
            // The standard height is a minimum. A text 120.2 high needs 136.2 with its padding and
            // gets 137, while one 60 high keeps 96.
            size.y = std::max(ToastSize.y, std::ceil(TextFit::Height(waiting.front(), toastText->fontSize,
                                                                     toastText->bold, ToastSize.x - 48) +
                                                     16));
            toastText->SetText(waiting.front());
        }
        if (toast) toast->Rect().sizeDelta = size;
        // Removed only after its last use and before the first wait, since Compare may add to or
        // trim the queue while this routine is suspended.
        waiting.pop_front();
        // Chosen after the size is known, because a taller toast can reach a button that the
        // standard one would clear.
        const float y =
            FreeSpot(toastSpots, {(RectTransform::CanvasWidth - size.x) * 0.5f, 0, size.x, size.y});
        Place(toast, {RectTransform::CanvasWidth * 0.5f, y});
        if (layer) layer->SetAsLastSibling();
        if (toast) toast->SetActive(true);
        for (float t = 0; t < toastTime; t += Step()) {
            const float in = t / FadeTime, out = (toastTime - t) / FadeTime;
            // The smaller ramp wins, capped at 1: 0.1 s after the start or before the end, the
            // strength is 0.1 / 0.25 = 0.4.
            Fade(toast, std::min(1.0f, std::min(in, out)));
            co_await NextFrame();
        }
        if (toast) toast->SetActive(false);
    }
    // Clearing the handle lets Compare start a new routine for the next notice.
    toastRoutine = {};
}

}  // namespace Cubiclove
