/*
 * Builds the demo scene through three small helpers and one public function. One helper creates a
 * placed object, one gives an object a renderer, and one gives it a UI rectangle. The first two
 * are mostly nested, so one statement makes a whole object, and the returned reference is used for
 * extra settings such as textures or a surface kind. Meshes are registered in the engine's catalog
 * first, because the renderer helper looks them up there by name. The world comes next, then the
 * optional truck and trailer, the camera, and last the optional HUD.
 */
#include "platform/desktop/DemoScene.h"

#include "platform/core/EngineNames.h"
#include "platform/core/Media.h"
#include "platform/mesh/MeshCatalog.h"
#include "scenes/GameMeshes.h"

namespace hr {

namespace {

// An empty mesh name skips the catalog lookup, which suits the built-in shapes such as Plane, Box
// and Wheel. The colour goes into the first material, so this relies on a new Renderer already
// having one.
Renderer& shape(SceneObject& o, MeshShape s, glm::vec4 color, std::string_view mesh = {}) {
    auto& r = o.addComponent<Renderer>();
    r.shape = s;
    if (!mesh.empty()) r.mesh = MeshCatalog::of(o.engine()).handle(mesh);
    r.materials.front().color = color;
    return r;
}

// Position and scale are local, so with a parent they are relative to it. The truck's parts depend
// on this.
SceneObject& place(Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 scale,
                   SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.setLocalPosition(at);
    o.setLocalScale(scale);
    return o;
}

// Anchor and pivot are fractions with y running downwards: {0, 0} is the top left and {1, 1} the
// bottom right. The position offsets the pivot from the anchor, so a negative x or y moves inwards
// from the right or bottom edge.
UiRect& rect(SceneObject& o, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
             glm::vec2 size) {
    auto& r = o.addComponent<UiRect>();
    r.anchor = anchor;
    r.pivot = pivot;
    r.position = position;
    r.size = size;
    return r;
}

} // namespace

void buildDemoScene(Scene& scene, const DemoOptions& options) {
    // the game's own meshes the demo shows
    addGameMeshes(MeshCatalog::of(scene.engine()));
    // The reference is kept because shape() sets just a plain colour; texture, tiling and surface
    // kind follow separately.
    auto& ground =
        shape(place(scene, "Ground", {0, 0, 0}, {600, 1, 600}), MeshShape::Plane, {1, 1, 1, 1});
    ground.materials.front().setTexture(kMainTexture, makeTexture("grass", {0.36f, 0.55f, 0.25f, 1},
                                                                  "noise", {0.3f, 0.45f, 0.2f, 1}));
    ground.materials.front().textureScale = {60, 60};
    ground.surface = Renderer::Surface::GroundLayer;
    shape(place(scene, "Hills", {0, -0.2f, 0}, {1400, 80, 1400}), MeshShape::Custom,
          {0.4f, 0.5f, 0.3f, 1}, "Terrain");
    // Ground, road, crossing and lake sit at heights 0, 0.03, 0.035 and 0.05. Flat surfaces at one
    // height would fight for the same depth and flicker where they overlap, so keep these small
    // steps apart.
    auto& road = shape(place(scene, "Road", {0, 0.03f, 60}, {12, 1, 400}), MeshShape::Custom,
                       {1, 1, 1, 1}, "Road");
    road.materials.front().setTexture(
        kMainTexture,
        makeTexture("asphalt", {0.22f, 0.22f, 0.24f, 1}, "stripes", {0.28f, 0.28f, 0.3f, 1}));
    road.materials.front().textureScale = {1, 30};
    road.surface = Renderer::Surface::GroundLayer;
    shape(place(scene, "CrossRoad", {0, 0.035f, 90}, {300, 1, 12}), MeshShape::Custom,
          {0.25f, 0.25f, 0.27f, 1}, "Road")
        .surface = Renderer::Surface::GroundLayer;
    shape(place(scene, "Lake", {70, 0.05f, 120}, {80, 1, 90}), MeshShape::Custom,
          {0.15f, 0.35f, 0.55f, 0.85f}, std::string(kWaterMesh))
        .surface = Renderer::Surface::Water;
    for (int i = 0; i < 6; ++i) {
        // The row runs along z at 20, 45, 70 and so on to 145, while the red part of the colour
        // falls from 0.75 to 0.5, so neighbouring sheds can be told apart.
        const float z = 20.0f + 25.0f * static_cast<float>(i);
        shape(place(scene, "Shed" + std::to_string(i), {-22, 5, z}, {14, 10, 18}),
              MeshShape::Custom, {0.75f - 0.05f * static_cast<float>(i), 0.7f, 0.6f, 1},
              "Building");
    }
    auto& sign = shape(place(scene, "Sign", {9, 2.5f, 30}, {4, 5, 1}), MeshShape::Custom,
                       {1, 1, 1, 1}, "Sign");
    sign.materials.front().setTexture(
        kMainTexture,
        makeTexture("sign-depot", {0.1f, 0.4f, 0.15f, 1}, "text:DEPOT 2 KM", {1, 1, 1, 1}));
    shape(place(scene, "Ship", {90, 3, 200}, {18, 12, 70}), MeshShape::Custom, {1, 1, 1, 1},
          "Ship");
    // Height 0.4 is half of the 0.8 scale, the same rule that puts the sheds at 5 for a height of
    // 10.
    auto& finish = shape(place(scene, "FinishZone", {0, 0.4f, 70}, {10, 0.8f, 10}),
                         MeshShape::Custom, {1, 1, 1, 0.7f}, "FinishMarker");
    finish.materials.front().setTexture(
        kMainTexture,
        makeTexture("finish-idle", {0.95f, 0.8f, 0.1f, 1}, "checker", {0.1f, 0.1f, 0.1f, 1}));
    // The five cones stand 3 apart, at z 45, 48, 51, 54 and 57.
    for (int i = 0; i < 5; ++i)
        shape(place(scene, "Cone" + std::to_string(i),
                    {5.5f, 0.4f, 45.0f + 3.0f * static_cast<float>(i)}, {0.5f, 0.8f, 0.5f}),
              MeshShape::Custom, {1.0f, 0.45f, 0.05f, 1}, "Cone");

    if (options.withTruck) {
        SceneObject& truck = place(scene, "Truck", {-2, 0, 20}, {1, 1, 1});
        // The tag lets code find the truck without knowing its name. Cab, chassis and wheels are
        // children, so they move, turn and hide with it.
        truck.setTag(std::string(kPlayerTag));
        truck.setEulerAngles({0, 12, 0});
        shape(place(scene, "Cab", {0, 1.9f, 3.2f}, {2.5f, 2.8f, 2.4f}, &truck), MeshShape::Custom,
              {0.8f, 0.12f, 0.1f, 1}, "Cab");
        shape(place(scene, "Chassis", {0, 0.85f, 0.6f}, {1.4f, 0.35f, 7.4f}, &truck),
              MeshShape::Box, {0.2f, 0.2f, 0.22f, 1});
        // Three axles with two wheels each. All six share one name, so a lookup by name can't tell
        // them apart.
        for (float z : {3.2f, -0.8f, -2.2f})
            for (float x : {-1.1f, 1.1f})
                shape(place(scene, "Wheel", {x, 0.55f, z}, {0.45f, 1.1f, 1.1f}, &truck),
                      MeshShape::Wheel, {1, 1, 1, 1});
        // The trailer has no parent, so moving or hiding the truck leaves it where it is.
        SceneObject& trailer = place(scene, "Trailer", {-2.6f, 0, 11}, {1, 1, 1});
        trailer.setEulerAngles({0, 8, 0});
        auto& tank = shape(place(scene, "Tank", {0, 2.1f, 0}, {2.4f, 2.4f, 10}, &trailer),
                           MeshShape::Custom, {1, 1, 1, 1}, "Tank");
        tank.materials.front().setTexture(
            kMainTexture,
            makeTexture("tanker-silver", {0.8f, 0.82f, 0.85f, 1}, "grid", {0.6f, 0.62f, 0.66f, 1}));
        for (float z : {-3.0f, -4.4f})
            for (float x : {-1.1f, 1.1f})
                shape(place(scene, "Wheel", {x, 0.55f, z}, {0.45f, 1.1f, 1.1f}, &trailer),
                      MeshShape::Wheel, {1, 1, 1, 1});
    }
    // Created before the HUD check, so it exists with any options. The truck lies 18 below and
    // about 44 away on the level, which is roughly 22 degrees down and matches the first angle.
    SceneObject& cam = place(scene, "Main Camera", {25, 18, -15}, {1, 1, 1});
    cam.setEulerAngles({22, -35, 0});

    // Without the HUD there is no "HUD/Pause" object, so callers that look that path up need
    // withHud left on.
    if (!options.withHud) return;
    SceneObject& hud = scene.createObject("HUD");
    hud.addComponent<UiRect>().stretch = true;
    SceneObject& bar = scene.createObject("TopBar", &hud);
    rect(bar, {0, 0}, {0, 0}, {20, 20}, {420, 64}).background = {0, 0, 0, 0.55f};
    SceneObject& coins = scene.createObject("Coins", &bar);
    coins.addComponent<UiRect>().stretch = true;
    auto& coinText = coins.addComponent<Text>();
    coinText.text = "Coins 3500   Time 02:30";
    coinText.fontSize = 30;
    SceneObject& pause = scene.createObject("Pause", &hud);
    // At 1280 wide, the right edge is at 1260 and the left at 1100; from top to bottom it covers
    // 20 to 84.
    rect(pause, {1, 0}, {1, 0}, {-20, 20}, {160, 64}).background = {0.85f, 0.5f, 0.1f, 1};
    pause.addComponent<Button>();
    SceneObject& label = scene.createObject("Label", &pause);
    label.addComponent<UiRect>().stretch = true;
    auto& pauseText = label.addComponent<Text>();
    pauseText.text = "Pause";
    pauseText.fontSize = 30;
    SceneObject& loading = scene.createObject("LoadingBar", &hud);
    rect(loading, {0.5f, 1}, {0.5f, 1}, {0, -30}, {600, 28}).background = {0, 0, 0, 0.5f};
    auto& fill = scene.createObject("Fill", &loading).addComponent<Image>();
    // The image and its rectangle belong on the same object, which is reached back through the
    // component.
    fill.object().addComponent<UiRect>().stretch = true;
    fill.color = {0.2f, 0.75f, 0.3f, 1};
    fill.fillAmount = 0.6f;
    SceneObject& story = scene.createObject("Story", &hud);
    rect(story, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {620, 150}).background = {0.05f, 0.1f, 0.2f,
                                                                                0.75f};
    auto& storyText = story.addComponent<Text>();
    storyText.text =
        "Deliver the fuel to the depot before the clock runs out. Drive carefully on the "
        "bridge and stop inside the yellow zone.";
    storyText.fontSize = 26;
    SceneObject& toggle = scene.createObject("Sound", &hud);
    rect(toggle, {0, 1}, {0, 1}, {20, -20}, {220, 50}).background = {0, 0, 0, 0.4f};
    toggle.addComponent<Toggle>();
    auto& toggleText = toggle.addComponent<Text>();
    toggleText.text = "Sound";
    toggleText.align = Text::Align::Left;
}

} // namespace hr
