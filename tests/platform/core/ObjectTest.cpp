// Objects: hierarchy, active flags, searches, poses, destruction and weak handles.
#include "platform/core/EmptySceneTest.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Counts each callback so a test can tell which ones ran and how often; the counters are read
// through references, so only while the component still exists.
struct Life final : Component {
    int created = 0, started = 0, updates = 0, removed = 0;
    void onCreate() override { ++created; }
    void onStart() override { ++started; }
    void onUpdate() override { ++updates; }
    void onRemove() override { ++removed; }
};

using ObjectTest = EmptySceneTest;

TEST_F(ObjectTest, InactiveObjectsGetNoCallbacksAndAreCreatedWhenFirstActivated) {
    SceneObject& panel = scene->createObject("panel");
    panel.setActive(false);
    SceneObject& label = panel.createChild("label");
    // Added under an inactive parent, the component is not created yet: the label's own flag is
    // on, but the panel above it is off.
    Life& life = label.addComponent<Life>();
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_TRUE(label.activeSelf());
    host.step(3);
    EXPECT_EQ(life.created + life.started + life.updates, 0);

    panel.setActive(true); // the creation step runs inside the activating call
    EXPECT_EQ(life.created, 1);
    EXPECT_EQ(life.started, 0);
    // Two frames give one start and two updates, so the start and the first update share the first
    // frame after activation.
    host.step(2);
    EXPECT_EQ(life.started, 1);
    EXPECT_EQ(life.updates, 2);

    // Switching off and on with no frame between repeats neither creation nor start; the single
    // step then takes the updates from 2 to 3.
    panel.setActive(false);
    panel.setActive(true);
    host.step();
    EXPECT_EQ(life.created, 1) << "creation happens once per component";
    EXPECT_EQ(life.started, 1);
    EXPECT_EQ(life.updates, 3);

    // This switches off the component alone; its object stays active, yet the updates stop at 3.
    life.setEnabled(false);
    host.step();
    EXPECT_EQ(life.updates, 3);
}

TEST_F(ObjectTest, SearchesFindTheFirstActiveObjectAndPathsFindAny) {
    SceneObject& a = scene->createObject("truck");
    a.setTag("Player");
    // The inactive truck was created first and has the same name and tag, so both searches would
    // return it if they did not skip inactive objects.
    a.setActive(false);
    SceneObject& b = scene->createObject("truck");
    b.setTag("Player");
    SceneObject& card = scene->createObject("Garage").createChild("3");
    card.createChild("Select");
    // Only "Garage" is switched off; "3" and "Select" keep their own flags and are inactive
    // through it.
    card.parent()->setActive(false);

    EXPECT_EQ(scene->find("truck"), &b);
    EXPECT_EQ(scene->findWithTag("Player"), &b);
    EXPECT_EQ(scene->find("Select"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(scene->findPath("Garage/3/Select"), card.child(0));
    // A path may start below the top level: "3" is a child of "Garage" and still matches as the
    // first part.
    EXPECT_EQ(scene->findPath("3/Select"), card.child(0));
    EXPECT_EQ(scene->findPath("Garage/4"), nullptr);
    EXPECT_EQ(card.parent()->childCount(), 1u);
    EXPECT_EQ(card.child(5), nullptr);
}

TEST_F(ObjectTest, DestroyRemovesWithChildrenAtTheEndOfTheFrame) {
    SceneObject& parent = scene->createObject("pickup");
    Life& parentLife = parent.addComponent<Life>();
    Life& childLife = parent.createChild("glow").addComponent<Life>();
    auto parentRef = parent.ref();
    // Weak handles are taken while both are alive, because after the destroying step the test may
    // ask only these, not the references.
    auto childLifeRef = childLife.ref<Life>();
    host.step();

    struct Destroyer final : Component {
        Ref<SceneObject> target;
        bool sawItAfterDestroy = false;
        void onUpdate() override {
            // The handle is empty until the test sets it, and turns empty again once the target is
            // gone, so later frames skip the call.
            if (!target) return;
            target->destroy();
            sawItAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& d = scene->createObject("d").addComponent<Destroyer>();
    d.target = parentRef;
    // This is the last read through parentLife: no frame has run since the destroyer was added, so
    // nothing is removed yet.
    EXPECT_EQ(parentLife.removed, 0);
    host.step();
    EXPECT_TRUE(d.sawItAfterDestroy) << "still there until the end of the frame";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childLifeRef);
    EXPECT_EQ(scene->find("glow"), nullptr);
}

TEST_F(ObjectTest, WorldPoseThroughParentsAndEulerAngles) {
    SceneObject& root = scene->createObject("root");
    root.setPosition({10, 0, 0});
    // A yaw of 90 turns +z to +x, so the child's local (0, 0, 5) becomes (5, 0, 0), and adding the
    // root's (10, 0, 0) gives (15, 0, 0).
    root.setEulerAngles({0, 90, 0});
    SceneObject& child = root.createChild("child");
    child.setLocalPosition({0, 0, 5}); // 5 ahead of a parent facing +x
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.position(), glm::vec3(15, 0, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.forward(), glm::vec3(1, 0, 0), 1e-4f)));

    // This sets a world position, so the parent's pose must be undone: the local position becomes
    // about (0, 1, -10).
    child.setPosition({0, 1, 0});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.position(), glm::vec3(0, 1, 0), 1e-4f)));

    // Angles must read back in the range they were given, 350 and 300 rather than -10 and -60; a
    // pitch of 80 comes close to the pole, where yaw and roll are hard to separate.
    const glm::vec3 cases[] = {{10, 20, 30}, {80, 350, 0}, {0, 0, 0}, {300, 45, 10}};
    for (const auto& e : cases) {
        SceneObject& o = scene->createObject("e");
        o.setEulerAngles(e);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(o.eulerAngles(), e, 1e-3f)))
            << e.x << " " << e.y << " " << e.z;
    }

    SceneObject& orbiter = scene->createObject("orbiter");
    orbiter.setPosition({0, 0, 10});
    orbiter.rotateAround({0, 0, 0}, {0, 1, 0}, 90.0f); // clockwise seen from above
    EXPECT_TRUE(glm::all(glm::epsilonEqual(orbiter.position(), glm::vec3(10, 0, 0), 1e-4f)));
    // The orbit turns the object as well as moving it, so its yaw grows by the same 90 degrees.
    EXPECT_NEAR(orbiter.eulerAngles().y, 90.0f, 1e-3f);
}

// The one-walk world pose gives the very values the separate getters give, and a pose stamp
// tells a follower whenever anything up the chain moved, was turned, scaled or reparented.
TEST_F(ObjectTest, WorldPoseInOneWalkAndAStampThatSeesEveryChangeUpTheChain) {
    SceneObject& a = scene->createObject("a");
    SceneObject& b = a.createChild("b");
    SceneObject& c = b.createChild("c");
    a.setPosition({3, 1, -2});
    a.setEulerAngles({10, 70, 5});
    // An uneven scale in the middle of the chain makes a mistake in the order of scale and
    // rotation show up in the values below.
    b.setLocalScale({2, 1, 0.5f});
    b.setLocalPosition({1, 2, 3});
    c.setLocalPosition({-4, 0.5f, 7});
    c.setLocalRotation(quatFromEuler({0, 30, 0}));
    const SceneObject::WorldPose pose = c.worldPose();
    // These comparisons have no tolerance, so worldPose() must match the getters bit for bit, not
    // just closely.
    EXPECT_EQ(pose.position, c.position());
    EXPECT_EQ(pose.rotation, c.rotation());
    EXPECT_EQ(pose.scale, c.localScaleInWorld());
    EXPECT_EQ(c.transformPoint({1, 1, 1}),
              c.position() + c.rotation() * (pose.scale * glm::vec3(1)));

    // The stamp remembers the chain it last saw: changed() compares and records in one call, so
    // asking again straight away gives false.
    PoseStamp stamp;
    EXPECT_TRUE(stamp.changed(c)); // never given before
    EXPECT_FALSE(stamp.changed(c));
    SceneObject& other = scene->createObject("other");
    // The order matters: moving "other" can only affect c after the step before it has put b under
    // "other".
    const std::function<void()> changes[] = {
        [&] { a.setPosition({3, 1, -1}); },
        [&] { a.rotateLocal({0, 5, 0}); },
        [&] { b.setLocalScale({1, 1, 1}); },
        [&] { b.setRotation(glm::quat(1, 0, 0, 0)); },
        [&] { c.setLocalPosition({0, 0, 0}); },
        [&] { c.rotateAround({0, 0, 0}, {0, 1, 0}, 10.0f); },
        [&] { b.setParent(&other); },
        [&] { other.setLocalPosition({0, 5, 0}); },
    };
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        changes[k]();
        EXPECT_TRUE(stamp.changed(c)) << "change " << k;
        EXPECT_FALSE(stamp.changed(c)) << "change " << k;
    }
    a.setPosition({9, 9, 9}); // no longer c's ancestor
    EXPECT_FALSE(stamp.changed(c));

    // a chain deeper than the stamp keeps is always taken as changed
    SceneObject* deep = &c;
    // Ten more levels below c make a chain of 13 objects, counting c, b and "other".
    for (int k = 0; k < 10; ++k)
        deep = &deep->createChild("d" + std::to_string(k));
    EXPECT_TRUE(stamp.changed(*deep));
    // The second call is true as well, unlike for c, so a follower on so deep a chain does its
    // work every time it asks.
    EXPECT_TRUE(stamp.changed(*deep));
}

TEST_F(ObjectTest, ComponentLookupOnObjectAndDescendants) {
    SceneObject& card = scene->createObject("card");
    SceneObject& button = card.createChild("button");
    SceneObject& label = button.createChild("label");
    Life& deep = label.addComponent<Life>();
    EXPECT_EQ(card.getComponent<Life>(), nullptr);
    EXPECT_EQ(card.getComponentInChildren<Life>(), &deep);
    label.setActive(false);
    // The default search passes over inactive objects; passing true, as below, includes them.
    EXPECT_EQ(card.getComponentInChildren<Life>(), nullptr);
    EXPECT_EQ(card.getComponentInChildren<Life>(true), &deep);
}

} // namespace
} // namespace hr
