#pragma once

// What the render benchmarks share: a 1280x720 window on SDL's offscreen
// driver and the timed loop of whole frames (step, render, wait, swap).
// On Mesa's software renderer LP_NUM_THREADS (2 if unset here) matches the
// machines the game is meant to run on.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

// The benchmark's window, or null after marking the run skipped.
inline std::unique_ptr<sk::Window> OpenBenchWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    auto window = sk::Window::Create({"bench", 1280, 720, false, true}, &error);
    if (!window) state.SkipWithError(("no OpenGL context: " + error).c_str());
    return window;
}

// CPU time of every thread of the process, the software renderer's too, ms.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Fragment shader runs of one more frame of `world`, as the driver counts them (0 where it
// counts none). On the software renderer nearly every pixel rasterised runs it, those its depth
// test then rejects included: a measure of the frame's pixel work that, unlike its time, is
// the same on every run and on a busy machine.
inline double FragmentsOfOneFrame(sk::World& world, sk::Renderer& renderer) {
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return 0.;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    renderer.Render(world, sk::Screen::width, sk::Screen::height);
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 count = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return static_cast<double>(count);
}

// Times one frame of `world` per iteration after a few warm-up frames, and
// reports frames per second, triangles, draw calls, billboards, fragments and the CPU time of all
// threads per frame (`all_threads_ms`: on the software renderer the work itself, which
// other loads on the machine stretch less than the frame time). Each frame steps the
// world by `step` seconds first; 0 draws the same moment again and again. On a busy machine
// single frames take up to twice as long as their neighbours (other loads, not the frame's
// own work), which the mean follows: `median_ms` is the middle frame, `fastest_ms` the
// fastest tenth's slowest, closest to what the work costs on a quiet machine.
inline void TimeFrames(benchmark::State& state, sk::World& world, sk::Window& window,
                       sk::Renderer& renderer, float step = 1.f / 60.f) {
    for (int warm = 0; warm < 3; ++warm) {
        if (step > 0.f) world.Step(step);
        renderer.Render(world, sk::Screen::width, sk::Screen::height);
        window.Swap();
    }
    const double cpuStart = ProcessCpuMs();
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (step > 0.f) world.Step(step);
        renderer.Render(world, sk::Screen::width, sk::Screen::height);
        // An offscreen swap flushes nothing, and the software renderer drops a
        // frame's work when the next one clears over it: wait for the pixels,
        // as a real window's swap does.
        glFinish();
        window.Swap();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["fastest_ms"] = frames[frames.size() / 10];
    }
    state.counters["all_threads_ms"] =
        (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // After the timed frames and their CPU time.
    state.counters["fragments_k"] = FragmentsOfOneFrame(world, renderer) / 1000.;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn_triangles"] = static_cast<double>(renderer.sceneStats().triangles);
    state.counters["draw_calls"] = renderer.sceneStats().drawCalls;
    state.counters["billboards"] = static_cast<double>(renderer.sceneStats().billboards);
}
