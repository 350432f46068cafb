#include "objectives/FinishLevel.h"

#include "levels/GameManager.h"
#include "objectives/ObjectiveTags.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Coins.h"

namespace hr {

namespace {}

FinishLevel::FinishLevel() {
    expose(std::string(kDropOperation), [this] { DropFunc(); });
}

void FinishLevel::onStart() {
    check = true;
    if (Renderer* renderer = object().getComponent<Renderer>())
        m_Renderer = renderer->ref<Renderer>();
}

void FinishLevel::onTriggerEnter(SceneObject& other) {
    if (other.compareTag(tags::kPlayer)) showLook(m_MainTextureRed);
}

void FinishLevel::onTriggerStay(SceneObject& other) {
    if (!other.compareTag(tags::kPlayer)) return;
    // Without the vehicle controller the collider is not the truck.
    const VehicleController* truck = other.getComponent<VehicleController>();
    if (!truck || !(truck->speedKmh() < kStopKmh)) return;
    if (!check) return;
    if (RigidBody* body = other.getComponent<RigidBody>()) body->setKinematic(true);
    invoke(kDropOperation, kDropDelaySeconds);
    showLook(m_MainTexture);
    check = false;
}

void FinishLevel::DropFunc() {
    addCoins(engine().store(), kDeliveryReward);
    if (GameManager* manager = GameManager::instance.get()) {
        manager->LevelComplete();
        return;
    }
    // The coins are paid; without a level controller there is no level to win.
    engine().log().warning("FinishLevel: delivered, but there is no GameManager to end the level");
}

void FinishLevel::showLook(const Texture& look) {
    Renderer* renderer = m_Renderer.get();
    // The renderer's own material: other objects that share the look keep theirs.
    if (Material* material = renderer ? renderer->material(0) : nullptr)
        material->setTexture(kMainTexture, look);
}

} // namespace hr
