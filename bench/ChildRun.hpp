#pragma once

// What the whole-program benchmarks share: one run of a program as a child
// process, timed from its exec to its exit, with its peak resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct ChildRun {
    bool ok = false;         // started and exited with status 0
    double seconds = 0.0;    // wall clock, exec to exit
    double peakRssMb = 0.0;  // its largest resident set, MiB
    // With sampleMemory, the resident set of the largest sample (every 10 ms) split into
    // private memory (heap, the driver's buffers, stacks) and mapped files (the program's and
    // its libraries' code and data), MiB.
    double sampledAnonMb = 0.0;
    double sampledFileMb = 0.0;
};

// One "Name:   N kB" line of /proc/PID/status, MiB (0 when missing).
inline double ProcStatusMb(const std::string& status, const std::string& name) {
    const size_t at = status.find("\n" + name + ":");
    return at == std::string::npos ? 0.0 : std::stod(status.substr(at + name.size() + 2)) / 1024.0;
}

// Runs `argv` (argv[0] a path) with the environment of the benchmark and its
// output to /dev/null. On Mesa's software renderer LP_NUM_THREADS (2 if
// unset) matches the machines the game is meant to run on; a window is drawn
// on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
inline ChildRun RunChild(std::vector<std::string> argv, bool sampleMemory = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    double largest = 0.0;
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    while (sampleMemory) {
        const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid) break;
        if (ended != 0) return run;
        std::ifstream in(statusFile);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        if (const double rss = ProcStatusMb(text, "VmRSS"); rss > largest) {
            largest = rss;
            run.sampledAnonMb = ProcStatusMb(text, "RssAnon");
            run.sampledFileMb = ProcStatusMb(text, "RssFile");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!sampleMemory && wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
