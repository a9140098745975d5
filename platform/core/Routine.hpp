#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace sk {

// Awaitables for timed routines. Seconds counts scaled game time,
// SecondsRealtime ignores the time scale.
struct Seconds {
    float value;
    explicit Seconds(float s) : value(s) {}
};
struct SecondsRealtime {
    float value;
    explicit SecondsRealtime(float s) : value(s) {}
};
struct NextFrame {};
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
};

// A timed routine: a coroutine resumed by the frame loop. `co_await` one of
// the awaitables above, or another Routine to run it to completion first.
class Routine {
  public:
    enum class Wait { None, Seconds, Realtime, Frame, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        int resumeFrame = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            // A finished child hands control straight back to its parent; the
            // parent's await then destroys the child's frame.
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> h) noexcept {
                    auto parent = h.promise().parent;
                    if (parent) {
                        parent.promise().wait = Wait::None;
                        parent.promise().child = {};
                        return parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { throw; }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(SecondsRealtime s);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Until u);

        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            ~ChildAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) {
                parent.promise().wait = Wait::Child;
                parent.promise().child = child;
                child.promise().parent = parent;
                return child;  // the child runs at once up to its first wait
            }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Is the innermost routine of this chain ready to continue this frame?
bool RoutineReady(Routine::Handle leaf);
Routine::Handle RoutineLeaf(Routine::Handle top);
}  // namespace detail

}  // namespace sk
