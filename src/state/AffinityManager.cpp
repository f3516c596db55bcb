// Affinity, jealousy and distance per heroine: clamps, the stage table, day-end penalty, HUD and save blob.
#include "state/AffinityManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {
namespace {

// Both the cap a new record gets and the highest cap LowerJealousyCap can leave.
constexpr std::int32_t NewJealousyCap = 100;
constexpr std::int32_t MinJealousyCap = 20;
constexpr std::int32_t PenaltyJealousy = 70;
// The log text in OnDayEnd spells this number out as -3, so the two must change together.
constexpr std::int32_t DayEndPenalty = 3;
constexpr std::int32_t HudJealousyShown = 40;

// Holds the value at the nearest int32 limit instead of letting the conversion wrap.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Takes 64 bits so that callers can add an int delta to a stored value without overflow before the
// limits are applied.
std::int32_t ClampAffinity(std::int64_t value) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(
        std::min<std::int64_t>(value, AffinityManager::MaxAffinity), AffinityManager::MinAffinity));
}

const char* SignOf(std::int64_t delta) {
    // A negative number prints its own minus, so only the plus has to be supplied; zero shows as
    // +0.
    return delta >= 0 ? "+" : "";
}

// Nearest integer, halves to the even one (4.5 -> 4, 7.5 -> 8), held within int32.
std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double floor = std::floor(value);
    const double rest = value - floor;
    double rounded = floor;
    // A half goes up only from an odd floor: 3.5 has floor 3 and becomes 4, while 2.5 has floor 2
    // and stays 2. It holds below zero as well: -1.5 has floor -2, which is even, and gives -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    // Both limits are tested before the cast, because converting a double outside the int32 range
    // is undefined behaviour.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

// The save record as read. A list the text leaves out keeps the one marker entry set here; a list that
// is present replaces it. The marker's id is not valid UTF-8, so no text that the reader accepts holds it.
constexpr const char* MissingListMarker = "\xFF";

// The multiplier starts at 0 rather than a usable value: Deserialize turns anything not above 0
// into 1, so a record that sets no multiplier ends up with the neutral one.
struct SaveBlobReading : AffinityManager::SaveBlob {
    SaveBlobReading() {
        multiplier = 0.0f;
        list.push_back(AffinityManager::HeroineState{MissingListMarker});
    }
    bool ListMissing() const { return list.size() == 1 && list.front().id == MissingListMarker; }
};

}  // namespace

const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::Hatred:
            return "혐오";
        case Stage::Discomfort:
            return "불편";
        case Stage::Awkward:
            return "서먹";
        case Stage::Colleague:
            return "동료";
        case Stage::Fondness:
            return "호감";
        case Stage::Some:
            return "썸";
        case Stage::Dating:
            return "연애";
        case Stage::Engaged:
            return "약혼";
        case Stage::Married:
            return "결혼";
    }
    return "";
}

// Each number is the lowest affinity of its stage, and the first test that passes wins, so the
// tests must stay in falling order. For example 60 is Dating and 59 is Some; -10 is Awkward and
// -11 is Discomfort.
Stage AffinityManager::StageOf(int affinity) {
    if (affinity >= 95) return Stage::Married;
    if (affinity >= 80) return Stage::Engaged;
    if (affinity >= 60) return Stage::Dating;
    if (affinity >= 40) return Stage::Some;
    if (affinity >= 20) return Stage::Fondness;
    if (affinity >= 0) return Stage::Colleague;
    if (affinity >= -10) return Stage::Awkward;
    if (affinity >= -30) return Stage::Discomfort;
    return Stage::Hatred;
}

void AffinityManager::Awake() {
    // A duplicate must leave before ResetAll, which would otherwise raise OnChanged for an
    // instance that is stepping aside.
    if (!ClaimOrStepAside("AffinityManager")) return;
    ResetAll();
}

void AffinityManager::OnDestroy() {
    ReleaseInstance();
}

// Only the two named heroines begin at startAffinity. Records of other ids are dropped, and
// StateOf makes them anew with affinity 0 when they are next asked for.
void AffinityManager::ResetAll() {
    states.Clear();
    for (const char* id : {SERA, CHOA}) states.Set(id, HeroineState{id, startAffinity, 0, 0, NewJealousyCap});
    jealousyFrozen = false;
    jealousyMultiplier = 1.0f;
    OnChanged.Raise();
}

// Gives null only for an empty id. An unknown id gets a new record, even though the method is
// const, so a mere query such as GetAffinity can add an entry that All and Capture then include.
AffinityManager::HeroineState* AffinityManager::StateOf(const std::string& id) const {
    if (id.empty()) return nullptr;
    return &states.FindOrAdd(id, [&id] { return HeroineState{id, 0, 0, 0, NewJealousyCap}; });
}

AffinityManager::HeroineState* AffinityManager::State(const std::string& id) {
    return StateOf(id);
}

// The pointers lead into the stored records. Do not keep them across ResetAll, Restore or
// Deserialize, which clear the container.
std::vector<const AffinityManager::HeroineState*> AffinityManager::All() const {
    std::vector<const HeroineState*> all;
    all.reserve(states.Size());
    for (const auto& entry : states) all.push_back(&entry.value);
    return all;
}

int AffinityManager::GetAffinity(const std::string& id) const {
    const HeroineState* s = StateOf(id);
    return s ? s->affinity : 0;
}

void AffinityManager::AddAffinity(const std::string& id, int delta) {
    HeroineState* s = StateOf(id);
    if (!s) return;
    // The log line below shows the requested delta, which can be larger than the change made when
    // the limit cuts it.
    s->affinity = ClampAffinity(std::int64_t{s->affinity} + delta);
    LogInfo(fmt::format("[호감도] {0} {1}{2} → {3} ({4})", id, SignOf(delta), delta, s->affinity,
                        StageName(StageOf(s->affinity))));
    OnChanged.Raise();
}

Stage AffinityManager::GetStage(const std::string& id) const {
    const HeroineState* s = StateOf(id);
    // An empty id gets Colleague, the stage of affinity 0, in agreement with GetAffinity.
    return s ? StageOf(s->affinity) : Stage::Colleague;
}

bool AffinityManager::IsHostile(const std::string& id) const {
    const HeroineState* s = StateOf(id);
    return s && s->affinity < 0;
}

void AffinityManager::SetJealousyMultiplier(float multiplier) {
    // Negative (and not-a-number) multipliers take gains away entirely.
    jealousyMultiplier = multiplier >= 0.0f ? multiplier : 0.0f;
    LogInfo(fmt::format("[질투] 획득 배율 → {0}배", FormatOneDecimal(jealousyMultiplier)));
}

int AffinityManager::GetJealousy(const std::string& id) const {
    const HeroineState* s = StateOf(id);
    return s ? s->jealousy : 0;
}

// The freeze and the multiplier act on gains only; a loss is applied in full, even when frozen.
// With a multiplier of 1.5, a gain of 5 becomes 7.5 and rounds to 8, so jealousy 95 under a cap of
// 100 ends at 100.
void AffinityManager::AddJealousy(const std::string& id, int delta) {
    HeroineState* s = StateOf(id);
    if (!s) return;
    if (delta > 0 && jealousyFrozen) {
        LogInfo(fmt::format("[질투] {0} +{1} 무시됨 (EV10 이후 동결)", id, delta));
        return;
    }
    // A multiplier of exactly 1 skips the float product, which could not hold every large delta
    // exactly.
    if (delta > 0 && jealousyMultiplier != 1.0f) {
        // The product is taken in single precision, as the multiplier is stored.
        const float product = jealousyMultiplier * static_cast<float>(delta);
        // A small gain can round away: 1 at a multiplier of 0.5 gives 0.5, which goes to the even
        // 0. The change is still logged and raised.
        const int scaled = RoundHalfEven(static_cast<double>(product));
        LogInfo(fmt::format("[질투] 배율 적용 +{0} → +{1}", delta, scaled));
        delta = scaled;
    }
    // Summed in 64 bits, since delta can be close to the int limits.
    std::int64_t jealousy = std::int64_t{s->jealousy} + delta;
    if (jealousy < 0) jealousy = 0;
    if (jealousy >= s->jealousyCap) jealousy = s->jealousyCap;
    s->jealousy = static_cast<std::int32_t>(jealousy);
    LogInfo(
        fmt::format("[질투] {0} {1}{2} → {3}/{4}", id, SignOf(delta), delta, s->jealousy, s->jealousyCap));
    OnChanged.Raise();
}

void AffinityManager::LowerJealousyCap(const std::string& id, int amount) {
    HeroineState* s = StateOf(id);
    if (!s) return;
    // The cap stays between 20 and 100: a cap of 30 lowered by 50 gives -20 and is held at 20, and
    // a negative amount cannot lift it above 100.
    const std::int64_t cap = std::int64_t{s->jealousyCap} - amount;
    s->jealousyCap = static_cast<std::int32_t>(
        std::max<std::int64_t>(std::min<std::int64_t>(cap, NewJealousyCap), MinJealousyCap));
    // Jealousy must not stay above its cap: at 85, a cap lowered from 100 to 70 pulls it down to
    // 70. With a cap below 70, AddJealousy can no longer reach the level that OnDayEnd penalises.
    s->jealousy = std::min(s->jealousy, s->jealousyCap);
    LogInfo(fmt::format("[질투] {0} 상한 -{1} → {2}", id, amount, s->jealousyCap));
    OnChanged.Raise();
}

void AffinityManager::FreezeJealousy() {
    // Stays set until ResetAll or a loaded blob changes it. Jealousy already gained is kept and
    // can still fall.
    jealousyFrozen = true;
    LogInfo("[질투] 동결 (신뢰 확립)");
}

void AffinityManager::AddDistance(const std::string& id, int delta) {
    HeroineState* s = StateOf(id);
    if (!s) return;
    // Distance never goes below 0, and its only upper bound is the int32 limit. Unlike affinity
    // and jealousy, a change here raises no OnChanged.
    s->distance = ToInt32(std::max<std::int64_t>(0, std::int64_t{s->distance} + delta));
    LogInfo(fmt::format("[거리감] {0} → {1}", id, s->distance));
}

int AffinityManager::GetDistance(const std::string& id) const {
    const HeroineState* s = StateOf(id);
    return s ? s->distance : 0;
}

void AffinityManager::OnDayEnd() {
    for (auto& entry : states) {
        HeroineState& s = entry.value;
        // The penalty starts at exactly 70. Jealousy itself is not lowered, so the penalty comes
        // back every day end until something else reduces it.
        if (s.jealousy < PenaltyJealousy) continue;
        s.affinity = ClampAffinity(std::int64_t{s.affinity} - DayEndPenalty);
        LogInfo(fmt::format("[질투 페널티] {0} 호감도 -3 → {1}", s.id, s.affinity));
    }
    // Raised once after the loop, so listeners see all the penalties applied, and also when nobody
    // was penalised.
    OnChanged.Raise();
}

std::string AffinityManager::HudText() const {
    const auto part = [](const HeroineState& s) {
        return fmt::format("{0} {1} {2}", s.affinity < 0 ? "♡" : "♥", s.id, s.affinity);
    };
    const HeroineState& sera = *StateOf(SERA);
    const HeroineState& choa = *StateOf(CHOA);
    std::string text = part(sera);
    text += "   ";
    text += part(choa);
    // Only this heroine's jealousy appears in the text, and only from 40 upwards.
    if (choa.jealousy >= HudJealousyShown) text += fmt::format(" (질투 {0})", choa.jealousy);
    return text;
}

AffinityManager::SaveBlob AffinityManager::Capture() const {
    SaveBlob blob;
    blob.list.reserve(states.Size());
    // Records are copied by value, so later changes do not reach a blob already taken.
    for (const auto& entry : states) blob.list.push_back(entry.value);
    blob.frozen = jealousyFrozen;
    blob.multiplier = jealousyMultiplier;
    return blob;
}

// Puts captured values back exactly as they are, with no limits applied. Parsed text goes through
// Deserialize instead, which filters the records.
void AffinityManager::Restore(const SaveBlob& blob) {
    states.Clear();
    for (const HeroineState& state : blob.list) states.Set(state.id, state);
    jealousyFrozen = blob.frozen;
    jealousyMultiplier = blob.multiplier;
    OnChanged.Raise();
}

std::string AffinityManager::Serialize(const SaveBlob& blob) {
    return WriteRecord(blob);
}

std::string AffinityManager::Serialize() const {
    return Serialize(Capture());
}

void AffinityManager::Deserialize(const std::string& json) {
    // Empty text is not treated as damage: the current values stay, with no warning and no
    // OnChanged.
    if (json.empty()) return;
    // Read whole before anything changes, so a damaged blob leaves the values as they were.
    std::optional<SaveBlobReading> blob = ReadRecord<SaveBlobReading>(json);
    if (!blob) {
        LogWarning("[호감도] 세이브 데이터를 읽을 수 없어 무시한다");
        return;
    }
    // A list that is present but empty is not missing. It passes this test and clears all records,
    // and StateOf makes new ones on demand.
    if (blob->ListMissing()) {
        LogWarning("[호감도] 세이브 데이터에 목록이 없어 무시한다");
        return;
    }
    states.Clear();
    int skipped = 0;
    for (HeroineState& s : blob->list) {
        if (s.id.empty()) {
            ++skipped;
            continue;
        }
        // The id is copied first because the record is moved in the same call, which could empty
        // s.id while it serves as the key.
        const std::string id = s.id;
        states.Set(id, std::move(s));
    }
    if (skipped > 0) LogWarning(fmt::format("[호감도] id가 없는 기록 {0}개를 건너뛴다", skipped));
    jealousyFrozen = blob->frozen;
    // Written as "above 0" so that not-a-number, which fails every comparison, also becomes 1.
    jealousyMultiplier = blob->multiplier > 0.0f ? blob->multiplier : 1.0f;
    OnChanged.Raise();
}

}  // namespace Cubiclove
