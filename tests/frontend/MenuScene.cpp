/*
 * Builds the "Menu" and "Game" scenes of the front-end tests in code and holds the fixture that
 * runs them. registerScenes gives the engine one builder per scene, and loading a scene runs its
 * builder, so a reloaded menu consists of new objects. buildMenu creates the MenuManager first,
 * lets the button callbacks hold a reference to it, and sets its panel fields at the end, before
 * the first frame runs. Tests find objects by name and some children by index, so names and
 * creation order here are fixed points. The fixture loads no scene until a test asks for it.
 */
#include "MenuScene.h"

#include "ads/InterstitialOnStart.h"
#include "frontend/LevelLock.h"
#include "frontend/ModeLevelLock.h"
#include "frontend/OwnedTruckCard.h"
#include "frontend/Settings.h"
#include "levels/GameManager.h"
#include "platform/core/Media.h"
#include "platform/core/Widgets.h"
#include "state/Keys.h"

#include <cstdio>
#include <cstdlib>

namespace hr::test {

namespace {

// Without a parent the object becomes a root of the scene. The scene owns it; callers get a
// reference for adding components.
SceneObject& make(Scene& s, const std::string& name, SceneObject* parent = nullptr,
                  bool active = true) {
    SceneObject& o = s.createObject(name, parent);
    o.setActive(active);
    return o;
}

// Appends to the button's callbacks instead of replacing them, so more can be added to the button
// returned.
Button& button(SceneObject& o, std::function<void()> onClick) {
    auto& b = o.addComponent<Button>();
    b.onClick.push_back(std::move(onClick));
    return b;
}

// A level button of one grid: the lock class of its mode, and its play binding.
void levelButton(Scene& s, SceneObject& grid, int mode, int level, Ref<MenuManager> menu) {
    // The name is unique only within its grid, so tests address it with the grid in front, as in
    // "Grid2/L1".
    SceneObject& b = make(s, "L" + std::to_string(level), &grid);
    // Holds a reference that can turn out empty, and then a press does nothing. Mode and level are
    // copied, as the builder's variables are gone when the button is pressed.
    button(b, [menu, mode, level] {
        MenuManager* m = menu.get();
        if (!m) return;
        m->playLevel(mode, level);
    });
    auto& lock = b.addComponent<ModeLevelLock>();
    lock.mode = mode;
    lock.level = level;
    // Open must come before Lock, since tests read them as child 0 and child 1. Both start in the
    // locked look, so an open level shows that the lock component has acted.
    make(s, "Open", &b, false);
    make(s, "Lock", &b, true);
}

void buildMenu(Scene& s, const MenuSceneOptions& opt) {
    if (opt.adService) make(s, "AdService").addComponent<InterstitialAds>();
    if (opt.music) {
        // A new music object comes with each build of the menu. KeepMusic has to settle which one
        // stays when the menu is loaded again.
        SceneObject& music = make(s, "Music");
        music.addComponent<KeepMusic>();
        auto& source = music.addComponent<AudioSource>();
        source.clip = makeAudioClip("theme", "music", 60.0f);
        source.loop = true;
        source.playOnCreate = true;
    }

    // The controller exists first so that bindings can name it; its fields are filled below.
    SceneObject& controller = make(s, "MenuController");
    // On the same object as the MenuManager, whose anim field is expected to hold this component
    // after the start.
    controller.addComponent<AnimationPlayer>().clips = {"cam1"};
    MenuManager& m = controller.addComponent<MenuManager>();
    Ref<MenuManager> menu = m.ref<MenuManager>();

    SceneObject& canvas = make(s, "Canvas");
    SceneObject& mainMenu = make(s, "MainMenu", &canvas);
    button(make(s, "PlayButton", &mainMenu), [menu] { menu->play(); });
    button(make(s, "SettingsButton", &mainMenu), [menu] { menu->openSettings(); });
    button(make(s, "VideoButton", &mainMenu), [menu] { menu->showRewardedVideo(); });
    button(make(s, "LevelsButton", &mainMenu), [menu] { menu->openLevelSelection(); });

    // Garage: one model and one card per truck; only truck 1's are active.
    SceneObject& garage = make(s, "VehicleSelection", &canvas, false);
    // The models stand outside the canvas, so hiding the garage panel does not hide the truck.
    SceneObject& models = make(s, "Models");
    // Names count from 1 while prices and vehicles count from 0. With prices {0, 500, 500},
    // "Truck1" and card "1" are active and free, and cards "2" and "3" start hidden and get a buy
    // side.
    for (std::size_t i = 0; i < opt.prices.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        SceneObject& model = make(s, "Truck" + k, &models, i == 0);
        m.vehicles.push_back(model.ref());
        SceneObject& card = make(s, k, &garage, i == 0);
        SceneObject& select = make(s, "Select", &card);
        auto& selectImage = select.addComponent<Image>();
        button(select, [menu, sel = select.ref()] { menu->selectTruck(sel.get()); });
        if (opt.prices[i] == 0) continue; // a free truck: no buy side, select shows
        // Disables the image alone. The Select object stays active, so its button is still there
        // while the truck is unsold.
        selectImage.setEnabled(false);
        SceneObject& buy = make(s, "BuyButton", &card);
        button(buy, [menu, b = buy.ref()] { menu->buyTruck(b.get()); });
        make(s, "Price", &buy).addComponent<Text>().text = std::to_string(opt.prices[i]);
        SceneObject& panel = make(s, "Buy", &card);
        make(s, "Caption", &panel).addComponent<Text>().text = "Buy this truck";
        // The component sits on an object of its own in the card and gets references to the parts
        // of both sides: the select button, the buy button with the price, and the panel with the
        // caption.
        auto& unlock = make(s, "Unlock", &card).addComponent<OwnedTruckCard>();
        unlock.selectButton = select.ref();
        unlock.priceDisplay = buy.ref();
        unlock.pricePanel = panel.ref();
    }

    SceneObject& levels = make(s, "LevelSelection", &canvas, false);
    // A sibling of the grids, not their parent, so the mode panel can be hidden while a grid is
    // open.
    SceneObject& modes = make(s, "ModePanel", &levels);
    for (int k = 1; k <= 6; ++k) {
        SceneObject& grid = make(s, "Grid" + std::to_string(k), &levels, false);
        // The order of insertion matters: the grid of mode k lands at index k - 1.
        m.gameModes.push_back(grid.ref());
        button(make(s, "Mode" + std::to_string(k), &modes), [menu, k] { menu->chooseMode(k); });
        for (int n = 1; n <= opt.levelsPerGrid; ++n)
            levelButton(s, grid, k, n, menu);
    }
    SceneObject& locked = make(s, "ExtraLevels", &levels);
    // One level on each side of the value that LevelLock falls back to when its key is absent. The
    // buttons have no callback, as only their enabled state is looked at.
    for (int e : {21, 22}) {
        SceneObject& b = make(s, "E" + std::to_string(e), &locked);
        b.addComponent<Button>();
        b.addComponent<LevelLock>().level = e;
        make(s, "Open", &b, false);
        make(s, "Lock", &b, true);
    }

    SceneObject& settings = make(s, "SettingsPanel", &canvas, false);
    SceneObject& sound = make(s, "SoundToggle", &settings);
    auto& toggle = sound.addComponent<Toggle>();
    // The new switch value is not passed on, because toggleSound takes no argument.
    toggle.onValueChanged.push_back([menu](bool) {
        if (MenuManager* mm = menu.get()) mm->toggleSound();
    });
    make(s, "Picture", &sound).addComponent<Image>();
    for (const char* name : {"TiltButton", "SteeringButton", "ArrowButton"}) {
        SceneObject& b = make(s, name, &settings);
        // Chosen is child 0 and NotChosen child 1, the order in which tests read the markers. All
        // three buttons start as not chosen, so the menu's start has to mark the stored scheme.
        make(s, "Chosen", &b, false);
        make(s, "NotChosen", &b, true);
    }
    auto& quality = make(s, "Quality", &settings).addComponent<Settings>();
    quality.lowButton = make(s, "Low", &settings).ref();
    quality.goodButton = make(s, "Good", &settings).ref();
    quality.highButton = make(s, "High", &settings).ref();

    // Hidden at first, so the bar does not begin to fill until playLevel shows the panel.
    SceneObject& loadingPanel = make(s, "LoadingPanel", &canvas, false);
    auto& loading = loadingPanel.addComponent<LoadingScreen>();
    auto& bar = make(s, "Bar", &loadingPanel).addComponent<Image>();
    bar.fillAmount = opt.loadingFill;
    loading.loading = bar.ref<Image>();
    loading.percentLabel = make(s, "Percent", &loadingPanel).addComponent<Text>().ref<Text>();
    loading.speed = opt.loadingSpeed;
    loading.loadScene = "Game";

    // Left active on purpose for the tests: the menu's start is expected to hide it.
    SceneObject& result = make(s, "ResultImage", &canvas);
    make(s, "Message", &result).addComponent<Text>();

    // Set once all panels exist. The controller's start step runs in the first frame, after the
    // builder has returned, and so finds these fields filled.
    m.mainMenu = mainMenu.ref();
    m.vehicleSelectionPanel = garage.ref();
    m.levelSelectionPanel = levels.ref();
    m.settingsPanel = settings.ref();
    m.modePanel = modes.ref();
    m.loadingPanel = loadingPanel.ref();
    m.coinsText = make(s, "Coins", &canvas).addComponent<Text>().ref<Text>();
    m.soundToggle = toggle.ref<Toggle>();
    m.soundOnPicture = makeTexture("toggle_on", {0, 1, 0, 1});
    m.soundOffPicture = makeTexture("toggle_off", {1, 0, 0, 1});
    m.tiltButton = settings.findChild("TiltButton")->ref();
    m.steeringButton = settings.findChild("SteeringButton")->ref();
    m.arrowButton = settings.findChild("ArrowButton")->ref();
    m.resultImage = result.ref();
}

// By default the level is a single object that requests its advert. With the gameManager option it
// also gets the controller and its five panels, of which just the play panel starts active.
void buildGame(Scene& s, const MenuSceneOptions& opt) {
    if (!opt.gameManager) {
        make(s, "Level").addComponent<InterstitialOnStart>();
        return;
    }
    SceneObject& root = make(s, "GameController");
    auto& gm = root.addComponent<GameManager>();
    gm.pausePanel = make(s, "PausePanel", nullptr, false).ref();
    gm.levelCompletePanel = make(s, "LevelCompletePanel", nullptr, false).ref();
    gm.gameOverPanel = make(s, "GameOverPanel", nullptr, false).ref();
    gm.gamePlayPanel = make(s, "GamePlayPanel").ref();
    gm.briefingPanel = make(s, "ObjectivePanel", nullptr, false).ref();
    make(s, "Level").addComponent<InterstitialOnStart>();
}

} // namespace

void registerScenes(Engine& engine, const MenuSceneOptions& options) {
    // Copies the options into the builder, which runs long after this function returns and may
    // outlive the caller's object, such as the default argument.
    engine.scenes().registerScene("Menu", [options](Scene& s) { buildMenu(s, options); });
    engine.scenes().registerScene("Game", [options](Scene& s) { buildGame(s, options); });
}

// The host is built on the engine, so the engine has to stay declared before it in the class. The
// menu is not loaded here, which lets a test fill the store first.
MenuFixture::MenuFixture(MenuSceneOptions o) : options(std::move(o)), host(engine) {
    ads().setLoadDelay(0.0f);
    ads().setAutoClose(std::nullopt);
    registerScenes(engine, options);
}

// Can be called again in one test; that builds a new menu and runs its start steps against
// whatever the store holds by then.
void MenuFixture::enterMenu() {
    engine.scenes().loadNow("Menu");
    host.step();
}

// A wrong path ends the test program with the path printed, so callers can use the reference
// without a check. The length is passed to the format because a string_view need not end in a null
// character.
SceneObject& MenuFixture::obj(std::string_view path) {
    SceneObject* o = engine.scenes().findPath(path);
    if (!o) {
        std::fprintf(stderr, "test scene has no object at %.*s\n", int(path.size()), path.data());
        std::abort();
    }
    return *o;
}

// Index 0 is mode 1. The fallback of -1 keeps a key that was never written apart from a stored 0.
std::vector<int> MenuFixture::modeKeys() {
    std::vector<int> out;
    for (int k = 1; k <= 6; ++k)
        out.push_back(store().getInt(keys::modeFlag(k), -1));
    return out;
}

} // namespace hr::test
