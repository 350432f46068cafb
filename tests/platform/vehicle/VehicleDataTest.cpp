// The vehicle data file: what ships, and how a bad file is reported (file, entry, field).
#include "VehicleFixture.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace hr::test {
namespace {

TEST(VehicleData, TheShippedFileHoldsTenTrucksThatGetBetterAndThreeTrailers) {
    const VehicleCatalogue& c = catalogue();
    ASSERT_EQ(c.trucks.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        // Trucks are numbered from 1, so truck(1) is the first entry in the file and is named "1".
        const TruckData* t = c.truck(n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, std::to_string(n));
        // the light tractors run on two axles, the heavier ones on three
        EXPECT_EQ(t->axles.size(), n <= 2 ? 2u : 3u) << "truck " << n;
        ASSERT_FALSE(t->axles.empty());
        EXPECT_TRUE(t->axles.front().steers) << "truck " << n;
        // Larger z is further forward. The loop sums the z of the axles behind the first, to be
        // averaged below, and keeps the smallest as the hindmost.
        float driven = 0.0f, hindmost = 1e9f;
        int drivenAxles = 0;
        for (std::size_t a = 1; a < t->axles.size(); ++a) {
            EXPECT_TRUE(t->axles[a].driven && !t->axles[a].steers) << "truck " << n;
            EXPECT_LT(t->axles[a].z, t->axles[a - 1].z) << "front to back, truck " << n;
            driven += t->axles[a].z;
            hindmost = std::min(hindmost, t->axles[a].z);
            ++drivenAxles;
        }
        // the fifth wheel sits over the driven axles, from their middle to half a metre ahead
        // of it, so the trailer's nose rests on them and not behind them
        ASSERT_GT(drivenAxles, 0);
        // The sum becomes the middle of the driven axles. With axles at -1 and -3 the middle is
        // -2, so the hitch may lie from -2.05 to -1.5, and must also be ahead of -3.
        driven /= static_cast<float>(drivenAxles);
        EXPECT_GE(t->hitch.z, driven - 0.05f) << "truck " << n;
        EXPECT_LE(t->hitch.z, driven + 0.5f) << "truck " << n;
        EXPECT_GT(t->hitch.z, hindmost) << "truck " << n;
        // Power and top speed must rise strictly from one truck to the next, while grip may stay
        // level. Truck 1 has nothing before it to compare with.
        if (n > 1) {
            const TruckData* before = c.truck(n - 1);
            EXPECT_GT(t->engine.powerKw, before->engine.powerKw);
            EXPECT_GT(t->topSpeedKmh, before->topSpeedKmh);
            EXPECT_GE(t->grip, before->grip);
        }
    }
    // Numbers just outside 1 to 10 give a null pointer, so a caller has to check the result before
    // using it.
    EXPECT_EQ(c.truck(0), nullptr);
    EXPECT_EQ(c.truck(11), nullptr);
    for (TrailerKind k : {TrailerKind::Tanker, TrailerKind::GasTanker, TrailerKind::Flatbed}) {
        ASSERT_NE(c.trailer(k), nullptr);
        EXPECT_EQ(c.trailer(k)->name, trailerKindName(k));
    }
}

// The shipped file with one change, as text.
std::string edited(const std::function<void(nlohmann::json&)>& change) {
    // The file is read and parsed afresh on each call, so a change made for one case cannot leak
    // into the next. Starting from the shipped data also means that the one change is the only
    // fault the parser can meet.
    std::ifstream in(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    nlohmann::json j = nlohmann::json::parse(in);
    change(j);
    return j.dump();
}

// The text is a function rather than a string, so a case's file is built only when its turn comes.
// The error is the start of the expected message, not necessarily all of it.
struct BadCase {
    const char* what;
    std::function<std::string()> text;
    const char* error;
};

TEST(VehicleData, BadFilesAreRefusedWithAnErrorNamingFileEntryAndField) {
    using nlohmann::json;
    // List positions count from 0 and names from 1, hence trucks[2] ("3"). A bad default is
    // reported under truckDefaults or trailerDefaults, but a truck's own bad value under that
    // truck, even when the default it replaces is good.
    const std::vector<BadCase> cases{
        {"not JSON", [] { return std::string("{ \"trucks\": [ "); }, "v.json: not valid JSON"},
        {"no trucks", [] { return edited([](json& j) { j.erase("trucks"); }); },
         "v.json: field \"trucks\": must be a list of at least one truck"},
        {"missing mass",
         [] {
             return edited([](json& j) {
                 // The mass has to go from both places, because a truck without its own value
                 // takes the default and would then not be missing one.
                 j["truckDefaults"].erase("mass");
                 j["trucks"][2].erase("mass");
             });
         },
         "v.json: trucks[2] (\"3\"): field \"mass\": missing"},
        {"text for a number",
         [] { return edited([](json& j) { j["trucks"][0]["mass"] = "heavy"; }); },
         "v.json: trucks[0] (\"1\"): field \"mass\": must be a number"},
        {"nested out of range",
         [] { return edited([](json& j) { j["trucks"][4]["engine"]["powerKw"] = -5; }); },
         "v.json: trucks[4] (\"5\"): field \"engine.powerKw\": must be between 10 and 3000"},
        {"no driven axle",
         [] {
             return edited([](json& j) {
                 // An axle that leaves out "driven" counts as not driven, so this list steers but
                 // has nothing to drive it. The inner braces become JSON objects because each pair
                 // starts with a string; json::array keeps the outer level a list.
                 j["trucks"][1]["axles"] = json::array({{{"z", 2}, {"steers", true}}, {{"z", -2}}});
             });
         },
         "v.json: trucks[1] (\"2\"): field \"axles\": needs at least one axle that steers and one "
         "that is driven"},
        {"bad axle field",
         [] {
             return edited([](json& j) {
                 // Copying the default axles gives the truck a list of its own, so the error names
                 // trucks[0] instead of truckDefaults. The 1 is then refused because a number does
                 // not stand in for true.
                 j["trucks"][0]["axles"] = j["truckDefaults"]["axles"];
                 j["trucks"][0]["axles"][1]["driven"] = 1;
             });
         },
         "v.json: trucks[0] (\"1\"): field \"axles[1].driven\": must be true or false"},
        {"a truck's own axle out of range",
         [] { return edited([](json& j) { j["trucks"][1]["axles"][1]["z"] = 40; }); },
         "v.json: trucks[1] (\"2\"): field \"axles[1].z\": must be between -30 and 30"},
        {"a bad default axle list, met by the first truck without its own",
         [] { return edited([](json& j) { j["truckDefaults"]["axles"][0]["z"] = "front"; }); },
         "v.json: truckDefaults: field \"axles[0].z\": must be a number"},
        {"wrong numbering", [] { return edited([](json& j) { j["trucks"][3]["number"] = 7; }); },
         "v.json: trucks[3] (\"4\"): field \"number\": must be 4"},
        {"gears going up",
         [] { return edited([](json& j) {
                  // Both ratios are plausible alone; only their order is wrong, since each gear
                  // must be smaller than the one before.
                  j["trucks"][0]["engine"]["gears"] = {3.0, 4.0};
              }); },
         "v.json: trucks[0] (\"1\"): field \"engine.gears\": must get smaller from one gear to the "
         "next"},
        {"engine braking that never fades",
         [] {
             // This is a check between two fields: 20 is refused for not lying below
             // engineBrakeFullKmh, which keeps its shipped value. Raising that value above 20 in
             // the data file would make this case pass the parser and fail the test. The steering
             // case below leans on the shipped slowKmh in the same way.
             return edited(
                 [](json& j) { j["truckDefaults"]["engine"]["engineBrakeNoneKmh"] = 20; });
         },
         "v.json: truckDefaults: field \"engine.engineBrakeNoneKmh\": must lie below "
         "engineBrakeFullKmh"},
        {"steering slow and fast the wrong way round",
         [] { return edited([](json& j) { j["truckDefaults"]["steering"]["fastKmh"] = 5; }); },
         "v.json: truckDefaults: field \"steering.fastKmh\": must lie above slowKmh"},
        {"a cargo that weighs less than nothing",
         [] { return edited([](json& j) { j["trailers"][0]["cargoMass"] = -1; }); },
         "v.json: trailers[0] (\"tanker\"): field \"cargoMass\": must be between 0 and 80000"},
        {"unknown trailer",
         [] { return edited([](json& j) { j["trailers"][1]["name"] = "boat"; }); },
         "v.json: trailers[1] (\"boat\"): field \"name\": must be \"tanker\", \"gasTanker\" or "
         "\"flatbed\""},
        {"trailer vector",
         [] { return edited([](json& j) {
                  // Two numbers where three are needed: a list of the wrong length is refused as a
                  // whole, and the error names the field without an index.
                  j["trailers"][2]["kingpin"] = {0, 1};
              }); },
         "v.json: trailers[2] (\"flatbed\"): field \"kingpin\": must be a list of three numbers"},
        {"a trailer kind missing", [] { return edited([](json& j) { j["trailers"].erase(0); }); },
         "v.json: field \"trailers\": the \"tanker\" trailer is missing"},
        {"bad truck default",
         [] { return edited([](json& j) { j["truckDefaults"]["track"] = "wide"; }); },
         "v.json: truckDefaults: field \"track\": must be a number"},
        {"bad nested default",
         [] { return edited([](json& j) { j["truckDefaults"]["engine"]["idleRpm"] = 5; }); },
         "v.json: truckDefaults: field \"engine.idleRpm\": must be between 200 and 2000"},
        {"bad trailer default",
         [] { return edited([](json& j) { j["trailerDefaults"]["axleZ"] = {"back"}; }); },
         "v.json: trailerDefaults: field \"axleZ\": must be a number"},
        {"an entry's own value over a good default",
         [] { return edited([](json& j) { j["trucks"][6]["engine"]["idleRpm"] = 5; }); },
         "v.json: trucks[6] (\"7\"): field \"engine.idleRpm\": must be between 200 and 2000"},
        {"a field nothing reads",
         [] { return edited([](json& j) { j["trucks"][2]["topSpeedKmph"] = 90; }); },
         "v.json: trucks[2] (\"3\"): field \"topSpeedKmph\": is not a field this file knows"},
        {"a nested field nothing reads in the defaults",
         [] { return edited([](json& j) { j["truckDefaults"]["steering"]["feel"] = true; }); },
         "v.json: truckDefaults: field \"steering.feel\": is not a field this file knows"},
        {"a part nothing reads", [] { return edited([](json& j) { j["boats"] = json::array(); }); },
         "v.json: field \"boats\": is not a part this file knows"},
        {"a ground kind missing",
         [] { return edited([](json& j) { j["surfaces"].erase("grass"); }); },
         "v.json: surfaces: field \"grass\": missing"},
        {"a ground kind's grip as text",
         [] { return edited([](json& j) { j["surfaces"]["sand"]["grip"] = "low"; }); },
         "v.json: surfaces: field \"sand.grip\": must be a number"},
        {"a ground kind nothing knows",
         [] { return edited([](json& j) { j["surfaces"]["ice"] = j["surfaces"]["asphalt"]; }); },
         "v.json: surfaces: field \"ice\": is not a field this file knows"},
    };
    for (const BadCase& c : cases) {
        // The text is parsed from memory, and "v.json" is only the label that errors begin with;
        // no such file is opened.
        const VehicleCatalogueResult r = parseVehicleCatalogue(c.text(), "v.json");
        EXPECT_FALSE(r) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the expected text. Anything after it, such as a JSON
        // parser's own detail, is allowed.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.what << ": " << r.error;
    }
    // Loading by path adds a failure that parsing text cannot have. It comes back as an ordinary
    // error result carrying the path as given, and here the whole message is compared.
    const VehicleCatalogueResult missing = loadVehicleCatalogue("/nonexistent/vehicles.json");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "/nonexistent/vehicles.json: cannot be read (no such file)");
}

} // namespace
} // namespace hr::test
