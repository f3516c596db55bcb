// The hook table: one entry a hook, the JSON the authoring scripts read, and the runner dispatching by it.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <set>
#include <string>

#include "story/HookTable.hpp"

namespace Cubiclove {
namespace {

TEST(HookTable, EveryHookOnceWithAHandlerAndTheJsonListsThemAll) {
    std::set<std::string> names;
    for (const HookSpec& spec : HookTable()) {
        EXPECT_TRUE(names.insert(std::string(spec.name)).second) << spec.name;
        EXPECT_NE(spec.run, nullptr) << spec.name;
        EXPECT_EQ(FindHook(spec.name), &spec);
    }
    EXPECT_EQ(FindHook("nosuchhook"), nullptr);
    // The hooks that hand the story over are the five that open a menu or an activity, or end.
    std::set<std::string> waiting;
    for (const HookSpec& spec : HookTable())
        if (spec.waits) waiting.insert(std::string(spec.name));
    EXPECT_EQ(waiting, (std::set<std::string>{"date", "dateEnd", "night", "dayEnd", "ending"}));

    simdjson::dom::parser parser;
    simdjson::dom::array list;
    ASSERT_EQ(parser.parse(HookTableJson()).get(list), simdjson::SUCCESS);
    std::set<std::string> fromJson;
    for (simdjson::dom::element e : list) {
        std::string_view name, arg;
        bool waits = false;
        ASSERT_EQ(e["name"].get(name), simdjson::SUCCESS);
        ASSERT_EQ(e["arg"].get(arg), simdjson::SUCCESS);
        ASSERT_EQ(e["waits"].get(waits), simdjson::SUCCESS);
        EXPECT_EQ(FindHook(name)->waits, waits);
        EXPECT_EQ(ArgName(FindHook(name)->arg), arg);
        fromJson.insert(std::string(name));
    }
    EXPECT_EQ(fromJson, names);
}

}  // namespace
}  // namespace Cubiclove
