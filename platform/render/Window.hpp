#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace sk {

struct WindowOptions {
    std::string title = "Spotkick";
    int width = 1280;  // points; the drawable may have more pixels on high-density screens
    int height = 720;
    bool fullscreen = false;  // desktop full screen
    bool hidden = false;      // no visible window (screenshots, tests)
};

// The game's SDL window and its OpenGL 3.3 core context (Mesa hands back a
// later core version, which serves). With SDL_VIDEODRIVER=offscreen SDL
// renders real GL with no display server at all, which the screenshot mode
// and the render tests use. Keeps Screen::width/height at the drawable size.
class Window {
  public:
    // Null and a reason when there is no video device or no GL context.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame. Drawn into memory (SDL's offscreen and dummy drivers) it first waits
    // for the frame's pixels, as a real window's swap does: otherwise the software renderer
    // queues frame after frame, each holding its binned triangles (some 50 MB in a match).
    void Swap();
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Reads the drawable size into Screen::width/height (after a resize event).
    void UpdateScreenSize();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    uint32_t id() const;
    SDL_Window* handle() const { return window_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool inMemory_ = false;  // no display: the swap shows nothing and waits for nothing
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace sk
