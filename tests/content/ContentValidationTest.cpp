// Broken content files are refused with a message that names the file, the entry and the
// field, and never crash the loader.
#include "content/Content.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace hr {
namespace {

// A small world that loads: three junctions, three roads and one site.
Json smallWorld() {
    // Road "ab" runs along y = 0 from x = 0 to x = 400, with the depot at its middle and the shed
    // 80 m off it. The broken cases rely on these numbers and on the order of the lists:
    // `roads[1]` is "bc" and `nodes[2]` is "C". The three roads form a ring, so no junction is a
    // dead end until a case removes one. Moving anything here can make a case fail for another
    // reason than the one it names.
    return Json::parse(R"({
      "size": 1000,
      "nodes": [ { "id": "A", "at": [0, 0] }, { "id": "B", "at": [400, 0] }, { "id": "C", "at": [200, 300] } ],
      "roads": [ { "id": "ab", "from": "A", "to": "B" },
                 { "id": "bc", "from": "B", "to": "C" },
                 { "id": "ca", "from": "C", "to": "A" } ],
      "sites": [ { "id": "depot", "name": "Depot", "road": "ab", "near": [200, 0], "side": "right",
                   "buildings": [ { "kind": "shed", "at": [0, 80], "size": [30, 20, 6] } ] } ],
      "water": [ { "name": "Pond", "center": [200, -300], "size": [100, 100] } ]
    })");
}

// One way to spoil the small world. `breakIt` changes a fresh copy in place, so cases cannot
// influence each other.
struct WorldCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* expected; // part of the message
};

// Shows the name of the case in the output of a failing test, as the struct itself has no readable
// form.
void PrintTo(const WorldCase& c, std::ostream* out) {
    *out << c.name;
}

// Carries the case as its parameter and needs no state of its own.
class BrokenWorld : public ::testing::TestWithParam<WorldCase> {};

// The base for the cases below: if the unchanged world were refused, they could be refused for
// that reason too and would prove nothing about their own fault.
TEST(BrokenWorldBase, TheSmallWorldLoads) {
    auto w = parseWorld(smallWorld().dump(), "world.json");
    ASSERT_TRUE(w) << w.error;
    EXPECT_EQ(w.value->sites.size(), 1u);
}

TEST_P(BrokenWorld, IsRefusedWithAMessageNamingEntryAndField) {
    // The change is made on the parsed tree and written back to text, so the parser takes the same
    // path as for a file while each case stays a line or two long.
    Json j = smallWorld();
    GetParam().breakIt(j);
    auto w = parseWorld(j.dump(), "world.json");
    // The value must be absent before the message is worth reading; the two checks after it ask
    // for the file name and for the entry with its field separately.
    ASSERT_FALSE(w);
    EXPECT_NE(w.error.find("world.json: "), std::string::npos) << w.error;
    EXPECT_NE(w.error.find(GetParam().expected), std::string::npos) << w.error;
}

// Each entry gives a name, a change and a piece of the message. The name also becomes the end of
// the test name, so it has to be unique and made of letters and digits. Where a case adds roads or
// objects, the rest is kept valid so that the intended rule is the one that answers.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWorld,
    ::testing::Values(
        WorldCase{"UnknownNode", [](Json& j) { j["roads"][1]["to"] = "Z"; },
                  "road \"bc\": field \"to\": no node \"Z\""},
        WorldCase{"NodeNotANumber",
                  [](Json& j) {
                      // Still two entries long, so it is the type of the first that is refused and
                      // not the length.
                      j["nodes"][0]["at"] = Json::array({"x", 0});
                  },
                  "node \"A\": field \"at\": must be two numbers"},
        WorldCase{"NodeOffTheMap",
                  [](Json& j) {
                      j["nodes"][2]["at"] = Json::array({200, 480});
                  },
                  "node \"C\": field \"at\": lies outside the map"},
        WorldCase{"DuplicateRoad", [](Json& j) { j["roads"][2]["id"] = "ab"; },
                  "road \"ab\": field \"id\": used twice"},
        WorldCase{"MissingSiteName", [](Json& j) { j["sites"][0].erase("name"); },
                  "site \"depot\": field \"name\": missing"},
        WorldCase{"SiteOffItsRoad",
                  [](Json& j) {
                      // "ab" lies on y = 0, so this point is 60 m beside the road the site claims
                      // to be on.
                      j["sites"][0]["near"] = Json::array({200, 60});
                  },
                  "site \"depot\": field \"near\": is not on road \"ab\""},
        WorldCase{"SiteTooNearTheEnd",
                  [](Json& j) {
                      // The point is on the road and 60 m from junction A, yet it is refused: the
                      // 50 m are asked of the yard, which takes up some of the road on either side
                      // of the point.
                      j["sites"][0]["near"] = Json::array({60, 0});
                  },
                  "site \"depot\": field \"near\": its yard must be at least 50 m"},
        WorldCase{"BadSide", [](Json& j) { j["sites"][0]["side"] = "up"; },
                  "site \"depot\": field \"side\""},
        WorldCase{"YardAcrossARoad",
                  [](Json& j) {
                      // The new road "da" slants from (350, -45) to A at (0, 0) and passes about
                      // 26 m from "ab" at x = 200, right through the depot's yard. "bd" is there
                      // only to join D to the ring, as a dead end would be an error of its own.
                      j["nodes"].push_back({{"id", "D"}, {"at", Json::array({350, -45})}});
                      j["roads"].push_back({{"id", "bd"}, {"from", "B"}, {"to", "D"}});
                      j["roads"].push_back({{"id", "da"}, {"from", "D"}, {"to", "A"}});
                  },
                  "site \"depot\": its yard crosses road \"da\""},
        WorldCase{"YardBesideARoad",
                  [](Json& j) {
                      // Here the road beside the yard runs parallel to "ab", 50 m away, so it does
                      // not cut across as in the case above but still gets in the way. "bd" and
                      // "ea" connect its two ends so that neither is a dead end.
                      j["nodes"].push_back({{"id", "D"}, {"at", Json::array({300, -50})}});
                      j["nodes"].push_back({{"id", "E"}, {"at", Json::array({100, -50})}});
                      j["roads"].push_back({{"id", "bd"}, {"from", "B"}, {"to", "D"}});
                      j["roads"].push_back({{"id", "de"}, {"from", "D"}, {"to", "E"}});
                      j["roads"].push_back({{"id", "ea"}, {"from", "E"}, {"to", "A"}});
                  },
                  "site \"depot\": field \"near\": its yard runs into road \"de\""},
        WorldCase{"BuildingOnTheRoad",
                  [](Json& j) {
                      // Moves the shed from 80 m to 5 m away from the road.
                      j["sites"][0]["buildings"][0]["at"] = Json::array({0, 5});
                  },
                  "site \"depot\" building 0: field \"at\": stands on or within"},
        WorldCase{"WaterOverTheRoad",
                  [](Json& j) {
                      // Centred on (300, 0), the 100 by 100 pond lies across "ab", which runs
                      // along y = 0.
                      j["water"][0]["center"] = Json::array({300, 0});
                  },
                  "water \"Pond\": floods road \"ab\""},
        WorldCase{"DeadEnd", [](Json& j) { j["roads"].erase(2); }, "is a dead end"},
        WorldCase{"CurveTooTight",
                  [](Json& j) {
                      // The road turns by about 38 degrees at (390, 100). An arc of radius 500
                      // would have to begin some 171 m before that corner, but junction B is only
                      // about 100 m away, so the curve does not fit.
                      j["roads"][1]["via"] = Json::array({Json::array({390, 100})});
                      j["roads"][1]["radius"] = 500;
                  },
                  "road \"bc\": field \"via\": the curves"},
        WorldCase{"NotAList", [](Json& j) { j["roads"] = "none"; },
                  "field \"roads\": must be a list"},
        WorldCase{"TurbineBesideARoad",
                  [](Json& j) {
                      // Only 20 m beside "ab": the mast stands clear of the road, but the blades
                      // reach further than that.
                      j["turbines"] = Json::array({{{"at", Json::array({100, -20})}}});
                  },
                  "turbines[0]: field \"at\": its blades would sweep over a road"},
        WorldCase{"TurbineInTheWater",
                  [](Json& j) {
                      // The very centre of the pond.
                      j["turbines"] = Json::array({{{"at", Json::array({200, -300})}}});
                  },
                  "turbines[0]: field \"at\": stands in or beside the water"},
        WorldCase{"TurbineBladesTooLong",
                  [](Json& j) {
                      // The place is free of roads, water and buildings, so only the proportions
                      // can be wrong: blades of 28 on a height of 30 leave 2 beneath them.
                      j["turbines"] = Json::array(
                          {{{"at", Json::array({-200, 300})}, {"height", 30}, {"blade", 28}}});
                  },
                  "turbines[0]: field \"blade\""},
        WorldCase{"PropOnTheRoad",
                  [](Json& j) {
                      // Without a "site" the position is on the map itself, 3 m from the middle of
                      // "ab".
                      j["props"] = Json::array({{{"kind", "car"}, {"at", Json::array({150, 3})}}});
                  },
                  "props[0]: field \"at\": stands on or within"},
        WorldCase{"PropOnAYardLane",
                  [](Json& j) {
                      // With a "site" the position is relative to it, like that of a building. (0,
                      // 40) lies halfway between the road and the shed, where the yard has a lane.
                      j["props"] = Json::array(
                          {{{"kind", "van"}, {"site", "depot"}, {"at", Json::array({0, 40})}}});
                  },
                  "props[0]: field \"at\": stands on or within"},
        WorldCase{"PropInABuilding",
                  [](Json& j) {
                      // The same position as the shed's own, so the prop would stand in the middle
                      // of it.
                      j["props"] = Json::array(
                          {{{"kind", "flag"}, {"site", "depot"}, {"at", Json::array({0, 80})}}});
                  },
                  "props[0]: field \"at\": stands in a building"},
        WorldCase{
            "PropOfAnUnknownKind",
            [](Json& j) {
                // A free place on the map, so that the kind is the only thing left to refuse.
                j["props"] = Json::array({{{"kind", "boat"}, {"at", Json::array({-200, 300})}}});
            },
            "props[0]: field \"kind\""},
        WorldCase{"PropAtAnUnknownSite",
                  [](Json& j) {
                      j["props"] = Json::array(
                          {{{"kind", "car"}, {"site", "moon"}, {"at", Json::array({0, 60})}}});
                  },
                  "props[0]: field \"site\": no site \"moon\""},
        WorldCase{"FenceOfAnUnknownSite",
                  [](Json& j) {
                      // The first entry is valid, which shows that the message counts from 0 and
                      // points at the bad entry, not at the list.
                      j["fences"] = Json::array({"depot", "moon"});
                  },
                  "fences[1]\": no site \"moon\""},
        // Far outside the county: a fenced building there once made a fence of hundreds of
        // millions of panels, and every far item costs checks and drawing for nothing.
        WorldCase{"FencedBuildingFarOutside",
                  [](Json& j) {
                      // The building is what gets refused, although the fence is what would grow
                      // with the distance; the check on its position has to come before any fence
                      // is laid around it.
                      j["sites"][0]["buildings"][0]["at"] = Json::array({0, 1e9});
                      j["fences"] = Json::array({"depot"});
                  },
                  "site \"depot\" building 0: field \"at\": reaches outside the county"},
        WorldCase{"WaterReachingOutside",
                  [](Json& j) {
                      // The centre stays where it was and only the size grows, so the check must
                      // look at the edges of the water and not just at its middle.
                      j["water"][0]["size"] = Json::array({100, 1e6});
                  },
                  "water[0]: field \"center\": reaches outside the county"},
        WorldCase{"LandmarkOutside",
                  [](Json& j) {
                      // The object is small and only its centre is far away, the opposite of the
                      // water case above.
                      j["landmarks"] = Json::array(
                          {{{"center", Json::array({-3e5, 300})}, {"size", {5, 5, 5}}}});
                  },
                  "landmarks[0]: field \"center\": reaches outside the county"},
        WorldCase{"WoodOutside",
                  [](Json& j) {
                      j["woods"] = Json::array({{{"center", Json::array({300, 9e8})},
                                                 {"size", {50, 50}},
                                                 {"trees", 10}}});
                  },
                  "woods[0]: field \"center\": reaches outside the county"},
        WorldCase{"HillOutside",
                  [](Json& j) {
                      j["hills"] = Json::array(
                          {{{"center", Json::array({-2e6, 300})}, {"radius", 50}, {"height", 10}}});
                  },
                  "hills[0]: field \"center\": lies outside the county"},
        // Thousands of woods of thousands of trees took minutes to place.
        WorldCase{"TooManyTreesInAll",
                  [](Json& j) {
                      // Each wood is acceptable by itself; it is the sum that counts. Twenty-five
                      // woods of 2000 trees make exactly 50000, which is still allowed, so the
                      // message names the twenty-sixth, `woods[25]`. The small world has no woods,
                      // and the first `push_back` creates the list.
                      for (int k = 0; k < 30; ++k)
                          j["woods"].push_back({{"center", Json::array({-300, 300})},
                                                {"size", {50, 50}},
                                                {"trees", 2000}});
                  },
                  "woods[25]: field \"trees\": brings the woods to more than 50000 trees"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three inputs that never become a tree: text with a syntax error, empty text and a file that does
// not exist. The first must also give the line, and the last must speak of reading and not of
// syntax.
TEST(BrokenWorldText, SyntaxErrorsSayWhere) {
    auto w = parseWorld("{ \"nodes\": [ }", "world.json");
    ASSERT_FALSE(w);
    EXPECT_NE(w.error.find("world.json: not valid JSON"), std::string::npos) << w.error;
    EXPECT_NE(w.error.find("line 1"), std::string::npos) << w.error;
    auto empty = parseWorld("", "world.json");
    EXPECT_FALSE(empty);
    auto missing = loadWorld("/nonexistent/world.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("cannot be read"), std::string::npos);
}

// --- levels ---------------------------------------------------------------------------------

const World& realWorld() {
    // Loaded once and shared, since the level cases only read it. Levels are checked against a
    // world because they name its sites and roads.
    static const auto w = loadWorld(std::string(HAULROAD_DATA_DIR) + "/world.json");
    return *w.value;
}

// Reads the file anew on each call and returns the plain tree, so a case can change its copy
// without touching the next one.
Json realLevels() {
    std::ifstream in(std::string(HAULROAD_DATA_DIR) + "/levels.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Takes mode and level as the game counts them, from 1, while the lists count from 0: `level(j, 3,
// 7)` is `modes[2]`, `levels[6]`. The result refers into `j`, so assigning to it changes the tree.
Json& level(Json& j, int mode, int n) {
    return j["modes"][mode - 1]["levels"][n - 1];
}

// The counterpart of `WorldCase` for the levels file: a name, a change to the shipped levels and a
// part of the message expected for it.
struct LevelsCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* expected;
};

// Prints the name of the case, as for the world cases.
void PrintTo(const LevelsCase& c, std::ostream* out) {
    *out << c.name;
}

// Carries a `LevelsCase` as its parameter and has no state of its own.
class BrokenLevels : public ::testing::TestWithParam<LevelsCase> {};

// Guards the cases below as the small world's test does above: the shipped levels must load
// unchanged, or a refusal would say nothing about the change a case makes.
TEST(BrokenLevelsBase, TheShippedLevelsLoad) {
    auto c = parseCampaign(realLevels().dump(), "levels.json", realWorld());
    ASSERT_TRUE(c) << c.error;
    EXPECT_EQ(c.value->levelTotal(), 126u);
}

// Works on the shipped levels, not a small set made for the test, because a campaign with modes or
// levels missing is refused for that alone.
TEST_P(BrokenLevels, IsRefusedWithAMessageNamingEntryAndField) {
    Json j = realLevels();
    GetParam().breakIt(j);
    auto c = parseCampaign(j.dump(), "levels.json", realWorld());
    ASSERT_FALSE(c);
    EXPECT_NE(c.error.find("levels.json: "), std::string::npos) << c.error;
    EXPECT_NE(c.error.find(GetParam().expected), std::string::npos) << c.error;
}

// Changes made through `level` count from 1 and those that index `modes` directly count from 0:
// `erase(21)` on `modes[1]` removes level 22 of mode 2. The cases depend on the shipped data, for
// instance on mode 1 level 1 having no tanker and on "cross_w2" leading to its finish, so a change
// to those levels may call for a change here.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevels,
    ::testing::Values(
        LevelsCase{"LevelMissing", [](Json& j) { j["modes"][1]["levels"].erase(21); },
                   "mode 2: field \"levels\": holds 21 levels instead of 22"},
        LevelsCase{"LevelTooMany",
                   [](Json& j) { j["modes"][5]["levels"].push_back(level(j, 6, 8)); },
                   "mode 6: field \"levels\": holds 9 levels instead of 8"},
        LevelsCase{"ModeMissing", [](Json& j) { j["modes"].erase(4); },
                   "field \"modes\": mode 5 is missing"},
        LevelsCase{"ModeTwice", [](Json& j) { j["modes"][3]["mode"] = 3; },
                   "mode 3 is listed twice"},
        LevelsCase{"UnknownSite", [](Json& j) { level(j, 3, 7)["finish"] = "moon"; },
                   "mode 3 level 7: field \"finish\": no site \"moon\""},
        LevelsCase{"UnknownStartSite",
                   [](Json& j) {
                       // Replaces the whole start, so no position from the shipped level remains
                       // beside the unknown site.
                       level(j, 1, 1)["start"] = Json{{"site", "mars"}};
                   },
                   "mode 1 level 1: field \"start\": no site \"mars\""},
        LevelsCase{"StartOffTheRoad",
                   [](Json& j) {
                       // A start can also be a point with a yaw. This one is on the map but beside
                       // the roads, unlike the next case, which leaves the map altogether.
                       level(j, 4, 1)["start"] = Json{{"at", Json::array({-300, 300})}, {"yaw", 0}};
                   },
                   "mode 4 level 1: field \"start\": is not on a road"},
        LevelsCase{"StartOffTheMap",
                   [](Json& j) {
                       level(j, 4, 1)["start"] = Json{{"at", Json::array({5000, 0})}, {"yaw", 0}};
                   },
                   "mode 4 level 1: field \"start\": lies off the map"},
        LevelsCase{"SecondsTooMany", [](Json& j) { level(j, 2, 5)["budget"]["seconds"] = 60; },
                   "mode 2 level 5 budget: field \"seconds\": must be between 0 and 59"},
        LevelsCase{"BudgetZero",
                   [](Json& j) {
                       // Each part is within its own range, as 0 seconds is allowed, so the sum
                       // needs a rule of its own.
                       level(j, 2, 5)["budget"] = Json{{"minutes", 0}, {"seconds", 0}};
                   },
                   "mode 2 level 5: field \"budget\": must be positive"},
        LevelsCase{"BudgetMissing", [](Json& j) { level(j, 5, 2).erase("budget"); },
                   "mode 5 level 2: field \"budget\": missing"},
        LevelsCase{"BudgetNotANumber", [](Json& j) { level(j, 5, 2)["budget"]["minutes"] = "two"; },
                   "field \"minutes\": must be a whole number"},
        LevelsCase{"CargoTrailerInModeOne", [](Json& j) { level(j, 1, 3)["trailer"] = "cargo"; },
                   "mode 1 level 3: field \"trailer\": modes 1 and 2 haul tankers"},
        LevelsCase{"FilledFlatbed", [](Json& j) { level(j, 3, 3)["filled"] = true; },
                   "mode 3 level 3: field \"filled\": only a tanker is filled"},
        LevelsCase{"FilledWithoutTrailer", [](Json& j) { level(j, 1, 1)["filled"] = true; },
                   "mode 1 level 1: field \"filled\": only a tanker is filled"},
        LevelsCase{"FilledNotAFlag", [](Json& j) { level(j, 1, 3)["filled"] = "yes"; },
                   "mode 1 level 3: field \"filled\""},
        LevelsCase{"TankerInModeThree", [](Json& j) { level(j, 3, 2)["trailer"] = "oilTanker"; },
                   "mode 3 level 2: field \"trailer\": mode 3 hauls cargo"},
        LevelsCase{"UnknownRoadClosed",
                   [](Json& j) { level(j, 1, 5)["closedRoads"] = Json::array({"nowhere"}); },
                   "mode 1 level 5: field \"closedRoads\": no road \"nowhere\""},
        LevelsCase{"FinishRoadClosed",
                   [](Json& j) { level(j, 1, 1)["closedRoads"] = Json::array({"cross_w2"}); },
                   "closes \"cross_w2\", the road to the finish"},
        LevelsCase{"NumberedWrongly", [](Json& j) { level(j, 1, 10)["level"] = 11; },
                   "mode 1 level 10: field \"level\": reads 11"},
        LevelsCase{"FirstLevelWithoutStart", [](Json& j) { level(j, 2, 1).erase("start"); },
                   "mode 2 level 1: field \"start\": missing"},
        LevelsCase{"FinishWhereItStarts",
                   [](Json& j) { level(j, 1, 2)["finish"] = level(j, 1, 1)["finish"]; },
                   "mode 1 level 2: field \"finish\": is the site the level starts at"},
        LevelsCase{"PickupInTheLake",
                   [](Json& j) {
                       // The position is a single pair inside a list; "entry 0" in the message is
                       // its index in that list.
                       level(j, 1, 2)["pickups"] = Json::array({Json::array({475, -515})});
                   },
                   "mode 1 level 2: field \"pickups\": entry 0 lies in the water"}),
    [](const auto& info) { return std::string(info.param.name); });

// Differs from closing the finish road itself: each closed road is allowed by itself, and only the
// search for a route shows that together they cut the level off.
TEST(BrokenLevelsRoutes, ClosingEveryWayOutLeavesNoRoute) {
    // The warehouse sits on cross_w2; closing the roads at both of its ends walls it in.
    Json j = realLevels();
    // Level 2 starts at the warehouse, where level 1 ended. "cross_w2" stays open, so the truck
    // can leave the yard but gets no further than the ends of that road.
    level(j, 1, 2)["closedRoads"] =
        Json::array({"cross_w1", "cross_e1", "ind_x_n", "main_n1", "main_s2"});
    auto c = parseCampaign(j.dump(), "levels.json", realWorld());
    ASSERT_FALSE(c);
    EXPECT_NE(c.error.find("mode 1 level 2: field \"closedRoads\": leaves no road"),
              std::string::npos)
        << c.error;
}

// --- garage ---------------------------------------------------------------------------------

TEST(BrokenGarage, PricesMustRiseFromAFreeFirstTruck) {
    // Builds a garage of ten trucks priced 0, 1000, 2000 and so on up to 9000, applies one change
    // and parses the result, so each check below differs from a valid garage in one point.
    auto ten = [](std::function<void(Json&)> change) {
        Json j{{"trucks", Json::array()}};
        for (int k = 0; k < 10; ++k)
            j["trucks"].push_back({{"name", "T" + std::to_string(k)}, {"price", k * 1000}});
        change(j);
        return parseGarage(j.dump(), "garage.json");
    };
    // The unchanged garage must load, or the refusals below would prove nothing.
    EXPECT_TRUE(ten([](Json&) {}));
    // Index 0 is "truck 1" in the message: trucks are counted from 1 there.
    auto notFree = ten([](Json& j) { j["trucks"][0]["price"] = 10; });
    EXPECT_NE(notFree.error.find("garage.json: truck 1: field \"price\": must be 0"),
              std::string::npos)
        << notFree.error;
    // The sixth truck now costs 100 while the fifth costs 4000, so the prices no longer rise.
    auto falling = ten([](Json& j) { j["trucks"][5]["price"] = 100; });
    EXPECT_NE(falling.error.find("truck 6: field \"price\""), std::string::npos) << falling.error;
    // Removing the last truck leaves the other prices rising from 0, so the count is the only
    // thing wrong.
    auto nine = ten([](Json& j) { j["trucks"].erase(9); });
    EXPECT_NE(nine.error.find("holds 9 trucks"), std::string::npos) << nine.error;
}

} // namespace
} // namespace hr
