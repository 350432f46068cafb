// The shuttle between two points.
#include "PresentationTestSupport.h"

#include "platform/core/SceneObject.h"
#include "platform/services/StandardEngine.h"
#include "presentation/ShuttleMotion.h"

namespace hr::test {
namespace {

// Drives a ShuttleMotion through a headless engine frame by frame and compares where the moved
// object stands with worked-out positions. build() must run before a test reads the pointers,
// since its scene callback fills them, and again after the engine is replaced. The first step
// after it only starts the journey, so travel is counted from the second.
class ShuttleMotionTest : public SceneTest {
  protected:
    void build(glm::vec3 a, glm::vec3 b, float speed, bool reverse = false, bool self = false) {
        // Arguments are captured by value because the scene registry keeps this callback after
        // build() returns.
        load("Shuttle", [=, this](Scene& s) {
            SceneObject& pa = s.createObject("A");
            pa.setPosition(a);
            SceneObject& pb = s.createObject("B");
            pb.setPosition(b);
            cargo_ = &s.createObject("Cargo");
            // Cargo and holder start off the path and apart, so a test can tell which one was
            // moved.
            cargo_->setPosition({0.0f, -7.0f, 0.0f});
            SceneObject& holder = s.createObject("Shuttle");
            holder.setPosition({0.0f, -9.0f, 0.0f});
            shuttle_ = &holder.addComponent<ShuttleMotion>();
            shuttle_->moveSpeed = speed;
            shuttle_->pointA = pa.ref();
            shuttle_->pointB = pb.ref();
            shuttle_->reverseMove = reverse;
            shuttle_->moveThisObject = self;
            if (!self) shuttle_->objectToUse = cargo_->ref();
            holder_ = &holder;
        });
    }
    SceneObject* cargo_ = nullptr;
    SceneObject* holder_ = nullptr;
    ShuttleMotion* shuttle_ = nullptr;
};

TEST_F(ShuttleMotionTest, ReachesBAfterFiveSecondsAndIsBackAtATenLater) {
    host().setFrameTime(0.125f); // exact in binary, so the 5 s fall on a frame
    build({0, 0, 0}, {10, 0, 0}, 2.0f);
    host().step();
    EXPECT_EQ(shuttle_->journeyLength, 10.0f);
    EXPECT_EQ(cargo_->position(), glm::vec3(0.0f));
    // 39 frames of 0.125 s at speed 2 cover 9.75, one frame short of B.
    host().step(39);
    EXPECT_EQ(cargo_->position().x, 9.75f);
    EXPECT_FALSE(shuttle_->reverseMove);
    host().step(); // 5 s after the start
    EXPECT_EQ(cargo_->position().x, 10.0f);
    EXPECT_TRUE(shuttle_->reverseMove);
    // 20 frames are 2.5 s, so 5 units back from B.
    host().step(20);
    EXPECT_EQ(cargo_->position().x, 5.0f);
    host().step(20);
    EXPECT_EQ(cargo_->position().x, 0.0f);
    EXPECT_FALSE(shuttle_->reverseMove);
}

TEST_F(ShuttleMotionTest, StandsStillWithNoSpeedOrNoDistance) {
    struct Case {
        const char* what;
        glm::vec3 a, b;
        float speed;
        bool reverse;
        glm::vec3 expected;
    };
    for (const Case& c : {
             Case{"speed 0", {1, 2, 3}, {10, 0, 0}, 0.0f, false, {1, 2, 3}},
             Case{"speed 0 from B", {1, 2, 3}, {10, 0, 0}, 0.0f, true, {10, 0, 0}},
             Case{"A = B", {4, 0, 4}, {4, 0, 4}, 2.0f, false, {4, 0, 4}},
             Case{"A = B, speed 0", {4, 0, 4}, {4, 0, 4}, 0.0f, false, {4, 0, 4}},
         }) {
        SCOPED_TRACE(c.what);
        // The host holds a reference to its engine, so both are made anew for each case.
        engine_ = std::make_unique<StandardEngine>();
        host_ = std::make_unique<HeadlessHost>(*engine_, 0.1f);
        build(c.a, c.b, c.speed, c.reverse);
        for (int i = 0; i < 30; ++i) {
            host().step();
            // A NaN from dividing by a zero length or speed would fail here too, as it equals
            // nothing.
            ASSERT_EQ(cargo_->position(), c.expected) << "frame " << i;
        }
    }
}

TEST_F(ShuttleMotionTest, MovesItsOwnObjectWhenAsked) {
    build({0, 0, 0}, {0, 0, 4}, 4.0f, false, true);
    // One starting frame, then five of 0.1 s.
    host().step(6);
    EXPECT_NEAR(holder_->position().z, 2.0f, 1e-4f); // 0.5 s at 4 per second
    EXPECT_EQ(cargo_->position(), glm::vec3(0.0f, -7.0f, 0.0f));
}

} // namespace
} // namespace hr::test
