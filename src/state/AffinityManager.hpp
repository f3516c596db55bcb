// Relationship values per heroine (affinity, jealousy, distance), the stage they give, and their save blob.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Notification.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "state/InsertionOrderedMap.hpp"

namespace Cubiclove {

// A heroine's relationship stage, from her affinity.
enum class Stage : std::int32_t {
    Hatred = -3,      // 혐오: -31 and below
    Discomfort = -2,  // 불편: -30 … -11
    Awkward = -1,     // 서먹: -10 … -1
    Colleague = 0,    // 동료: 0 … 19
    Fondness = 1,     // 호감: 20 … 39
    Some = 2,         // 썸: 40 … 59
    Dating = 3,       // 연애: 60 … 79
    Engaged = 4,      // 약혼: 80 … 94
    Married = 5,      // 결혼: 95 and above
};

// The stage's Korean name, as log lines and the state line print it.
const char* StageName(Stage stage);

class AffinityManager : public Component, public SingleInstance<AffinityManager> {
public:
    // Heroine ids, which are also the heroines' display names.
    static constexpr const char* SERA = "세라";
    static constexpr const char* CHOA = "초아";

    static constexpr std::int32_t MinAffinity = -50;
    static constexpr std::int32_t MaxAffinity = 100;

    struct HeroineState {
        std::string id;
        std::int32_t affinity = 0;       // within MinAffinity … MaxAffinity after every change made here
        std::int32_t jealousy = 0;       // within 0 … jealousyCap after every change made here
        std::int32_t distance = 0;       // 0 or more
        std::int32_t jealousyCap = 100;  // lowered only by LowerJealousyCap, never below 20

        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("affinity", affinity);
            v("jealousy", jealousy);
            v("distance", distance);
            v("jealousyCap", jealousyCap);
        }
        bool operator==(const HeroineState&) const = default;
    };

    struct SaveBlob {
        std::vector<HeroineState> list;
        bool frozen = false;
        float multiplier = 1.0f;

        template <class V>
        void Fields(V& v) {
            v("list", list);
            v("frozen", frozen);
            v("multiplier", multiplier);
        }
        bool operator==(const SaveBlob&) const = default;
    };

    // Settings.
    int startAffinity = 0;  // both heroines' affinity after ResetAll

    // Raised after every change of the values, once per call.
    Notification OnChanged;

    // New game: 세라 then 초아 at startAffinity, jealousy controls back to their defaults.
    void ResetAll();

    // Records. Any non-empty id gets a fresh record on first use (affinity 0); an empty id never has one.
    HeroineState* State(const std::string& id);
    std::vector<const HeroineState*> All() const;

    // Affinity.
    int GetAffinity(const std::string& id) const;
    void AddAffinity(const std::string& id, int delta);
    Stage GetStage(const std::string& id) const;
    bool IsHostile(const std::string& id) const;

    // Jealousy.
    bool JealousyFrozen() const { return jealousyFrozen; }
    float JealousyMultiplier() const { return jealousyMultiplier; }
    void SetJealousyMultiplier(float multiplier);
    int GetJealousy(const std::string& id) const;
    void AddJealousy(const std::string& id, int delta);
    void LowerJealousyCap(const std::string& id, int amount);
    void FreezeJealousy();

    // Distance.
    void AddDistance(const std::string& id, int delta);
    int GetDistance(const std::string& id) const;

    // The day-end jealousy penalty.
    void OnDayEnd();

    // The affinity line of the HUD.
    std::string HudText() const;

    // The whole state as a value, and putting such a value back (raises OnChanged).
    SaveBlob Capture() const;
    void Restore(const SaveBlob& blob);

    // Save and load.
    static std::string Serialize(const SaveBlob& blob);
    std::string Serialize() const;
    void Deserialize(const std::string& json);

    static Stage StageOf(int affinity);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Getters create records too, so the map is reachable from const operations.
    HeroineState* StateOf(const std::string& id) const;

    mutable InsertionOrderedMap<HeroineState> states;
    bool jealousyFrozen = false;
    float jealousyMultiplier = 1.0f;
};

// The heroine record is also known by its short name.
using HeroineState = AffinityManager::HeroineState;

}  // namespace Cubiclove
