#include "platform/core/Sequencer.h"

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace hr {

namespace {
// Waits compare accumulated float frame times; a microsecond of slack keeps a 2 s wait at
// 120 frames of 1/60 s from slipping to the 121st.
constexpr double kTimeSlack = 1e-6;
} // namespace

// The promise gets its sequencer and id in start, so a Sequence must be handed to start before its
// body can reach a wait.
void SequenceWait::await_suspend(Sequence::Handle h) const {
    auto& promise = h.promise();
    promise.sequencer->suspend(promise.id, *this);
}

Sequencer::~Sequencer() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// Ids count up from 1, which leaves 0 free to mean "no sequence". The entry is stored before the
// first step runs, because that step may already wait and suspend looks it up by id.
SequenceId Sequencer::start(Sequence sequence, SceneObject& owner) {
    auto handle = sequence.release();
    if (!handle) return 0;
    const SequenceId id = nextId_++;
    handle.promise().sequencer = this;
    handle.promise().id = id;
    entries_.push_back(Entry{id, handle, &owner});
    resume(id);
    return running(id) ? id : 0;
}

// Stopped entries are invisible here even while they are still in the vector, so a sequence that
// stopped itself counts as not running and its next wait is ignored.
Sequencer::Entry* Sequencer::find(SequenceId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.stopped) return &e;
    return nullptr;
}

const Sequencer::Entry* Sequencer::find(SequenceId id) const {
    for (const auto& e : entries_)
        if (e.id == id && !e.stopped) return &e;
    return nullptr;
}

bool Sequencer::running(SequenceId id) const {
    return find(id) != nullptr;
}

std::size_t Sequencer::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

// A coroutine must not be destroyed while it executes, so a running one is only marked and resume
// destroys it once control is back. Clearing the handle keeps the destructor from destroying it
// twice.
void Sequencer::destroyEntry(Entry& e) {
    e.stopped = true;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Sequencer::stop(SequenceId id) {
    if (auto* e = find(id)) destroyEntry(*e);
}

void Sequencer::stopAllOwnedBy(const SceneObject& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner && !e.stopped) destroyEntry(e);
}

void Sequencer::suspend(SequenceId id, const SequenceWait& wait) {
    // Only a sequence this sequencer runs can wait; one stopped from inside itself ends as soon
    // as it yields.
    HR_ASSERT(std::any_of(entries_.begin(), entries_.end(),
                          [id](const Entry& entry) { return entry.id == id && entry.running; }),
              "a sequence the sequencer is not running waits");
    Entry* e = find(id);
    if (!e) return;
    e->kind = wait.kind;
    switch (wait.kind) {
    case WaitKind::Seconds:
        e->resumeAt = (e->carryFrom >= 0.0 ? e->carryFrom : time_.time()) +
                      static_cast<double>(std::max(wait.seconds, 0.0f));
        break;
    case WaitKind::NextFrame:
        e->readyFrame = time_.frameCount() + 1;
        break;
    case WaitKind::EndOfFrame:
        e->readyFrame = inEndOfFrame_ ? time_.frameCount() + 1 : time_.frameCount();
        break;
    }
}

void Sequencer::resume(SequenceId id) {
    Entry* e = find(id);
    if (!e || !e->handle) return;
    // Copied out because a sequence started inside resume() may reallocate entries_ and leave e
    // dangling.
    auto handle = e->handle;
    e->running = true;
    handle.resume();
    // The entry list may have grown while the sequence ran; look the entry up again. A running
    // entry is never swept, so it is still there.
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [id](const Entry& candidate) { return candidate.id == id; });
    HR_ASSERT(entry != entries_.end(), "a running sequence left the sequencer");
    if (entry == entries_.end()) return;
    entry->running = false;
    // A finished coroutine stays suspended at its final point, so its memory is released here, as
    // it is for one stopped during its own step.
    if (entry->stopped || handle.done()) {
        entry->stopped = true;
        handle.destroy();
        entry->handle = {};
    }
}

void Sequencer::sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.stopped && !e.running; }),
                   entries_.end());
}

bool Sequencer::resumeDueWait(SequenceId id, double now) {
    Entry* e = find(id);
    if (!e || e->running || e->kind != WaitKind::Seconds || now + kTimeSlack < e->resumeAt)
        return false;
    const double deadline = e->resumeAt;
    e->carryFrom = deadline;
    resume(id);
    Entry* after = find(id);
    if (!after) return false;
    after->carryFrom = -1.0;
    // Due again within this frame only when the next wait ends later than this one: a frame
    // longer than a wait runs the chain on, a zero wait does not spin.
    return after->kind == WaitKind::Seconds && after->resumeAt > deadline &&
           now + kTimeSlack >= after->resumeAt;
}

void Sequencer::resumeTimed() {
    std::vector<SequenceId> ready;
    const double now = time_.time();
    for (const auto& e : entries_) {
        if (e.stopped || e.running) continue;
        if ((e.kind == WaitKind::Seconds && now + kTimeSlack >= e.resumeAt) ||
            (e.kind == WaitKind::NextFrame && time_.frameCount() >= e.readyFrame))
            ready.push_back(e.id);
    }
    for (auto id : ready) {
        const Entry* e = find(id);
        if (e && e->kind == WaitKind::Seconds) {
            // A chain of waits ends when their sum says, at any frame rate: each wait counts
            // from the deadline of the one before, and several may fall due in one frame.
            while (resumeDueWait(id, now)) {
            }
        } else {
            resume(id);
        }
    }
    sweep();

    std::vector<DelayedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (now + kTimeSlack >= it->dueAt) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& c : due) {
        auto comp = c.component.lock();
        if (comp && comp->object().activeInHierarchy()) c.call();
    }
}

void Sequencer::resumeEndOfFrame() {
    inEndOfFrame_ = true;
    std::vector<SequenceId> ready;
    for (const auto& e : entries_)
        if (!e.stopped && !e.running && e.kind == WaitKind::EndOfFrame &&
            time_.frameCount() >= e.readyFrame)
            ready.push_back(e.id);
    for (auto id : ready)
        resume(id);
    sweep();
    inEndOfFrame_ = false;
}

// The weak reference tells later whether the component still exists; the raw address serves only
// as a key for cancelling and lookup. Names need not be unique, and cancelInvoke removes all calls
// that match.
void Sequencer::invoke(Component& component, std::string name, float delay,
                       std::function<void()> call) {
    calls_.push_back(DelayedCall{component.weakSelf(), &component, std::move(name),
                                 time_.time() + static_cast<double>(delay), std::move(call)});
}

void Sequencer::cancelInvoke(const Component& component, std::string_view name) {
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return c.key == &component && c.name == name; }),
        calls_.end());
}

void Sequencer::cancelAllOf(const Component& component) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const DelayedCall& c) { return c.key == &component; }),
                 calls_.end());
}

bool Sequencer::isInvoking(const Component& component, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return c.key == &component && c.name == name; });
}

} // namespace hr
