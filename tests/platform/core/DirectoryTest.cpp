// The engine's directory: the component that speaks for its kind, and per-engine shared objects.
#include "platform/core/EmptySceneTest.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

struct Speaker final : Component {};
struct SharedTally {
    int value = 0;
};

using DirectoryTest = EmptySceneTest;

TEST_F(DirectoryTest, FindsTheLastPublishedUntilItIsGone) {
    Directory& directory = engine.directory();
    EXPECT_EQ(directory.find<Speaker>(), nullptr);
    SceneObject& first = scene->createObject("first");
    auto& a = first.addComponent<Speaker>();
    EXPECT_EQ(directory.find<Speaker>(), nullptr) << "adding is not publishing";
    directory.publish(a);
    auto& b = scene->createObject("second").addComponent<Speaker>();
    directory.publish(b);
    EXPECT_EQ(directory.find<Speaker>(), &b);
    first.destroy();
    host.step();
    EXPECT_EQ(directory.find<Speaker>(), &b) << "an earlier one going changes nothing";
    engine.scenes().loadNow("S");
    EXPECT_EQ(directory.find<Speaker>(), nullptr) << "gone with its scene";
}

TEST(Directory, TwoEnginesShareNothing) {
    Engine one;
    Engine two;
    one.directory().shared<SharedTally>().value = 3;
    EXPECT_EQ(one.directory().shared<SharedTally>().value, 3) << "made once, then kept";
    EXPECT_EQ(two.directory().shared<SharedTally>().value, 0);
    one.scenes().registerScene("S", [](Scene& s) { s.createObject("c").addComponent<Speaker>(); });
    one.scenes().loadNow("S");
    Speaker* c = one.scenes().find("c")->getComponent<Speaker>();
    one.directory().publish(*c);
    EXPECT_EQ(one.directory().find<Speaker>(), c);
    EXPECT_EQ(two.directory().find<Speaker>(), nullptr);
}

} // namespace
} // namespace hr
