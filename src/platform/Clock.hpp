// Game time, the frame step, real time and the local clock, as the backend reports them.
#pragma once

namespace Cubiclove {

struct LocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Scaled game time since the scene started, in seconds.
    virtual double GameTime() const = 0;
    // Scaled length of the current frame, in seconds.
    virtual float DeltaTime() const = 0;
    // Real time since the program started, in seconds.
    virtual double RealTime() const = 0;
    virtual LocalTime Now() const = 0;
};

// A clock driven frame by frame: the headless backend and the tests step it by a fixed dt.
class SteppedClock : public Clock {
public:
    double GameTime() const override { return gameTime; }
    float DeltaTime() const override { return deltaTime; }
    double RealTime() const override { return realTime; }
    LocalTime Now() const override;

    void Step(double dt);
    // Fixes the local clock at this moment; it then runs on with game time.
    void SetNow(const LocalTime& t);
    void SetRealNow();

    double timeScale = 1.0;

private:
    double gameTime = 0;
    float deltaTime = 0;
    double realTime = 0;
    bool fixedNow = false;
    LocalTime nowBase{};
    double nowBaseGameTime = 0;
};

}  // namespace Cubiclove
