// The ground kinds of the shipped map: what the wheels of a truck meet where.
#include "SharedContent.h"

#include "content/WorldSurfaces.h"

namespace hr::test {
namespace {

TEST(WorldSurfaces, RoadsAreAsphaltYardsGravelTheSandFlatsSandAndFieldsGrass) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const SurfaceMap& map = *content->surfaces;
    // Every road and yard lane is asphalt along its center line and to its edges.
    for (const RoadPiece& p : w.pieces)
        for (float s = 0.0f; s < p.line.length(); s += 5.0f) {
            const glm::vec2 at = p.line.pointAt(s);
            const glm::vec2 side = geo::rightOf(p.line.directionAt(s));
            for (float off : {0.0f, -0.45f * w.roadWidth, 0.45f * w.roadWidth})
                ASSERT_EQ(map.at(at + side * off), SurfaceKind::Asphalt)
                    << p.roadId << " at " << s << " m, " << off << " m aside";
        }
    for (const Site& s : w.sites) {
        // The apron beside the pad, off the lane through the yard.
        const glm::vec2 apron = s.pad + geo::rightOf(geo::headingOf(s.padYaw)) * 12.0f;
        if (w.distanceToRoad(apron) > w.roadWidth) {
            EXPECT_EQ(map.at(apron), SurfaceKind::Gravel) << s.id;
        }
    }
    for (const GroundZone& z : w.zones)
        if (z.kind == "sand" && w.distanceToRoad(z.area.center) > w.roadWidth) {
            EXPECT_EQ(map.at(z.area.center), SurfaceKind::Sand) << z.name;
        }
    // Well away from roads, yards and zones, it is grass.
    int fields = 0;
    for (float x = -900.0f; x <= 900.0f; x += 50.0f)
        for (float z = -900.0f; z <= 900.0f; z += 50.0f) {
            const glm::vec2 p{x, z};
            bool inZone = false;
            for (const GroundZone& g : w.zones)
                inZone = inZone || g.area.contains(p, 5.0f);
            for (const Site& s : w.sites)
                inZone = inZone || s.yard.contains(p, 5.0f);
            if (inZone || w.distanceToRoad(p) < 40.0f) continue;
            EXPECT_EQ(map.at(p), SurfaceKind::Grass) << x << ", " << z;
            ++fields;
        }
    EXPECT_GT(fields, 100) << "the map has fields to drive onto";
}

TEST(WorldSurfaces, ZoneKindsStandForTheGroundTheyLookLike) {
    EXPECT_EQ(surfaceOfZone("sand"), SurfaceKind::Sand);
    EXPECT_EQ(surfaceOfZone("city"), SurfaceKind::Gravel);
    EXPECT_EQ(surfaceOfZone("industrial"), SurfaceKind::Gravel);
    EXPECT_EQ(surfaceOfZone("forest"), SurfaceKind::Grass);
}

} // namespace
} // namespace hr::test
