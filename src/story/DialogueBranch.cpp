// The runner's branch check: the first non-empty check of a node decides where the story goes.
#include <fmt/format.h>

#include "platform/Log.hpp"
#include "state/AffinityManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

const char* Verdict(bool pass) {
    return pass ? "통과" : "실패";
}

}  // namespace

// The chosen target exactly as loaded: nothing when that member was absent, so the node plays on.
std::optional<std::string> DialogueManager::EvaluateBranch(const DialogueNode& node) const {
    // Without an affinity manager, affinity, jealousy and distance are read as 0. A minimum above
    // 0 then fails, while a jealousy or distance maximum of 0 or more passes.
    auto* affinity = AffinityManager::Instance();
    bool pass = false;
    if (!node.affinityCheck.empty()) {
        const int value = affinity ? affinity->GetAffinity(node.affinityCheck) : 0;
        // The bound itself passes: with affinityMin 30, a value of 30 goes to nextIfPass and 29 to
        // nextIfFail.
        pass = value >= node.affinityMin;
        LogInfo(fmt::format("[분기] 호감도 {0}={1} (필요 {2}) → {3}", node.affinityCheck, value,
                            node.affinityMin, Verdict(pass)));
    } else if (!node.jealousyCheck.empty()) {
        const int value = affinity ? affinity->GetJealousy(node.jealousyCheck) : 0;
        pass = value <= node.jealousyMax;
        LogInfo(fmt::format("[분기] 질투 {0}={1} (상한 {2}) → {3}", node.jealousyCheck, value,
                            node.jealousyMax, Verdict(pass)));
    } else if (!node.itemCheck.empty()) {
        auto* inventory = InventoryManager::Instance();
        // A missing inventory counts as owning nothing, so the check fails instead of being
        // skipped.
        pass = inventory && inventory->CountOf(node.itemCheck) > 0;
        LogInfo(fmt::format("[분기] 아이템 {0} 보유={1}", node.itemCheck, pass ? "True" : "False"));
    } else if (!node.flagCheck.empty()) {
        auto* flags = FlagManager::Instance();
        const int value = flags ? flags->Get(node.flagCheck) : 0;
        // A flagMax of 0 means there is no upper bound. With flagMin 2 and flagMax 0 a value of 5
        // passes; with flagMax 4 it fails, and 2, 3 and 4 pass.
        pass = value >= node.flagMin && (node.flagMax == 0 || value <= node.flagMax);
        const std::string upper = node.flagMax == 0 ? std::string("∞") : std::to_string(node.flagMax);
        LogInfo(fmt::format("[분기] 플래그 {0}={1} (범위 {2}~{3}) → {4}", node.flagCheck, value, node.flagMin,
                            upper, Verdict(pass)));
    } else if (!node.distanceCheck.empty()) {
        const int value = affinity ? affinity->GetDistance(node.distanceCheck) : 0;
        pass = value <= node.distanceMax;
        LogInfo(fmt::format("[분기] 거리감 {0}={1} (상한 {2}) → {3}", node.distanceCheck, value,
                            node.distanceMax, Verdict(pass)));
    } else {
        // No check on the node gives the same empty result as a missing target, and EnterNode then
        // goes on to the node's choices or its line.
        return std::nullopt;
    }
    return pass ? node.nextIfPass : node.nextIfFail;
}

}  // namespace Cubiclove
