// The story's hook vocabulary in one table: names, arguments, whether a hook can hand the story over,
// and the handler the runner dispatches to. The lint and the authoring scripts read the same table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Cubiclove {

class DialogueManager;

struct HookSpec {
    // What a hook's argument must be.
    enum class Arg {
        None,            // no argument
        Item,            // a gift catalogue id
        ItemForHeroine,  // "<item>:<heroine>"
        Flag,            // "<name>:<value>", "<name>+<n>" or "<name>-<n>"
        Amount,          // an optional positive whole number
    };

    std::string_view name;
    Arg arg = Arg::None;
    // True when the hook can hand the story to a menu, an activity or an ending; the runner then stops at
    // it, so such a hook belongs on a node (never on a choice) and the node's own text never shows.
    bool waits = false;
    std::string_view summary;
    // Runs the hook; true when something else has taken over and the runner must wait.
    bool (*run)(DialogueManager& runner, const std::string& arg) = nullptr;
};

// Every hook, in the order authors meet them.
std::span<const HookSpec> HookTable();
// The hook of this name, or null.
const HookSpec* FindHook(std::string_view name);
std::string_view ArgName(HookSpec::Arg arg);
// The table as one JSON array, for the authoring scripts: [{"name", "arg", "waits", "summary"}, ...].
std::string HookTableJson();

}  // namespace Cubiclove
