/*
 * Advances the frame count and both clocks once per beginFrame, taking bad input as zero so that
 * neither clock runs backwards.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace hr {

void Time::setTimeScale(float scale) {
    timeScale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

void Time::beginFrame(float realDeltaTime) {
    if (!std::isfinite(realDeltaTime) || realDeltaTime < 0.0f) realDeltaTime = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = realDeltaTime;
    // At scale 0.5, a 0.02 s frame adds 0.01 s here.
    deltaTime_ = realDeltaTime * timeScale_;
    unscaledTime_ += realDeltaTime;
    time_ += deltaTime_;
}

} // namespace hr
