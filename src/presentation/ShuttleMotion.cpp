#include "presentation/ShuttleMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "presentation/ClampAngle.h"

#include <glm/geometric.hpp>

namespace hr {

void ShuttleMotion::onStart() {
    startTime = static_cast<float>(engine().time().time());
    if (moveThisObject) objectToUse = object().ref();
    if (pointA && pointB) journeyLength = glm::distance(pointA->position(), pointB->position());
}

void ShuttleMotion::onUpdate() {
    SceneObject* a = pointA.get();
    SceneObject* b = pointB.get();
    SceneObject* moved = objectToUse.get();
    if (!a || !b || !moved) return;

    const float now = static_cast<float>(engine().time().time());
    distanceCovered = (now - startTime) * moveSpeed;
    if (journeyLength > 0.0f)
        journeyFraction = distanceCovered / journeyLength;
    else
        // Both ends in one place: any distance covered means the move is over; none, and the
        // object waits on its start point (a 0/0 would have put it nowhere).
        journeyFraction = distanceCovered > 0.0f ? 1.0f : 0.0f;

    const glm::vec3 from = reverseMove ? b->position() : a->position();
    const glm::vec3 to = reverseMove ? a->position() : b->position();
    const float t = clampRange(journeyFraction, 0.0f, 1.0f);
    moved->setPosition(from + (to - from) * t);

    if (journeyFraction >= 1.0f) {
        reverseMove = !reverseMove;
        startTime = now;
    }
}

} // namespace hr
