// Which menu is in view, as a value: enough to open the same menu again after the game was put back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Cubiclove {

struct MenuView {
    enum class Kind : std::uint8_t {
        None,          // no menu open
        Other,         // a menu that is not reopened (title, system, saves, confirmations)
        System,        // the in-game system menu
        DateHeroine,   // whom to meet on the weekend of day
        DateLocation,  // where to go with heroine on day
        Night,         // the night menu of day
        Shop,          // the shop; its way back is backTo
        Gift,          // the gift list; its way back is backTo
        GiftTarget,    // who receives item; its way back is backTo
    };

    MenuView() = default;
    MenuView(Kind k, std::int32_t d = 0, std::string who = {}, std::string what = {}, Kind back = Kind::None)
        : kind(k), day(d), heroine(std::move(who)), item(std::move(what)), backTo(back) {}

    Kind kind = Kind::None;
    std::int32_t day = 0;
    std::string heroine;
    std::string item;
    // Where "돌아가기" of the shop and gift menus leads: Night (of day), System or None.
    Kind backTo = Kind::None;

    bool operator==(const MenuView&) const = default;
};

}  // namespace Cubiclove
