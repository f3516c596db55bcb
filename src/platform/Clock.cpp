// The stepped clock and its local clock, fixed or real.
#include "platform/Clock.hpp"

#include <ctime>

namespace Cubiclove {
namespace {

LocalTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

}  // namespace

void SteppedClock::Step(double dt) {
    deltaTime = static_cast<float>(dt * timeScale);
    gameTime += dt * timeScale;
    realTime += dt;
}

void SteppedClock::SetNow(const LocalTime& t) {
    fixedNow = true;
    nowBase = t;
    nowBaseGameTime = gameTime;
}

void SteppedClock::SetRealNow() {
    fixedNow = false;
}

LocalTime SteppedClock::Now() const {
    if (!fixedNow) {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return FromTm(tm);
    }
    std::tm tm{};
    tm.tm_year = nowBase.year - 1900;
    tm.tm_mon = nowBase.month - 1;
    tm.tm_mday = nowBase.day;
    tm.tm_hour = nowBase.hour;
    tm.tm_min = nowBase.minute;
    tm.tm_sec = static_cast<int>(gameTime - nowBaseGameTime);
    tm.tm_isdst = 0;
    // timegm normalises the seconds that game time has added, without any time zone.
    std::time_t t = timegm(&tm);
    std::tm out{};
    gmtime_r(&t, &out);
    return FromTm(out);
}

}  // namespace Cubiclove
