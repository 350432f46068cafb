// The grid answers "anything closer than reach?" exactly as comparing with every segment does,
// so the woods it places are the same trees as before.
#include "content/NearGrid.h"
#include "content/Geometry.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace hr {
namespace {

TEST(NearGrid, AgreesWithComparingEverySegment) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-300.0f, 300.0f);
    std::uniform_real_distribution<float> step(-80.0f, 80.0f);
    struct Case {
        float reach;
        float cell;
        bool points; // segments of no length, as trees are
    };
    for (const Case c : {Case{13.0f, 32.0f, false}, Case{6.0f, 12.0f, true},
                         Case{6.0f, 2.0f, false}, Case{20.0f, 5.0f, true}}) {
        NearGrid grid(c.reach, c.cell);
        std::vector<std::pair<glm::vec2, glm::vec2>> all;
        for (int i = 0; i < 200; ++i) {
            const glm::vec2 a(coord(rng), coord(rng));
            const glm::vec2 b = c.points ? a : a + glm::vec2(step(rng), step(rng));
            grid.add(a, b);
            all.emplace_back(a, b);
        }
        int near = 0;
        for (int i = 0; i < 20000; ++i) {
            const glm::vec2 p(coord(rng), coord(rng));
            bool expected = false;
            for (const auto& [a, b] : all)
                expected = expected || geo::distanceToSegment(p, a, b) < c.reach;
            near += expected ? 1 : 0;
            ASSERT_EQ(grid.anyWithin(p), expected)
                << "at " << p.x << ", " << p.y << " reach " << c.reach << " cell " << c.cell;
        }
        EXPECT_GT(near, 100); // both answers were asked for
        EXPECT_LT(near, 19900);
    }
}

} // namespace
} // namespace hr
