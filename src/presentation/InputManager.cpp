#include "presentation/InputManager.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace hr {

PointerDragEvent& InputManager::mouseMoved(Engine& engine) {
    return engine.directory().shared<PointerDragEvent>();
}

void PointerDragEvent::subscribe(Component& subscriber, Handler handler) {
    if (!handler) return;
    entries_.push_back(Entry{nextId_++, subscriber.weakSelf(), &subscriber, std::move(handler)});
}

void PointerDragEvent::unsubscribe(const Component& subscriber) {
    for (auto& e : entries_)
        if (e.key == &subscriber) e.subscriber.reset();
    prune();
}

void PointerDragEvent::prune() {
    // Entries are only erased outside a raise, so the raise loop's indices stay valid.
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.subscriber.expired(); });
}

void PointerDragEvent::raise(float xMovement, float yMovement) {
    ++raising_;
    // Only the subscriptions made before this raise take part; ids grow with subscription order.
    const std::uint64_t lastId = nextId_ - 1;
    for (std::size_t i = 0; i < entries_.size() && entries_[i].id <= lastId; ++i) {
        // Held for the call, so a handler that removes its own subscriber stays safe.
        std::shared_ptr<Component> alive = entries_[i].subscriber.lock();
        if (!alive) continue;
        Handler handler = entries_[i].handler; // the list may grow while it runs
        handler(xMovement, yMovement);
    }
    --raising_;
    prune();
}

std::size_t PointerDragEvent::subscriberCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return !e.subscriber.expired(); }));
}

void InputManager::onUpdate() {
    const Input& input = engine().input();
    if (!input.pointerHeld()) return;
    // Vertical movement turns about the x axis, horizontal movement about the y axis.
    xMovement = input.axis("Mouse Y");
    yMovement = input.axis("Mouse X");
    mouseMoved(engine()).raise(xMovement, yMovement);
}

} // namespace hr
