#include "match/SpeechSynth.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/core/Fnv1a.hpp"
#include "platform/services/Storage.hpp"

extern char** environ;

namespace {

// Bumped when the arguments below change, so old recordings are not reused.
constexpr int kRecipeVersion = 1;

}  // namespace

SpeechSynth::SpeechSynth() : SpeechSynth(Options{}) {}

SpeechSynth::SpeechSynth(Options options)
    : options_(std::move(options)), program_(FindProgram(options_.program, options_.searchPath)) {
    if (!available()) return;
    for (int i = 0; i < std::max(1, options_.workers); ++i)
        workers_.emplace_back([this] {
            Work();
            sk::AudioClip::EndLoadingThread();
        });
}

SpeechSynth::~SpeechSynth() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (Job& job : queue_) job.done.set_value(nullptr);
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::string SpeechSynth::EnvironmentPath() {
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

std::filesystem::path SpeechSynth::DefaultCacheDirectory() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::filesystem::path(cache) / "spotkick" / "speech";
    return sk::Storage::DataDirectory() / "speech";
}

std::filesystem::path SpeechSynth::FindProgram(std::string_view name, std::string_view searchPath) {
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    size_t start = 0;
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos) end = searchPath.size();
        const std::string_view dir = searchPath.substr(start, end - start);
        // An empty entry would mean the current directory: never look there.
        if (!dir.empty() && dir.front() == '/') {
            std::filesystem::path candidate = std::filesystem::path(dir) / name;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::filesystem::path SpeechSynth::CachePath(const std::string& text,
                                             const VoiceSettings& voice) const {
    std::string key = std::to_string(kRecipeVersion) + '\n' + voice.language + '\n' +
                      std::to_string(voice.wordsPerMinute) + '\n' + std::to_string(voice.pitch) +
                      '\n' + text;
    sk::Fnv1a name;
    name.Add(key);
    return options_.cacheDirectory / ("line-" + name.Hex() + ".wav");
}

ClipSlot SpeechSynth::Speak(const std::string& text, const VoiceSettings& voice) {
    if (!available()) return {};
    const std::filesystem::path file = CachePath(text, voice);
    std::lock_guard lock(mutex_);
    if (auto it = requested_.find(file); it != requested_.end()) return it->second;
    if (stopping_) return {};
    Job job{text, voice, {}};
    ClipSlot slot(job.done.get_future().share());
    queue_.push_back(std::move(job));
    requested_.emplace(file, slot);
    wake_.notify_one();
    return slot;
}

void SpeechSynth::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job.done.set_value(Make(job));
    }
}

sk::AudioClipPtr SpeechSynth::Make(const Job& job) {
    const std::filesystem::path file = CachePath(job.text, job.voice);
    if (sk::AudioClipPtr cached = sk::AudioClip::LoadWav(file.string())) return cached;

    std::error_code ec;
    std::filesystem::create_directories(options_.cacheDirectory, ec);
    // Written beside its final name and renamed when complete, so an
    // interrupted run never leaves a file that looks like a recording.
    static std::atomic<int> counter{0};
    std::filesystem::path part = file;
    part += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const bool spoke =
        Run({program_.string(), "-b", "1",  // UTF-8 text
             "-v", job.voice.language, "-s", std::to_string(job.voice.wordsPerMinute), "-p",
             std::to_string(job.voice.pitch), "-w", part.string(),
             "--",  // whatever the line says, it is never an option
             job.text});
    if (spoke) std::filesystem::rename(part, file, ec);
    std::filesystem::remove(part, ec);
    return spoke ? sk::AudioClip::LoadWav(file.string()) : nullptr;
}

bool SpeechSynth::Run(const std::vector<std::string>& args) const {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<float>(options_.timeoutSeconds));
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
