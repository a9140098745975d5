#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"

// A hidden window on SDL's offscreen driver (real GL, no display server);
// null, with the reason in `error`, when no GL context can be made at all.
inline std::unique_ptr<sk::Window> OpenOffscreenWindow(int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return sk::Window::Create({"test", width, height, false, true}, &error);
}

// The frame just drawn; when named, also written to <name>.png in
// $SPOTKICK_SCREENSHOT_DIR or else the build tree's screenshots/.
inline std::unique_ptr<sk::Texture> CaptureNamedFrame(const std::string& name) {
    auto image = sk::CaptureFrame(sk::Screen::width, sk::Screen::height);
    if (!name.empty()) {
        const char* dir = std::getenv("SPOTKICK_SCREENSHOT_DIR");
        const std::string path =
            std::string(dir ? dir : SPOTKICK_DEFAULT_SCREENSHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(sk::WritePng(*image, path)) << path;
    }
    return image;
}

// Brightness of a captured pixel as the eye weighs its channels (Rec. 601).
inline float Luma(const sk::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// An offscreen window and the game's renderer for a fixture that draws a world it keeps
// itself (a whole scene).
class OffscreenScreen {
  public:
    // False, with the reason in `error`, when no GL context can be made at all.
    bool Open(int width, int height, std::string& error) {
        window_ = OpenOffscreenWindow(width, height, error);
        if (!window_) return false;
        renderer_ = std::make_unique<sk::Renderer>();
        return true;
    }
    // The renderer's GL objects go before their context.
    void Close() {
        renderer_.reset();
        window_.reset();
    }
    // Draws `world` as it stands; with a name, also written to <name>.png.
    std::unique_ptr<sk::Texture> Frame(sk::World& world, const std::string& name = {}) {
        renderer_->Render(world, sk::Screen::width, sk::Screen::height);
        auto image = CaptureNamedFrame(name);
        window_->Swap();
        return image;
    }
    sk::Renderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<sk::Window> window_;
    std::unique_ptr<sk::Renderer> renderer_;
};

// An offscreen window and a world to draw. Skips the test when no GL context
// can be made at all.
class OffscreenGl : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override { Open(kWidth, kHeight); }
    // A window of another size (the offscreen driver cannot resize its surface).
    void Open(int width, int height) {
        renderer_.reset();
        window_.reset();
        std::string error;
        window_ = OpenOffscreenWindow(width, height, error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        renderer_ = std::make_unique<sk::Renderer>();
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    // Draws one frame and returns its pixels, also written to <name>.png.
    std::unique_ptr<sk::Texture> Frame(const std::string& name) {
        renderer_->Render(world, sk::Screen::width, sk::Screen::height);
        auto image = CaptureNamedFrame(name);
        window_->Swap();
        return image;
    }

    sk::World world;
    std::unique_ptr<sk::Window> window_;
    std::unique_ptr<sk::Renderer> renderer_;
};
