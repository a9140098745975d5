#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "match/ClipSlot.hpp"
#include "match/CommentaryFile.hpp"

// Turns lines of text into recordings with the speech synthesizer installed
// on the machine (espeak-ng), in the background: each line is one run of the
// synthesizer, started directly with its arguments (never through a shell),
// writing a WAV file into a cache directory, which later runs read instead of
// speaking again. A recording is kept only when it reads back as a WAV file with
// sound in it, and stays in its file: it is read when its line is said (a few
// hundred kilobytes, well under a millisecond) and let go when it has been.
// Without a synthesizer every slot stays empty and the lines are subtitles
// only. The game thread never waits for the synthesizer.
class SpeechSynth {
  public:
    struct Options {
        std::string program = "espeak-ng";
        // Directories searched for the program, ':'-separated like $PATH.
        std::string searchPath = EnvironmentPath();
        std::filesystem::path cacheDirectory = DefaultCacheDirectory();
        int workers = 2;  // synthesizer runs at a time
        // A run is killed, and its line stays silent, once it has used this much processor
        // time (a runaway synthesizer) or taken this long by the wall clock (one that hangs
        // without using the processor). The processor limit is what stops a real fault: on a
        // busy machine a sound run takes many times its processor time by the wall clock, and
        // a wall-clock limit that tight would silence lines only because the machine is busy.
        int cpuSeconds = 10;
        float timeoutSeconds = 120.f;
    };

    SpeechSynth();
    explicit SpeechSynth(Options options);
    // Unstarted lines are dropped and running ones are killed (their slots read null).
    ~SpeechSynth();
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // The synthesizer found on the search path; empty when there is none.
    const std::filesystem::path& program() const { return program_; }
    bool available() const { return !program_.empty(); }

    // The recording of `text` in `voice`, queued behind earlier requests (the
    // same line asked again shares the first request's slot). Without a
    // synthesizer the slot never fills. Thread-safe.
    ClipSlot Speak(const std::string& text, const VoiceSettings& voice);
    // Blocks until every line asked for so far is made (or has failed): for benchmarks, never
    // for the game thread.
    void Finish();
    // Where that recording is cached: the name depends on every input of the run.
    std::filesystem::path CachePath(const std::string& text, const VoiceSettings& voice) const;

    // An executable file `name` in one of the ':'-separated directories, or empty.
    static std::filesystem::path FindProgram(std::string_view name, std::string_view searchPath);
    static std::string EnvironmentPath();
    // "speech" in the game's cache directory (sk::Storage::CacheDirectory).
    static std::filesystem::path DefaultCacheDirectory();
    // Removes the unfinished recordings of runs that were killed; those of running ones stay.
    static void RemoveLeftovers(const std::filesystem::path& cacheDirectory);

  private:
    struct Job {
        std::string text;
        VoiceSettings voice;
        std::promise<std::filesystem::path> done;  // the recording, empty for none
    };
    void Work();
    std::filesystem::path Make(const Job& job);
    bool Run(const std::vector<std::string>& args) const;

    Options options_;
    std::filesystem::path program_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::map<std::filesystem::path, ClipSlot> requested_;  // by cache file
    bool stopping_ = false;
    std::atomic<bool> killRuns_{false};  // read by the workers' runs without the lock
    std::vector<std::thread> workers_;
};
