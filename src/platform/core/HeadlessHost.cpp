/*
 * Feeds the engine scripted frames: each step hands over the prepared input, lays the held axes on
 * top and runs one frame. The timed runs are turned into whole frame counts.
 */
#include "platform/core/HeadlessHost.h"

#include "platform/core/ObjectPath.h"
#include "platform/core/Widgets.h"

#include <cmath>

namespace hr {

void HeadlessHost::holdAxis(std::string_view axis, float value) {
    heldAxes_[std::string(axis)] = value;
}

void HeadlessHost::releaseAxes() {
    heldAxes_.clear();
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        InputState input = std::move(next_);
        // A moved-from state has no certain content, so it is reset; prepared input thus lasts one
        // frame.
        next_ = {};
        // A held axis overrides a value prepared for the same name.
        for (const auto& [name, value] : heldAxes_)
            input.axes[name] = value;
        engine_.frame(frameTime_, std::move(input));
    }
}

void HeadlessHost::runFor(float seconds) {
    // Rounds to the nearest frame: 0.5 s at 1/60 s gives 30 frames, even if the division lands
    // just below 30.
    const int frames = static_cast<int>(std::lround(seconds / frameTime_));
    step(frames);
}

bool HeadlessHost::runUntil(const std::function<bool()>& done, float maxSeconds) {
    // Under half a frame this is 0, and the result is false without asking the condition.
    const int maxFrames = static_cast<int>(std::lround(maxSeconds / frameTime_));
    for (int i = 0; i < maxFrames; ++i) {
        step(1);
        if (done()) return true;
    }
    return false;
}

Button* HeadlessHost::findButton(std::string_view path) const {
    std::vector<SceneObject*> buttons = objectsAtPath(engine_.scenes(), path);
    // Filtered first, so an active object without a button cannot be preferred.
    std::erase_if(buttons, [](SceneObject* o) { return o->getComponent<Button>() == nullptr; });
    SceneObject* o = preferActive(buttons);
    return o ? o->getComponent<Button>() : nullptr;
}

bool HeadlessHost::press(std::string_view path) {
    Button* b = findButton(path);
    return b && b->press();
}

} // namespace hr
