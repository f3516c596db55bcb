// The story's named integer flags, the route among them, and their save blob.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Notification.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "state/InsertionOrderedMap.hpp"

namespace Cubiclove {

class FlagManager : public Component, public SingleInstance<FlagManager> {
public:
    // The route flag and its values; only the two-timer route is acted on by code (the final ending).
    static constexpr const char* RouteFlag = "route";
    static constexpr int RouteNone = 0;
    static constexpr int RouteSera = 1;
    static constexpr int RouteChoa = 2;
    static constexpr int RouteNormal = 3;
    static constexpr int RouteTwoTimer = 4;

    struct Entry {
        std::string key;
        std::int32_t value = 0;

        template <class V>
        void Fields(V& v) {
            v("key", key);
            v("value", value);
        }
        bool operator==(const Entry&) const = default;
    };

    struct SaveBlob {
        std::vector<Entry> list;

        template <class V>
        void Fields(V& v) {
            v("list", list);
        }
        bool operator==(const SaveBlob&) const = default;
    };

    // Raised after every Set, ResetAll and load.
    Notification OnChanged;

    void ResetAll();

    // An empty name or a flag never set reads 0; negative values count as set.
    int Get(const std::string& key) const;
    bool IsSet(const std::string& key) const { return Get(key) != 0; }
    void Set(const std::string& key, int value);
    // "name" sets the flag to 1; "name:value" to value, or to 1 when value is not a 32-bit integer.
    void SetFromArg(const std::string& arg);
    // Every flag in the order names were first set.
    std::vector<std::pair<std::string, int>> All() const;

    // The whole state as a value, and putting such a value back (raises OnChanged).
    SaveBlob Capture() const;
    void Restore(const SaveBlob& blob);

    // Save and load.
    static std::string Serialize(const SaveBlob& blob);
    std::string Serialize() const;
    void Deserialize(const std::string& json);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    InsertionOrderedMap<std::int32_t> flags;
};

}  // namespace Cubiclove
