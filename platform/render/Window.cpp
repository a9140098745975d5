#include "platform/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "platform/core/Screen.hpp"

namespace sk {

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video device");
    // Without a display SDL falls back to drawing into memory: the game would run unseen at
    // full speed. That is only wanted when asked for (SDL_VIDEODRIVER, hidden windows).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (invisible && !options.hidden && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error)
            *error =
                "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or "
                "unusable); --headless and --screenshot FILE run without one";
        return nullptr;
    }

    std::unique_ptr<Window> w(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) return fail("cannot open a window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL 3.3 core context");
    // Fails under some X servers (Xvfb): the frame rate is then simply not tied to the display.
    SDL_GL_SetSwapInterval(1);
    w->fullscreen_ = options.fullscreen;
    w->inMemory_ = invisible;
    w->UpdateScreenSize();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() {
    if (inMemory_) glFinish();
    SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    UpdateScreenSize();
}

void Window::UpdateScreenSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ > 0 && drawableHeight_ > 0) {
        Screen::width = drawableWidth_;
        Screen::height = drawableHeight_;
    }
}

uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace sk
