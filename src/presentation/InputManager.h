// Turns a held pointer into the engine's drag event mouseMoved, raised once a frame per
// InputManager while the primary pointer (or a touch) is held.
#pragma once

#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hr {

// One event per engine. Subscribers are held weakly: a subscriber that is gone is
// never called, and a component unsubscribes itself when it is removed.
class PointerDragEvent {
  public:
    using Handler = std::function<void(float xMovement, float yMovement)>;

    // Adds `handler` for `subscriber`; handlers run in subscription order.
    void subscribe(Component& subscriber, Handler handler);
    // Removes every handler of `subscriber`; one not subscribed changes nothing.
    void unsubscribe(const Component& subscriber);
    // Calls every live subscriber with the two values; with none, nothing happens. A handler
    // added while the event is raised waits for the next raise; one removed is not called.
    void raise(float xMovement, float yMovement);
    // Live subscriptions (tests).
    std::size_t subscriberCount() const;

  private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<Component> subscriber;
        const Component* key;
        Handler handler;
    };
    void prune();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int raising_ = 0;
};

class InputManager final : public Component {
  public:
    // The vertical and horizontal pointer movement last sent with mouseMoved.
    float xMovement = 0.0f;
    float yMovement = 0.0f;

    // The drag event every InputManager of the engine raises.
    static PointerDragEvent& mouseMoved(Engine& engine);

    void onUpdate() override;
};

} // namespace hr
