#include "match/SpeechSynth.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/core/Fnv1a.hpp"
#include "platform/services/Storage.hpp"

extern char** environ;

namespace {

// Bumped when the arguments below change, so old recordings are not reused.
constexpr int kRecipeVersion = 1;
// "<recording>.part-<pid>-<n>": a recording being written by process <pid>.
constexpr std::string_view kPartTag = ".part-";
// Louder than this somewhere, or the recording is silence (a full disk gives empty files).
constexpr float kSoundLevel = 1.f / 256.f;

// A recording worth keeping: a WAV file the audio layer reads, with sound in it. Read
// companded: a line is a few seconds of speech.
sk::AudioClipPtr LoadRecording(const std::filesystem::path& file) {
    sk::AudioClipPtr clip = sk::AudioClip::LoadWav(file.string());
    if (!clip) return nullptr;
    const auto& samples = clip->samples();
    const bool sound = std::any_of(samples.begin(), samples.end(),
                                   [](float s) { return std::abs(s) > kSoundLevel; });
    return sound ? clip->Companded() : nullptr;
}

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
        for (Job& job : queue_) job.done.set_value({});
        queue_.clear();
    }
    killRuns_ = true;
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::string SpeechSynth::EnvironmentPath() {
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

std::filesystem::path SpeechSynth::DefaultCacheDirectory() {
    return sk::Storage::CacheDirectory() / "speech";
}

void SpeechSynth::RemoveLeftovers(const std::filesystem::path& cacheDirectory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cacheDirectory, error)) {
        const std::string name = entry.path().filename().string();
        const size_t tag = name.find(kPartTag);
        if (tag == std::string::npos) continue;
        pid_t pid = 0;
        const char* digits = name.c_str() + tag + kPartTag.size();
        const auto [end, ec] = std::from_chars(digits, name.c_str() + name.size(), pid);
        if (ec != std::errc() || end == digits || *end != '-') continue;
        // A run still going (another game beside this one) is writing it.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        std::filesystem::remove(entry.path(), error);
    }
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
    ClipSlot slot = ClipSlot::OnDisk(job.done.get_future().share(), LoadRecording);
    queue_.push_back(std::move(job));
    requested_.emplace(file, slot);
    wake_.notify_one();
    return slot;
}

void SpeechSynth::Finish() {
    std::vector<ClipSlot> slots;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [file, slot] : requested_) slots.push_back(slot);
    }
    for (const ClipSlot& slot : slots) slot.Wait();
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

std::filesystem::path SpeechSynth::Make(const Job& job) {
    const std::filesystem::path file = CachePath(job.text, job.voice);
    std::error_code ec;
    if (LoadRecording(file)) return file;
    // Damaged or silent: made again below.
    std::filesystem::remove(file, ec);

    std::filesystem::create_directories(options_.cacheDirectory, ec);
    // Written beside its final name and renamed when complete, so an
    // interrupted run never leaves a file that looks like a recording.
    static std::atomic<int> counter{0};
    std::filesystem::path part = file;
    part += std::string(kPartTag) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const bool spoke =
        Run({program_.string(), "-b", "1",  // UTF-8 text
             "-v", job.voice.language, "-s", std::to_string(job.voice.wordsPerMinute), "-p",
             std::to_string(job.voice.pitch), "-w", part.string(),
             "--",  // whatever the line says, it is never an option
             job.text});
    // Checked before it is kept: on a full disk the synthesizer succeeds with an empty file.
    bool kept = spoke && LoadRecording(part);
    if (kept) {
        std::filesystem::rename(part, file, ec);
        kept = !ec;
    }
    std::filesystem::remove(part, ec);
    return kept ? file : std::filesystem::path();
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
    // Nothing else of the game's reaches the synthesizer, whoever opened it without
    // close-on-exec (a library, another thread).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    // Soft and hard limit alike, so the kernel kills the run outright (SIGKILL) instead of
    // sending SIGXCPU, which would leave a core file. If this fails the wall clock still stands.
    const rlim_t cpu = static_cast<rlim_t>(std::max(1, options_.cpuSeconds));
    const rlimit limit{cpu, cpu};
    ::prlimit(pid, RLIMIT_CPU, &limit, nullptr);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<float>(options_.timeoutSeconds));
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return false;
        if (killRuns_ || Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
