// The game scene: one GameManager with every level object (inactive until chosen), the ten
// trucks, the three trailers, the countdown, the briefing, in-play, pause, won and lost panels
// and their buttons, and the world to drive in. Built from the loaded content.
#include "levels/GameManager.h"
#include "levels/LevelTexts.h"
#include "levels/SceneNames.h"
#include "objectives/ParkingFinishMenu.h"
#include "objectives/PickupRemover.h"
#include "objectives/TeleTyper.h"
#include "objectives/Timer.h"
#include "platform/core/Camera.h"
#include "platform/core/ChaseView.h"
#include "platform/core/EngineNames.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/TruckBuilder.h"
#include "presentation/GarageOrbitCamera.h"
#include "presentation/VehicleHorn.h"
#include "scenes/GameNames.h"
#include "scenes/GarageRequest.h"
#include "scenes/Geometry3d.h"
#include "scenes/LevelObjects.h"
#include "scenes/Looks.h"
#include "scenes/PlayPanels.h"
#include "scenes/Scenes.h"
#include "scenes/SpareTruck.h"
#include "scenes/SpeedReadout.h"
#include "scenes/TiltNote.h"
#include "scenes/TruckShapes.h"
#include "scenes/UiKit.h"
#include "scenes/WorldObjects.h"
#include "state/Coins.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

namespace hr {

namespace {

using ui::Place;
namespace colors = ui::colors;

// Where the trucks and trailers wait while no level has called them out.
constexpr glm::vec3 kParking{0.0f, 0.0f, -60.0f};

// Builds the whole scene in one call of build(). Each step creates objects and stores Refs to them
// in the GameManager's public fields and lists, which is how the manager reaches its levels,
// trucks, trailers, panels and texts. Button handlers go the other way, through a Ref to the
// manager.
class GameBuilder {
  public:
    GameBuilder(Scene& scene, std::shared_ptr<const Content> content)
        : scene_(scene), content_(std::move(content)) {}

    // The order matters in two places: gm_ is set before any panel is built, because onGame copies
    // it into each handler, and inPlay comes before dispatchLine, which copies the play panel's
    // Ref out of the manager.
    void build() {
        SceneObject& managerObject = scene_.createObject("GameManager");
        GameManager& gm = managerObject.addComponent<GameManager>();
        gm_ = gm.ref<GameManager>();
        // Its creation step must follow the level set-up (see SpareTruck).
        scene_.createObject("SpareTruck").addComponent<SpareTruck>();

        buildWorldObjects(scene_, *content_);
        // A scene without a physics world is accepted: the surfaces are then not set and the rest
        // is built as usual.
        if (BulletWorld* physics = BulletWorld::of(scene_))
            physics->setSurfaces(content_->surfaces);
        levels(gm);
        trucks(gm);
        trailers(gm);
        SceneObject& canvas = ui::panel(nullptr, scene_, "Canvas");
        briefing(canvas, gm);
        inPlay(canvas, gm);
        dispatchLine(canvas, gm);
        pause(canvas, gm);
        won(canvas, gm);
        lost(canvas, gm);
        topBar(canvas, gm);
        extras();
    }

  private:
    // Turns a function on the GameManager into a button handler. The Ref is copied into the
    // handler, so it needs neither this builder nor a live manager: if the manager is gone, a
    // press does nothing.
    template <class F> std::function<void()> onGame(F f) {
        Ref<GameManager> gm = gm_;
        return [gm, f] {
            if (GameManager* g = gm.get()) f(*g);
        };
    }

    // Fills three lists for each mode: levels, spawn points and time budgets. Every plan adds one
    // entry to each in the same pass, so one index picks the matching level, start and budget; an
    // entry added to just one list would shift all that follow. Modes count from 1 in names and
    // from 0 in the arrays.
    void levels(GameManager& gm) {
        SceneObject& root = scene_.createObject(kLevelsRoot);
        SceneObject& spawns = scene_.createObject(kSpawnRoot);
        for (int mode = 1; mode <= kModeCount; ++mode) {
            SceneObject& modeRoot = root.createChild("Mode" + std::to_string(mode));
            SceneObject& modeSpawns = spawns.createChild("Mode" + std::to_string(mode));
            const auto modeIndex = static_cast<std::size_t>(mode - 1);
            GameManager::ModeLevels& lists = gm.modes[modeIndex];
            for (const LevelPlan& plan : content_->campaign.modes[modeIndex]) {
                lists.levels.push_back(buildLevelObject(modeRoot, content_, plan).ref());
                SceneObject& spawn = modeSpawns.createChild("M" + std::to_string(mode) + "L" +
                                                            std::to_string(plan.level));
                // The start is a point on the ground plane, set here at a height of 0.05, and the
                // only turn is the plan's yaw about the vertical axis.
                spawn.setPosition(geo::lift(plan.start.at, 0.05f));
                spawn.setEulerAngles({0.0f, plan.start.yaw, 0.0f});
                lists.spawnPoints.push_back(spawn.ref());
                // Minutes and seconds stay a pair and are not summed: a plan of 2 minutes and 30
                // seconds is stored as (2, 30).
                lists.budgets.emplace_back(static_cast<float>(plan.minutes),
                                           static_cast<float>(plan.seconds));
            }
        }
    }

    // Truck numbers start at 1, but the manager's list starts at 0, so truck k is at index k - 1.
    // The content must hold data for every number up to kTruckCount, since the lookup is
    // dereferenced at once.
    void trucks(GameManager& gm) {
        SceneObject& root = scene_.createObject(kVehiclesRoot);
        for (int k = 1; k <= kTruckCount; ++k) {
            const TruckData& data = *content_->vehicles.truck(k);
            TruckOptions options;
            options.name = "Truck" + std::to_string(k);
            options.parent = &root;
            // The trucks wait in a row 6 apart on the positive x side: truck 1 at x = 6, truck 3
            // at x = 18. The trailers wait on the negative side, so the two rows don't meet.
            options.position = kParking + glm::vec3(static_cast<float>(k) * 6.0f, 0.0f, 0.0f);
            // The builder's own visuals are left out because truckLooks adds the body mesh and the
            // wheels.
            options.visuals = false;
            BuiltTruck built = buildTruck(scene_, data, nullptr, options);
            truckLooks(*built.truck, *built.controller, k);
            // Pickups vanish as the truck drives through them.
            built.truck->addComponent<PickupRemover>();
            built.truck->setActive(false);
            gm.vehicles.push_back(built.truck->ref());
        }
        // The scene's own choice when the store names no truck: the free one.
        gm.selectedVehicle = gm.vehicles.front();
    }

    // The body is one mesh at unit scale, picked by the truck's number. The wheels are separate
    // objects made from the controller's data and handed back to the controller, so the two must
    // come from the same truck.
    static void truckLooks(SceneObject& truck, VehicleController& controller, int number) {
        looks::part(truck, "Body", MeshShape::Custom, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f},
                    {1.0f, 1.0f, 1.0f, 1.0f}, truckMeshName(number));
        controller.setWheelVisuals(looks::wheels(truck, controller.data()));
    }

    // Builds the trailers in the order of kinds, and gm.trailers keeps that order: tanker, gas
    // tanker, flatbed. The meshes array runs parallel to it, so a new kind needs an entry at the
    // same place in both, and the array sizes changed.
    void trailers(GameManager& gm) {
        SceneObject& root = scene_.createObject(kTrailersRoot);
        const std::array<TrailerKind, 3> kinds{TrailerKind::Tanker, TrailerKind::GasTanker,
                                               TrailerKind::Flatbed};
        const std::array<std::string_view, 3> meshes{kTankerFrameMesh, kGasTankerMesh,
                                                     kFlatbedMesh};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const TrailerData& d = *content_->vehicles.trailer(kinds[i]);
            SceneObject& t = root.createChild("Trailer" + std::to_string(i + 1));
            t.setTag("Trailer");
            // Trailers stand at x = -20, -26 and -32, on the same line as the trucks.
            t.setPosition(kParking + glm::vec3(-20.0f - 6.0f * static_cast<float>(i), 0.0f, 0.0f));
            t.addComponent<Collider>(trailerShapes(d));
            auto& body = t.addComponent<RigidBody>(d.massKg);
            body.setCenterOfMass(d.centerOfMass);
            body.setDamping(0.0f, 0.1f);
            auto& trailer = t.addComponent<Trailer>(d);
            auto& renderer = looks::paint(t, MeshShape::Custom, {1.0f, 1.0f, 1.0f, 1.0f}, nullptr,
                                          std::string(meshes[i]));
            const Texture plain =
                makeTexture("trailer-plain-" + std::to_string(i), {0.82f, 0.83f, 0.86f, 1.0f},
                            "grid", {0.6f, 0.62f, 0.66f, 1.0f});
            if (i == 0) {
                // Trailer 0 wears its look on its second material: its mesh's second part, the
                // tank, is drawn with it.
                Material look;
                look.setTexture(kMainTexture, plain);
                renderer.materials.push_back(look);
            } else {
                // The gas tanker and the flatbed wear the look on their first material, which
                // paint has already made, so nothing is added to the list as it is for the tanker.
                renderer.materials[0].color = {1, 1, 1, 1};
                renderer.materials[0].setTexture(kMainTexture, plain);
            }
            if (kinds[i] == TrailerKind::Flatbed) cargo(t);
            if (d.backMarker) {
                // A trailer that is pulled carries the parking bay's "Back" marker.
                SceneObject& marker = t.createChild("BackMarker");
                marker.setTag("Back");
                marker.setLocalPosition(*d.backMarker);
                // The marker takes its size from truck 1 whatever truck pulls the trailer. It is a
                // trigger, so it notices what overlaps it without pushing against it.
                marker
                    .addComponent<Collider>(Shape::boxSize(content_->vehicles.truck(1)->markerSize))
                    .setTrigger(true);
            }
            std::vector<Ref<SceneObject>> wheels;
            // Two wheels to an axle: three axles give Wheel1 to Wheel6. The scale makes the
            // diameter from the radius, so a radius of 0.5 gives 1.0 in y and z, with a fixed
            // width of 0.45. No position is set here; the Trailer component receives the wheels
            // below.
            for (std::size_t w = 0; w < d.axleZ.size() * 2; ++w) {
                SceneObject& wheel = t.createChild("Wheel" + std::to_string(w + 1));
                wheel.setLocalScale({0.45f, 2.0f * d.wheelRadius, 2.0f * d.wheelRadius});
                looks::paint(wheel, MeshShape::Wheel, {1.0f, 1.0f, 1.0f, 1.0f});
                wheels.push_back(wheel.ref());
            }
            trailer.setWheelVisuals(std::move(wheels));
            t.setActive(false);
            gm.trailers.push_back(t.ref());
        }
        // These six looks are only stored in the manager; every trailer starts out in its plain
        // grid texture.
        gm.oilTrailerLook0 = makeTexture("oil-tanker-0", {0.95f, 0.55f, 0.1f, 1.0f}, "sideBands",
                                         {0.22f, 0.23f, 0.27f, 1.0f});
        gm.oilTrailerLook1 = makeTexture("oil-tanker-1", {0.85f, 0.45f, 0.1f, 1.0f}, "hoops",
                                         {0.25f, 0.25f, 0.28f, 1.0f});
        gm.oilTrailerLook2 = makeTexture("oil-tanker-2", {0.55f, 0.35f, 0.15f, 1.0f}, "grid",
                                         {0.3f, 0.2f, 0.1f, 1.0f});
        gm.gasTrailerLook0 = makeTexture("gas-tanker-0", {0.92f, 0.93f, 0.95f, 1.0f}, "sideBands",
                                         {0.1f, 0.35f, 0.85f, 1.0f});
        gm.gasTrailerLook1 = makeTexture("gas-tanker-1", {0.95f, 0.95f, 0.97f, 1.0f}, "hoops",
                                         {0.1f, 0.6f, 0.3f, 1.0f});
        gm.gasTrailerLook2 =
            makeTexture("gas-tanker-2", {0.7f, 0.8f, 0.9f, 1.0f}, "grid", {0.2f, 0.3f, 0.5f, 1.0f});
    }

    // Gives the collision shapes of a trailer in its own frame, with y = 0 at the ground and the
    // body starting at the clearance. A deck trailer gets two boxes, any other body a single
    // capsule lying along its length.
    static std::vector<Shape> trailerShapes(const TrailerData& d) {
        const float height = d.size.y - d.clearance;
        if (d.body == TrailerBody::Deck) {
            const float deck = 0.3f;
            // The second box stands on the deck, narrower and shorter than it, and is there
            // whether or not a load is shown. With a clearance of 1.0 the deck reaches from 1.0 to
            // 1.3 and the box from 1.3 to 2.3, hence the centers at 1.15 and 1.8.
            return {Shape::boxSize({d.size.x, deck, d.size.z}, {0, d.clearance + deck * 0.5f, 0}),
                    Shape::boxSize({d.size.x * 0.9f, 1.0f, d.size.z * 0.8f},
                                   {0, d.clearance + deck + 0.5f, 0})};
        }
        // Half the smaller of width and height, so the capsule's round section stays within both.
        // A width of 2.5 and a height of 2.8 give 1.25; with its center at clearance + 1.25, the
        // underside lies exactly at the clearance.
        const float radius = 0.5f * std::min(d.size.x, height);
        // The capsule stands along y by itself; a quarter turn about x lays it along z, the
        // trailer's length.
        const glm::quat alongZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        return {Shape::capsule(radius, d.size.z, {0, d.clearance + radius, 0}, alongZ)};
    }

    // The loads a flatbed can carry; the level shows the one it hauls.
    static void cargo(SceneObject& trailer) {
        // All loads are made now and switched off one by one, while their common parent stays on,
        // so showing a load takes no more than switching on its child.
        SceneObject& loads = trailer.createChild(kCargoLoads);
        auto load = [&](const char* name) -> SceneObject& {
            SceneObject& o = loads.createChild(name);
            o.setActive(false);
            return o;
        };
        // Each word is both the child's name and the key of its mesh, so a new load needs a cargo
        // mesh of the same name. "cars" and "car" are two separate loads.
        for (const char* name :
             {"logs", "cement", "barrels", "batteries", "pallets", "pulp", "sand", "cars", "car"})
            looks::part(load(name), "Look", MeshShape::Custom, {0.0f, 0.0f, 0.0f},
                        {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, cargoMeshName(name));
    }

    // Builds the card shown before a job. Title, facts and story start empty and are written
    // later. Most elements get two places: the usual one, and one given to ui::compact for a
    // phone, so a change of layout has to be made in both. Like the play panel, and unlike the
    // pause, won and lost panels, it is not switched off here.
    void briefing(SceneObject& canvas, GameManager& gm) {
        SceneObject& p = ui::panel(&canvas, scene_, "ObjectivePanel", {0.0f, 0.0f, 0.0f, 0.55f});
        gm.briefingPanel = p.ref();
        // On a phone the card fills the height below the banner's strip.
        SceneObject& card = ui::box(p, "Card", {{0, 10}, {820, 460}}, colors::kCard);
        ui::compact(card, {{0, 0}, {860, 420}});
        ui::compact(ui::label(card, "Heading", "YOUR NEXT JOB", {{0, -195}, {760, 36}}, 22.0f,
                              colors::kDim),
                    {{0, -186}, {780, 28}}, 20.0f);
        SceneObject& title =
            ui::label(card, "Title", "", {{0, -150}, {760, 56}}, 40.0f, {1.0f, 0.75f, 0.25f, 1});
        ui::compact(title, {{0, -148}, {800, 44}}, 34.0f);
        // Written by the level's set-up: the time budget and the length of the route.
        SceneObject& facts =
            ui::box(card, kBriefingFacts, {{0, -95}, {760, 40}}, {0.0f, 0.0f, 0.0f, 0.3f});
        // The box has no text of its own; adding Text here puts the words and the dark background
        // on one object.
        facts.addComponent<Text>().fontSize = 24.0f;
        ui::compact(facts, {{0, -104}, {800, 34}}, 22.0f);
        SceneObject& story = ui::label(card, "Story", "", {{0, 15}, {740, 160}}, 26.0f);
        ui::compact(story, {{0, 10}, {800, 180}}, 22.0f);
        story.getComponent<Text>()->align = Text::Align::Left;
        // The manager gets Refs to the Text components themselves, so it can write the words
        // without looking up the labels.
        gm.title = title.getComponent<Text>()->ref<Text>();
        gm.story = story.getComponent<Text>()->ref<Text>();
        ui::compact(ui::button(card, "okay", "START", {{0, 170}, {260, 64}},
                               onGame([](GameManager& g) { g.okay(); }), colors::kGood, 30),
                    {{0, 166}, {260, 60}});
    }

    // Builds what is on screen while driving. The last two pairs of a place choose the corner or
    // edge it hangs from, with y counting downward: 0, 0 is the top left and 1, 1 the bottom
    // right. That is why the speed and the horn have negative offsets, which lead inward.
    void inPlay(SceneObject& canvas, GameManager& gm) {
        SceneObject& p = ui::panel(&canvas, scene_, "gamePlayPanel");
        gm.gamePlayPanel = p.ref();
        ui::button(p, "Pause", "II", {{20, 10}, {64, 64}, {0, 0}, {0, 0}},
                   onGame([](GameManager& g) { g.pause(); }), colors::kButtonQuiet, 30);
        // The countdown: its label is on its own object.
        SceneObject& clock =
            ui::label(p, "timerObj", "00:00", {{0, 10}, {200, 60}, {0.5f, 0}, {0.5f, 0}}, 44.0f,
                      {1.0f, 1.0f, 1.0f, 1.0f});
        clock.getComponent<UiRect>()->background = {0.0f, 0.0f, 0.0f, 0.5f};
        clock.addComponent<Timer>();
        gm.clockObject = clock.ref();
        SceneObject& speed =
            ui::label(p, "Speed", "0 km/h", {{-30, -30}, {240, 50}, {1, 1}, {1, 1}}, 32.0f);
        speed.addComponent<SpeedReadout>();
        SceneObject& noTilt = ui::label(p, "NoTiltSensor", TiltNote::kText,
                                        {{30, -215}, {520, 34}, {0, 1}, {0, 1}}, 20.0f);
        noTilt.getComponent<UiRect>()->background = {0.0f, 0.0f, 0.0f, 0.55f};
        noTilt.addComponent<TiltNote>();
        SceneObject& horn = ui::button(p, "Horn", "HORN", {{-30, -100}, {140, 60}, {1, 1}, {1, 1}},
                                       nullptr, colors::kButtonQuiet);
        // The button has no click handler; the horn follows the press instead, on at pointer down
        // and off at pointer up. Both handlers are needed, and each checks its Ref because the
        // horn may be gone by then.
        auto& hornBehaviour = horn.addComponent<VehicleHorn>();
        Ref<VehicleHorn> hornRef = hornBehaviour.ref<VehicleHorn>();
        Button& hornButton = *horn.getComponent<Button>();
        hornButton.onPointerDown.push_back([hornRef] {
            if (VehicleHorn* h = hornRef.get()) h->hornOn();
        });
        hornButton.onPointerUp.push_back([hornRef] {
            if (VehicleHorn* h = hornRef.get()) h->hornOff();
        });
    }

    // The typed dispatch line under the clock. It lives outside the in-play panel, so a pause
    // holds its typing (time stands still) instead of ending it; it shows only while driving.
    void dispatchLine(SceneObject& canvas, GameManager& gm) {
        SceneObject& holder = ui::panel(&canvas, scene_, "DispatchLine");
        SceneObject& radio =
            ui::label(holder, kDispatchLabel, "", {{0, 80}, {900, 40}, {0.5f, 0}, {0.5f, 0}}, 22.0f,
                      {1.0f, 1.0f, 1.0f, 1.0f});
        radio.getComponent<UiRect>()->background = {0.0f, 0.0f, 0.0f, 0.6f};
        // on a phone clear of the arrow over the small map
        ui::compact(radio, {{0, 80}, {760, 40}, {0.5f, 0}, {0.5f, 0}});
        // Typed out when the truck sets off (its label is written during the set-up).
        radio.addComponent<TeleTyper>();
        radio.setActive(false);
        // The link sits on the holder, which stays active, and not on the label, which starts
        // switched off. It needs the play panel's Ref, so inPlay must have run before.
        auto& link = holder.addComponent<DispatchLink>();
        link.playPanel = gm.gamePlayPanel;
        link.line = radio.ref();
    }

    void pause(SceneObject& canvas, GameManager& gm) {
        SceneObject& p = ui::panel(&canvas, scene_, "pausePanel", {0.0f, 0.0f, 0.0f, 0.6f});
        gm.pausePanel = p.ref();
        // closer together on a phone
        ui::compact(ui::label(p, "Heading", "PAUSED", {{0, -180}, {600, 70}}, 56.0f),
                    {{0, -165}, {500, 56}}, 48.0f);
        // The names, captions, calls and colors below are read with one index, so a button is one
        // column through all four arrays and their order must agree.
        const char* names[] = {"Resume", "Restart", "MainMenu", "Quit"};
        const char* captions[] = {"RESUME", "RESTART", "MAIN MENU", "QUIT"};
        // Each lambda has a type of its own; std::function gives them a common one so that they
        // fit in an array. onGame copies the chosen one into the handler, so the array may end
        // with this method.
        const std::function<void(GameManager&)> calls[] = {
            [](GameManager& g) { g.resume(); }, [](GameManager& g) { g.restart(); },
            [](GameManager& g) { g.mainMenu(); }, [](GameManager& g) { g.quit(); }};
        const glm::vec4 looks[] = {colors::kGood, colors::kButtonQuiet, colors::kButtonQuiet,
                                   colors::kBad};
        // The rows lie at y = -60, 20, 100 and 180, or at -95, -31, 33 and 97 on a phone, where
        // buttons 58 high in steps of 64 leave a gap of 6. The bound 4 must match the arrays'
        // length.
        for (std::size_t i = 0; i < 4; ++i)
            ui::compact(ui::button(p, names[i], captions[i],
                                   {{0, -60.0f + 80.0f * static_cast<float>(i)}, {300, 60}},
                                   onGame(calls[i]), looks[i]),
                        {{0, -95.0f + 64.0f * static_cast<float>(i)}, {300, 58}});
        p.setActive(false);
    }

    // Builds one panel for two endings, a usual delivery and a parking job. The heading, the
    // reward and NEXT JOB belong to both; WonPanelForm gets the parts that differ.
    void won(SceneObject& canvas, GameManager& gm) {
        SceneObject& p =
            ui::panel(&canvas, scene_, "levelCompletePanel", {0.0f, 0.1f, 0.02f, 0.65f});
        gm.levelCompletePanel = p.ref();
        // On a phone the column closes up below the dispatch line (which stays on screen), in
        // the rows the parking finish menu uses too.
        heading(p, "DELIVERED!", {0.5f, 1.0f, 0.5f, 1});
        // The amount is put into the label once, from the constant, so a reward that varied from
        // job to job would have to be written later.
        ui::compact(ui::label(p, "Reward", "+" + std::to_string(kDeliveryReward) + " coins",
                              {{0, -100}, {600, 50}}, 34.0f, {1.0f, 0.85f, 0.3f, 1}),
                    {{0, -80}, {600, 28}}, 24.0f);
        ui::compact(ui::button(p, "Next", "NEXT JOB", {{0, 0}, {300, 64}},
                               onGame([](GameManager& g) { g.next(); }), colors::kGood, 30),
                    {{0, -8}, {300, 56}});
        SceneObject& again =
            ui::button(p, "Restart", "PLAY AGAIN", {{0, 80}, {300, 60}},
                       onGame([](GameManager& g) { g.restart(); }), colors::kButtonQuiet);
        ui::compact(again, {{0, 50}, {300, 56}});
        SceneObject& menu =
            ui::button(p, "MainMenu", "MAIN MENU", {{0, 160}, {300, 60}},
                       onGame([](GameManager& g) { g.mainMenu(); }), colors::kButtonQuiet);
        ui::compact(menu, {{0, 108}, {300, 56}});
        SceneObject& parking = parkingFinish(p);
        auto& form = p.addComponent<WonPanelForm>();
        // NEXT JOB is left out of this list on purpose, since it stays above the parking menu too.
        // The two buttons listed share their rows with that menu, so both sets must not show at
        // once.
        form.usual = {again.ref(), menu.ref()};
        form.parking = parking.ref();
        p.setActive(false);
    }

    // The parking finish menu, shown on the won panel of a parking job.
    SceneObject& parkingFinish(SceneObject& wonPanel) {
        // The menu is a child of the won panel, so it can be seen only while that panel is on. It
        // is returned switched off, and the caller hands it to WonPanelForm.
        SceneObject& p = ui::panel(&wonPanel, scene_, "ParkingFinish");
        ui::compact(ui::label(p, "Parked", "Parked to the inch.", {{0, -55}, {600, 30}}, 24.0f,
                              colors::kDim),
                    {{0, -52}, {600, 24}}, 19.0f);
        SceneObject& loading =
            ui::label(p, "LoadingTXT", "", {{0, 268}, {400, 40}}, 26.0f, colors::kDim);
        // A phone has no room under the last button, so the label moves beside it: centered at x =
        // 270 and 220 wide it starts at 160, just right of the button's edge at 150.
        ui::compact(loading, {{270, 166}, {220, 36}}, 22.0f);
        auto& success = p.addComponent<ParkingFinishMenu>();
        success.loadingLabel = loading.getComponent<Text>()->ref<Text>();
        // Exit goes to the menu scene, which opens on its garage.
        success.garageName = std::string(kMenuSceneName);
        Ref<ParkingFinishMenu> menu = success.ref<ParkingFinishMenu>();
        // Does for the parking menu what onGame does for the manager: wraps a function into a
        // handler that does nothing once the menu is gone. The Ref is copied, so handlers outlive
        // this method.
        auto onSuccess = [menu](auto f) {
            return [menu, f] {
                if (ParkingFinishMenu* m = menu.get()) f(*m);
            };
        };
        // Under the next job, in the same column as the usual buttons it stands for: the bay's
        // own finish menu, one panel with NEXT JOB above it.
        ui::compact(ui::button(p, "Continue", "CONTINUE", {{0, 76}, {300, 56}},
                               onSuccess([](ParkingFinishMenu& m) { m.carryOn(); }),
                               colors::kButtonQuiet),
                    {{0, 50}, {300, 56}});
        ui::compact(ui::button(p, "Retry", "PARK AGAIN", {{0, 142}, {300, 56}},
                               onSuccess([](ParkingFinishMenu& m) { m.retry(); }),
                               colors::kButtonQuiet),
                    {{0, 108}, {300, 56}});
        ui::compact(ui::button(p, "Exit", "GARAGE", {{0, 208}, {300, 56}},
                               onSuccess([](ParkingFinishMenu& m) {
                                   // The request is posted before the exit begins, so that it is
                                   // already waiting when the menu scene opens.
                                   GarageRequest::post(m.engine());
                                   m.exitToGarage();
                               }),
                               colors::kButtonQuiet),
                    {{0, 166}, {300, 56}});
        p.setActive(false);
        return p;
    }

    // Builds the panel for a failed job, with the same two ways on as the won panel but no next
    // job.
    void lost(SceneObject& canvas, GameManager& gm) {
        SceneObject& p = ui::panel(&canvas, scene_, "gameOverPanel", {0.15f, 0.0f, 0.0f, 0.65f});
        gm.gameOverPanel = p.ref();
        heading(p, "JOB FAILED", {1.0f, 0.45f, 0.4f, 1});
        // The label starts empty and carries the LossReason component. Its object name is that
        // class's constant, not a string of its own, so a change there carries over to here.
        SceneObject& reason = ui::label(p, LossReason::kLabelName, "", {{0, -95}, {760, 60}}, 28.0f,
                                        {1.0f, 0.85f, 0.8f, 1});
        ui::compact(reason, {{0, -62}, {800, 56}}, 24.0f);
        reason.addComponent<LossReason>();
        ui::compact(ui::button(p, "Restart", "TRY AGAIN", {{0, 0}, {300, 64}},
                               onGame([](GameManager& g) { g.restart(); }), colors::kButton, 30),
                    {{0, 0}, {300, 58}});
        ui::compact(ui::button(p, "MainMenu", "MAIN MENU", {{0, 80}, {300, 60}},
                               onGame([](GameManager& g) { g.mainMenu(); }), colors::kButtonQuiet),
                    {{0, 64}, {300, 56}});
        p.setActive(false);
    }

    // The heading of a level's end: smaller and higher on a phone.
    static void heading(SceneObject& panel, const char* text, glm::vec4 color) {
        ui::compact(ui::label(panel, "Heading", text, {{0, -180}, {700, 80}}, 64.0f, color),
                    {{0, -180}, {700, 60}}, 50.0f);
    }

    // The coins and the result picture hang on the canvas itself and not on one of the panels, so
    // switching panels doesn't hide them.
    void topBar(SceneObject& canvas, GameManager& gm) {
        SceneObject& coins = ui::coinBar(canvas, "coinsText");
        gm.coinsText = coins.getComponent<Text>()->ref<Text>();
        SceneObject& reward =
            ui::picture(canvas, "ResultImage", makeTexture("reward", {0.1f, 0.45f, 0.2f, 0.95f}),
                        {{0, 0}, {640, 140}});
        ui::label(reward, "Message", "", {{0, 0}, {600, 100}}, 28.0f);
        gm.resultImage = reward.ref();
    }

    // Adds the camera and the horn's sound source, which belong to no level, truck or panel.
    void extras() {
        SceneObject& camera = scene_.createObject("Main Camera");
        camera.setPosition({0.0f, 30.0f, -40.0f});
        camera.setEulerAngles({25.0f, 0.0f, 0.0f});
        camera.addComponent<Camera>().lens.farClip = 2500.0f;
        auto& orbit = camera.addComponent<GarageOrbitCamera>();
        orbit.canDrag = true;
        orbit.isGarage = false;
        // The starting distance has to lie between the two limits that follow: 22 is within 10 to
        // 45.
        orbit.distance = 22.0f;
        orbit.minDistance = 10.0f;
        orbit.maxDistance = 45.0f;
        orbit.yOffset = 2.0f;
        orbit.yMinLimit = 8;
        orbit.yMaxLimit = 60;
        orbit.xSpeed = 40.0f;
        orbit.ySpeed = 20.0f;
        orbit.pinchSpeed = 0.5f;
        // While the truck is driven a host's chase camera takes this camera's place and looks
        // through its lens; this is how it frames the rig (the near, far and cab views).
        camera.addComponent<ChaseView>();
        SceneObject& horn = scene_.createObject("HornSource");
        auto& source = horn.addComponent<AudioSource>();
        source.clip = makeAudioClip("air-horn", "horn", 1.0f);
        // The clip repeats, so the horn can sound for longer than the clip lasts and has to be
        // stopped explicitly.
        source.loop = true;
    }

    // Held by reference, so the scene must outlive the builder.
    Scene& scene_;
    // Shared ownership, because the level objects are given the content as well and keep working
    // after the builder is gone.
    std::shared_ptr<const Content> content_;
    // Empty until the first lines of build(); a handler made before that would do nothing.
    Ref<GameManager> gm_;
};

} // namespace

// The builder is a temporary that ends with this statement. That is fine because handlers capture
// Refs and copies, never the builder itself; a new handler must not capture this.
void buildGameScene(Scene& scene, const std::shared_ptr<const Content>& content) {
    GameBuilder(scene, content).build();
}

} // namespace hr
