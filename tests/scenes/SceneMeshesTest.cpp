// Every mesh the game's scenes name, near and far, is one the content's catalog (or the host's
// built-in set) makes, and makes well: a name no generator knows would leave its renderers
// undrawn, and only in a window, where no headless test looks.
#include "content/SharedContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Media.h"
#include "platform/core/Scene.h"
#include "platform/mesh/MeshBuilder.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Geometry3d.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"

#include <gtest/gtest.h>
#include <set>

namespace hr {
namespace {

std::set<std::string> namedMeshes(Scene& scene) {
    const MeshCatalog& catalog = MeshCatalog::of(scene.engine());
    std::set<std::string> names;
    scene.forEachObject([&](SceneObject& o) {
        const Renderer* r = o.getComponent<Renderer>();
        if (!r) return;
        if (r->shape == MeshShape::Custom) names.emplace(catalog.name(r->mesh));
        for (const Renderer::Distant& d : r->distant)
            names.emplace(catalog.name(d.mesh));
    });
    return names;
}

TEST(SceneMeshes, EveryMeshTheMenuAndEachModeNameIsMade) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    registerScenes(engine, content);
    ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    std::set<std::string> names = namedMeshes(*engine.scenes().active());
    for (int mode = 1; mode <= 6; ++mode) {
        for (int k = 1; k <= 6; ++k)
            SettingsStore::of(engine).setInt(keys::modeFlag(k), k == mode ? 1 : 0);
        SettingsStore::of(engine).setInt(keys::levelKey(mode), 1);
        ASSERT_TRUE(engine.scenes().loadNow("Game")) << "mode " << mode;
        names.merge(namedMeshes(*engine.scenes().active()));
    }
    ASSERT_GT(names.size(), 50u);
    const MeshCatalog& catalog = MeshCatalog::of(engine);
    for (const std::string& name : names) {
        std::optional<MeshData> m = meshes::named(name);
        if (!m) m = catalog.make(name);
        EXPECT_TRUE(m && m->valid()) << name;
    }
}

} // namespace
} // namespace hr
