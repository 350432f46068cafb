#include "objectives/CountdownLabel.h"

#include "objectives/TimerFormat.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace hr {

namespace {
constexpr const char* kAtZero = "0:00";
} // namespace

void CountdownLabel::onUpdate() {
    Text* shown = label.get();
    if (seconds > 0.0f) {
        seconds -= engine().time().deltaTime();
        // The frame that crosses zero would read "-1" for a moment; the label counts down to
        // 0 and never shows a negative number.
        if (shown)
            shown->text = formatShortest(minutes) + ":" + formatFloor(std::max(seconds, 0.0f));
        return;
    }
    seconds = kSecondsAfterWrap;
    if (minutes >= 1.0f) {
        minutes -= 1.0f; // the label keeps its text for this frame
        return;
    }
    seconds = 0.0f;
    minutes = 0.0f;
    if (shown) shown->text = kAtZero;
}

} // namespace hr
