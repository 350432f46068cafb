#include "objectives/HazardZone.h"

#include "levels/GameManager.h"
#include "objectives/ObjectiveTags.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

void HazardZone::onTriggerEnter(SceneObject& other) {
    if (!other.compareTag(tags::kPlayer)) return;
    GameManager* manager = GameManager::current(engine());
    if (!manager) {
        // Without a level controller there is no level to lose; the line would claim one.
        engine().log().warning("PlaneGameOver: the truck entered a hazard, but there is no "
                               "GameManager to end the level");
        return;
    }
    manager->gameOver();
    engine().log().info(kLogLine);
}

} // namespace hr
