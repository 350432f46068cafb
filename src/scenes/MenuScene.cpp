// The menu scene: main menu, garage, mode and level selection, settings and the loading
// screen, wired to MenuManager's operations; object names follow the operations and fields
// they stand for, so scripts and tests can reach them.
#include "ads/CrossPromotion.h"
#include "ads/InterstitialAds.h"
#include "frontend/KeepMusic.h"
#include "frontend/LevelLock.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuManager.h"
#include "frontend/ModeLevelLock.h"
#include "frontend/OwnedTruckCard.h"
#include "frontend/Settings.h"
#include "levels/LevelTexts.h"
#include "levels/SceneNames.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "presentation/GarageOrbitCamera.h"
#include "scenes/ChoiceMarks.h"
#include "scenes/GarageBackdrop.h"
#include "scenes/GarageRequest.h"
#include "scenes/GarageStage.h"
#include "scenes/Looks.h"
#include "scenes/PictureGatedButton.h"
#include "scenes/ProgressDisplays.h"
#include "scenes/Scenes.h"
#include "scenes/TiltNote.h"
#include "scenes/UiKit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace hr {

namespace {

using ui::Place;
namespace colors = ui::colors;

// What each mode is about, as its button says it.
constexpr std::array<const char*, 6> kModeNames{"Oil Tanker",       "Gas Tanker",  "Cargo",
                                                "Tanker Contracts", "Heating Oil", "Jet Fuel"};

// The trucks on show face away from the garage camera's yaw (35 degrees) by 140 degrees: the
// camera looks at the cab from the front, a little to the side.
constexpr float kShowYaw = 175.0f;

// The garage's truck cards stand this far in from the right edge, at this width.
constexpr float kCardMargin = 60.0f;
// With the margin this makes the 500 units that garage3d hands to GarageFraming as covered width,
// so a change here also changes how the truck is framed beside the card.
constexpr float kCardWidth = 440.0f;

// The level tiles' look.
constexpr glm::vec4 kTileOpen{0.2f, 0.36f, 0.56f, 1.0f};
constexpr glm::vec4 kTileLocked{0.1f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kNumberDim{0.45f, 0.48f, 0.55f, 1.0f};

// Builds the menu scene in one pass and is then thrown away: buildMenuScene makes it as a
// temporary. What outlives it are the scene's objects and the references stored in their
// components. For that reason a click handler must capture a Ref or a plain value, never `this` or
// a local object by reference.
class MenuBuilder {
  public:
    MenuBuilder(Scene& scene, const Content& content) : scene_(scene), content_(content) {}

    // The order of the steps matters. The menu controller comes first, because adverts and the
    // click handlers reach it through menu_. garage3d must run before garagePanel, which writes
    // through showcase_ and framing_, both null until then. The panels for the garage, levels,
    // settings and loading switch themselves off at the end of their own step, so the main menu is
    // what shows at the start.
    void build() {
        SceneObject& managerObject = scene_.createObject("MenuManager");
        auto& anim = managerObject.addComponent<AnimationPlayer>();
        // This player sits on the controller's own object, where garage3d looks it up to hand it
        // to BrowseSwing. It has to be added before garage3d runs, or the swing is left without
        // its animation.
        anim.clips = {std::string(MenuManager::kBrowseClip)};
        MenuManager& mm = managerObject.addComponent<MenuManager>();
        menu_ = mm.ref<MenuManager>();
        // The parking finish menu's Exit asks for the garage.
        managerObject.addComponent<GarageOnRequest>().menu = menu_;

        adverts();
        music();
        garage3d(mm);

        SceneObject& canvas = ui::panel(nullptr, scene_, "Canvas");
        mainMenu(canvas, mm);
        garagePanel(canvas, mm);
        levelPanel(canvas, mm);
        settingsPanel(canvas, mm);
        loadingPanel(canvas, mm);
        rewardPicture(canvas, mm);
        topBar(canvas, mm);
    }

  private:
    // A click handler that reaches the menu controller, if it is still there.
    template <class F> std::function<void()> onMenu(F f) {
        // The Ref is copied into a local so that the lambda holds the Ref and not the builder,
        // which is gone by the time of the first click. If the controller has gone too, the click
        // does nothing.
        Ref<MenuManager> menu = menu_;
        return [menu, f] {
            if (MenuManager* m = menu.get()) f(*m);
        };
    }

    void adverts() {
        // The service survives every scene change; later copies of it remove themselves.
        SceneObject& service = scene_.createObject("AdService");
        auto& ads = service.addComponent<InterstitialAds>();
        // The advert units of this run, where the configuration names them.
        const AdSettings& units = AdNetworks::of(scene_.engine()).settings();
        // Each unit id is optional. One that the configuration leaves out keeps the value the
        // component was created with, so a partial configuration replaces just the ids it names.
        if (units.bannerAdId) ads.bannerAdId = *units.bannerAdId;
        if (units.interstitialAdId) ads.interstitialAdId = *units.interstitialAdId;
        if (units.nativeExpressAdViewID) ads.nativeExpressAdViewId = *units.nativeExpressAdViewID;
        // The rewarded unit goes to the menu controller instead of the advert service, since the
        // main menu's WATCH VIDEO button calls the controller's showRewardedVideo.
        if (units.rewardedAdID)
            if (MenuManager* m = menu_.get()) m->rewardedAdId = *units.rewardedAdID;
    }

    void music() {
        SceneObject& o = scene_.createObject("Music");
        o.addComponent<KeepMusic>();
        auto& source = o.addComponent<AudioSource>();
        source.clip = makeAudioClip("menu-theme", "music", 64.0f);
        source.loop = true;
        source.playOnCreate = true;
        source.volume = 0.5f;
    }

    // Sets up the 3D side of the garage: the trucks on show, the camera and the helpers that link
    // them to the garage panel. The panel does not exist yet, so the showcase's cards and the
    // `panel` fields of showcase and framing stay empty here, and garagePanel fills them in
    // through the two stored pointers.
    void garage3d(MenuManager& mm) {
        SceneObject& garage = scene_.createObject("Garage");
        buildGarageBackdrop(garage);
        SceneObject& focus = garage.createChild("ShowPoint");
        // One point serves as the orbit camera's target and as the framing's show point. It lies
        // 1.5 above the garage's origin, so the camera looks at the truck's body rather than at
        // the ground under it.
        focus.setLocalPosition({0.0f, 1.5f, 0.0f});
        // The trucks share one spot and are told apart by which of them is active; at the start
        // that is truck 1, matching the first card in garagePanel. They are stored in order, so
        // truck k is at index k - 1 of the controller's list. The content must hold vehicle data
        // for each number up to kTruckCount, as the result is dereferenced directly.
        for (int k = 1; k <= kTruckCount; ++k) {
            SceneObject& truck = garage.createChild("GarageTruck" + std::to_string(k));
            truck.setLocalPosition({0.0f, 0.1f, 0.0f});
            // turned so that the camera sees its front three-quarters
            truck.setEulerAngles({0.0f, kShowYaw, 0.0f});
            looks::truckModel(truck, *content_.vehicles.truck(k), k);
            truck.setActive(k == 1);
            mm.vehicles.push_back(truck.ref());
        }
        // The showcase gets the same models in the same order as the controller. garagePanel later
        // adds the cards in that order too, so that model i and card i belong to the same truck;
        // keep the two loops in step.
        showcase_ = &garage.addComponent<GarageShowcase>();
        for (const auto& model : mm.vehicles)
            showcase_->models.push_back(model);
        SceneObject& camera = scene_.createObject("Main Camera");
        camera.setPosition({-9.0f, 5.0f, -11.0f});
        camera.setEulerAngles({18.0f, 40.0f, 0.0f});
        camera.addComponent<Camera>();
        auto& orbit = camera.addComponent<GarageOrbitCamera>();
        orbit.target = focus.ref();
        orbit.isGarage = true;
        orbit.canDrag = true;
        // The starting distance has to stay between the two limits below it: 15 lies between 9 and
        // 24.
        orbit.distance = 15.0f;
        orbit.minDistance = 9.0f;
        orbit.maxDistance = 24.0f;
        orbit.yMinLimit = 5;
        orbit.yMaxLimit = 60;
        // This is the yaw that kShowYaw counts on: 35 + 140 = 175. Change the two together, or the
        // camera no longer sees the cab from the front.
        orbit.newXValue = 35.0f;
        orbit.xSpeed = 40.0f;
        orbit.ySpeed = 20.0f;
        orbit.pinchSpeed = 0.5f;
        framing_ = &camera.addComponent<GarageFraming>();
        framing_->orbit = orbit.ref<GarageOrbitCamera>();
        framing_->showPoint = focus.ref();
        // The card's margin and width, 60 + 440 = 500, are the strip at the right that the card
        // hides from view in the full-size layout.
        framing_->coveredWidth = kCardMargin + kCardWidth;
        auto& swing = camera.addComponent<BrowseSwing>();
        swing.orbit = orbit.ref<GarageOrbitCamera>();
        if (MenuManager* m = menu_.get())
            if (auto* anim = m->object().getComponent<AnimationPlayer>())
                swing.anim = anim->ref<AnimationPlayer>();
    }

    void topBar(SceneObject& canvas, MenuManager& mm) {
        SceneObject& coins = ui::coinBar(canvas, "coins_Text");
        mm.coinsText = coins.getComponent<Text>()->ref<Text>();
    }

    void mainMenu(SceneObject& canvas, MenuManager& mm) {
        // The backdrop's alpha of 0.55 lets the garage and its truck show through behind the menu,
        // unlike the level and settings panels, which are nearly opaque at 0.92.
        SceneObject& p = ui::panel(&canvas, scene_, "mainMenu", {0.02f, 0.04f, 0.08f, 0.55f});
        mm.mainMenu = p.ref();
        // The title and the buttons stand in a column left of the middle, where the truck on
        // show stands in the clear.
        // On a phone the column moves in from the edge and closes up.
        constexpr float kColumn = -330.0f, kPhoneColumn = -250.0f;
        // This is the pattern of the whole file: the inner call places an element for a large
        // screen, and ui::compact adds its place on a phone, with a font size where the text
        // changes too. A Place is an offset and a size, then an optional anchor in the parent and
        // a pivot in the element. An offset of larger y lies further down.
        ui::compact(ui::label(p, "GameTitle", "HAULROAD", {{kColumn, -230}, {600, 110}}, 96.0f,
                              {1.0f, 0.72f, 0.2f, 1}),
                    {{kPhoneColumn, -187}, {420, 50}}, 50.0f);
        ui::compact(ui::label(p, "Tagline", "126 deliveries. One county. Your truck.",
                              {{kColumn, -160}, {600, 40}}, 26.0f, colors::kDim),
                    {{kPhoneColumn, -147}, {440, 26}});
        const Place big{{kColumn, -80}, {320, 64}};
        ui::compact(ui::button(p, "Play", "PLAY", big, onMenu([](MenuManager& m) { m.play(); }),
                               colors::kButton, 32),
                    {{kPhoneColumn, -100}, {300, 58}}, 30.0f);
        const char* names[] = {"NextLevel", "Settings", "RateUs", "Quit"};
        const char* captions[] = {"JOBS", "SETTINGS", "RATE US", "QUIT"};
        // The three arrays are read with one index, so an entry added to one needs its partner in
        // the others, and the loop's count must follow. Index 3 is Quit, which the loop colors as
        // a warning.
        const std::function<void(MenuManager&)> calls[] = {
            [](MenuManager& m) { m.openLevelSelection(); },
            [](MenuManager& m) { m.openSettings(); }, [](MenuManager& m) { m.rateUs(); },
            [](MenuManager& m) { m.quit(); }};
        // On a large screen the buttons stand at y -8, 58, 124 and 190: a step of 66 for a height
        // of 56 leaves gaps of 10. On a phone the step of 60 leaves gaps of 4.
        for (int i = 0; i < 4; ++i)
            ui::compact(ui::button(p, names[i], captions[i],
                                   {{kColumn, -8.0f + 66.0f * i}, {320, 56}}, onMenu(calls[i]),
                                   i == 3 ? colors::kBad : colors::kButtonQuiet),
                        {{kPhoneColumn, -40.0f + 60.0f * i}, {300, 56}});
        // on a phone both stand in the bottom right corner, clear of the column
        ui::compact(ui::button(p, "ShowRewardedAd", "WATCH VIDEO  +500",
                               {{30, -30}, {300, 56}, {0, 1}, {0, 1}},
                               onMenu([](MenuManager& m) { m.showRewardedVideo(); }),
                               colors::kGood),
                    {{-30, -86}, {300, 56}, {1, 1}, {1, 1}});
        SceneObject& more =
            ui::button(p, "callAd", "MORE GAMES", {{-30, -30}, {240, 56}, {1, 1}, {1, 1}}, nullptr,
                       colors::kButtonQuiet);
        ui::compact(more, {{-30, -20}, {240, 56}, {1, 1}, {1, 1}});
        // The component lives on the button it serves, so the button is created without a handler
        // and gets one afterwards, when there is a CrossPromotion to refer to. This click goes to
        // that component and not to the menu controller, which is why it does not use onMenu.
        auto& promo = more.addComponent<CrossPromotion>();
        Ref<CrossPromotion> promoRef = promo.ref<CrossPromotion>();
        more.getComponent<Button>()->onClick.push_back([promoRef] {
            if (CrossPromotion* a = promoRef.get()) a->callAd();
        });
    }

    void garagePanel(SceneObject& canvas, MenuManager& mm) {
        SceneObject& p = ui::panel(&canvas, scene_, "vehicleSelectionPanel");
        mm.vehicleSelectionPanel = p.ref();
        // On a plate of its own, clear of the roof's lamps and their cables behind it.
        ui::label(p, "GarageTitle", "GARAGE", {{30, 12}, {230, 64}, {0, 0}, {0, 0}}, 48.0f)
            .getComponent<UiRect>()
            ->background = {0.0f, 0.0f, 0.0f, 0.55f};
        // The cards are made in a first loop and linked in a second one, because a browse button
        // needs references to its neighbours: the first card leads back to the last, which would
        // not exist yet in a single loop.
        std::vector<SceneObject*> cards;
        for (int k = 1; k <= kTruckCount; ++k)
            cards.push_back(&truckCard(p, k));
        showcase_->panel = p.ref();
        framing_->panel = p.ref();
        for (SceneObject* c : cards)
            showcase_->cards.push_back(c->ref());
        // The neighbours wrap around at both ends. With ten trucks, k = 10 gives a next index of
        // 10 % 10 = 0, the first card, and k = 1 gives a previous index of (1 + 10 - 2) % 10 = 9,
        // the last. Adding kTruckCount keeps the left side of % from going negative, where C++
        // would give -1 as the index.
        for (int k = 1; k <= kTruckCount; ++k) {
            SceneObject* here = cards[static_cast<std::size_t>(k - 1)];
            SceneObject* next = cards[static_cast<std::size_t>(k % kTruckCount)];
            SceneObject* prev =
                cards[static_cast<std::size_t>((k + kTruckCount - 2) % kTruckCount)];
            ui::compact(browse(*here, "NextWeapon", ">",
                               {{170, -25}, {64, 64}, {0.5f, 0.5f}, {0.5f, 0.5f}}, *here, *next,
                               true),
                        {{190, 10}, {60, 60}});
            ui::compact(browse(*here, "PrevWeapon", "<",
                               {{-170, -25}, {64, 64}, {0.5f, 0.5f}, {0.5f, 0.5f}}, *here, *prev,
                               false),
                        {{-190, 10}, {60, 60}});
            // Browse buttons are children of their card and go in and out of sight with it, so one
            // active card means one pair of arrows on the screen. Card 1 matches the truck left
            // active in garage3d.
            here->setActive(k == 1);
        }
        // On a phone the card takes the right side from top to bottom, and the way on stands
        // beside the way back.
        ui::compact(
            ui::button(p, "LevelSelection", "CHOOSE A JOB", {{-40, -40}, {300, 64}, {1, 1}, {1, 1}},
                       onMenu([](MenuManager& m) { m.showLevelSelection(); }), colors::kButton, 28),
            {{230, -10}, {240, 58}, {0, 1}, {0, 1}}, 26.0f);
        ui::compact(ui::button(p, "Back", "BACK", {{40, -40}, {180, 64}, {0, 1}, {0, 1}},
                               onMenu([](MenuManager& m) { m.back(); }), colors::kButtonQuiet),
                    {{30, -10}, {180, 58}, {0, 1}, {0, 1}});
        p.setActive(false);
    }

    SceneObject& truckCard(SceneObject& panel, int k) {
        // Trucks are numbered from 1 and the offers are indexed from 0, so the content needs an
        // offer for each number up to kTruckCount. A price of zero is what marks a truck as free
        // from the start; nothing else in the card decides it.
        const TruckOffer& offer = content_.trucks[static_cast<std::size_t>(k - 1)];
        const bool free = offer.price == 0;
        SceneObject& card =
            ui::box(panel, std::to_string(k),
                    {{-kCardMargin, 0}, {kCardWidth, 480}, {1, 0.5f}, {1, 0.5f}}, colors::kCard);
        // on a phone: below the coin counter, down to the bottom edge
        ui::compact(card, {{-20, 66}, {kCardWidth + 20, 358}, {1, 0}, {1, 0}});
        ui::compact(ui::label(card, "Name", offer.name, {{0, -200}, {400, 50}}, 34.0f),
                    {{0, -152}, {420, 40}}, 30.0f);
        ui::compact(ui::label(card, "Number", "Truck " + std::to_string(k) + " of 10",
                              {{0, -160}, {400, 30}}, 20.0f, colors::kDim),
                    {{0, -118}, {420, 26}});
        ui::compact(
            ui::label(card, "Blurb", offer.blurb, {{0, -118}, {380, 48}}, 18.0f, colors::kDim),
            {{0, -82}, {440, 44}});
        figures(card, k);

        // The select button: its picture is off while the truck is locked.
        SceneObject& select =
            ui::picture(card, "Select", ui::captionTexture("select", colors::kGood, "SELECT"),
                        {{0, 60}, {260, 64}});
        ui::compact(select, {{0, 112}, {240, 56}});
        // Both sides of the card are built for any truck, and the price decides which one shows. A
        // free truck has its select picture on and its buy side hidden; a truck with a price
        // starts the other way round.
        select.getComponent<Image>()->setEnabled(free);
        auto& selectButton = select.addComponent<Button>();
        Ref<SceneObject> selectRef = select.ref();
        // Choosing a truck leads on to choosing a job.
        selectButton.onClick.push_back(onMenu([selectRef](MenuManager& m) {
            // The controller is given the select object itself and not a truck number. The job
            // panel is opened afterwards in a separate step, which does not depend on what
            // selectTruck did.
            if (SceneObject* s = selectRef.get()) m.selectTruck(s);
            if (SceneObject* jobs = m.levelSelectionPanel.get()) jobs->setActive(true);
        }));
        select.addComponent<PictureGatedButton>();

        // The buy side, where the select button would be: a locked truck shows its price.
        // The "LOCKED" badge sits in the "Buy" panel, which a purchase hides at once.
        // On a phone the badge and the caption share a line above the price.
        SceneObject& buy = ui::box(card, "Buy", {{0, 90}, {380, 150}}, {0.2f, 0.1f, 0.05f, 0.6f});
        ui::compact(buy, {{0, 128}, {440, 100}});
        SceneObject& badge = ui::box(buy, "LockedBadge", {{0, -48}, {130, 34}}, colors::kBad);
        ui::compact(badge, {{-140, -30}, {120, 28}});
        ui::compact(ui::label(badge, "Caption", "LOCKED", {{0, 0}, {124, 30}}, 20.0f),
                    {{0, 0}, {116, 26}});
        ui::compact(ui::label(buy, "BuyCaption", "BUY THIS TRUCK", {{0, -8}, {360, 30}}, 22.0f),
                    {{60, -30}, {260, 26}}, 20.0f);
        // The price is the button's caption, and the button is created without a handler because
        // the handler has to pass the button itself to buyTruck. It therefore needs a Ref that can
        // be taken only once the button exists. The coin sits at the left end: centered at -90 and
        // 30 wide, it spans -105 to -75 inside an edge at -110.
        SceneObject& buyButton = ui::button(card, "BuyWeapon", std::to_string(offer.price),
                                            {{0, 125}, {220, 56}}, nullptr, colors::kButton, 28);
        ui::compact(buyButton, {{0, 147}, {220, 56}});
        ui::picture(buyButton, "Coin", ui::coinPicture(), {{-90, 0}, {30, 30}});
        Ref<SceneObject> buyRef = buyButton.ref();
        buyButton.getComponent<Button>()->onClick.push_back(onMenu([buyRef](MenuManager& m) {
            if (SceneObject* b = buyRef.get()) m.buyTruck(b);
        }));
        // on a phone beside the card, over the garage, where the card has no room left
        ui::compact(ui::label(card, std::string(MenuManager::kMissingCoins), "",
                              {{0, 184}, {400, 30}}, 20.0f, {1.0f, 0.55f, 0.45f, 1.0f}),
                    {{-12, 60}, {320, 36}, {0, 0.5f}, {1, 0.5f}})
            .setActive(false);
        if (free) {
            buy.setActive(false);
            buyButton.setActive(false);
        } else {
            // A truck with a price gets an extra child whose OwnedTruckCard knows the three
            // objects that differ between locked and owned: the select button, the price button
            // and the buy panel. A free truck has no such child, since its card is already in the
            // owned look.
            SceneObject& lock = card.createChild("Lock");
            auto& unlock = lock.addComponent<OwnedTruckCard>();
            unlock.selectButton = select.ref();
            unlock.priceDisplay = buyButton.ref();
            unlock.pricePanel = buy.ref();
        }
        return card;
    }

    // What a buyer compares: the measured figures with a full tanker, each with a bar that is
    // full for the best truck of the ten.
    void figures(SceneObject& card, int k) {
        const auto& all = content_.truckFigures;
        // Without measured figures for this truck the card simply has no table: with nine entries,
        // card 10 returns here. As k starts at 1, passing this check also means the list is not
        // empty, which the call to front() below relies on.
        if (all.size() < static_cast<std::size_t>(k)) return;
        const TruckFigures& f = all[static_cast<std::size_t>(k - 1)];
        TruckFigures best = all.front();
        for (const TruckFigures& o : all) {
            // A higher top speed is better, but for the other three figures a lower value is,
            // hence one max and three min. Each field is searched on its own, so `best` may mix
            // the figures of several trucks.
            best.topKmh = std::max(best.topKmh, o.topKmh);
            best.to50Seconds = std::min(best.to50Seconds, o.to50Seconds);
            best.brake50Meters = std::min(best.brake50Meters, o.brake50Meters);
            best.turningMeters = std::min(best.turningMeters, o.turningMeters);
        }
        char text[4][64];
        std::snprintf(text[0], sizeof text[0], "Top speed %.0f km/h",
                      static_cast<double>(f.topKmh));
        std::snprintf(text[1], sizeof text[1], "0-50 km/h %.1f s",
                      static_cast<double>(f.to50Seconds));
        std::snprintf(text[2], sizeof text[2], "Brakes 50-0 %.0f m",
                      static_cast<double>(f.brake50Meters));
        std::snprintf(text[3], sizeof text[3], "Turns in %.1f m",
                      static_cast<double>(f.turningMeters));
        // Each share is 1 for the best truck and smaller for the rest, so the division is turned
        // round where lower is better. If the quickest truck needs 8 s to reach 50 km/h and this
        // one 10 s, the share is 8 / 10 = 0.8.
        const float share[4] = {f.topKmh / best.topKmh, best.to50Seconds / f.to50Seconds,
                                best.brake50Meters / f.brake50Meters,
                                best.turningMeters / f.turningMeters};
        const char* names[4] = {"TopSpeed", "PullAway", "Braking", "Turning"};
        // between the browse buttons, which stand at either side of the card
        SceneObject& table = ui::box(card, "Figures", {{0, -42}, {270, 96}});
        ui::compact(table, {{0, 12}, {300, 112}});
        ui::compact(ui::label(table, "Caption", "WITH A FULL TANKER", {{0, -40}, {270, 16}}, 14.0f,
                              colors::kDim),
                    {{0, -44}, {300, 22}}, 18.0f);
        for (int i = 0; i < 4; ++i) {
            const float y = -18.0f + 21.0f * static_cast<float>(i);
            // A share of 0.8 fills 84 * 0.8 = 67.2 units of the bar. The lower limit of 0.05 keeps
            // a sliver of 4.2 units visible for a very weak figure, and the upper limit keeps the
            // fill inside its bar.
            const float fill = 84.0f * std::clamp(share[i], 0.05f, 1.0f);
            SceneObject& row = ui::box(table, names[i], {{0, y}, {270, 20}});
            ui::compact(row, {{0, -20.0f + 22.0f * static_cast<float>(i)}, {300, 22}});
            ui::compact(ui::label(row, "Figure", text[i], {{-45, 0}, {180, 20}}, 15.0f),
                        {{-50, 0}, {196, 22}}, 18.0f);
            // The pivot of 0 in x puts the bar's left edge at the offset, so it runs from 50 to
            // 134, just inside the row's edge at 135. The fill below uses the same offset and
            // pivot and therefore grows to the right from the same edge; move both together.
            ui::compact(ui::box(row, "Bar", {{50, 0}, {84, 8}, {0.5f, 0.5f}, {0.0f, 0.5f}},
                                {1.0f, 1.0f, 1.0f, 0.15f}),
                        {{60, 0}, {84, 8}, {0.5f, 0.5f}, {0.0f, 0.5f}});
            ui::compact(ui::box(row, "Fill", {{50, 0}, {fill, 8}, {0.5f, 0.5f}, {0.0f, 0.5f}},
                                colors::kButton),
                        {{60, 0}, {fill, 8}, {0.5f, 0.5f}, {0.0f, 0.5f}});
        }
    }

    SceneObject& browse(SceneObject& card, const char* name, const char* caption, Place place,
                        SceneObject& leaving, SceneObject& showing, bool forward) {
        // Both cards are fixed when the button is built, so a click does no index arithmetic. The
        // handler hides the card it leaves before it shows the other; `forward` merely picks which
        // of the controller's two show calls is made.
        Ref<SceneObject> from = leaving.ref();
        Ref<SceneObject> to = showing.ref();
        return ui::button(card, name, caption, place, onMenu([from, to, forward](MenuManager& m) {
                              m.hideTruck(from.get());
                              if (forward)
                                  m.showNextTruck(to.get());
                              else
                                  m.showPreviousTruck(to.get());
                          }),
                          colors::kButtonQuiet, 36);
    }

    // One panel holds the mode choice and the six level grids as siblings. The controller gets the
    // panel, the mode choice and the list of grids, and switches between them. The grids start
    // hidden, while the mode choice stays active inside the hidden panel, so it is what appears
    // when the panel opens.
    void levelPanel(SceneObject& canvas, MenuManager& mm) {
        SceneObject& p =
            ui::panel(&canvas, scene_, "levelSelectionPanel", {0.03f, 0.05f, 0.09f, 0.92f});
        mm.levelSelectionPanel = p.ref();

        SceneObject& modes = ui::panel(&p, scene_, "modepanel");
        mm.modePanel = modes.ref();
        title(modes, "ModesTitle", "CHOOSE A MODE");
        for (int k = 1; k <= 6; ++k) {
            const int col = (k - 1) % 3;
            const int row = (k - 1) / 3;
            // Six tiles in two rows of three. Mode 5 has column (5 - 1) % 3 = 1 and row (5 - 1) /
            // 3 = 1, which puts it at x = 0 and y = 85.
            const Place place{{-330.0f + 330.0f * col, -95.0f + 180.0f * row}, {300, 160}};
            std::function<void()> click =
                k < 6 ? onMenu([k](MenuManager& m) { m.chooseMode(k); })
                      // Choosing mode 6 alone shows nothing: clear the choice, choose 6, open it.
                      : onMenu([](MenuManager& m) {
                            m.closeModeGrids();
                            m.chooseMode(6);
                            m.next();
                        });
            SceneObject& tile = ui::button(modes, "Modes" + std::to_string(k), "", place, click,
                                           colors::kButtonQuiet);
            ui::compact(tile, {{-305.0f + 305.0f * col, -95.0f + 136.0f * row}, {290, 128}});
            ui::compact(ui::label(tile, "Number", "MODE " + std::to_string(k),
                                  {{0, -52}, {280, 30}}, 22.0f, colors::kDim),
                        {{0, -44}, {280, 26}});
            ui::compact(ui::label(tile, "Name", kModeNames[static_cast<std::size_t>(k - 1)],
                                  {{0, -16}, {280, 40}}, 30.0f, {1.0f, 0.75f, 0.25f, 1.0f}),
                        {{0, -14}, {280, 34}}, 28.0f);
            ui::compact(ui::label(tile, "Jobs", std::to_string(levelCount(k)) + " jobs",
                                  {{0, 22}, {280, 28}}, 22.0f),
                        {{0, 16}, {280, 26}});
            SceneObject& progress =
                ui::label(tile, "Progress", "", {{0, 54}, {280, 28}}, 22.0f, colors::kDim);
            ui::compact(progress, {{0, 42}, {280, 26}});
            // The label is created empty, and ModeProgress is told which mode it speaks for and
            // how many levels that mode has. The total comes from the same levelCount as the
            // "jobs" line above it, so the two agree.
            auto& shown = progress.addComponent<ModeProgress>();
            shown.mode = k;
            shown.levels = levelCount(k);
        }
        ui::compact(ui::button(modes, "Next", "CONTINUE", {{-40, -40}, {240, 60}, {1, 1}, {1, 1}},
                               onMenu([](MenuManager& m) { m.next(); }), colors::kGood),
                    {{-30, -14}, {240, 58}, {1, 1}, {1, 1}});
        backButton(modes, "Back", "BACK", 180, onMenu([](MenuManager& m) { m.back(); }));

        for (int k = 1; k <= 6; ++k)
            mm.gameModes.push_back(levelGrid(p, modes, k).ref());
        p.setActive(false);
    }

    SceneObject& levelGrid(SceneObject& panel, SceneObject& modes, int mode) {
        SceneObject& grid = ui::panel(&panel, scene_, "gameModes" + std::to_string(mode));
        title(grid, "GridTitle",
              "MODE " + std::to_string(mode) + ": " +
                  kModeNames[static_cast<std::size_t>(mode - 1)]);
        // The tiles fill the grid row by row from an index that starts at 0, while level numbers
        // start at 1. Level 10 has index 9, so column 1 and row 1, which gives x = -490 + 140 =
        // -350 and y = -215 + 80 = -135. The eight columns run from -490 to 490, centered on the
        // panel.
        const int count = levelCount(mode);
        const int columns = 8;
        auto placeOf = [&](int index) {
            const int col = index % columns;
            const int row = index / columns;
            return Place{{-490.0f + 140.0f * static_cast<float>(col),
                          -215.0f + 80.0f * static_cast<float>(row)},
                         {120, 66}};
        };
        // Closer together on a phone, under a smaller title: six rows of eight fill its height,
        // and the way back takes the corner the longest grid leaves free.
        auto phonePlaceOf = [&](int index) {
            const int col = index % columns;
            const int row = index / columns;
            return Place{{-413.0f + 118.0f * static_cast<float>(col),
                          -134.0f + 63.0f * static_cast<float>(row)},
                         {112, 58}};
        };
        for (int n = 1; n <= count; ++n) {
            // Mode 1 keeps names without a mode number: its third level is PlayLevel3, while the
            // third of mode 2 is PlayM2Level3. Objects are looked up by these names, so they must
            // not be changed on their own.
            const std::string name =
                mode == 1 ? "PlayLevel" + std::to_string(n)
                          : "PlayM" + std::to_string(mode) + "Level" + std::to_string(n);
            SceneObject& b =
                ui::button(grid, name, "", placeOf(n - 1),
                           onMenu([mode, n](MenuManager& m) { m.playLevel(mode, n); }), kTileOpen);
            ui::compact(b, phonePlaceOf(n - 1));
            // This must come before anything else is added to the button: the open and locked
            // looks have to be its children 0 and 1. The Delivered strip follows as a later child.
            levelTile(b, std::to_string(n));
            SceneObject& done =
                ui::box(b, "Delivered", {{0, -3}, {112, 16}, {0.5f, 1}, {0.5f, 1}}, colors::kGood);
            ui::compact(done, {{0, -1}, {108, 21}, {0.5f, 1}, {0.5f, 1}});
            ui::compact(ui::label(done, "Caption", "DELIVERED", {{0, 0}, {110, 16}}, 13.0f),
                        {{0, 0}, {106, 21}}, 18.0f);
            // The mark and the lock each carry the mode and level, the same pair that the click
            // passes to playLevel. All three must name the same level, or a tile would show the
            // state of one job and start another.
            auto& mark = done.addComponent<DeliveredMark>();
            mark.mode = mode;
            mark.level = n;
            auto& lock = b.addComponent<ModeLevelLock>();
            lock.mode = mode;
            lock.level = n;
        }
        if (mode == 1) {
            // A teaser that nothing ever opens: it compares against a key no one writes.
            SceneObject& soon =
                ui::button(grid, "ComingSoon", "", placeOf(count), nullptr, kTileOpen);
            // The levels use the indices 0 to count - 1, so index `count` is the first free cell
            // after the last of them, in both layouts.
            ui::compact(soon, phonePlaceOf(count));
            levelTile(soon, "SOON");
            soon.addComponent<LevelLock>().level = LevelLock::kDefaultProgress + 1;
        }
        // The grid's way back needs the mode choice, which is its sibling and not its parent. It
        // is therefore passed in and kept as a Ref, and shown again once the grids are closed.
        Ref<SceneObject> modesRef = modes.ref();
        ui::compact(backButton(grid, "BackModes", "MODES", 200, onMenu([modesRef](MenuManager& m) {
                                   m.closeModeGrids();
                                   if (SceneObject* o = modesRef.get()) o->setActive(true);
                               })),
                    {{-12, -4}, {110, 58}, {1, 1}, {1, 1}});
        grid.setActive(false);
        return grid;
    }

    // A level tile's two looks: child 0 open (the number), child 1 locked (the number dimmed
    // beside a padlock), which is the authored look until the lock display opens the tile.
    static void levelTile(SceneObject& tile, const std::string& number) {
        ui::compact(ui::label(tile, "Open", number, {{0, -7}, {116, 44}}, 30.0f),
                    {{0, -9}, {100, 34}}, 24.0f)
            .setActive(false);
        // The locked look is as large as the tile, 120 by 66, so it covers the open color while it
        // is active. It starts active and the number of the open look starts hidden, so a tile
        // reads as locked until something opens it.
        SceneObject& locked = ui::box(tile, "Lock", {{0, 0}, {120, 66}}, kTileLocked);
        ui::compact(locked, {{0, 0}, {112, 58}});
        // a word (SOON) in a smaller hand than a number, so that it keeps clear of the padlock
        const bool word = number.size() > 2;
        // More than two characters count as a word, so a level number is expected to stay below
        // 100. The number's field of 70 around -22 ends at 13 and SOON's field of 64 around -24
        // ends at 8; the padlock, 30 wide around 34, begins at 19.
        ui::compact(ui::label(locked, "Number", number,
                              {{word ? -24.0f : -22.0f, 0}, {word ? 64.0f : 70.0f, 56}},
                              word ? 19.0f : 26.0f, kNumberDim),
                    {{word ? -21.0f : -20.0f, 0}, {word ? 60.0f : 62.0f, 48}},
                    word ? 18.0f : 24.0f);
        ui::compact(padlock(locked, {34, 2}), {{32, 2}, {30, 34}});
    }

    // A padlock drawn from boxes: the shackle over the body.
    static SceneObject& padlock(SceneObject& parent, glm::vec2 at) {
        const glm::vec4 steel{0.75f, 0.78f, 0.84f, 1.0f};
        // The pieces are placed around the center of a 30 by 34 box. The shackle's sides reach
        // down to -2 and the body begins at -4, so they overlap by 2 and no gap shows. The top
        // piece is 22 wide to meet the outer edges of the sides at -11 and 11. The keyhole comes
        // after the body, which takes up the same place.
        SceneObject& lock = ui::box(parent, "Padlock", {at, {30, 34}});
        ui::box(lock, "ShackleLeft", {{-9, -9}, {4, 14}}, steel);
        ui::box(lock, "ShackleRight", {{9, -9}, {4, 14}}, steel);
        ui::box(lock, "ShackleTop", {{0, -15}, {22, 4}}, steel);
        ui::box(lock, "Body", {{0, 6}, {28, 20}}, {0.85f, 0.66f, 0.2f, 1.0f});
        ui::box(lock, "Keyhole", {{0, 6}, {4, 9}}, {0.2f, 0.15f, 0.05f, 1.0f});
        return lock;
    }

    void settingsPanel(SceneObject& canvas, MenuManager& mm) {
        SceneObject& p = ui::panel(&canvas, scene_, "settingsPanel", {0.03f, 0.05f, 0.09f, 0.92f});
        mm.settingsPanel = p.ref();
        title(p, "SettingsTitle", "SETTINGS");

        // On a phone each group's caption stands at the left of its row.
        caption(p, "SoundTitle", "SOUND", -215, -128);
        // The controller keeps both pictures so that it can change the switch's look when the
        // sound changes. The switch is created with the "on" picture.
        mm.soundOnPicture = ui::captionTexture("sound-on", colors::kGood, "SOUND ON");
        mm.soundOffPicture = ui::captionTexture("sound-off", colors::kBad, "SOUND OFF");
        // The check box takes the left of the switch, its picture the rest.
        SceneObject& sound =
            ui::picture(p, "sound_Toggle", mm.soundOnPicture, {{0, -165}, {280, 56}});
        ui::compact(sound, {{-110, -128}, {280, 56}});
        auto& toggle = sound.addComponent<Toggle>();
        // A toggle's handler takes the new value, so onMenu's handler without parameters does not
        // fit and the Ref is captured directly. The value is ignored: the controller flips its own
        // sound state, and does not take it from the check box.
        toggle.onValueChanged.push_back([menu = menu_](bool) {
            if (MenuManager* m = menu.get()) m->toggleSound();
        });
        mm.soundToggle = toggle.ref<Toggle>();

        caption(p, "ControlsTitle", "DRIVING CONTROLS", -95, -62);
        // A choice's button: child 0 the mark shown while it is chosen, child 1 the mark shown
        // while it is not. On a phone the three of a row stand right of its caption.
        auto choice = [&](const char* name, const char* text, int column, float y, float phoneY,
                          std::function<void()> click) -> SceneObject& {
            // Columns 0, 1 and 2 stand at x -250, 0 and 250, and on a phone at -120, 90 and 300,
            // which leaves the left side of the row to its caption. Both rows of choices, controls
            // and quality, come from this one lambda.
            SceneObject& b = ui::button(p, name, text, {{-250.0f + 250.0f * column, y}, {220, 60}},
                                        std::move(click), colors::kButtonQuiet);
            ui::compact(b, {{-120.0f + 210.0f * column, phoneY}, {200, 56}});
            SceneObject& mark = ui::box(b, "Chosen", {{0, 44}, {130, 24}}, colors::kGood);
            ui::compact(mark, {{0, 40}, {120, 24}});
            ui::compact(ui::label(mark, "Caption", "CHOSEN", {{0, 0}, {126, 22}}, 16.0f),
                        {{0, 0}, {116, 24}});
            // The two marks are added in this order and at the same spot, and a choice starts as
            // not chosen. The second one has neither color nor caption, but it must exist to be
            // child 1.
            mark.setActive(false);
            ui::compact(ui::box(b, "NotChosen", {{0, 44}, {130, 24}}), {{0, 40}, {120, 24}});
            return b;
        };
        mm.arrowButton = choice("Arrows", "ARROWS", 0, -40, -50,
                                onMenu([](MenuManager& m) { m.chooseArrows(); }))
                             .ref();
        mm.steeringButton = choice("Steering", "WHEEL", 1, -40, -50,
                                   onMenu([](MenuManager& m) { m.chooseSteering(); }))
                                .ref();
        mm.tiltButton =
            choice("TiltA", "TILT", 2, -40, -50, onMenu([](MenuManager& m) { m.chooseTilt(); }))
                .ref();
        ui::compact(ui::label(p, "NoTiltSensor", TiltNote::kText, {{505, -40}, {260, 64}}, 18.0f,
                              colors::kDim),
                    {{-360, -10}, {220, 68}})
            .addComponent<TiltNote>();

        caption(p, "QualityTitle", "GRAPHICS", 50, 50);
        // The quality settings live on an object of the scene and not under the panel, so hiding
        // the panel does not switch them off. Their buttons are on the panel and reach them
        // through a Ref, because these clicks go to Settings and not to the menu controller.
        SceneObject& qualityObject = scene_.createObject("QualitySettings");
        Settings& quality = qualityObject.addComponent<Settings>();
        auto& marks = qualityObject.addComponent<QualityMarks>();
        Ref<Settings> qualityRef = quality.ref<Settings>();
        const char* levels[] = {"Low", "Good", "High"};
        for (int id = 0; id < 3; ++id) {
            // The id is the quality level itself, 0 for low, 1 for good and 2 for high. It also
            // picks the caption, the column and the Settings field that gets the button, so the
            // order of the names cannot be changed alone.
            SceneObject& b = choice(levels[id], levels[id], id, 105, 50, [qualityRef, id] {
                if (Settings* q = qualityRef.get()) q->setQualityLevel(id);
            });
            (id == 0   ? quality.lowButton
             : id == 1 ? quality.goodButton
                       : quality.highButton) = b.ref();
            // what each level adds, so that a player knows what to look for
            const char* adds[] = {"No shadows, the shortest view: the fastest",
                                  "Shadows of everything near, a longer view",
                                  "Finer, softer shadows, twice the view, smooth edges"};
            ui::compact(ui::label(p, std::string(levels[id]) + "Adds", adds[id],
                                  {{-250.0f + 250.0f * id, 186}, {230, 44}}, 16.0f, colors::kDim),
                        {{-120.0f + 210.0f * id, 138}, {205, 66}});
            // The first child is the Chosen mark, which holds because `choice` adds it before the
            // other one. The marks are stored in the order of the levels, so index and level are
            // the same number.
            marks.marks.push_back(b.children().front()->ref());
        }
        backButton(p, "Back", "BACK", 180, onMenu([](MenuManager& m) { m.back(); }));
        p.setActive(false);
    }

    void loadingPanel(SceneObject& canvas, MenuManager& mm) {
        SceneObject& p = ui::panel(&canvas, scene_, "loadingPanel", {0.02f, 0.03f, 0.05f, 1.0f});
        mm.loadingPanel = p.ref();
        ui::compact(ui::label(p, "LoadingTitle", "LOADING", {{0, -60}, {600, 60}}, 44.0f),
                    {{0, -90}, {600, 56}}, 40.0f);
        // The frame is 8 larger than the bar in both directions, 808 by 36 around 800 by 28, and
        // so leaves a border of 4. On a phone 708 around 700 keeps it. The frame is added first,
        // with the bar over it.
        ui::compact(ui::box(p, "BarFrame", {{0, 40}, {808, 36}}, {0.2f, 0.2f, 0.24f, 1.0f}),
                    {{0, 0}, {708, 36}});
        SceneObject& bar = ui::picture(p, "Bar", makeTexture("loading-bar", colors::kButton),
                                       {{0, 40}, {800, 28}});
        ui::compact(bar, {{0, 0}, {700, 28}});
        // The bar starts empty to match the "0%" label. From here on LoadingScreen has both,
        // through the references set below, along with the name of the scene it is to load.
        bar.getComponent<Image>()->fillAmount = 0.0f;
        SceneObject& percent = ui::label(p, "Percent", "0%", {{0, 100}, {200, 40}}, 30.0f);
        ui::compact(percent, {{0, 56}, {200, 40}});
        ui::compact(ui::label(p, "Tip", "Tip: stop fully inside the marked zone to deliver.",
                              {{0, 200}, {900, 40}}, 22.0f, colors::kDim),
                    {{0, 140}, {860, 40}});
        auto& loading = p.addComponent<LoadingScreen>();
        loading.loading = bar.getComponent<Image>()->ref<Image>();
        loading.percentLabel = percent.getComponent<Text>()->ref<Text>();
        loading.speed = 1.5f;
        loading.loadScene = std::string(kGameSceneName);
        p.setActive(false);
    }

    void rewardPicture(SceneObject& canvas, MenuManager& mm) {
        SceneObject& picture =
            ui::picture(canvas, "ResultImage", makeTexture("reward", {0.1f, 0.45f, 0.2f, 0.95f}),
                        {{0, 0}, {640, 140}});
        // The message is created empty and the whole picture hidden. The controller gets the
        // picture, not the label, so the label has to stay a child of it.
        ui::label(picture, "Message", "", {{0, 0}, {600, 100}}, 28.0f);
        mm.resultImage = picture.ref();
        picture.setActive(false);
    }

    // A panel's title: top center, clear of the coin counter in the top right corner.
    static void title(SceneObject& panel, const char* name, const std::string& text) {
        ui::compact(ui::label(panel, name, text, {{0, 10}, {760, 56}, {0.5f, 0}, {0.5f, 0}}, 42.0f),
                    {{0, 6}, {520, 44}, {0.5f, 0}, {0.5f, 0}}, 30.0f);
    }
    // A caption over a group of settings: one style for all of them; on a phone at the left of
    // its row, at `phoneY`.
    static void caption(SceneObject& panel, const char* name, const char* text, float y,
                        float phoneY) {
        ui::compact(ui::label(panel, name, text, {{0, y}, {600, 36}}, 26.0f, colors::kDim),
                    {{-360, phoneY}, {220, 30}}, 20.0f);
    }
    // A panel's way back, in its bottom left corner.
    SceneObject& backButton(SceneObject& panel, const char* name, const char* caption, float width,
                            std::function<void()> click) {
        // The button is returned so that a caller can go on with it: levelGrid calls ui::compact
        // on it again, to put its phone version into the bottom right corner instead of the left
        // one.
        return ui::compact(ui::button(panel, name, caption,
                                      {{40, -40}, {width, 60}, {0, 1}, {0, 1}}, std::move(click),
                                      colors::kButtonQuiet),
                           {{30, -14}, {width, 58}, {0, 1}, {0, 1}});
    }

    Scene& scene_;
    const Content& content_;
    Ref<MenuManager> menu_;
    // Both pointers are set by garage3d and used by garagePanel within the same build. They point
    // to components owned by the scene's objects, so the builder must not delete them.
    GarageShowcase* showcase_ = nullptr;
    GarageFraming* framing_ = nullptr;
};

} // namespace

// The builder is gone when this statement ends, while the scene it filled stays. It reads the
// content during the build and hands no reference to it to the components it makes.
void buildMenuScene(Scene& scene, const Content& content) {
    MenuBuilder(scene, content).build();
}

} // namespace hr
