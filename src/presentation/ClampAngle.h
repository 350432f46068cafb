// The pitch limiter shared by the orbit cameras: folds one turn off angles past ±360, then keeps
// the result inside [min, max].
#pragma once

namespace hr {

// Degrees of turn per unit of pointer movement and per unit of speed, for both orbit cameras.
inline constexpr float kDragFactor = 0.02f;

// Below -360 one turn is added; then above 360 one turn is taken off; then the result is held
// inside [min, max]. Limits given the wrong way round yield `min`, as the lower test comes first.
constexpr float clampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

// The same hold without the folding, for distances and factors; safe with limits the wrong way
// round (the lower test comes first), unlike std::clamp.
constexpr float clampRange(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

} // namespace hr
