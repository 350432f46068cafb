// The ten trucks as the garage camera sees them are ten different shapes, not one model
// recoloured: each truck's outline on the screen overlaps every other's by less than a fixed
// share (intersection over union), and the dearest covers plainly more of the screen than the
// cheapest.
#include "content/SharedContent.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Geometry3d.h"
#include "scenes/Scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace hr {
namespace {

// Two outlines overlapping by this share of their union or more read as the same truck.
constexpr double kMostOverlap = 0.85;

// The same 16:9 shape as the projection in the test, so outlines aren't stretched. Pixel counts
// such as the test's 400 minimum depend on this resolution: the whole screen is 57600 pixels.
constexpr int kWidth = 320, kHeight = 180; // the screen, sampled at a quarter of 1280 x 720

using Mask = std::vector<unsigned char>;

// The body's triangles projected through `viewProjection` and filled in at pixel centres.
Mask silhouette(const MeshData& g, const glm::mat4& viewProjection) {
    // One byte per pixel, row after row from the top, holding only 0 or 1. areaOf and
    // intersectionOverUnion rely on that.
    Mask mask(static_cast<std::size_t>(kWidth * kHeight), 0);
    std::vector<glm::vec2> screen;
    screen.reserve(g.positions.size());
    for (const glm::vec3& p : g.positions) {
        // Nothing is clipped against the near plane, so each vertex must lie in front of the
        // camera (c.w above 0) for the divide to give a true screen position.
        const glm::vec4 c = viewProjection * glm::vec4(p, 1.0f);
        // Clip space runs from -1 to 1 with y up, the mask's rows run down, hence the swapped sign
        // for y: the centre (0, 0) lands at (160, 90).
        screen.push_back({(c.x / c.w * 0.5f + 0.5f) * kWidth, (0.5f - c.y / c.w * 0.5f) * kHeight});
    }
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const glm::vec2 a = screen[g.indices[t]], b = screen[g.indices[t + 1]],
                        c = screen[g.indices[t + 2]];
        // Twice the signed area; its sign tells the winding. Slivers near zero are skipped because
        // the edge test divides by it.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-6f) continue;
        // The box is cut to the screen. A triangle wholly past the right side, say x from 330 to
        // 340, gives x0 = 330 and x1 = 319, so the loop doesn't run.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 =
            std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Dividing by the signed area makes inside points positive for either winding, so
                // back faces fill too. With corners (0,0), (4,0), (0,4) the area is 16 and the
                // pixel centre (0.5, 0.5) yields 0.125, 0.75 and 0.125.
                auto edge = [&](glm::vec2 u, glm::vec2 v) {
                    return ((v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x)) / area;
                };
                // Zero counts as inside, so neighbouring triangles leave no gap along a shared
                // edge; setting a pixel twice changes nothing.
                if (edge(a, b) >= 0.0f && edge(b, c) >= 0.0f && edge(c, a) >= 0.0f)
                    mask[static_cast<std::size_t>(y * kWidth + x)] = 1;
            }
    }
    return mask;
}

std::size_t areaOf(const Mask& m) {
    return static_cast<std::size_t>(std::count(m.begin(), m.end(), 1));
}

// Both masks must have the same size. Masks 1100 and 0110 share 1 pixel of 3, giving 0.33; two
// empty masks count as identical.
double intersectionOverUnion(const Mask& a, const Mask& b) {
    std::size_t both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] & b[i];
        either += a[i] | b[i];
    }
    return either ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
}

TEST(TruckSilhouettes, TheTenTrucksSeenByTheGarageCameraAreTenShapes) {
    StandardEngine engine;
    HeadlessHost host(engine, 1.0f / 30.0f);
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    registerScenes(engine, content);
    ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    // 45 frames of 1/30 s let the menu run for 1.5 s before its camera is read, with the screen
    // size supplied anew for each frame.
    for (int i = 0; i < 45; ++i) {
        host.nextInput().screenSize = {1280.0f, 720.0f};
        host.step(1);
    }
    SceneObject* camera = engine.scenes().findPath("Main Camera");
    SceneObject* stand = engine.scenes().findPath("Garage/GarageTruck1");
    ASSERT_TRUE(camera && stand);
    const Lens lens = camera->getComponent<Camera>()->lens;
    const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), camera->position()) *
                                        glm::mat4_cast(camera->rotation()));
    // the scene's frame looks down +z; the projection's looks down -z
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});
    const glm::mat4 projection = glm::perspective(glm::radians(lens.fieldOfViewDegrees),
                                                  1280.0f / 720.0f, lens.nearClip, lens.farClip);
    // Every truck is drawn at this one stand's pose, so outlines differ by shape alone, not by
    // placement.
    const glm::mat4 model =
        glm::translate(glm::mat4(1.0f), stand->position()) * glm::mat4_cast(stand->rotation());
    const glm::mat4 viewProjection = projection * flip * view * model;

    std::vector<Mask> outlines;
    for (int k = 1; k <= kTruckCount; ++k) {
        const auto g = contentMeshes(content)->make(truckMeshName(k));
        ASSERT_TRUE(g) << "truck " << k;
        outlines.push_back(silhouette(*g, viewProjection));
        // An empty outline would overlap the others by 0 and slip through the comparison below.
        // This also keeps the area ratio's divisor above zero.
        ASSERT_GT(areaOf(outlines.back()), 400u) << "truck " << k << " is on the screen";
    }
    double most = 0.0;
    // Each pair is compared once, which makes 45 pairs for ten trucks.
    for (int i = 0; i < kTruckCount; ++i)
        for (int j = i + 1; j < kTruckCount; ++j) {
            const double iou = intersectionOverUnion(outlines[static_cast<std::size_t>(i)],
                                                     outlines[static_cast<std::size_t>(j)]);
            most = std::max(most, iou);
            EXPECT_LT(iou, kMostOverlap) << "trucks " << i + 1 << " and " << j + 1;
        }
    // Outlines were pushed in truck order, so the front is truck 1 and the back is truck
    // kTruckCount.
    const auto cheapest = static_cast<double>(areaOf(outlines.front()));
    const auto dearest = static_cast<double>(areaOf(outlines.back()));
    std::printf("most overlap of two trucks %.3f, dearest / cheapest area %.2f\n", most,
                dearest / cheapest);
    EXPECT_GT(dearest, 1.3 * cheapest) << "the dearest truck stands plainly bigger";
}

} // namespace
} // namespace hr
