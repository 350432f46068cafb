// MenuManager: the truck garage. The truck on show is only which model and card are active;
// truck numbers come from the card names.
#include "ads/InterstitialAds.h"
#include "frontend/DecimalText.h"
#include "frontend/MenuManager.h"
#include "frontend/SceneSteps.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace hr {

void MenuManager::showTruck(SceneObject* card) {
    if (!card) return;
    const auto k = parseDecimal(card->name());
    if (!k) return;
    SceneObject* model = steps::element(vehicles, *k);
    if (!model) return; // also when the number lies outside the list
    model->setActive(true);
    card->setActive(true);
    if (SceneObject* note = card->findChild(kMissingCoins)) note->setActive(false);
    if (AnimationPlayer* player = anim.get()) player->play(kBrowseClip);
}

void MenuManager::showNextTruck(SceneObject* card) {
    showTruck(card);
}
void MenuManager::showPreviousTruck(SceneObject* card) {
    showTruck(card);
}

void MenuManager::hideTruck(SceneObject* card) {
    if (!card) return;
    const auto k = parseDecimal(card->name());
    if (!k) return;
    SceneObject* model = steps::element(vehicles, *k);
    if (!model) return;
    model->setActive(false);
    card->setActive(false);
}

void MenuManager::selectTruck(SceneObject* thisButton) {
    if (!thisButton || !thisButton->parent()) return;
    const auto k = parseDecimal(thisButton->parent()->name());
    if (!k) return; // not a truck card: no store, no panel change, no advert
    SettingsStore::of(engine()).setInt(keys::kVehicles, *k);
    steps::setActive(vehicleSelectionPanel, false);
    steps::setActive(settingsPanel, false);
    if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->showInterstitial();
}

void MenuManager::buyTruck(SceneObject* buyButton) {
    if (!buyButton) return;
    Text* label = steps::firstText(*buyButton);
    if (!label) return;
    const auto price = parseDecimal(label->text);
    if (!price) return; // "1,500" or a word is no price
    SettingsStore& store = SettingsStore::of(engine());
    const std::int32_t coins = store.getInt(keys::kCoins, 0);
    SceneObject* card = buyButton->parent();
    if (coins < *price) {
        engine().log().info("Your coins less than the vehcile price");
        // and on screen, how many are missing, where the card has a place for it
        if (SceneObject* note = card ? card->findChild(kMissingCoins) : nullptr) {
            if (Text* text = note->getComponent<Text>())
                text->text =
                    "You need " + std::to_string(std::int64_t{*price} - coins) + " more coins";
            note->setActive(true);
        }
        return;
    }
    if (!card) return; // nowhere to record the purchase: take no coins either
    // Worked out wide: a negative price in the label must not overflow the balance.
    const auto left = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{coins} - *price, 0, std::numeric_limits<std::int32_t>::max()));
    store.setInt(keys::kCoins, left);
    store.setString(card->name(), keys::kUnlocked);
    showCoins(left);
    buyButton->setActive(false);
    steps::setChildActive(buyButton, 0, false);
    // Only the card on show is active, so these reach that truck's objects.
    if (SceneObject* select = engine().scenes().find("Select"))
        if (Image* picture = select->getComponent<Image>()) picture->setEnabled(true);
    if (SceneObject* buy = engine().scenes().find("Buy")) buy->setActive(false);
}

} // namespace hr
