// The evening at home: contact one heroine a night, shop, give a gift, or sleep into the next morning.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class NightManager : public Component, public SingleInstance<NightManager> {
public:
    struct SaveBlob {
        std::int32_t contactedOnDay = -1;
        std::int32_t currentNightDay = -1;
        std::string sleepTarget;

        template <class V>
        void Fields(V& v) {
            v("contactedOnDay", contactedOnDay);
            v("currentNightDay", currentNightDay);
            v("sleepTarget", sleepTarget);
        }
        bool operator==(const SaveBlob&) const = default;
    };

    // Opens the night menu of this day; nextNode is where the story goes on when the player sleeps.
    void Begin(int day, const std::string& nextNode);
    bool AlreadyContacted(int day) const { return day == contactedOnDay; }

    int ContactedOnDay() const { return contactedOnDay; }
    int CurrentNightDay() const { return currentNightDay; }
    const std::string& SleepTarget() const { return sleepTarget; }

    // The whole state as a value, and putting such a value back.
    SaveBlob Capture() const { return SaveBlob{contactedOnDay, currentNightDay, sleepTarget}; }
    void Restore(const SaveBlob& blob);

    // A new story: no contact, no night in progress, nowhere to wake up.
    void ResetAll();
    std::string Serialize() const;
    void Deserialize(const std::string& json);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Contact(int day, const std::string& who);
    void Sleep();

    std::int32_t contactedOnDay = -1;
    std::int32_t currentNightDay = -1;
    std::string sleepTarget;
};

}  // namespace Cubiclove
