#include "scenes/SpareTruck.h"

#include "levels/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

void SpareTruck::onCreate() {
    GameManager* gm = GameManager::current(engine());
    if (!gm) return;
    for (const auto& truck : gm->vehicles)
        if (SceneObject* t = truck.get(); t && t->activeSelf()) return;
    SceneObject* spare = gm->selectedVehicle.get();
    if (!spare) return;
    // The level set-up has already put it on the spawn point, inactive as it was.
    spare->setActive(true);
    engine().log().info(kLogLine);
}

} // namespace hr
