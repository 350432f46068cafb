#include "scenes/TruckShapes.h"
#include "content/SharedContent.h"
#include "content/TruckLook.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/TruckBuilder.h"
#include "scenes/BuildingShapes.h"
#include "scenes/GarageBackdrop.h"
#include "scenes/Geometry3d.h"
#include "scenes/Looks.h"
#include "scenes/Roadside.h"

#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const MeshData& g) {
    Bounds b;
    for (const glm::vec3& p : g.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// What a renderer needs of a mesh: matching arrays, whole triangles, indices in range.
void expectWellFormed(const MeshData& g, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(g.positions.empty());
    EXPECT_EQ(g.normals.size(), g.positions.size());
    EXPECT_EQ(g.uvs.size(), g.positions.size());
    EXPECT_EQ(g.tints.size(), g.positions.size());
    EXPECT_EQ(g.indices.size() % 3, 0u);
    EXPECT_TRUE(std::all_of(g.indices.begin(), g.indices.end(),
                            [&](std::uint32_t i) { return i < g.positions.size(); }));
}

TEST(TruckShapes, EveryTruckAndTrailerMeshIsWellFormedAndDifferent) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    std::vector<std::size_t> sizes;
    for (int k = 1; k <= kTruckCount; ++k) {
        const auto g = contentMeshes(content)->make(truckMeshName(k));
        ASSERT_TRUE(g) << "truck " << k;
        expectWellFormed(*g, "truck " + std::to_string(k));
        sizes.push_back(g->positions.size());
    }
    // the ten are not one model recolored
    std::sort(sizes.begin(), sizes.end());
    EXPECT_GE(std::unique(sizes.begin(), sizes.end()) - sizes.begin(), 7);
    for (std::string_view name : {kTankerFrameMesh, kGasTankerMesh, kFlatbedMesh, kGarageMesh}) {
        const auto g = contentMeshes(content)->make(name);
        ASSERT_TRUE(g) << name;
        expectWellFormed(*g, std::string(name));
    }
}

TEST(Roadside, EveryTileIsWellFormedAndHoldsOnlyWhatStandsInIt) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const auto tiles = roadsideTiles(content->world);
    ASSERT_GT(tiles.size(), 4u);
    std::size_t total = 0;
    for (const Tile& t : tiles) {
        const std::string name = roadsideMeshName(t);
        ASSERT_EQ(roadsideTileOf(name), t);
        const auto g = contentMeshes(content)->make(name);
        ASSERT_TRUE(g) << name;
        expectWellFormed(*g, name);
        total += g->positions.size();
        // the tile is chosen by the point of the road a thing stands beside: it may stand up to
        // 12 m off to one side (a sign with its board), no more
        const Bounds b = boundsOf(*g);
        EXPECT_GE(b.min.x, static_cast<float>(t.x) * kRoadsideTile - 12.0f) << name;
        EXPECT_LE(b.max.x, static_cast<float>(t.x + 1) * kRoadsideTile + 12.0f) << name;
        EXPECT_GE(b.min.z, static_cast<float>(t.z) * kRoadsideTile - 12.0f) << name;
        EXPECT_LE(b.max.z, static_cast<float>(t.z + 1) * kRoadsideTile + 12.0f) << name;
    }
    EXPECT_GT(total, 0u);
    EXPECT_FALSE(roadsideTileOf("haulroad:roadside:1"));
    EXPECT_FALSE(roadsideTileOf("haulroad:roadside:1:x"));
}

TEST(Roadside, TreeTilesHoldEveryTreeOnce) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    std::size_t vertices = 0;
    for (const Tile& t : treeTiles(content->world)) {
        ASSERT_EQ(treesTileOf(treesMeshName(t)), t);
        const auto g = contentMeshes(content)->make(treesMeshName(t));
        ASSERT_TRUE(g);
        expectWellFormed(*g, treesMeshName(t));
        vertices += g->positions.size();
    }
    // every tree is one of the kinds, so the tiles together hold between the smallest and the
    // largest kind's vertices for each tree
    std::size_t fewest = SIZE_MAX, most = 0;
    for (int k = 0; k < kTreeKinds; ++k) {
        fewest = std::min(fewest, treeGeometryOfKind(k).positions.size());
        most = std::max(most, treeGeometryOfKind(k).positions.size());
    }
    const std::size_t trees = content->world.trees.size();
    ASSERT_GT(trees, 0u);
    EXPECT_GE(vertices, trees * fewest);
    EXPECT_LE(vertices, trees * most);
}

TEST(TruckShapes, TheDearestTruckIsPlainlyBiggerThanTheCheapest) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const Bounds cheap = boundsOf(*contentMeshes(content)->make(truckMeshName(1)));
    const Bounds dear = boundsOf(*contentMeshes(content)->make(truckMeshName(kTruckCount)));
    EXPECT_GT(dear.max.y - cheap.max.y, 0.5f); // a high roof over a low one
    EXPECT_GT(dear.max.z - dear.min.z, cheap.max.z - cheap.min.z);
    // a truck stays over its own footprint: nothing reaches under the ground
    EXPECT_GE(cheap.min.y, -0.01f);
    EXPECT_GE(dear.min.y, -0.01f);
}

TEST(TruckShapes, ALongNoseKeepsItsCabClearOfTheTrailer) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const TrailerData& trailer = *content->vehicles.trailer(TrailerKind::Tanker);
    for (int k = 1; k <= kTruckCount; ++k) {
        const TruckData& d = *content->vehicles.truck(k);
        // the trailer's nose, seen from the truck, swings at most this far forward
        const glm::vec2 corner{trailer.size.x * 0.5f, trailer.size.z * 0.5f - trailer.kingpin.z};
        const float reach = d.hitch.z + glm::length(corner);
        const MeshData g =
            truckGeometry(d, content->truckLooks[static_cast<std::size_t>(k - 1)], glm::vec3(1.0f));
        // the cab is what stands above the frame away from the sides (where the stacks are)
        float cabBack = 1e9f;
        for (const glm::vec3& p : g.positions)
            if (p.y > d.frameHeight + 0.4f && std::abs(p.x) < d.size.x * 0.5f - 0.3f)
                cabBack = std::min(cabBack, p.z);
        EXPECT_GT(cabBack, reach) << "truck " << k;
    }
}

// A coupled trailer's landing legs come down behind the tractor, whichever tractor it is: the
// fifth wheel of a two-axle tractor must not pull the trailer so far forward that its legs
// stand in the tractor's tail lights.
TEST(TruckShapes, ACoupledTrailersLegsStandBehindTheTractor) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    for (int kind = 0; kind < 3; ++kind) {
        const TrailerData& trailer = *content->vehicles.trailer(static_cast<TrailerKind>(kind));
        MeshData details;
        appendTrailerDetails(details, kind, trailer);
        float feet = -1e9f; // the front of the feet, on the ground
        for (const glm::vec3& p : details.positions)
            if (p.y < 0.1f) feet = std::max(feet, p.z);
        ASSERT_GT(feet, -1e9f) << trailer.name;
        for (int k = 1; k <= kTruckCount; ++k) {
            const TruckData& d = *content->vehicles.truck(k);
            const float inTruck = feet - trailer.kingpin.z + d.hitch.z;
            EXPECT_LT(inTruck, -0.5f * d.size.z) << trailer.name << " behind truck " << k;
        }
    }
}

// Where a wheel may be, in the truck's frame: from where the garage draws it (standing on the
// ground under an unsprung body) up to where it rides at rest on its springs.
struct WheelSpace {
    glm::vec3 at; // the middle of the wheel in the garage
    float width, radius, rise;
    bool holds(glm::vec3 p) const {
        constexpr float kSkin = 0.01f; // touching is not sticking through
        if (std::abs(p.x - at.x) > 0.5f * width - kSkin) return false;
        const float dy = std::clamp(p.y - at.y, 0.0f, rise);
        return glm::length(glm::vec2(p.y - at.y - dy, p.z - at.z)) < radius - kSkin;
    }
};

std::vector<WheelSpace> wheelSpaces(const TruckData& d) {
    std::vector<WheelSpace> out;
    for (const AxleData& a : d.axles)
        for (int side = -1; side <= 1; side += 2)
            out.push_back({{static_cast<float>(side) * d.track * 0.5f, d.wheelRadius, a.z},
                           a.driven ? 0.62f : 0.45f,
                           d.wheelRadius,
                           d.suspension.staticCompression});
    return out;
}

// Whatever hangs beside and under a truck's frame (tanks, steps, boxes, the rails) keeps clear
// of its wheels, however many axles it has: every edge of the body's mesh, walked in steps of
// 5 cm, stays out of the wheels. The wheels' top 15 cm are left out: they are meant to tuck
// under the cab, the wings and the arches.
TEST(TruckShapes, NothingUnderTheFrameSticksIntoAWheel) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    for (int k = 1; k <= kTruckCount; ++k) {
        const TruckData& d = *content->vehicles.truck(k);
        const MeshData g =
            truckGeometry(d, content->truckLooks[static_cast<std::size_t>(k - 1)], glm::vec3(1.0f));
        const std::vector<WheelSpace> wheels = wheelSpaces(d);
        int inside = 0;
        glm::vec3 first{0.0f};
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const glm::vec3 a = g.positions[g.indices[t + static_cast<std::size_t>(e)]];
                const glm::vec3 b =
                    g.positions[g.indices[t + static_cast<std::size_t>((e + 1) % 3)]];
                const int steps = 1 + static_cast<int>(glm::distance(a, b) / 0.05f);
                for (int i = 0; i <= steps; ++i) {
                    const glm::vec3 p =
                        a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
                    if (p.y > 2.0f * d.wheelRadius - 0.15f) continue;
                    for (const WheelSpace& w : wheels)
                        if (w.holds(p) && inside++ == 0) first = p;
                }
            }
        EXPECT_EQ(inside, 0) << "truck " << k << ": first at (" << first.x << ", " << first.y
                             << ", " << first.z << ")";
    }
}

// A flat, solid world to set a truck down in.
struct Flat {
    Flat() : engine(config()), host(engine, 0.02f) {
        engine.scenes().registerScene("Flat", [](Scene& s) {
            SceneObject& g = s.createObject("Ground");
            g.setPosition({0, -1, 0});
            g.addComponent<Collider>(Shape::box({500, 1, 500}));
        });
        engine.scenes().loadNow("Flat");
    }
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    StandardEngine engine;
    HeadlessHost host;
};

// The wheels the garage and the game draw are the physics' wheels: one for each wheel of every
// axle, two axles or three, and once the springs have settled each stands where the garage
// shows it, only lifted by the springs' sag, turning the same way.
TEST(TruckShapes, TheDrawnWheelsAreThePhysicsWheels) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    for (int k = 1; k <= kTruckCount; ++k) {
        SCOPED_TRACE("truck " + std::to_string(k));
        const TruckData& d = *content->vehicles.truck(k);
        Flat world;
        TruckOptions o;
        o.visuals = false;
        o.position = {0.0f, 0.3f, 0.0f};
        BuiltTruck rig = buildTruck(*world.engine.scenes().active(), d, nullptr, o);
        const std::vector<Ref<SceneObject>> drawn = looks::wheels(*rig.truck, d);
        std::vector<glm::vec3> garage;
        for (const auto& w : drawn)
            garage.push_back(w->localPosition());
        rig.controller->setWheelVisuals(drawn);
        world.host.step(150);
        ASSERT_EQ(static_cast<int>(drawn.size()), rig.controller->wheelsOnGround());
        ASSERT_EQ(drawn.size(), 2 * d.axles.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const glm::vec3 at = drawn[i]->localPosition();
            EXPECT_NEAR(at.x, garage[i].x, 0.01f) << "wheel " << i;
            EXPECT_NEAR(at.z, garage[i].z, 0.01f) << "wheel " << i;
            EXPECT_NEAR(at.y - garage[i].y, d.suspension.staticCompression, 0.03f) << "wheel " << i;
            EXPECT_NEAR(glm::dot(drawn[i]->right(), rig.truck->right()), 1.0f, 1e-3f)
                << "wheel " << i << " faces the truck's way";
        }
    }
}

TEST(TruckLook, ReadsTheLookRecordsAndNamesABadField) {
    const auto looks = parseTruckLooks(
        R"({"trucks": [{"number": 1}, {"number": 2, "look": {"cab": "longNose", "sleeper": true,
            "roof": 2, "stacks": 2, "chrome": true, "stripe": [0.1, 0.2, 0.3]}}]})",
        "v.json", 3);
    ASSERT_TRUE(looks) << looks.error;
    ASSERT_EQ(looks.value->size(), 3u);
    EXPECT_FALSE((*looks.value)[0].longNose); // no record: the defaults
    EXPECT_TRUE((*looks.value)[1].longNose);
    EXPECT_TRUE((*looks.value)[1].sleeper);
    EXPECT_EQ((*looks.value)[1].roof, 2);
    EXPECT_EQ((*looks.value)[1].stripe, glm::vec3(0.1f, 0.2f, 0.3f));

    const struct {
        const char* look;
        const char* field;
    } bad[] = {{R"({"cab": "bus"})", "cab"},
               {R"({"roof": 5})", "roof"},
               {R"({"stacks": "two"})", "stacks"},
               {R"({"bonnet": 9})", "bonnet"},
               {R"({"bumper": "bar"})", "bumper"},
               {R"({"grille": 3})", "grille"},
               {R"({"sleeperHeight": 3})", "sleeperHeight"},
               {R"({"lightBar": "yes"})", "lightBar"}};
    for (const auto& b : bad) {
        const auto r = parseTruckLooks(
            std::string(R"({"trucks": [{"number": 1, "look": )") + b.look + "}]}", "v.json", 1);
        EXPECT_FALSE(r) << b.look;
        EXPECT_NE(r.error.find("v.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("truck 1"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(b.field), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace hr
