/*
 * Handles the finish menu's three buttons, each of which shows the loading text and then requests
 * a scene load. Continue and Retry both load the active scene again; Continue differs only in
 * raising the stored level number first.
 */
#include "objectives/ParkingFinishMenu.h"

#include "objectives/ParkingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

#include <limits>

namespace hr {

ParkingFinishMenu::ParkingFinishMenu() {
    expose("Continue", [this] { carryOn(); });
    expose("Retry", [this] { retry(); });
    expose("Exit", [this] { exitToGarage(); });
}

void ParkingFinishMenu::onStart() {
    startSequence(findManager());
}

Sequence ParkingFinishMenu::findManager() {
    co_await endOfFrame();
    SceneObject* bay = engine().scenes().findWithTag("Manager");
    ParkingManager* found = bay ? bay->getComponent<ParkingManager>() : nullptr;
    // Replaces whatever `manager` held, leaving an empty reference when the tagged object or its
    // ParkingManager is absent.
    manager = found ? found->ref<ParkingManager>() : Ref<ParkingManager>();
}

void ParkingFinishMenu::showLoading() {
    if (Text* label = loadingLabel.get()) label->text = "Loading...";
}

void ParkingFinishMenu::carryOn() {
    showLoading();
    SettingsStore& store = SettingsStore::of(engine());
    // With nothing stored the current level counts as 0, so the first Continue stores 1.
    const std::int32_t current = store.getInt(keys::kLevelID, 0);
    // Held at the top of the range rather than overflowing into negative levels.
    const std::int32_t next =
        current < std::numeric_limits<std::int32_t>::max() ? current + 1 : current;
    // Written before the load is requested, so the new number is already in the store by then.
    store.setInt(keys::kLevelID, next);
    engine().scenes().loadScene(engine().scenes().activeName());
}

void ParkingFinishMenu::retry() {
    showLoading();
    engine().scenes().loadScene(engine().scenes().activeName());
}

void ParkingFinishMenu::exitToGarage() {
    showLoading();
    engine().scenes().loadScene(garageName);
}

} // namespace hr
