// The engine's directory: the component that speaks for its kind, and per-engine shared objects.
#include "platform/core/EmptySceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hr {
namespace {

// Registers components, shared objects and services with a Directory and checks what each lookup
// returns as scenes are replaced and engines destroyed. A component must be published before it
// can be found and drops out when it is removed. A shared object appears on first request, while a
// service is handed over by unique_ptr and lives until its engine goes.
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
    // The step is needed because a destroyed object stays in its scene until the end of the frame.
    first.destroy();
    host.step();
    EXPECT_EQ(directory.find<Speaker>(), &b) << "an earlier one going changes nothing";
    // Loading "S" again replaces the scene the fixture made, so a, b and scene must not be used
    // after this.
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

// A service that says when it goes, to check that services outlive every component.
struct Goodbye {
    explicit Goodbye(std::vector<std::string>& said, std::string name)
        : said(said), name(std::move(name)) {}
    ~Goodbye() { said.push_back(name + " goes"); }
    std::vector<std::string>& said;
    std::string name;
};
// A separate type gives a separate entry: though derived from Goodbye and provided later, it does
// not replace the one found as Goodbye.
struct OtherGoodbye : Goodbye {
    using Goodbye::Goodbye;
};
struct SaysWhenRemoved final : Component {
    // Must be set before removal, as onRemove dereferences it unchecked; the scene builder does so
    // right after adding the component.
    std::vector<std::string>* said = nullptr;
    void onRemove() override { said->push_back("component goes"); }
};

TEST(Directory, ServicesAreFoundByKindAndGoAfterTheScenesInReverseOrder) {
    // Declared outside the block so that it outlives both engines, whose teardown still writes to
    // it.
    std::vector<std::string> said;
    {
        Engine engine;
        Engine other;
        Directory& directory = engine.directory();
        EXPECT_EQ(directory.service<Goodbye>(), nullptr) << "none until one is provided";
        Goodbye& first = directory.provide(std::make_unique<Goodbye>(said, "first"));
        directory.provide(std::make_unique<OtherGoodbye>(said, "second"));
        EXPECT_EQ(directory.service<Goodbye>(), &first);
        EXPECT_EQ(directory.service<OtherGoodbye>()->name, "second") << "each kind its own";
        EXPECT_EQ(other.directory().service<Goodbye>(), nullptr);
        engine.scenes().registerScene("S", [&said](Scene& s) {
            s.createObject("c").addComponent<SaysWhenRemoved>().said = &said;
        });
        engine.scenes().loadNow("S");
    }
    EXPECT_EQ(said, (std::vector<std::string>{"component goes", "second goes", "first goes"}));
}

} // namespace
} // namespace hr
