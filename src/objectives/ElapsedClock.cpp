#include "objectives/ElapsedClock.h"

#include "objectives/TimerFormat.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <limits>

namespace hr {

namespace {
// floor() as a 32-bit integer; held at the ends of the range so that a clock left running for
// decades cannot overflow the conversion.
std::int32_t floorToInt(float value) {
    const double floored = std::floor(static_cast<double>(value));
    if (!(floored > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (floored >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(floored);
}
} // namespace

void ElapsedClock::onStart() {
    startTime = static_cast<float>(engine().time().time());
}

void ElapsedClock::onUpdate() {
    elapsed = static_cast<float>(engine().time().time()) - startTime;
    minutes = floorToInt(elapsed / 60.0f);
    // fmod keeps the sign of elapsed, as the hundredths and seconds expect.
    seconds = floorToInt(std::fmod(elapsed, 60.0f));
    fraction = floorToInt(std::fmod(elapsed * 100.0f, 100.0f));
    if (Text* label = timerLabel.get())
        label->text = formatTwoDigits(minutes) + " : " + formatTwoDigits(seconds) + " : " +
                      formatTwoDigits(fraction);
}

} // namespace hr
