// Ending rules over affinity, jealousy, distance, money, the route flag and the couple ring.
#include "state/EndingManager.hpp"

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "state/AffinityManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "state/StoryControl.hpp"

namespace Cubiclove {

// Decides which ending is due from values held by the other managers, and names it by a string
// key. CheckEarlyBad gives an empty string when no early bad ending applies, while EvaluateFinal
// comes up with a key in every case. Once either has decided, finished makes CheckEarlyBad return
// empty until ResetAll or RestoreFinished clears it. Neither one moves the story: the key has to
// be handed to GoTo, which looks for the node through StoryControl. Rules are tried from top to
// bottom and the first match wins, so their order matters as much as their thresholds.
void EndingManager::Awake() {
    if (!ClaimOrStepAside("EndingManager")) return;
}

void EndingManager::OnDestroy() {
    ReleaseInstance();
}

// Sets finished itself because CheckEarlyBad may end without a decision; Log leaves the flag
// alone, as EvaluateFinal has set it by then.
std::string EndingManager::Fire(const std::string& key, const std::string& why) {
    finished = true;
    LogInfo("[엔딩] 조기 배드 확정: " + key + " (" + why + ")");
    return key;
}

std::string EndingManager::Log(const std::string& key, const std::string& why) {
    LogInfo("[엔딩] 최종 판정: " + key + " (" + why + ")");
    return key;
}

const std::vector<std::string>& EndingManager::Keys() {
    static const std::vector<std::string> keys = {
        "bad_scandal", "bad_isolated", "bad_choa_left", "bad_sera_left", "bad_bankrupt", "bad_twotimer",
        "true_sera",   "true_choa",    "good_sera",     "good_choa",     "normal"};
    return keys;
}

std::string EndingManager::CheckEarlyBad(int day) {
    if (finished) return {};
    const AffinityManager* affinity = AffinityManager::Instance();
    if (!affinity) return {};
    const int s = affinity->GetAffinity(AffinityManager::SERA);
    const int c = affinity->GetAffinity(AffinityManager::CHOA);
    const int j = affinity->GetJealousy(AffinityManager::CHOA);

    // Frozen jealousy switches off this rule only; the 초아 rule two lines down still reads the
    // stored value.
    if (!affinity->JealousyFrozen() && j >= 100) return Fire("bad_scandal", fmt::format("초아 질투 {0}", j));
    // Tested before the next rule because both can hold: 세라 -30, 초아 -30 and jealousy 80 give
    // bad_isolated, not bad_choa_left.
    if (s <= -30 && c <= -30) return Fire("bad_isolated", fmt::format("세라 {0} / 초아 {1}", s, c));
    if (c <= -20 && j >= 70) return Fire("bad_choa_left", fmt::format("초아 {0}, 질투 {1}", c, j));
    const int distance = affinity->GetDistance(AffinityManager::SERA);
    if (day >= 17 && distance >= 5) return Fire("bad_sera_left", fmt::format("세라 거리감 {0}", distance));
    const InventoryManager* inventory = InventoryManager::Instance();
    if (inventory && day >= 15 && inventory->Money() <= 0) return Fire("bad_bankrupt", "소지금 0");
    return {};
}

std::string EndingManager::EvaluateFinal() {
    // Set ahead of the null check, so early endings stay off even when "normal" is returned for
    // want of an AffinityManager.
    finished = true;
    const AffinityManager* affinity = AffinityManager::Instance();
    if (!affinity) return "normal";
    const int s = affinity->GetAffinity(AffinityManager::SERA);
    const int c = affinity->GetAffinity(AffinityManager::CHOA);
    const int j = affinity->GetJealousy(AffinityManager::CHOA);
    const InventoryManager* inventory = InventoryManager::Instance();
    const bool ring = inventory && inventory->CountOf(InventoryManager::RingId) > 0;
    const char* noRing = ring ? "" : ", 커플링 없음";

    const FlagManager* flags = FlagManager::Instance();
    // Outranks every affinity rule: on this route, 세라 at 100 with the ring still ends in
    // bad_twotimer.
    if (flags && flags->Get(FlagManager::RouteFlag) == FlagManager::RouteTwoTimer)
        return Log("bad_twotimer", fmt::format("양다리 (세라 {0} / 초아 {1})", s, c));
    if (ring && s >= 95) return Log("true_sera", fmt::format("세라 {0}, 커플링 보유", s));
    // With the ring, 초아 96 and jealousy 41 miss this rule and fall to good_choa, or to good_sera
    // if 세라 has 80 or more.
    if (ring && c >= 95 && j <= 40)
        return Log("true_choa", fmt::format("초아 {0}, 질투 {1}, 커플링 보유", c, j));
    // 세라 wins every tie.
    if (s >= 80) return Log("good_sera", fmt::format("세라 {0}{1}", s, noRing));
    if (c >= 80) return Log("good_choa", fmt::format("초아 {0}{1}", c, noRing));
    if (s < 0 && c < 0) return Log("bad_isolated", fmt::format("세라 {0} / 초아 {1}", s, c));
    return Log("normal", fmt::format("세라 {0} / 초아 {1}", s, c));
}

void EndingManager::GoTo(const std::string& endingKey) {
    StoryControl* dialogue = StoryControl::Current();
    if (!dialogue || endingKey.empty()) return;
    std::string node = NodePrefix + endingKey;
    // With neither the ending's node nor the fallback in the story, the runner is left where it
    // stands.
    if (!dialogue->HasNode(node)) {
        if (!dialogue->HasNode(FallbackNode)) {
            LogWarning("[엔딩] 노드 없음: " + node + " — 진행을 그대로 둔다");
            return;
        }
        node = FallbackNode;
    }
    dialogue->GoToNode(node);
}

}  // namespace Cubiclove
