// The truck garage: browsing, choosing and buying trucks, and each card's owned look.
#include "MenuScene.h"

#include "frontend/OwnedTruckCard.h"
#include "state/Keys.h"

namespace hr::test {
namespace {

// Drives the garage by calling the menu's handlers with card and button objects, then checks what
// is shown, what the store holds, which advert calls were made and what was logged. The store
// links the steps: it keeps the coins, the chosen truck, and for each owned truck a word under the
// truck's number. Tests that need coins or owned trucks write them before entering the garage.
// Entering clears the recorded advert calls and the log, so later checks see only what the test
// itself caused.
class GarageTest : public MenuFixture {
  protected:
    GarageTest() { ads().setRecording(true); }
    void enterGarage() {
        enterMenu();
        menu().play();
        // Clearing comes after the garage is opened; done earlier, calls made on the way in would
        // upset the checks that expect an exact list or none.
        ads().clearCalls();
        log().clear();
    }
    // A card's object name is its truck number, and the menu reads the number from that name, so
    // renaming a card changes which truck it stands for.
    SceneObject& card(int k) { return obj("VehicleSelection/" + std::to_string(k)); }
    SceneObject& model(int k) { return obj("Models/Truck" + std::to_string(k)); }
    // Browses from the card on show to card k, as a browse button's two bindings do.
    void browse(int from, int to) {
        menu().hideTruck(&card(from));
        menu().showNextTruck(&card(to));
    }
    bool selectShows(int k) {
        // Whether a truck can be chosen shows in the picture's enabled flag, so the active flag of
        // the Select object is not what to test.
        return card(k).findChild("Select")->getComponent<Image>()->enabled();
    }
    SceneObject* buyButton(int k) { return card(k).findChild("BuyButton"); }
};

TEST_F(GarageTest, BrowsingShowsOneTruckAndPlaysTheCameraClipEveryTime) {
    enterGarage();
    const int before = menu().anim->playCount();
    browse(1, 2);
    EXPECT_FALSE(model(1).activeSelf());
    EXPECT_FALSE(card(1).activeSelf());
    EXPECT_TRUE(model(2).activeSelf());
    EXPECT_TRUE(card(2).activeSelf());
    EXPECT_EQ(menu().anim->lastPlayed(), "cam1");
    menu().hideTruck(&card(2));
    menu().showPreviousTruck(&card(1));
    EXPECT_TRUE(model(1).activeSelf());
    EXPECT_TRUE(card(1).activeSelf());
    menu().showPreviousTruck(&card(1)); // the same truck again
    menu().showNextTruck(&card(1));
    // Four shows make four plays, the repeated ones included; the two hides add none.
    EXPECT_EQ(menu().anim->playCount(), before + 4);
}

TEST_F(GarageTest, CardsWhoseNameIsNoTruckNumberChangeNothing) {
    enterGarage();
    const int plays = menu().anim->playCount();
    SceneObject& garage = obj("VehicleSelection");
    // Only a bare 1, 2 or 3 counts. The list tries words, spaces on either side, a sign, the
    // numbers just outside the range and one too large for a 32-bit integer.
    for (const char* name : {"two", "3 ", " 3", "", "+2", "0", "4", "-1", "99999999999"}) {
        SCOPED_TRACE(name);
        SceneObject& odd = garage.createChild(name);
        // The card starts hidden so that a show that wrongly worked would be seen, and is switched
        // on later so that a wrong hide would be seen too.
        odd.setActive(false);
        menu().showNextTruck(&odd);
        menu().showPreviousTruck(&odd);
        EXPECT_FALSE(odd.activeSelf());
        odd.setActive(true);
        menu().hideTruck(&odd);
        EXPECT_TRUE(odd.activeSelf());
        odd.destroy();
    }
    EXPECT_EQ(menu().anim->playCount(), plays);
    EXPECT_TRUE(model(1).activeSelf());
    EXPECT_FALSE(model(2).activeSelf());
}

TEST_F(GarageTest, SelectingStoresTheCardsNumberClosesThePanelsAndShowsAnAdvert) {
    enterGarage();
    host.step(); // the interstitial the menu asked for is loaded now
    ads().clearCalls();
    menu().openSettings(); // settings are open too: both close
    obj("Canvas/SettingsPanel").setActive(true);
    SceneObject& odd = obj("VehicleSelection").createChild("4");
    SceneObject& select = odd.createChild("Select");
    // The handler is given the Select child and takes the number from its parent's name, here a 4
    // that browsing would refuse.
    menu().selectTruck(&select);
    EXPECT_EQ(store().getInt(keys::kVehicles, 0), 4) << "no range test on selection";
    EXPECT_FALSE(obj("VehicleSelection").activeSelf());
    EXPECT_FALSE(obj("SettingsPanel").activeSelf());
    EXPECT_EQ(ads().callTexts(),
              (std::vector<std::string>{"interstitial.isLoaded", "interstitial.show"}))
        << "a show and no request after it";
}

TEST_F(GarageTest, SelectingOnACardWithoutATruckNumberDoesNothingAtAll) {
    enterGarage();
    // A stored 2 differs from both the default of 0 and the 1 that a lenient reading of "1,0"
    // would give, so any write shows up.
    store().setInt(keys::kVehicles, 2);
    for (const char* name : {"Truck", "1,0"}) {
        SceneObject& odd = obj("VehicleSelection").createChild(name);
        menu().selectTruck(&odd.createChild("Select"));
    }
    menu().selectTruck(&obj("Models")); // a root: no card at all
    EXPECT_EQ(store().getInt(keys::kVehicles, 0), 2);
    EXPECT_TRUE(obj("VehicleSelection").activeSelf());
    EXPECT_TRUE(ads().calls().empty());
}

TEST_F(GarageTest, ABalanceEqualToThePriceBuysTheTruck) {
    store().setInt(keys::kCoins, 500);
    enterGarage();
    browse(1, 2);
    ASSERT_FALSE(selectShows(2));
    menu().buyTruck(buyButton(2));
    // The fallback of -1 keeps a missing entry from passing as a balance of 0.
    EXPECT_EQ(store().getInt(keys::kCoins, -1), 0);
    EXPECT_EQ(menu().coinsText->text, "0") << "at once, not on the next frame";
    EXPECT_EQ(store().getString("2", ""), "Unlocked");
    EXPECT_FALSE(buyButton(2)->activeSelf());
    EXPECT_FALSE(buyButton(2)->child(0)->activeSelf());
    EXPECT_TRUE(selectShows(2));
    EXPECT_FALSE(card(2).findChild("Buy")->activeSelf());
    EXPECT_FALSE(store().has("3"));
    EXPECT_TRUE(card(3).findChild("Buy")->activeSelf()) << "only the card on show changes";
}

TEST_F(GarageTest, OneCoinShortOnlyLogs) {
    store().setInt(keys::kCoins, 499);
    enterGarage();
    browse(1, 2);
    // Pressing the button by its path, not calling the handler, also tests that the button is
    // bound to it.
    host.press("VehicleSelection/2/BuyButton");
    EXPECT_EQ(log().lines(), std::vector<std::string>{"Your coins less than the vehcile price"});
    EXPECT_EQ(store().getInt(keys::kCoins, -1), 499);
    EXPECT_FALSE(store().has("2"));
    EXPECT_TRUE(buyButton(2)->activeSelf());
    EXPECT_FALSE(selectShows(2));
}

TEST_F(GarageTest, PriceLabelsThatAreNotPlainNumbersBuyNothing) {
    // The balance covers any reading of these labels, 1500 for "1,500" included, so only the label
    // can stop the sale.
    store().setInt(keys::kCoins, 100000);
    enterGarage();
    browse(1, 2);
    Text* price = buyButton(2)->child(0)->getComponent<Text>();
    for (const char* label : {"1,500", "1.500", "500 coins", "five hundred", "", "1 500"}) {
        SCOPED_TRACE(label);
        price->text = label;
        menu().buyTruck(buyButton(2));
        EXPECT_EQ(store().getInt(keys::kCoins, -1), 100000);
        EXPECT_FALSE(store().has("2"));
        EXPECT_TRUE(buyButton(2)->activeSelf());
    }
    // An unreadable price is refused without a word, unlike a balance that is too small, which
    // logs a line.
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(GarageTest, ABoughtTruckShowsAsOwnedAtTheNextMenuStart) {
    store().setInt(keys::kCoins, 1000);
    enterGarage();
    browse(1, 3);
    menu().buyTruck(buyButton(3));
    // Leaving for another scene makes the menu start afresh, so the owned look has to come from
    // the store and not from objects changed by the purchase.
    engine.scenes().loadNow("Game");
    enterGarage();
    browse(1, 3);
    host.step(); // card 3 starts now, with its OwnedTruckCard
    host.step(); // and its object is removed at the end of that frame
    EXPECT_EQ(card(3).findChild("Unlock"), nullptr);
    EXPECT_FALSE(buyButton(3)->activeSelf());
    EXPECT_FALSE(card(3).findChild("Buy")->activeSelf());
    EXPECT_TRUE(selectShows(3));
    // The price of 500 was taken once, at the purchase; showing the truck as owned costs nothing
    // more.
    EXPECT_EQ(store().getInt(keys::kCoins, -1), 500);
}

TEST_F(GarageTest, OnlyTheExactWordCountsAsOwned) {
    // Differs from the right word only in its first letter's case. Truck 3 holds the exact word
    // and shows that the same steps do unlock a card.
    store().setString("2", "unlocked");
    store().setString("3", "Unlocked");
    enterGarage();
    browse(1, 2);
    host.step();
    EXPECT_NE(card(2).findChild("Unlock"), nullptr);
    EXPECT_FALSE(selectShows(2));
    EXPECT_TRUE(buyButton(2)->activeSelf());
    browse(2, 3);
    host.step();
    EXPECT_TRUE(selectShows(3));
}

} // namespace
} // namespace hr::test
