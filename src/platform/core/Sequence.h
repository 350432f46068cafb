// Timed sequences: C++20 coroutines owned by the object whose component started them.
//   Sequence PlayText() { for (...) { ...; co_await waitSeconds(0.125f); } }
//   startSequence(PlayText());   // the first step runs at once, inside the caller
// Waits count scaled time; a sequence ends for good when its object is deactivated or destroyed.
#pragma once

#include "platform/core/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace hr {

class Sequencer;
using SequenceId = std::uint64_t;

enum class WaitKind { Seconds, NextFrame, EndOfFrame };

class Sequence {
  public:
    struct promise_type {
        Sequencer* sequencer = nullptr;
        SequenceId id = 0;
        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the sequencer that will own it.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_{};
};

// What a sequence waits for; the sequencer resumes it when the wait is over.
struct SequenceWait {
    WaitKind kind;
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline SequenceWait waitSeconds(float seconds) {
    return {WaitKind::Seconds, seconds};
}
inline SequenceWait nextFrame() {
    return {WaitKind::NextFrame, 0.0f};
}
inline SequenceWait endOfFrame() {
    return {WaitKind::EndOfFrame, 0.0f};
}

} // namespace hr
