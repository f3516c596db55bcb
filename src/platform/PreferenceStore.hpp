// The device's preference store: ints and strings under string keys, written out by Flush.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cubiclove {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // The keys that start with prefix, in byte order; whether a key holds a string (else an int).
    virtual std::vector<std::string> Keys(std::string_view prefix = {}) const = 0;
    virtual bool HoldsString(std::string_view key) const = 0;
    // Makes every change durable; false when the store could not be written (a log line says why).
    // Waits first for a write handed to FlushInBackground.
    virtual bool Flush() = 0;

    // Values to set (or, for none, delete) just before a write: computed where the write is made.
    using ComputedValues = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Makes every change so far durable without holding up the calling thread where the store can: the
    // values of compute (may be empty) are worked out and the file written on a writer thread, and done
    // runs on the calling thread, from DeliverWrites or WaitForWrites, with true once it is all durable
    // or false when the write failed (the store's error line is written then). A store that cannot
    // write apart does both at once, before returning. One write is on its way at most: a second one
    // waits for the first.
    virtual void FlushInBackground(std::function<ComputedValues()> compute, std::function<void(bool)> done);
    // Hands over a write that has ended (runs its done); nothing while it is on its way.
    virtual void DeliverWrites() {}
    virtual bool WriteOnItsWay() const { return false; }
    // Waits for the write on its way, if any, and hands it over.
    virtual void WaitForWrites() {}

    // Changes that need not wait for the device in the frame that makes them (settings, read lines,
    // unlocks): they are in the store at once and reach the device with one Flush at the end of the
    // frame in which the earliest request falls due, so requests within a frame, or within the delay,
    // share one write. A Flush in between takes them along; the one at the due time then costs nothing.
    void FlushSoon(double delaySeconds = 0);
    bool FlushPending() const { return flushDue || flushRequested; }
    // Called by the scene at the end of every frame. A failed write (its error line is written by the
    // store) is tried again after RetryDelay. False only when a write was due and failed.
    bool FlushIfDue(double now);
    static constexpr double RetryDelay = 30.0;

private:
    std::optional<double> flushDue;
    std::optional<double> flushRequested;
};

}  // namespace Cubiclove
