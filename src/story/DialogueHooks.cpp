// The story's hooks: the commands through which nodes and choices reach the rest of the game.
#include <charconv>

#include <fmt/format.h>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "platform/Log.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

std::vector<std::string> SplitColon(const std::string& arg) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto colon = arg.find(':', start);
        parts.push_back(arg.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

int JealousyCapAmount(const std::string& arg) {
    constexpr int Default = 15;
    int value = 0;
    const char* end = arg.data() + arg.size();
    const auto [ptr, ec] = std::from_chars(arg.data(), end, value);
    if (arg.empty() || ec != std::errc() || ptr != end || value <= 0) return Default;
    return value;
}

}  // namespace

// True when an activity or an ending has taken over and the runner must wait.
bool DialogueManager::RunHook(const std::string& hook, const std::string& arg) {
    if (hook.empty()) return false;
    if (hook == "buy") {
        if (!arg.empty())
            if (auto* i = InventoryManager::Instance()) i->Buy(arg);
        UpdateHud();
        return false;
    }
    if (hook == "give") {
        if (!arg.empty()) {
            const auto parts = SplitColon(arg);
            if (parts.size() == 2)
                if (auto* i = InventoryManager::Instance()) i->Give(parts[0], parts[1]);
        }
        UpdateHud();
        return false;
    }
    if (hook == "payday") {
        if (auto* i = InventoryManager::Instance()) i->PayDay();
        UpdateHud();
        return false;
    }
    if (hook == "flag") {
        if (auto* f = FlagManager::Instance()) f->SetFromArg(arg);
        UpdateHud();
        return false;
    }
    if (hook == "freezeJealousy") {
        if (auto* a = AffinityManager::Instance()) a->FreezeJealousy();
        UpdateHud();
        return false;
    }
    if (hook == "lowerJealousyCap") {
        if (auto* a = AffinityManager::Instance())
            a->LowerJealousyCap(AffinityManager::CHOA, JealousyCapAmount(arg));
        UpdateHud();
        return false;
    }
    if (hook == "rumor") {
        if (auto* a = AffinityManager::Instance()) a->SetJealousyMultiplier(1.5f);
        UpdateHud();
        return false;
    }
    if (hook == "date") {
        auto* d = DateManager::Instance();
        if (d && DateManager::IsWeekend(currentDay)) {
            d->Begin(currentDay, NextOfCurrent());
            UpdateHud();
            return true;
        }
        if (d) LogInfo(fmt::format("[데이트] DAY {0}는 주말이 아니라 건너뜀", currentDay));
        UpdateHud();
        return false;
    }
    if (hook == "dateEnd") {
        if (auto* d = DateManager::Instance()) {
            d->EndDate();
            return true;
        }
        UpdateHud();
        return false;
    }
    if (hook == "night") {
        if (auto* n = NightManager::Instance()) {
            n->Begin(currentDay, NextOfCurrent());
            UpdateHud();
            return true;
        }
        if (EndDay()) return true;
        UpdateHud();
        return false;
    }
    if (hook == "dayEnd") {
        if (EndDay()) return true;
        UpdateHud();
        return false;
    }
    if (hook == "ending") {
        std::string ending;
        auto* e = EndingManager::Instance();
        if (e) ending = e->EvaluateFinal();
        UpdateHud();
        if (!ending.empty()) {
            e->GoTo(ending);
            return true;
        }
        return false;
    }
    LogWarning("알 수 없는 훅: " + hook);
    UpdateHud();
    return false;
}

}  // namespace Cubiclove
