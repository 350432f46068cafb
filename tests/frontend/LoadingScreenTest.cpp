// The loading screen: the bar's fill on the frame clock, its label, the advert at 60 %, the
// requests above 85 % and the background load above 95 %.
#include "MenuScene.h"
#include "platform/services/StandardEngine.h"

namespace hr::test {
namespace {

// Runs one LoadingScreen beside the advert service and gathers advert calls and scene loads in a
// single list, so that a test can compare their order across both systems.
class LoadingScreenTest : public ::testing::Test {
  protected:
    LoadingScreenTest() : host(engine) {
        AdNetworks::of(engine).setLoadDelay(0.0f);
        AdNetworks::of(engine).setAutoClose(std::nullopt);
        // One timeline of advert calls and scene-load requests, in the order they happen.
        AdNetworks::of(engine).setCallListener(
            [this](const AdCall& c) { timeline.push_back(c.text()); });
        // Matches the text of the engine's complaint about a scene it cannot load. A load of the
        // registered "Game" therefore leaves no "load" entry, and a test that wants one has to
        // name an unknown scene.
        engine.log().setSink([this](LogLevel, std::string_view line) {
            if (line.find("Cannot load scene") != std::string_view::npos)
                timeline.push_back("load");
        });
        engine.scenes().registerScene("Game", [](Scene& s) { s.createObject("Level"); });
    }
    // A scene with the advert service and a loading screen that starts at `fill`.
    void start(float speed, float fill, std::string loadScene = "Game") {
        // The builder takes copies of the parameters because the engine keeps it after start
        // returns. Registering "Loading" again puts the new fill in force, which lets a test call
        // start twice.
        engine.scenes().registerScene("Loading", [=, this](Scene& s) {
            s.createObject("AdService").addComponent<InterstitialAds>();
            SceneObject& panel = s.createObject("LoadingPanel");
            screen = &panel.addComponent<LoadingScreen>();
            auto& bar = s.createObject("Bar", &panel).addComponent<Image>();
            bar.fillAmount = fill;
            screen->loading = bar.ref<Image>();
            screen->percentLabel =
                s.createObject("Percent", &panel).addComponent<Text>().ref<Text>();
            screen->speed = speed;
            screen->loadScene = loadScene;
        });
        engine.scenes().loadNow("Loading");
        // This counts as frame 1 of the bar: a test that then steps n times has run n + 1 frames.
        host.step(); // the service's banner and the first frame of the bar
    }
    float fill() { return screen->loading->fillAmount; }
    std::string label() { return screen->percentLabel->text; }
    long count(const std::string& call) {
        return std::count(timeline.begin(), timeline.end(), call);
    }
    // Adds up both networks, since the advert may come from either of them.
    long shows() { return count("second.show") + count("interstitial.show"); }

    StandardEngine engine;
    HeadlessHost host;
    LoadingScreen* screen = nullptr;
    std::vector<std::string> timeline;
};

// With speed 0 the bar gains nothing in 300 frames, so no threshold is reached and the timeline
// keeps just the two banner calls of the service's start.
TEST_F(LoadingScreenTest, SpeedZeroStaysEmptyAndDoesNothing) {
    start(0.0f, 0.0f);
    host.step(300);
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_EQ(label(), "0%");
    EXPECT_EQ(timeline, (std::vector<std::string>{"banner.create", "banner.load"}));
    EXPECT_EQ(engine.scenes().activeName(), "Loading");
}

// The bar passes all thresholds in one frame, so the timeline shows the order of the checks:
// advert, load, then the request, although the request's threshold is lower than the load's. One
// isReady is enough here because the second network is ready and shows at once.
TEST_F(LoadingScreenTest, AFullStepDoesAdvertLoadAndRequestInTheFirstFrameInThisOrder) {
    AdNetworks::of(engine).second().setReady(true);
    start(60.0f, 0.0f, "Nowhere"); // speed x frame time = 1; the unknown scene logs its load
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_EQ(label(), "100%");
    EXPECT_EQ(timeline, (std::vector<std::string>{"banner.create", "banner.load", "second.isReady",
                                                  "second.show", "load", "interstitial.create",
                                                  "interstitial.load"}));
}

// Speed 0 pins the bar on the exact limits: the advert's limit includes 0.6, while the load's
// excludes 0.95.
TEST_F(LoadingScreenTest, AdvertAtExactlySixtyPercentAndNoLoadAtExactlyNinetyFive) {
    start(0.0f, 0.6f);
    EXPECT_TRUE(screen->advertShown);
    EXPECT_EQ(count("second.isReady"), 2) << "the screen's test, then ShowInterstitial's own";
    EXPECT_EQ(count("interstitial.create"), 0) << "0.6 is not above 0.85";
    EXPECT_FALSE(screen->loadStarted);

    // Drops the first half's calls, so that the count below covers just the second screen: one
    // frame in start and five steps make six requests.
    timeline.clear();
    start(0.0f, 0.95f);
    host.step(5);
    EXPECT_FALSE(screen->loadStarted);
    EXPECT_EQ(engine.scenes().activeName(), "Loading");
    EXPECT_EQ(count("interstitial.create"), 6) << "0.95 is above 0.85: a request every frame";
}

TEST_F(LoadingScreenTest, JustBelowSixtyPercentShowsNothing) {
    // The nearest float below 0.6f. The two entries expected are the banner calls.
    start(0.0f, 0.59999996f);
    host.step(3);
    EXPECT_FALSE(screen->advertShown);
    EXPECT_EQ(timeline.size(), 2u);
}

// The first frame in start and nine steps make ten. The requests repeat per frame, but the advert
// is asked for once per screen.
TEST_F(LoadingScreenTest, TenFramesAboveEightyFiveMakeTenRequestsAndAtMostOneShow) {
    start(0.0f, 0.9f);
    host.step(9);
    EXPECT_EQ(count("interstitial.create"), 10);
    EXPECT_EQ(count("interstitial.load"), 10);
    EXPECT_LE(shows(), 1);
}

// The bar does not fill evenly: at speed 1 a frame closes 1/60 of the gap that is left, so after n
// frames the fill is 1 - (59/60)^n. That gives about 0.603 at n = 55, 0.8503 at 113 and 0.9506 at
// 179, the first frames past 0.6, 0.85 and 0.95.
TEST_F(LoadingScreenTest, AtSpeedOneTheStepsComeOnFrames55And113And179) {
    AdNetworks::of(engine).second().setReady(true);
    start(1.0f, 0.0f);
    // Starts at 1 because start has already run a frame.
    int frame = 1, advertFrame = 0, firstRequestFrame = 0, loadFrame = 0, requests = 0;
    // The scene name is tested before screen is read, as screen points into the Loading scene. The
    // limit of 400 ends the loop if the bar never gets there.
    while (engine.scenes().activeName() == "Loading" && frame < 400) {
        if (!advertFrame && screen->advertShown) advertFrame = frame;
        if (!firstRequestFrame && count("interstitial.create") > 0) firstRequestFrame = frame;
        if (!loadFrame && screen->loadStarted) loadFrame = frame;
        host.step();
        ++frame;
    }
    // Counted after the loop, so that the request made in frame 180, in which the scene switches,
    // is included.
    requests = static_cast<int>(count("interstitial.create"));
    EXPECT_EQ(advertFrame, 55);
    EXPECT_EQ(firstRequestFrame, 113);
    EXPECT_EQ(loadFrame, 179);
    EXPECT_EQ(engine.scenes().activeName(), "Game");
    // The scene switches at the end of the frame after the load began; every frame above 0.85
    // until then made one request.
    EXPECT_EQ(requests, 180 - 113 + 1);
    EXPECT_EQ(shows(), 1);
    EXPECT_NE(InterstitialAds::current(engine), nullptr) << "the service survives the switch";
}

TEST_F(LoadingScreenTest, WithNothingReadyTheServiceIsAskedToShow) {
    // 0.7 lies past the advert's limit and below the request's, so an advert is wanted before an
    // interstitial was requested. Two banner entries are skipped in the comparison.
    start(0.0f, 0.7f);
    EXPECT_EQ(std::vector<std::string>(timeline.begin() + 2, timeline.end()),
              (std::vector<std::string>{"second.isReady", "second.isReady"}))
        << "no interstitial was ever requested, so the service only tries the second network";
    EXPECT_TRUE(engine.log().contains("Interstitial is not ready yet"));
}

TEST(LoadingLabelTest, WholePercentWithHalvesToTheEvenNeighbour) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},    {0.005f, "0%"}, {0.0051f, "1%"}, {0.125f, "12%"},  {0.375f, "38%"},
        {0.625f, "62%"}, {0.57f, "57%"}, {0.994f, "99%"}, {0.995f, "100%"}, {1.0f, "100%"}};
    for (const auto& [fill, text] : cases)
        EXPECT_EQ(LoadingScreen::percentText(fill), text) << fill;
}

} // namespace
} // namespace hr::test
