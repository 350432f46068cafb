/*
 * Turns the truck, its trailer and their motion into the RigView a chase camera follows, and the
 * scene's physics into the line of sight that stops it at walls. Sizes come from the caller's
 * `bounds`, each in its object's own axes. The returned SightLine refers to the scene, player and
 * trailer without owning them, so it must not outlive them.
 */
#include "platform/camera/RigFraming.h"

#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"

#include <glm/common.hpp>

namespace hr {

RigView frameRig(const SceneObject& player, const SceneObject* trailer, const RigMotion& motion,
                 const BoundsOf& bounds) {
    RigView rig;
    rig.position = player.position();
    rig.rotation = player.rotation();
    rig.bounds = bounds(player, trailer);
    // A truck with an empty box is framed as 2.5 m wide, 3.5 m high and 8 m long.
    if (rig.bounds.empty()) rig.bounds = {{-1.25f, 0.0f, -4.0f}, {1.25f, 3.5f, 4.0f}};
    if (const SceneObject* cab = player.findChild("Cab")) {
        // the cab's box in the truck's axes
        const LocalBox own = bounds(*cab, nullptr);
        if (!own.empty()) {
            const glm::quat toTruck = glm::inverse(rig.rotation) * cab->rotation();
            const glm::vec3 at = glm::inverse(rig.rotation) * (cab->position() - rig.position);
            // Starts inside out, so the first corner sets both ends.
            LocalBox box{glm::vec3(1e30f), glm::vec3(-1e30f)};
            // The bits of `c` pick the corner: 5 takes max x, min y, max z. A turned cab can reach
            // furthest with any of the eight.
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner((c & 1) ? own.max.x : own.min.x,
                                       (c & 2) ? own.max.y : own.min.y,
                                       (c & 4) ? own.max.z : own.min.z);
                box.min = glm::min(box.min, at + toTruck * corner);
                box.max = glm::max(box.max, at + toTruck * corner);
            }
            rig.cab = box;
        }
    }
    if (trailer && trailer->activeInHierarchy()) {
        rig.trailerBounds = bounds(*trailer, nullptr);
        // With an empty box the trailer is left out and the truck framed alone.
        if (!rig.trailerBounds.empty()) {
            rig.hasTrailer = true;
            rig.trailerPosition = trailer->position();
            rig.trailerRotation = trailer->rotation();
        }
    }
    rig.forwardSpeed = motion.forwardSpeed;
    rig.inReverse = motion.inReverse;
    return rig;
}

SightLine sightLineIn(Scene& scene, const SceneObject& player, const SceneObject* trailer) {
    LineFilter filter;
    filter.views = true;
    filter.skip = [&player, trailer](const SceneObject& o) {
        // Climbs to the root, so a part nested deep in the rig or in a loose body is skipped too.
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == &player || p == trailer || p->getComponent<RigidBody>()) return true;
        return false;
    };
    return [&scene, filter](glm::vec3 from, glm::vec3 to) -> std::optional<float> {
        if (const auto hit = scene.physics().lineTest(from, to, filter)) return hit->distance;
        return std::nullopt;
    };
}

} // namespace hr
