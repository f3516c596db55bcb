// The application around the game: quitting it.
#pragma once

namespace Cubiclove {

class Application {
public:
    virtual ~Application() = default;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

class FlagApplication : public Application {
public:
    void Quit() override { quit = true; }
    bool QuitRequested() const override { return quit; }

private:
    bool quit = false;
};

}  // namespace Cubiclove
