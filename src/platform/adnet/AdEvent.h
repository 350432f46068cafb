// SDK events: handlers subscribe and get a subscription handle that unsubscribes when it goes,
// so a handler can never outlive the object that registered it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hr {

namespace detail {
// Type-erased access to an event's handler list, so one handle type serves every event.
struct AdEventSlots {
    virtual ~AdEventSlots() = default;
    virtual void remove(std::uint64_t id) = 0;
    virtual bool contains(std::uint64_t id) const = 0;
};
} // namespace detail

// Move-only; ends its subscription when destroyed or reset.
class AdSubscription {
  public:
    AdSubscription() = default;
    AdSubscription(std::weak_ptr<detail::AdEventSlots> slots, std::uint64_t id)
        : slots_(std::move(slots)), id_(id) {}
    AdSubscription(AdSubscription&& other) noexcept
        : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            slots_ = std::move(other.slots_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { reset(); }

    void reset() {
        if (auto slots = slots_.lock()) slots->remove(id_);
        slots_.reset();
        id_ = 0;
    }
    // False once reset, or once the event's object is gone.
    bool active() const {
        auto slots = slots_.lock();
        return slots && slots->contains(id_);
    }

  private:
    std::weak_ptr<detail::AdEventSlots> slots_;
    std::uint64_t id_ = 0;
};

template <class... Args> class AdEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    AdEvent() : slots_(std::make_shared<Slots>()) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    [[nodiscard]] AdSubscription subscribe(Handler handler) {
        const std::uint64_t id = ++slots_->nextId;
        slots_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return AdSubscription(slots_, id);
    }

    // Handlers subscribed when the event is raised run in subscription order; one that is
    // unsubscribed by an earlier handler of the same raise does not run.
    void raise(const Args&... args) const {
        auto snapshot = slots_->entries;
        for (const auto& entry : snapshot)
            if (slots_->contains(entry.id)) (*entry.handler)(args...);
    }

    std::size_t subscriberCount() const { return slots_->entries.size(); }

  private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots final : detail::AdEventSlots {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        void remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool contains(std::uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<Slots> slots_;
};

} // namespace hr
