// Writes that wait for the end of the frame: when they fall due, and trying again after a failure.
#include "platform/PreferenceStore.hpp"

#include <algorithm>

namespace Cubiclove {

// A request has no clock of its own: its delay counts from the first FlushIfDue that sees it.
void PreferenceStore::FlushSoon(double delaySeconds) {
    const double delay = std::max(0.0, delaySeconds);
    flushRequested = flushRequested ? std::min(*flushRequested, delay) : delay;
}

void PreferenceStore::FlushInBackground(std::function<ComputedValues()> compute,
                                        std::function<void(bool)> done) {
    if (compute)
        for (auto& [key, value] : compute()) {
            if (value)
                SetString(key, *value);
            else
                DeleteKey(key);
        }
    const bool ok = Flush();
    if (done) done(ok);
}

bool PreferenceStore::FlushIfDue(double now) {
    if (flushRequested) {
        const double due = now + *flushRequested;
        flushDue = flushDue ? std::min(*flushDue, due) : due;
        flushRequested.reset();
    }
    if (!flushDue || now < *flushDue) return true;
    flushDue.reset();
    if (Flush()) return true;
    if (!flushRequested) flushDue = now + RetryDelay;
    return false;
}

}  // namespace Cubiclove
