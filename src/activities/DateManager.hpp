// The weekend date: heroine and location menus, the fixed location table, the date history and its save blob.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class DateManager : public Component, public SingleInstance<DateManager> {
public:
    // One place to go on a date.
    struct Location {
        std::string id;           // key in scene node names and in the history
        std::string displayName;  // shown in menus and the log
        std::int32_t cost = 0;    // won
        std::int32_t seraDelta = 0;
        std::int32_t choaDelta = 0;
        std::int32_t requiredAffinity = 0;  // 0: none; otherwise the heroine needs at least this much

        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("displayName", displayName);
            v("cost", cost);
            v("seraDelta", seraDelta);
            v("choaDelta", choaDelta);
            v("requiredAffinity", requiredAffinity);
        }
    };

    // One completed date.
    struct DateRecord {
        std::int32_t day = 0;
        std::string heroine;
        std::string location;  // a Location id

        template <class V>
        void Fields(V& v) {
            v("day", day);
            v("heroine", heroine);
            v("location", location);
        }
        bool operator==(const DateRecord&) const = default;
    };

    struct SaveBlob {
        std::vector<DateRecord> list;
        std::string returnNode;

        template <class V>
        void Fields(V& v) {
            v("list", list);
            v("returnNode", returnNode);
        }
        bool operator==(const SaveBlob&) const = default;
    };

    // The only weekend days: one a week.
    static constexpr std::array<std::int32_t, 4> WeekendDays{6, 13, 20, 27};
    // The fixed location table, in menu order.
    static const std::vector<Location>& Locations();

    // Node the story goes to when the player rests alone, and the one it tries when a scene is missing.
    static constexpr const char* AloneNode = "date_alone";
    static constexpr const char* FallbackNode = "date_fallback";

    static bool IsWeekend(int day);
    static const Location* FindLocation(const std::string& id);

    bool AlreadyDated(int day) const;
    int DateCountWith(const std::string& heroine) const;
    const std::vector<DateRecord>& History() const { return history; }
    const std::string& ReturnNode() const { return returnNode; }

    // Opens the heroine menu for the weekend of this day; afterDate is where the story goes when it ends.
    void Begin(int day, const std::string& afterDate);
    // Brings the story back from a date scene (the "dateEnd" hook).
    void EndDate();

    // The whole state as a value, and putting such a value back.
    SaveBlob Capture() const { return SaveBlob{history, returnNode}; }
    void Restore(const SaveBlob& blob);
    // Reopens a menu of this activity as it was shown (restoring a snapshot).
    void ShowHeroineMenu(int day);
    void ShowLocationMenu(int day, const std::string& heroine) { ChooseLocation(day, heroine); }

    // Save, load and a new game.
    std::string Serialize() const;
    void Deserialize(const std::string& json);
    void ResetAll();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ChooseLocation(int day, const std::string& heroine);
    void Settle(int day, const std::string& heroine, const std::string& locationId);
    void Continue(const std::string& nodeKey);

    std::vector<DateRecord> history;
    std::string returnNode;
};

// The history record is also known by its short name.
using DateRecord = DateManager::DateRecord;

}  // namespace Cubiclove
