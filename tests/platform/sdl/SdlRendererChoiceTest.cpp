// Choosing the renderer: by the player's option, the environment, or what the machine can do.
#include "platform/sdl/SdlRendererChoice.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

TEST(SdlRendererChoice, SoftwareRasterisersAreToldFromGraphicsDevices) {
    struct Case {
        const char* gl;
        bool software;
    };
    // The telling word may stand anywhere in the name, as with llvmpipe before its version. "Mesa"
    // alone proves nothing, since it also names the driver of a real Intel device.
    for (const Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                         Case{"Software Rasterizer", true}, Case{"Google SwiftShader", true},
                         Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                         Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                         Case{"AMD Radeon RX 6600 (radeonsi)", false}, Case{"", false}})
        EXPECT_EQ(IsSoftwareRasteriser(c.gl), c.software) << c.gl;
}

// Gives each test a small hidden window on SDL's offscreen driver, so no display is needed, and an
// environment without a renderer set.
class SdlRendererChoiceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* saved = std::getenv("CUBICLOVE_RENDERER");
        // Copied before the variable is removed, as getenv's pointer may not outlive that. The
        // flag below tells a variable set to nothing from one not set at all.
        previous = saved ? saved : "";
        hadPrevious = saved != nullptr;
        unsetenv("CUBICLOVE_RENDERER");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("choice", 0, 0, 90, 160, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    // GoogleTest runs this even when an assertion in SetUp failed, so the window may still be
    // null.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (hadPrevious)
            setenv("CUBICLOVE_RENDERER", previous.c_str(), 1);
        else
            unsetenv("CUBICLOVE_RENDERER");
    }
    // Makes a renderer for the choice and returns the name SDL gives it, or "(none)" when none
    // could be made. It is destroyed before returning because a window holds one renderer at a
    // time, and a test may ask again.
    std::string NameOf(std::string_view choice) {
        SDL_Renderer* r = CreateRendererByCapability(window, choice, false);
        if (!r) return "(none)";
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        std::string name = info.name ? info.name : "";
        SDL_DestroyRenderer(r);
        return name;
    }

    CapturedLog log;
    LogScope logScope{log};
    SDL_Window* window = nullptr;
    std::string previous;
    bool hadPrevious = false;
};

TEST_F(SdlRendererChoiceWindow, TheOptionWinsOverTheEnvironmentWhichWinsOverCapability) {
    EXPECT_EQ(RendererChoice("opengl"), "opengl");
    setenv("CUBICLOVE_RENDERER", "software", 1);
    EXPECT_EQ(RendererChoice(""), "software");
    EXPECT_EQ(RendererChoice("opengles2"), "opengles2");
    // The same order is followed through to a real renderer: with no option given, the variable
    // set above decides.
    EXPECT_EQ(NameOf(""), "software");
}

TEST_F(SdlRendererChoiceWindow, AnUnknownRendererFallsBackWithAWarning) {
    // Which renderer steps in depends on the machine, so the test asks only that there is one and
    // that the log names the one refused.
    EXPECT_NE(NameOf("no-such-renderer"), "(none)");
    EXPECT_TRUE(log.Contains("no-such-renderer"));
}

TEST_F(SdlRendererChoiceWindow, AMachineWithoutAGraphicsDeviceDrawsInSoftware) {
    std::error_code ec;
    // The error_code form keeps a failed lookup from throwing. With either device present "auto"
    // may rightly choose otherwise, so the test is skipped.
    if (std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec))
        GTEST_SKIP() << "this machine has a graphics device";
    EXPECT_EQ(NameOf("auto"), "software");
}

}  // namespace
}  // namespace Cubiclove
