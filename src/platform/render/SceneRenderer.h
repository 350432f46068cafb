// Draws the 3D picture of the active scene and the surviving objects: every active Renderer,
// each part of its mesh in the renderer's own material for that part, lit by the sun with
// shadows, under a sky, fading into fog at the draw distance of the quality level. Holds the GPU
// copies of meshes and textures, made on first use.
#pragma once

#include "platform/camera/CameraRig.h"
#include "platform/core/Media.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshCatalog.h"
#include "platform/mesh/MeshData.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlResources.h"
#include "platform/render/Quality.h"
#include "platform/render/Shaders.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hr {

struct Renderer;

class SceneRenderer {
  public:
    explicit SceneRenderer(Log& log) : log_(log) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the shader programs; false with the reason in `error`.
    bool init(shaders::Dialect dialect, std::string& error);
    // Builds every lighting variant now (they are otherwise made on first use).
    bool buildAllVariants(std::string& error);
    // The catalog that handed out the mesh handles of Custom renderers (the engine's), whose
    // names are looked up among the built-in named meshes first. It outlives this renderer.
    void setMeshes(const MeshCatalog* meshes);

    // Draws into `targetFbo` (already sized `size`).
    void render(SceneManager& scenes, const CameraPose& camera, glm::ivec2 size,
                const QualityProfile& quality, float seconds, GLuint targetFbo);

    // The GPU texture of a picture (made once per picture name); white for none.
    GLuint textureFor(const TextureData* texture);
    // The box round what `root` and its descendants draw, in root's own axes about its origin
    // (a chase camera's idea of the truck's size). `skip` and what hangs below it are left out.
    LocalBox boundsOf(const SceneObject& root, const SceneObject* skip = nullptr);

    struct Stats {
        int drawn = 0; // draw calls: one per part of a mesh
        int culled = 0;
        int shadowCasters = 0;
        int standIns = 0; // of those drawn, a stand-in for far away
    };
    const Stats& stats() const { return stats_; }

  private:
    // What one renderer draws this frame: its mesh where it stands, and how it is drawn.
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        float distance = 0.0f; // from the camera; < 0 out of view (it may still throw a shadow)
        bool water = false;
        bool castShadows = true;
        bool mirrored = false;  // an odd number of negative scale factors
        bool flatLayer = false; // a layer on the ground: a road, a yard, a pad, a painted line
        bool underlay = false;  // the ground under everything: drawn after the layers on it
        bool shadowed = false;  // reaches into the sun's picture, so looks its shadows up
    };
    // One part of an item's mesh in the renderer's material for it: what the sort and the draw
    // calls read, small enough to sort by value.
    struct PartDraw {
        std::uint64_t order = 0; // drawn in increasing order (see opaqueOrder)
        std::uint32_t item = 0;  // in items_
        std::uint32_t firstIndex = 0;
        GLsizei indexCount = 0;
        GLuint texture = 0;
        const Material* material = nullptr; // its color and the placement of its picture
        const void* indexOffset() const {
            return reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t));
        }
    };
    // textureFor by way of textureSlots_.
    GLuint slotTexture(const Texture& texture);
    const GpuMesh* meshFor(const Renderer& renderer);
    const GpuMesh* basicMesh(MeshShape shape);
    const GpuMesh* customMesh(MeshHandle handle);
    // The mesh to draw at `distance` from the bounding sphere: the renderer's or a stand-in.
    const GpuMesh* meshAt(const Renderer& renderer, const GpuMesh* own, float distance);
    void collect(SceneObject& object, glm::vec3 parentPos, glm::quat parentRot,
                 glm::vec3 parentScale, const CameraPose& camera);
    struct LitUniforms {
        GLint model, viewProj, lightViewProj, normalMatrix, uvTransform, texture, shadowMap, color,
            lightDir, lightColor, skyColor, groundColor, cameraPos, fogColor, fogRange, shadowTexel,
            shadowBias, time;
    };
    struct LitProgram {
        GlProgram program;
        LitUniforms u{};
        std::int64_t frameSet = -1; // the frame whose shared uniforms it holds
    };
    struct FrameUniforms {
        glm::mat4 viewProj{1.0f}, lightViewProj{1.0f};
        glm::vec3 cameraPos{0.0f};
        float drawDistance = 300.0f;
        float shadowTexel = 0.0f;
        float seconds = 0.0f;
    };
    LitProgram* litProgram(int shadowTaps, bool water, bool textured, std::string* error = nullptr);
    void useLit(LitProgram& p);
    void drawShadows(const glm::mat4& lightViewProj);
    void drawParts(const std::vector<PartDraw>& parts, int shadowTaps);
    void drawSky(const glm::mat4& viewProj, const CameraPose& camera);

    Log& log_;
    const MeshCatalog* catalog_ = nullptr;
    shaders::Dialect dialect_ = shaders::Dialect::Core33;
    std::map<int, std::unique_ptr<LitProgram>> lit_; // by shadow taps x 2 + water
    GlProgram shadow_, sky_;
    struct SkyUniforms {
        GLint corners, invViewProj, cameraPos, lightDir, zenith, horizon, sunColor, time;
    } skyU_{};
    FrameUniforms frame_;
    std::int64_t frameNumber_ = 0;
    GLuint emptyVao_ = 0;
    GLuint white_ = 0;
    ShadowMap shadowMap_;
    std::array<std::optional<GpuMesh>, static_cast<std::size_t>(MeshShape::Custom)> basic_;
    // The Custom meshes by handle, each made on first use (a frame keeps pointers to them).
    struct CustomMesh {
        std::unique_ptr<GpuMesh> mesh;
        bool missing = false; // none could be made: said once, never tried again
    };
    std::vector<CustomMesh> custom_;
    bool saidNoHandle_ = false;
    std::map<std::string, GLuint, std::less<>> textures_;
    // The GPU texture of each picture object seen: a frame finds a picture's without looking
    // its name up. A slot whose picture has gone is made again for the next one at its address.
    struct TextureSlot {
        std::weak_ptr<const TextureData> source;
        GLuint id = 0;
    };
    std::unordered_map<const TextureData*, TextureSlot> textureSlots_;
    std::vector<DrawItem> items_;
    std::vector<PartDraw> parts_;
    std::vector<PartDraw> opaque_, transparent_;
    Stats stats_;
    // per frame
    Frustum view_;
    float drawDistance_ = 300.0f;
    GLint shadowMvp_ = -1;
};

} // namespace hr
