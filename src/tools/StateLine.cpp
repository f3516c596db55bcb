// The members of the state line, in their fixed order; a member whose manager is absent is null.
#include "tools/StateLine.hpp"

#include <charconv>
#include <cmath>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "save/RecordedState.hpp"
#include "screens/ScreenButtons.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"
#include "tools/StateLineComfort.hpp"
#include "tools/StateLineSlots.hpp"

namespace Cubiclove {
namespace {

// Builds a single JSON object describing the running game, read from the managers' instances and
// the scene's references. JsonOut appends the text piece by piece and works out the commas from
// two flags; the WriteKept overloads use it for the managers whose values are kept, and
// BuildStateLine calls everything in output order. An absent manager gives null or an empty value,
// never a missing key. JsonOut does not check nesting: each Begin needs its End, and each Key
// exactly one value after it.
class JsonOut {
public:
    // The comma goes before the key, and afterKey then keeps the value from adding another: Key a,
    // Int 1, Key b gives "a":1,"b": in the output.
    void Key(const char* name) {
        Separator();
        AppendJsonString(out, name);
        out += ':';
        afterKey = true;
    }
    void String(const std::string& s) {
        Separator();
        AppendJsonString(out, s);
    }
    void StringOrNull(const std::string* s) {
        if (s)
            String(*s);
        else
            Null();
    }
    void Int(long long v) {
        Separator();
        out += std::to_string(v);
    }
    void Float(float v) {
        Separator();
        char buffer[32];
        // Writes the shortest digits that read back as the same float, so 0.1f comes out as 0.1,
        // with a decimal point whatever the locale.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        out.append(buffer, ec == std::errc() ? end : buffer);
    }
    void Bool(bool v) {
        Separator();
        out += v ? "true" : "false";
    }
    void Null() {
        Separator();
        out += "null";
    }
    // The text goes in unescaped and unchecked, so it must already be one complete JSON value.
    void Raw(const std::string& json) {
        Separator();
        out += json;
    }
    // The separator is for the container itself, as an item of its parent; only then is first set
    // for what goes inside.
    void Begin(char c) {
        Separator();
        out += c;
        first = true;
    }
    // Once closed, the container counts as an item already written in its parent, so a following
    // sibling gets its comma. That is why one flag is enough without a stack, and why it also
    // holds for an empty container.
    void End(char c) {
        out += c;
        first = false;
    }
    std::string out;

private:
    void Separator() {
        // A value after its key takes no comma, and first needs no change because the key has
        // already cleared it.
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (!first) out += ',';
        first = false;
    }
    // True only between opening a container and writing its first item.
    bool first = true;
    bool afterKey = false;
};

// A missing label reads as empty text, so the members taken from labels are strings and not null.
std::string TextOf(const Text* t) {
    return t ? t->GetText() : std::string();
}

// The members of each manager whose values the game keeps, null without the manager. Every manager of
// the kept state's list must have its overload: BuildStateLine does not compile until it has.
void WriteKept(JsonOut& j, const AffinityManager* affinity) {
    j.Key("heroines");
    // Each of the three members tests for the manager itself, so that all three keys are written
    // even without one.
    if (affinity) {
        j.Begin('[');
        for (const HeroineState* h : affinity->All()) {
            j.Begin('{');
            j.Key("id");
            j.String(h->id);
            j.Key("affinity");
            j.Int(h->affinity);
            j.Key("jealousy");
            j.Int(h->jealousy);
            j.Key("distance");
            j.Int(h->distance);
            j.Key("jealousyCap");
            j.Int(h->jealousyCap);
            j.Key("stage");
            // The stage is asked of the manager by id and written as its name, not as a number.
            j.String(StageName(affinity->GetStage(h->id)));
            j.End('}');
        }
        j.End(']');
    } else {
        j.Null();
    }
    j.Key("jealousyFrozen");
    if (affinity)
        j.Bool(affinity->JealousyFrozen());
    else
        j.Null();
    j.Key("jealousyMultiplier");
    if (affinity)
        j.Float(affinity->JealousyMultiplier());
    else
        j.Null();
}

void WriteKept(JsonOut& j, const InventoryManager* inventory) {
    j.Key("money");
    if (inventory)
        j.Int(inventory->Money());
    else
        j.Null();
    j.Key("items");
    // An inventory with nothing in it gives an empty list, while a missing manager gives null, so
    // a reader can tell the two apart.
    if (inventory) {
        j.Begin('[');
        for (const auto& [id, count] : inventory->Items()) {
            j.Begin('{');
            j.Key("id");
            j.String(id);
            j.Key("count");
            j.Int(count);
            j.End('}');
        }
        j.End(']');
    } else {
        j.Null();
    }
}

void WriteKept(JsonOut& j, const FlagManager* flags) {
    j.Key("flags");
    if (flags) {
        j.Begin('[');
        // Flag names are written as values of "key", not as member names, so the set of member
        // names does not vary with the story.
        for (const auto& [key, value] : flags->All()) {
            j.Begin('{');
            j.Key("key");
            j.String(key);
            j.Key("value");
            j.Int(value);
            j.End('}');
        }
        j.End(']');
    } else {
        j.Null();
    }
}

void WriteKept(JsonOut& j, const DateManager* dates) {
    j.Key("dates");
    if (dates) {
        j.Begin('[');
        // Entries keep the order of the manager's history.
        for (const auto& d : dates->History()) {
            j.Begin('{');
            j.Key("day");
            j.Int(d.day);
            j.Key("heroine");
            j.String(d.heroine);
            j.Key("location");
            j.String(d.location);
            j.End('}');
        }
        j.End(']');
    } else {
        j.Null();
    }
}

void WriteKept(JsonOut& j, const NightManager* night) {
    j.Key("night");
    // The three values share one object, so without the manager the whole of it is null.
    if (night) {
        j.Begin('{');
        j.Key("contactedOnDay");
        j.Int(night->ContactedOnDay());
        j.Key("currentNightDay");
        j.Int(night->CurrentNightDay());
        j.Key("sleepTarget");
        j.String(night->SleepTarget());
        j.End('}');
    } else {
        j.Null();
    }
}

template <class Entry>
concept ReportedInTheLine = requires(JsonOut& j) {
    // Only asks whether the call would compile for the entry's manager type. It is never run, so
    // the null pointer is not used.
    WriteKept(j, static_cast<const typename Entry::ManagerType*>(nullptr));
};

}  // namespace

// Only reads the game and runs no frame. The order of the calls below is the order of the members
// in the output.
std::string BuildStateLine(const GameSceneRefs& refs) {
    JsonOut j;
    j.Begin('{');
    const DialogueManager* dm = DialogueManager::Instance();

    j.Key("node");
    // Null also when the manager is there but no node is current.
    if (dm && dm->CurrentNode())
        j.String(dm->CurrentNodeKey());
    else
        j.Null();
    j.Key("story");
    if (dm && dm->CurrentStory())
        j.String(dm->CurrentStoryId());
    else
        j.Null();
    j.Key("day");
    if (dm)
        j.Int(dm->CurrentDay());
    else
        j.Null();
    j.Key("dayLabel");
    if (dm)
        j.String(dm->CurrentDayLabel());
    else
        j.Null();
    j.Key("typing");
    if (dm)
        j.Bool(dm->IsTyping());
    else
        j.Null();
    j.Key("text");
    // Text and name come from the labels on screen, not from the dialogue node.
    j.String(TextOf(refs.dialogueText));
    j.Key("name");
    j.String(TextOf(refs.nameText));
    j.Key("namePlate");
    j.Bool(refs.namePanel && refs.namePanel->ActiveInHierarchy());

    j.Key("choices");
    // An empty list, not null, without a dialogue manager. Choices are not filtered by whether
    // they can be taken, so the first entry is the one that ScriptPlayer::Choose calls 1.
    j.Begin('[');
    if (dm)
        for (const auto& offered : dm->OfferedChoices()) j.String(offered.choice->text);
    j.End(']');

    j.Key("menu");
    const MenuPanel* menu = MenuPanel::Instance();
    // A closed menu is written like an absent one, as null. The options keep the menu's order, so
    // the first is number 1 for OptionByIndex.
    if (menu && menu->IsOpen()) {
        j.Begin('{');
        j.Key("title");
        j.String(menu->Title());
        j.Key("options");
        j.Begin('[');
        for (const auto& option : menu->Options()) {
            j.Begin('{');
            j.Key("label");
            j.String(option.label);
            j.Key("enabled");
            j.Bool(option.enabled);
            j.End('}');
        }
        j.End(']');
        j.End('}');
    } else {
        j.Null();
    }

    // The check happens at compile time, once for each type in the kept state's list. It proves
    // that an overload exists, not that it is called: a new manager also needs its own WriteKept
    // call below.
    ForEachRecordedState([](auto entry) {
        static_assert(ReportedInTheLine<decltype(entry)>,
                      "a kept manager without its members in the state line");
    });
    WriteKept(j, AffinityManager::Instance());
    WriteKept(j, InventoryManager::Instance());
    WriteKept(j, FlagManager::Instance());
    j.Key("finished");
    if (const EndingManager* ending = EndingManager::Instance())
        j.Bool(ending->Finished());
    else
        j.Null();

    WriteKept(j, DateManager::Instance());
    WriteKept(j, NightManager::Instance());
    // These are the texts the labels show, so money here is a string, while the member of that
    // name above is the manager's number. Comparing them tells whether the display agrees with the
    // state.
    j.Key("hud");
    j.Begin('{');
    j.Key("day");
    j.String(TextOf(refs.dayText));
    j.Key("affinity");
    j.String(TextOf(refs.affinityText));
    j.Key("money");
    j.String(TextOf(refs.moneyText));
    j.End('}');

    j.Key("background");
    if (dm)
        j.String(dm->CurrentBackground());
    else
        j.Null();
    j.Key("bgm");
    // The music manager starts with no track: the empty text, as it holds it.
    if (const AudioManager* audio = AudioManager::Instance())
        j.String(audio->CurrentBgm());
    else
        j.Null();
    const CharacterManager* character = CharacterManager::Instance();
    j.Key("character");
    // An empty name is written as null here and for the emotion, unlike the music above, which
    // keeps its empty text.
    if (character && !character->CurrentCharacter().empty())
        j.String(character->CurrentCharacter());
    else
        j.Null();
    j.Key("emotion");
    if (character && !character->CurrentEmotion().empty())
        j.String(character->CurrentEmotion());
    else
        j.Null();
    j.Key("cg");
    const CGManager* cg = CGManager::Instance();
    // Taken once, so the text tested is the text written. No manager and no visible picture both
    // end up as null.
    const std::string cgKey = cg ? cg->VisibleKey() : std::string();
    if (!cgKey.empty())
        j.String(cgKey);
    else
        j.Null();

    // Hit areas in script coordinates: top left corner, y down.
    j.Key("buttons");
    // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3. This keeps tiny layout
    // differences out of the line.
    const auto tenth = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    j.Begin('[');
    if (refs.managers)
        for (const ScreenButton& b : ReachableButtons(refs.managers->GetScene())) {
            j.Begin('{');
            j.Key("label");
            j.String(b.label);
            j.Key("x");
            j.Float(tenth(b.hit.x));
            j.Key("y");
            // The rectangle's y is its lower edge, so the height is added to reach the top before
            // turning it over. On a canvas 1920 high, y 100 with height 50 gives 1770. A script
            // can thus tap the middle of a button at x + w/2, y + h/2.
            j.Float(tenth(RectTransform::CanvasHeight - (b.hit.y + b.hit.height)));
            j.Key("w");
            j.Float(tenth(b.hit.width));
            j.Key("h");
            j.Float(tenth(b.hit.height));
            j.Key("enabled");
            j.Bool(b.enabled);
            j.End('}');
        }
    j.End(']');
    j.Key("panel");
    // From here to the slots, each helper returns finished JSON, which is put in as it stands.
    j.Raw(StateLineComfort::Panel());
    j.Key("history");
    j.Raw(StateLineComfort::History());
    j.Key("auto");
    j.Raw(StateLineComfort::Auto());
    j.Key("skip");
    j.Raw(StateLineComfort::Skip());
    j.Key("read");
    j.Raw(StateLineComfort::Read());
    j.Key("settings");
    j.Raw(StateLineComfort::Settings());
    j.Key("album");
    j.Raw(StateLineComfort::Album());
    j.Key("slots");
    j.Raw(StateLineSlots::Slots());
    // Each heroine of the affinity map with what she wears.
    j.Key("outfits");
    // Needs both managers, one for the list of heroines and one for the outfits; null if either is
    // missing.
    if (const AffinityManager* affinity = AffinityManager::Instance(); affinity && character) {
        j.Begin('[');
        for (const HeroineState* h : affinity->All()) {
            j.Begin('{');
            j.Key("id");
            j.String(h->id);
            j.Key("outfit");
            j.String(character->Outfits().OutfitOf(h->id));
            j.End('}');
        }
        j.End(']');
    } else {
        j.Null();
    }
    j.End('}');
    // No line end is added; the script's State verb puts "S " before the text and the newline
    // after it.
    return j.out;
}

}  // namespace Cubiclove
