// Reading text aloud: the platform's speech service, whether it can speak here and why not.
#pragma once

#include <string>
#include <utility>

namespace Cubiclove {

class Speech {
public:
    virtual ~Speech() = default;
    // Empty when text can be read aloud now; otherwise why not, in Korean, for the player to read.
    virtual std::string Unavailable() const = 0;
    bool Available() const { return Unavailable().empty(); }
    // Starts whatever the service needs before it can speak (a connection, the list of voices), without
    // making the caller wait; calling it again does nothing more.
    virtual void Prepare() {}
    // Whether it is still getting ready and may soon be available: the game looks again every so often
    // while it waits, even when nothing moves on screen.
    virtual bool Preparing() const { return false; }
    // Reads the text aloud in Korean, cutting off whatever was being read.
    virtual void Speak(const std::string& text) = 0;
    virtual void Stop() = 0;
    // Whether the text last given is still being read.
    virtual bool Speaking() const = 0;
};

// A platform without a speech service: never speaks, and says why.
class NoSpeech : public Speech {
public:
    explicit NoSpeech(std::string why) : reason(std::move(why)) {}
    std::string Unavailable() const override { return reason; }
    void Speak(const std::string&) override {}
    void Stop() override {}
    bool Speaking() const override { return false; }

private:
    std::string reason;
};

}  // namespace Cubiclove
