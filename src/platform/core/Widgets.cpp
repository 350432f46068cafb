#include "platform/core/Widgets.h"

#include "platform/core/SceneObject.h"

namespace hr {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    auto listeners = onValueChanged; // a listener may rebind the toggle
    for (auto& l : listeners)
        l(on);
}

bool Button::pressable() const {
    return interactable && enabled() && object().activeInHierarchy();
}

bool Button::press() {
    if (!pressable()) return false;
    auto handlers = onClick; // a handler may load a scene or rebind the button
    for (auto& h : handlers)
        h();
    return true;
}

void Button::pointerDown() {
    if (!pressable() || held_) return;
    held_ = true;
    auto handlers = onPointerDown;
    for (auto& h : handlers)
        h();
}

void Button::pointerUp() {
    if (!held_) return;
    held_ = false;
    auto handlers = onPointerUp;
    for (auto& h : handlers)
        h();
}

} // namespace hr
