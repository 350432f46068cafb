#include "frontend/OwnedTruckCard.h"

#include "frontend/SceneSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

namespace hr {

void OwnedTruckCard::onStart() {
    SceneObject* card = object().parent();
    if (!card) return;
    // Only the exact word counts; anything else, "unlocked" included, leaves the card locked.
    if (SettingsStore::of(engine()).getString(card->name(), keys::kLocked) != keys::kUnlocked)
        return;
    if (SceneObject* button = selectButton.get())
        if (Image* picture = button->getComponent<Image>()) picture->setEnabled(true);
    steps::setActive(priceDisplay, false);
    steps::setActive(pricePanel, false);
    object().destroy();
}

} // namespace hr
