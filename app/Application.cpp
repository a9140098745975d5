#include "app/Application.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <random>

#include "app/FrameTimes.hpp"
#include "app/ScreenTour.hpp"
#include "match/SpeechSynth.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/ProgramBinaryCache.hpp"
#include "platform/render/QualitySetting.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/services/AssetDirectory.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Notices.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/NoticeOverlay.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/match/MatchBot.hpp"
#include "scenes/match/SquadPrefabs.hpp"
#include "scenes/menu/MenuGlyphs.hpp"
#include "scenes/menu/MenuScene.hpp"
#include "scenes/training/TrainingBot.hpp"
#include "state/GameManager.hpp"
#include "state/SaveKeeper.hpp"
#include "state/Scene.hpp"

namespace app {
namespace {
constexpr float kFixedFrame = 1.f / 60.f;  // seconds: headless and screenshot frames
constexpr int kDefaultScreenshotFrames = 30;
}  // namespace

Application::Application(Options options, bool quickExit)
    : options_(std::move(options)), quickExit_(quickExit) {
    // Without --seed every session draws differently (the engine's own default seed is fixed).
    sk::Random::Seed(options_.seed ? *options_.seed : std::random_device{}());
    if (!options_.dataDir.empty()) sk::Storage::SetDataDirectory(options_.dataDir);
    if (!options_.screenshot.empty() && !options_.frames)
        options_.frames = kDefaultScreenshotFrames;
    // Headless and screenshot runs must not need a display or a sound card, and their sound
    // must run in step with the frames: a card plays on its own clock.
    if (options_.headless || !options_.screenshot.empty()) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!options_.headless && !options_.screenshot.empty())
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

Application::~Application() {
    if (quickExit_) {
        // Left for the process's end to free at once; the world still goes below. The content
        // goes too: its screens may still be being read, and waiting for them is no use.
        (void)renderer_.release();
        (void)window_.release();
        (void)content_.release();
        return;
    }
    // Objects go before the GL context their meshes were uploaded to.
    renderer_.reset();
    window_.reset();
}

bool Application::Finished() const {
    if (sk::Device::quitRequested()) return true;
    return options_.frames && framesRun_ >= *options_.frames;
}

int Application::Run() {
    // The content, the UI's fonts and the first screen's glyphs are made on another thread
    // while the window opens, each a good share of the time to the first frame.
    std::string error;
    std::future<std::unique_ptr<scenes::GameContent>> loading =
        std::async(std::launch::async, [this, &error] {
            const bool windowed = !options_.headless;
            if (windowed) sk::UiRenderer::ReadFaces();
            // A windowed launch to the menu reads the other screens after its first frame.
            const bool menu = options_.scene == SceneIndex(Scene::MainMenu);
            auto content = scenes::GameContent::Load(
                sk::AssetDirectory::Assets(), error,
                windowed && menu ? scenes::MenuSceneScreenFiles() : std::vector<std::string>{});
            if (content && windowed && menu)
                scenes::BakeMenuGlyphs(content->screens, options_.windowWidth,
                                       options_.windowHeight);
            return content;
        });
    if (!options_.headless && !OpenWindow()) return kExitFailure;
    content_ = loading.get();
    if (!content_) {
        std::fprintf(stderr, "spotkick: %s\n", error.c_str());
        return kExitFailure;
    }
    // What a killed run left behind: its half-written saves and recordings.
    SaveFile::RemoveLeftovers(sk::Storage::PathFor(SaveFile::kFileName));
    SpeechSynth::RemoveLeftovers(SpeechSynth::DefaultCacheDirectory());
    scenes::AddSquadPrefabs(*content_);
    // Input first, so every other system's frame sees this frame's touches.
    world_.GetSystem<sk::EventSystem>();
    world_.GetSystem<sk::RenderSystem>();
    world_.GetSystem<sk::AudioSystem>();
    scenes::RegisterAll(world_, *content_);
    world_.BeginBuild();
    scenes::AddNoticeOverlay(world_);
    world_.EndBuild();
    StartSession();
    world_.LoadScene(options_.scene);
    int code = options_.headless ? RunHeadless() : RunWindowed();
    if (code == kExitOk && autoplay_ && autoplay_->failed()) code = kExitFailure;
    // The bot is how scripts play whole matches: a lost save must not look like success.
    if (code == kExitOk && (options_.bot || options_.autoplay) && SaveKeeper::failedSaves() > 0) {
        std::fprintf(stderr, "spotkick: %d save(s) failed; the last good save is kept\n",
                     SaveKeeper::failedSaves());
        return kExitNotSaved;
    }
    return code;
}

void Application::StartSession() {
    if (options_.scene != SceneIndex(Scene::MainMenu)) {
        scenes::CreateSessionState(world_, *content_);
        if (GameManager* gm = GameManager::manager.get(); gm && options_.teams) {
            gm->playingTeam1 = (*options_.teams)[0];
            gm->playingTeam2 = (*options_.teams)[1];
        }
    }
    if (options_.autoplay) {
        autoplay::Settings settings;
        settings.tournaments = *options_.autoplay;
        settings.team = options_.team.value_or(-1);
        settings.skip = options_.skip;
        settings.seed = options_.seed.value_or(0);
        settings.teamsList = &content_->teamsList;
        settings.print = [](const std::string& line) {
            std::fprintf(stdout, "%s\n", line.c_str());
            std::fflush(stdout);
        };
        autoplay_ = &autoplay::AddAutoplayBot(world_, settings);
    }
    if (options_.bot) {
        world_.BeginBuild();
        sk::GameObject& o = world_.Create("MatchBot");
        auto& bot = o.AddComponent<MatchBot>();
        bot.seed = options_.seed.value_or(0);
        bot.quitWhenDone = true;
        const auto print = [](const std::string& line) {
            std::fprintf(stdout, "%s\n", line.c_str());
            std::fflush(stdout);
        };
        bot.print = print;
        // The training ground's side, played the same way when a training scene is up.
        auto& trainer = o.AddComponent<TrainingBot>();
        trainer.seed = bot.seed;
        trainer.quitWhenDone = true;
        trainer.print = print;
        world_.DontDestroyOnLoad(o);
        world_.EndBuild();
    }
}

int Application::RunHeadless() {
    while (!Finished()) {
        world_.Step(kFixedFrame);
        ++framesRun_;
    }
    return kExitOk;
}

bool Application::PumpEvents() {
    auto& input = world_.GetSystem<sk::InputSystem>();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == window_->id()) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_->UpdateScreenSize();
        }
        input.HandleSdlEvent(e);
    }
    return open;
}

bool Application::SaveScreenshot(const std::string& path) {
    return SaveFrame(*sk::CaptureFrame(sk::Screen::width, sk::Screen::height), path);
}

bool Application::SaveFrame(const sk::Texture& image, const std::filesystem::path& path) {
    if (sk::WritePng(image, path.string())) {
        std::fprintf(stdout, "spotkick: screenshot %s\n", path.c_str());
        return true;
    }
    sk::Notices::Tell("Could not save the screenshot", "cannot write " + path.string());
    return false;
}

void Application::StartQuality(bool screenshot) {
    std::string problem;
    const sk::Preferences preferences =
        sk::Preferences::Load(sk::Preferences::DefaultFile(), &problem);
    const sk::QualityStart start =
        sk::ChooseStartQuality(options_.quality, screenshot, preferences, problem);
    if (!start.notice.empty()) std::fprintf(stderr, "spotkick: %s\n", start.notice.c_str());
    sk::RenderQuality::SetCurrent(sk::RenderQuality::For(start.level));
    if (start.measure) qualityProbe_.emplace();
    keepMeasuredQuality_ = start.keepChoice;
    qualityAtStart_ = preferences.Text(sk::kQualityKey);
}

void Application::ProbeQuality(double frameMs, bool drewScene) {
    qualityProbe_->AddFrame(frameMs, drewScene);
    if (!qualityProbe_->done()) return;
    const sk::RenderQuality::Level level = qualityProbe_->level();
    const double median = qualityProbe_->MedianMs();
    qualityProbe_.reset();
    // A level the player chose in the settings panel meanwhile stands.
    if (sk::Preferences::Load(sk::Preferences::DefaultFile()).Text(sk::kQualityKey) !=
        qualityAtStart_)
        return;
    if (keepMeasuredQuality_)
        sk::ChooseQualityLevel(level);
    else
        sk::RenderQuality::SetCurrent(sk::RenderQuality::For(level));
    std::fprintf(stdout, "spotkick: quality %s, from %.1f ms a frame at high\n",
                 std::string(sk::QualityLevelName(level)).c_str(), median);
    std::fflush(stdout);
}

bool Application::OpenWindow() {
    const bool capture = !options_.screenshot.empty();
    // Programs linked by an earlier run load instead of compiling: the compiler's set-up alone
    // is a good part of the time to the first frame.
    sk::ProgramBinaryCache::SetDirectory(sk::Storage::CacheDirectory() / "programs");
    std::string error;
    window_ = sk::Window::Create({"Spotkick", options_.windowWidth, options_.windowHeight,
                                  options_.fullscreen && !capture, capture},
                                 &error);
    if (!window_) {
        std::fprintf(stderr, "spotkick: %s\n", error.c_str());
        return false;
    }
    sk::Device::ApplyScreenAwake();
    renderer_ = std::make_unique<sk::Renderer>();
    // Pictures stay comparable from run to run: drawn at the high level.
    StartQuality(capture || !options_.screenTour.empty());
    return true;
}

int Application::RunWindowed() {
    const bool capture = !options_.screenshot.empty();
    auto& input = world_.GetSystem<sk::InputSystem>();
    // Until a pointer reports, hints are worded for the mouse where there is no touch screen.
    input.SetTouchScreen(SDL_GetNumTouchDevices() > 0);
    std::optional<ScreenTour> tour;
    std::unique_ptr<sk::Texture> kept;  // the tour's copy of the frame before
    if (!options_.screenTour.empty()) tour.emplace(options_.screenTour);
    std::optional<FrameTimes> times;
    if (options_.frameTimes) times.emplace();

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!Finished()) {
        if (!PumpEvents()) break;
        const uint64_t now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>((now - last) / ticksPerSecond);
        last = now;
        // The last frame's length, as the player saw it (its work and its swap).
        if (qualityProbe_) ProbeQuality(real * 1000., renderer_->sceneStats().drawCalls > 0);
        if (times && framesRun_ > 0) times->Add(real * 1000.);
        world_.Step(capture ? kFixedFrame : real);
        ++framesRun_;
        // A refused screen file among those read after the first frame stops the game as it
        // would have at launch.
        if (std::string refused; !content_->screens.TakeRest(refused)) {
            std::fprintf(stderr, "spotkick: %s\n", refused.c_str());
            return kExitFailure;
        }

        if (input.GetKeyDown(sk::KeyCode::F11)) window_->ToggleFullscreen();
        // A frame that loaded a scene leaves the last picture up one frame longer; a
        // screenshot of exactly that frame still gets one.
        if (!world_.frameDrawable() && !(capture && Finished())) continue;
        renderer_->Render(world_, sk::Screen::width, sk::Screen::height);
        if (capture && Finished())
            return SaveScreenshot(options_.screenshot) ? kExitOk : kExitFailure;
        if (tour) {
            std::unique_ptr<sk::Texture> frame =
                sk::CaptureFrame(sk::Screen::width, sk::Screen::height);
            const ScreenTour::Step step = tour->AfterFrame(world_, ScreenTour::MostlyBlack(*frame));
            if (!step.write.empty() && !SaveFrame(*kept, step.write)) return kExitFailure;
            if (step.keep) kept = std::move(frame);
        }
        if (input.GetKeyDown(sk::KeyCode::F12)) {
            char name[64];
            const std::time_t t = std::time(nullptr);
            std::strftime(name, sizeof name, "spotkick-%Y%m%d-%H%M%S.png", std::localtime(&t));
            SaveScreenshot(sk::Storage::PathFor(name).string());
        }
        window_->Swap();
        // The screens the first one does not show are read beside the frames that follow.
        content_->screens.StartReadingRest();
    }
    if (times) {
        std::fprintf(stdout, "spotkick: %s\n", times->Summary().c_str());
        std::fflush(stdout);
    }
    if (tour && kept) {
        if (const std::filesystem::path last = tour->Finish(); !last.empty())
            return SaveFrame(*kept, last) ? kExitOk : kExitFailure;
    }
    return kExitOk;
}

}  // namespace app
