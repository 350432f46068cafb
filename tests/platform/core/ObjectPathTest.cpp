// Object paths: one set of rules for scenes, the headless host and scripts.
#include "platform/core/ObjectPath.h"
#include "platform/core/EmptySceneTest.h"
#include "platform/core/Widgets.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using ObjectPathTest = EmptySceneTest;

TEST_F(ObjectPathTest, EveryMatchComesInSceneOrderAndTheActiveOneIsPicked) {
    // Two roots named "Panel", the first inactive, each with a button "Ok".
    int pressed[2] = {0, 0};
    SceneObject* ok[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& panel = scene->createObject("Panel");
        ok[i] = &panel.createChild("Ok");
        ok[i]->addComponent<Button>().onClick.push_back([&pressed, i] { ++pressed[i]; });
        if (i == 0) panel.setActive(false);
    }
    EXPECT_EQ(objectsAtPath(*scene, "Panel/Ok"), (std::vector<SceneObject*>{ok[0], ok[1]}));
    EXPECT_EQ(scene->findPath("Panel/Ok"), ok[1]);
    EXPECT_EQ(engine.scenes().findPath("Ok"), ok[1]);
    EXPECT_TRUE(host.press("Panel/Ok"));
    EXPECT_EQ(pressed[0], 0);
    EXPECT_EQ(pressed[1], 1);

    ok[1]->parent()->setActive(false);
    EXPECT_EQ(scene->findPath("Panel/Ok"), ok[0]) << "an inactive match when none is active";
    EXPECT_FALSE(host.press("Panel/Ok"));
}

TEST_F(ObjectPathTest, AChildComesBeforeDeeperNamesakesAndDestroyedObjectsDoNotMatch) {
    SceneObject& hud = scene->createObject("HUD");
    SceneObject& direct = hud.createChild("Pause");
    SceneObject& nested = hud.createChild("Bar").createChild("Pause");
    SceneObject& deepOnly = hud.createChild("Bar").createChild("Inner").createChild("Label");
    SceneObject& doomed = scene->createObject("Doomed");

    struct Case {
        const char* path;
        std::vector<SceneObject*> expected;
    };
    const Case cases[] = {
        {"HUD/Pause", {&direct}},             // a child of that name hides deeper ones
        {"Pause", {&direct, &nested}},        // a first name matches anywhere
        {"Bar/Pause", {&nested}},             // ... not only a root
        {"HUD/Label", {&deepOnly}},           // no such child: the nearest descendant
        {"HUD/Bar/Inner/Label", {&deepOnly}}, // the second "Bar" holds it
        {"HUD/Missing", {}},
        {"hud", {}}, // names are compared whole, case and all
        {"", {}},
    };
    doomed.destroy(); // still in the scene until the end of the frame
    for (const Case& c : cases)
        EXPECT_EQ(objectsAtPath(engine.scenes(), c.path), c.expected) << c.path;
    EXPECT_EQ(scene->findPath("Doomed"), nullptr);
}

} // namespace
} // namespace hr
