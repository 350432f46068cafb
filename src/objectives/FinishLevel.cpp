#include "objectives/FinishLevel.h"

#include "levels/GameManager.h"
#include "objectives/ObjectiveTags.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Coins.h"

namespace hr {

namespace {}

FinishLevel::FinishLevel() {
    expose(std::string(kDropOperation), [this] { deliver(); });
}

void FinishLevel::onStart() {
    check = true;
    if (Renderer* found = object().getComponent<Renderer>()) renderer = found->ref<Renderer>();
}

void FinishLevel::onTriggerEnter(SceneObject& other) {
    if (other.compareTag(tags::kPlayer)) showLook(insideLook);
}

void FinishLevel::onTriggerStay(SceneObject& other) {
    if (!other.compareTag(tags::kPlayer)) return;
    // Without the vehicle controller the collider is not the truck.
    const VehicleController* truck = other.getComponent<VehicleController>();
    if (!truck || !(truck->speedKmh() < kStopKmh)) return;
    if (!check) return;
    if (RigidBody* body = other.getComponent<RigidBody>()) body->setKinematic(true);
    invoke(kDropOperation, kDropDelaySeconds);
    showLook(normalLook);
    check = false;
}

void FinishLevel::deliver() {
    addCoins(SettingsStore::of(engine()), kDeliveryReward);
    if (GameManager* manager = GameManager::current(engine())) {
        manager->levelComplete();
        return;
    }
    // The coins are paid; without a level controller there is no level to win.
    engine().log().warning("FinishLevel: delivered, but there is no GameManager to end the level");
}

void FinishLevel::showLook(const Texture& look) {
    Renderer* own = renderer.get();
    // The renderer's own material: other objects that share the look keep theirs.
    if (Material* material = own ? own->material(0) : nullptr)
        material->setTexture(kMainTexture, look);
}

} // namespace hr
