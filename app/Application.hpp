#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.hpp"
#include "platform/core/World.hpp"
#include "platform/render/QualityProbe.hpp"
#include "scenes/autoplay/AutoplayBot.hpp"

namespace sk {
class Renderer;
class Texture;
class Window;
}  // namespace sk
namespace scenes {
class GameContent;
}

namespace app {

// The game process: the world with every scene registered, the engine
// systems, and the frame loop, windowed or headless.
//
// Start-up: the run's content (team records, squads) is loaded, on another
// thread while the window opens, before any scene is registered; without it
// the game cannot start.
//
// One frame: SDL events into the InputSystem (and window events: quit,
// resize) → world.Step(real delta) → F11/F12 → render the world and its UI →
// swap. Headless runs step 1/60 s frames and draw nothing; screenshot runs
// render offscreen at the same fixed step and write the last frame.
class Application {
  public:
    // A process that ends right after this object goes: its end gives the window and the GL
    // context with every texture, buffer and compiled shader back to the system at once, where
    // freeing them one by one (and then the libraries' own teardown) took about as long as
    // drawing the first frame. Only what must end in order ends in order: the world's objects
    // stop their threads and child processes, and every file is written whole before Run
    // returns. A sanitizer build frees everything, so that its leak check sees it all.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kQuickExit = false;
#elif defined(__has_feature)
    static constexpr bool kQuickExit = !__has_feature(address_sanitizer);
#else
    static constexpr bool kQuickExit = true;
#endif

    // With `quickExit`, the window and the renderer are left to the process's end.
    explicit Application(Options options, bool quickExit = false);
    ~Application();

    // The process exit code.
    int Run();

  private:
    // The session state for a scene started directly (the main menu makes
    // its own), the match's teams, and the bot.
    void StartSession();
    int RunHeadless();
    // The window, its renderer and the quality level; false (and told) without a display.
    bool OpenWindow();
    int RunWindowed();
    // False when the window was closed.
    bool PumpEvents();
    bool Finished() const;
    // False (and told) when the file could not be written.
    bool SaveScreenshot(const std::string& path);
    // The quality level the window starts with; a probe when it is to be measured.
    void StartQuality(bool screenshot);
    // Feeds the probe the last frame's length; at its end puts the measured level in force.
    void ProbeQuality(double frameMs, bool drewScene);
    bool SaveFrame(const sk::Texture& image, const std::filesystem::path& path);

    Options options_;
    // Scene builders and templates point into it: it outlives the world.
    std::unique_ptr<scenes::GameContent> content_;
    sk::World world_;
    std::unique_ptr<sk::Window> window_;
    std::unique_ptr<sk::Renderer> renderer_;
    bool quickExit_ = false;
    int framesRun_ = 0;
    std::optional<sk::QualityProbe> qualityProbe_;
    bool keepMeasuredQuality_ = false;           // the probe's level may go to the preferences file
    std::optional<std::string> qualityAtStart_;  // the file's quality word when the run began
    sk::Ref<AutoplayBot> autoplay_;              // with --autoplay
};

}  // namespace app
