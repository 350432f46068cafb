// One level's objects: its finish zone (or parking bay), checkpoints, pickups and road
// closures, under a level object the game scene keeps inactive until the level is chosen.
#pragma once

#include "content/Content.h"

#include <memory>

namespace hr {

class SceneObject;

class LevelRig;

// The level object, a child of `parent`, named "M<mode>L<level>", left inactive. Its zones are
// built when the level comes into play (buildLevelContent, from its LevelRig), so the 125
// levels not played cost the scene nothing but their objects.
SceneObject& buildLevelObject(SceneObject& parent, const std::shared_ptr<const Content>& content,
                              const LevelPlan& level);
void buildLevelContent(SceneObject& level, const Content& content, const LevelPlan& plan,
                       LevelRig& rig);

// How the zones of a level are named, so tests and scripts can find them.
inline constexpr const char* kFinishZoneName = "FinishZone";
inline constexpr const char* kParkingBayName = "ParkingBay";

} // namespace hr
