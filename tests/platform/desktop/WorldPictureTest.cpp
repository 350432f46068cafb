// The 3D picture keeps the world's frame (x east, y up, z north): a camera facing north sees
// east on its right, a sign's text reads as written, faces turned away are culled and shadows
// fall away from the sun; each part of a mesh wears its own material of the renderer. Drawn
// off-screen under a virtual display and read back pixel by pixel.
#include "XvfbSupport.h"

#include "content/Content.h"
#include "platform/core/Media.h"
#include "platform/core/Scene.h"
#include "platform/mesh/MeshBuilder.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TexturePixels.h"
#include "platform/services/StandardEngine.h"
#include "scenes/GameMapFeed.h"
#include "scenes/GameNames.h"
#include "scenes/Geometry3d.h"
#include "scenes/Scenes.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>

namespace hr {
namespace {

constexpr int kWidth = 480, kHeight = 270;

// A hidden window's OpenGL 3.3 context for the length of a test.
class GlContext {
  public:
    GlContext() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) gl_ = SDL_GL_CreateContext(window_);
    }
    ~GlContext() {
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    bool ready() const { return gl_ != nullptr; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

// Pixels read back top row first, as the picture is seen.
struct Picture {
    std::vector<unsigned char> rgba;
    glm::vec3 at(int x, int y) const {
        const auto* p = &rgba[static_cast<std::size_t>((kHeight - 1 - y) * kWidth + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Picture draw(SceneRenderer& renderer, SceneManager& scenes, const CameraPose& camera, int quality) {
    FrameTarget target;
    EXPECT_TRUE(target.ensure(kWidth, kHeight, 0));
    renderer.render(scenes, camera, {kWidth, kHeight}, qualityProfile(quality), 0.0f, target.fbo());
    Picture p;
    p.rgba.resize(static_cast<std::size_t>(kWidth * kHeight) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return p;
}

// Where a world point lands in the picture, in pixels from the top left.
glm::vec2 pixelOf(const CameraPose& camera, glm::vec3 world) {
    const glm::vec4 clip = camera.projection(static_cast<float>(kWidth) / kHeight, 100.0f) *
                           camera.view() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
}

Renderer& solid(Scene& scene, const std::string& name, MeshShape shape, glm::vec3 at,
                glm::vec3 size, glm::vec4 color) {
    SceneObject& o = scene.createObject(name);
    o.setLocalPosition(at);
    o.setLocalScale(size);
    auto& r = o.addComponent<Renderer>();
    r.shape = shape;
    r.materials.front().color = color;
    return r;
}

CameraPose facingNorth() {
    CameraPose c;
    c.position = {0.0f, 2.0f, 0.0f};
    c.forward = {0.0f, 0.0f, 1.0f};
    c.lens.fieldOfViewDegrees = 60.0f;
    return c;
}

bool reddish(glm::vec3 c) {
    return c.r > 0.25f && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
}
bool bluish(glm::vec3 c) {
    return c.b > 0.25f && c.b > 2.0f * c.r && c.b > 2.0f * c.g;
}

// Mean column of the pixels that pass `test`; -1 when none do.
template <class Test> float meanColumn(const Picture& p, Test test) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (test(p.at(x, y))) {
                sum += x;
                ++count;
            }
    return count ? static_cast<float>(sum / count) : -1.0f;
}

float correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const auto n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

TEST(WorldPicture, FacingNorthEastIsRightTextReadsAndBackFacesAreCulled) {
    HR_UNDER_XVFB();
    GlContext gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    StandardEngine engine;
    const glm::vec4 signBase{0.05f, 0.05f, 0.05f, 1.0f}, ink{1.0f, 1.0f, 1.0f, 1.0f};
    const Texture caption = makeTexture("probe-sign", signBase, "text:FJ7 RK", ink);
    const glm::vec3 signAt{0.0f, 2.0f, 12.0f}, signSize{8.0f, 2.0f, 0.2f};
    engine.scenes().registerScene("Probe", [&](Scene& s) {
        solid(s, "East", MeshShape::Box, {7.0f, 2.0f, 14.0f}, {2, 2, 2}, {1, 0, 0, 1});
        solid(s, "West", MeshShape::Box, {-7.0f, 2.0f, 14.0f}, {2, 2, 2}, {0, 0, 1, 1});
        solid(s, "Sign", MeshShape::Box, signAt, signSize, {1, 1, 1, 1})
            .materials.front()
            .setTexture(kMainTexture, caption);
        // the camera stands inside this box: its faces all turn away and must not be drawn
        solid(s, "Shell", MeshShape::Box, {0.0f, 2.0f, 0.0f}, {3, 3, 3}, {0, 1, 0, 1});
    });
    engine.scenes().loadNow("Probe");
    SceneRenderer renderer(engine.log());
    std::string error;
    ASSERT_TRUE(renderer.init(shaders::Dialect::Core33, error)) << error;
    const CameraPose camera = facingNorth();
    const Picture p = draw(renderer, engine.scenes(), camera, 0);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const float red = meanColumn(p, reddish), blue = meanColumn(p, bluish);
    ASSERT_GE(red, 0.0f) << "the east marker is not in the picture";
    ASSERT_GE(blue, 0.0f) << "the west marker is not in the picture";
    EXPECT_GT(red, kWidth * 0.6f) << "east shows on the left: the picture is mirrored";
    EXPECT_LT(blue, kWidth * 0.4f);
    EXPECT_NEAR(red, pixelOf(camera, {7.0f, 2.0f, 13.0f}).x, 12.0f);
    const float greenShare = meanColumn(
        p, [](glm::vec3 c) { return c.g > 0.3f && c.g > 2.0f * c.r && c.g > 2.0f * c.b; });
    EXPECT_LT(greenShare, 0.0f) << "the inside of the box round the camera was drawn";

    // The sign's near face, sampled on the texture's own grid, against the texture itself and
    // against its mirror images: only the upright, unmirrored reading may match.
    const PixelImage tex = texturePixels(*caption);
    const glm::vec3 h = signSize * 0.5f;
    const glm::vec3 topLeft = signAt + glm::vec3(-h.x, h.y, -h.z);
    const glm::vec2 a = pixelOf(camera, topLeft);
    const glm::vec2 b = pixelOf(camera, signAt + glm::vec3(h.x, -h.y, -h.z));
    ASSERT_LT(a.x, b.x) << "the sign's west edge shows right of its east edge";
    const int cols = 64, rows = 16;
    std::vector<float> seen, upright, mirrored, flipped;
    auto texInk = [&](int cx, int cy) {
        const int tx = (cx * tex.width + tex.width / 2) / cols;
        const int ty = (cy * tex.height + tex.height / 2) / rows;
        return static_cast<float>(tex.at(tx, ty) >> 24) / 255.0f; // red byte: white ink
    };
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) {
            const float u = (static_cast<float>(cx) + 0.5f) / cols;
            const float v = (static_cast<float>(cy) + 0.5f) / rows;
            const glm::vec2 at = glm::mix(a, b, glm::vec2(u, v));
            seen.push_back(p.at(static_cast<int>(at.x), static_cast<int>(at.y)).r);
            upright.push_back(texInk(cx, cy));
            mirrored.push_back(texInk(cols - 1 - cx, cy));
            flipped.push_back(texInk(cx, rows - 1 - cy));
        }
    const float asWritten = correlation(seen, upright);
    EXPECT_GT(asWritten, 0.6f) << "the sign does not show its text";
    EXPECT_GT(asWritten, correlation(seen, mirrored) + 0.25f) << "the text reads back to front";
    EXPECT_GT(asWritten, correlation(seen, flipped) + 0.25f) << "the text is upside down";
}

TEST(WorldPicture, ShadowsFallAwayFromTheSun) {
    HR_UNDER_XVFB();
    GlContext gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    StandardEngine engine;
    engine.scenes().registerScene("Probe", [&](Scene& s) {
        solid(s, "Ground", MeshShape::Plane, {0, 0, 0}, {200, 1, 200}, {0.8f, 0.8f, 0.8f, 1});
        solid(s, "Post", MeshShape::Box, {0, 3, 20}, {1, 6, 1}, {0.8f, 0.2f, 0.2f, 1});
    });
    engine.scenes().loadNow("Probe");
    SceneRenderer renderer(engine.log());
    std::string error;
    ASSERT_TRUE(renderer.init(shaders::Dialect::Core33, error)) << error;
    CameraPose camera = facingNorth();
    camera.position = {0.0f, 12.0f, 0.0f};
    camera.forward = glm::normalize(glm::vec3(0.0f, -12.0f, 20.0f));
    const Picture p = draw(renderer, engine.scenes(), camera, 1);
    // The sun stands in the west-south-west: the post's shadow lies on its east-north-east.
    auto brightness = [&](glm::vec3 world) {
        const glm::vec2 s = pixelOf(camera, world);
        const glm::vec3 c = p.at(static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r + c.g + c.b;
    };
    const float east = brightness({3.0f, 0.0f, 22.0f}), west = brightness({-3.0f, 0.0f, 18.0f});
    EXPECT_LT(east, west * 0.8f) << "east " << east << ", west " << west;
}

glm::vec3 seenAt(const Picture& p, const CameraPose& camera, glm::vec3 world) {
    const glm::vec2 s = pixelOf(camera, world);
    return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
}

// Two boxes, west and east of the middle, as the two parts of one mesh.
MeshHandle pairOfBoxes(MeshCatalog& catalog) {
    return catalog.add("probe:pair", [] {
        MeshData m = meshes::box(glm::vec3(2.0f), {-3.0f, 0.0f, 0.0f});
        meshes::appendPart(m, meshes::box(glm::vec3(2.0f), {3.0f, 0.0f, 0.0f}));
        return m;
    });
}

TEST(WorldPicture, EachPartOfAMeshWearsItsOwnMaterial) {
    HR_UNDER_XVFB();
    GlContext gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    StandardEngine engine;
    const Texture blue = makeTexture("probe-blue", {0.1f, 0.2f, 1.0f, 1.0f});
    const Texture red = makeTexture("probe-red", {1.0f, 0.1f, 0.1f, 1.0f});
    MeshCatalog& catalog = MeshCatalog::of(engine);
    const MeshHandle pair = pairOfBoxes(catalog);
    engine.scenes().registerScene("Probe", [&](Scene& s) {
        Renderer& two = solid(s, "Two", MeshShape::Custom, {0, 2, 14}, {1, 1, 1}, {1, 0, 0, 1});
        two.mesh = pair;
        // the second material shows its picture through a white color, as a look is worn
        Material look;
        look.setTexture(kMainTexture, blue);
        two.materials.push_back(look);
        Renderer& one = solid(s, "One", MeshShape::Custom, {0, 6, 14}, {1, 1, 1}, {1, 0, 0, 1});
        one.mesh = pair;
    });
    engine.scenes().loadNow("Probe");
    SceneRenderer renderer(engine.log());
    renderer.setMeshes(&catalog);
    std::string error;
    ASSERT_TRUE(renderer.init(shaders::Dialect::Core33, error)) << error;
    CameraPose camera = facingNorth();
    camera.position = {0.0f, 4.0f, 0.0f};
    const Picture p = draw(renderer, engine.scenes(), camera, 0);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(reddish(seenAt(p, camera, {-3, 2, 13}))) << "the first part, first material";
    EXPECT_TRUE(bluish(seenAt(p, camera, {3, 2, 13}))) << "the second part, second material";
    // A renderer with fewer materials than its mesh has parts draws the rest in its last one.
    EXPECT_TRUE(reddish(seenAt(p, camera, {-3, 6, 13})));
    EXPECT_TRUE(reddish(seenAt(p, camera, {3, 6, 13})));

    // A picture put on the second material later shows from the next frame on.
    engine.scenes().find("Two")->getComponent<Renderer>()->materials[1].setTexture(kMainTexture,
                                                                                   red);
    const Picture later = draw(renderer, engine.scenes(), camera, 0);
    EXPECT_TRUE(reddish(seenAt(later, camera, {3, 2, 13})));
}

// A box and, as its stand-in for far away, a box beside it (2 m east): which one shows tells
// which mesh was drawn.
void addBoxAndStandIn(MeshCatalog& catalog) {
    catalog.add("probe:box", [] { return meshes::box(glm::vec3(1.0f), glm::vec3(0.0f)); });
    catalog.add("probe:box-far", [] { return meshes::box(glm::vec3(1.0f), {2.0f, 0.0f, 0.0f}); });
}

// From its distance on, a renderer's stand-in is drawn in place of its mesh; one that cannot
// be made leaves the mesh itself drawn.
TEST(WorldPicture, FarAwayAStandInIsDrawnInPlaceOfTheMesh) {
    HR_UNDER_XVFB();
    GlContext gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    StandardEngine engine;
    MeshCatalog& catalog = MeshCatalog::of(engine);
    addBoxAndStandIn(catalog);
    const struct {
        float z;
        std::string standIn;
        bool standInShows;
    } cases[] = {{10.0f, "probe:box-far", false},
                 {40.0f, "probe:box-far", true},
                 {40.0f, "probe:no-such-mesh", false}};
    for (const auto& c : cases) {
        engine.scenes().registerScene("Probe", [&](Scene& s) {
            Renderer& r = solid(s, "Box", MeshShape::Custom, {0, 2, c.z}, {1, 1, 1}, {1, 0, 0, 1});
            r.mesh = catalog.handle("probe:box");
            r.distant.push_back({30.0f, catalog.handle(c.standIn)});
        });
        engine.scenes().loadNow("Probe");
        SceneRenderer renderer(engine.log());
        renderer.setMeshes(&catalog);
        std::string error;
        ASSERT_TRUE(renderer.init(shaders::Dialect::Core33, error)) << error;
        const CameraPose camera = facingNorth();
        const Picture p = draw(renderer, engine.scenes(), camera, 0);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const std::string where = "at " + std::to_string(c.z) + " m, " + c.standIn;
        EXPECT_EQ(reddish(seenAt(p, camera, {2, 2, c.z - 0.5f})), c.standInShows) << where;
        EXPECT_EQ(reddish(seenAt(p, camera, {0, 2, c.z - 0.5f})), !c.standInShows) << where;
        EXPECT_EQ(renderer.stats().standIns, c.standInShows ? 1 : 0) << where;
    }
}

// The game's tanker wears the level's look on its second material: the tank shows it, the
// frame under it keeps its own.
TEST(WorldPicture, TheTankersTankShowsTheLookOnItsSecondMaterial) {
    HR_UNDER_XVFB();
    auto loaded = loadContent(HAULROAD_DATA_DIR);
    ASSERT_TRUE(loaded) << loaded.error;
    const std::shared_ptr<const Content> content = *loaded.value;
    GlContext gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    StandardEngine engine;
    registerScenes(engine, content);
    ASSERT_TRUE(engine.scenes().loadNow("Game"));
    SceneObject* trailer = engine.scenes().find(kTrailersRoot)->findChild("Trailer1");
    ASSERT_NE(trailer, nullptr);
    trailer->setActive(true);
    Renderer& body = *trailer->getComponent<Renderer>();
    ASSERT_EQ(body.materials.size(), 2u);
    const TrailerData& tanker = *content->vehicles.trailer(TrailerKind::Tanker);
    const float radius = 0.5f * std::min(tanker.size.x, tanker.size.y - tanker.clearance);
    const glm::vec3 tank = trailer->position() + glm::vec3(0, tanker.clearance + radius, 0);
    SceneRenderer renderer(engine.log());
    renderer.setMeshes(&MeshCatalog::of(engine));
    std::string error;
    ASSERT_TRUE(renderer.init(shaders::Dialect::Core33, error)) << error;
    // From the east, close by, level with the tank's axis.
    CameraPose camera;
    camera.position = tank + glm::vec3(7.0f, 0.0f, 0.0f);
    camera.forward = {-1.0f, 0.0f, 0.0f};
    camera.lens.fieldOfViewDegrees = 60.0f;
    const glm::vec3 tankSide = tank + glm::vec3(radius, 0.0f, 1.5f);
    for (const auto& [look, test] :
         {std::pair{makeTexture("probe-look-red", {1.0f, 0.1f, 0.1f, 1.0f}), &reddish},
          std::pair{makeTexture("probe-look-blue", {0.1f, 0.2f, 1.0f, 1.0f}), &bluish}}) {
        SCOPED_TRACE(look->name);
        body.materials[1].setTexture(kMainTexture, look);
        const Picture p = draw(renderer, engine.scenes(), camera, 0);
        EXPECT_TRUE(test(seenAt(p, camera, tankSide))) << "the tank does not wear the look";
        const glm::vec3 frame = seenAt(
            p, camera,
            trailer->position() + glm::vec3(tanker.size.x * 0.25f, tanker.clearance - 0.2f, 1.5f));
        EXPECT_FALSE(test(frame)) << "the frame wears the tank's look";
    }
}

} // namespace
} // namespace hr
