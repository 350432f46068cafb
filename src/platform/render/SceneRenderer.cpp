#include "platform/render/SceneRenderer.h"

#include "platform/core/EngineNames.h"
#include "platform/core/Media.h"
#include "platform/core/Scene.h"
#include "platform/mesh/MeshBuilder.h"
#include "platform/render/SkyArea.h"
#include "platform/render/SkyLight.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace hr {

namespace {

const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.35f)); // towards the sun
const SkyLight kSky = skyLightFor(kSunDirection);

// A float's bits (std::bit_cast, which the browser build's library does not have yet).
std::uint32_t bitsOf(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Every float to an unsigned number in the same order (negative ones too).
std::uint32_t orderedBits(float f) {
    const std::uint32_t u = bitsOf(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// An opaque item's place in the drawing order, packed into one number (see render()): what
// looks no shadows up first; then things front to back by the nearest point of their bounds
// (the smaller first where that ties); then the layers on the ground, the highest first; last
// the ground under everything. Distances and sizes keep all but the last bit or two of their
// precision.
std::uint64_t opaqueOrder(bool shadowed, bool underlay, bool flatLayer, float nearest, float radius,
                          float height) {
    std::uint64_t key = (std::uint64_t{shadowed} << 63) | (std::uint64_t{underlay} << 62) |
                        (std::uint64_t{flatLayer} << 61);
    if (flatLayer) return key | (std::uint64_t{~orderedBits(height) >> 2} << 31);
    // both are at least 0, so their bits alone keep their order, in 31 bits
    return key | (std::uint64_t{bitsOf(nearest) >> 1} << 31) | bitsOf(radius);
}

} // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& mesh : basic_)
        if (mesh) mesh->release();
    for (CustomMesh& custom : custom_)
        if (custom.mesh) custom.mesh->release();
    for (auto& [name, tex] : textures_)
        glDeleteTextures(1, &tex);
    if (white_) glDeleteTextures(1, &white_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::init(shaders::Dialect dialect, std::string& error) {
    using namespace shaders;
    dialect_ = dialect;
    if (!shadow_.build(withVersion(shadowVertex(), dialect, false),
                       withVersion(shadowFragment(), dialect, true), error) ||
        !sky_.build(withVersion(skyVertex(), dialect, false),
                    withVersion(skyFragment(), dialect, true), error) ||
        !litProgram(0, false, true, &error))
        return false;
    shadowMvp_ = shadow_.uniform("uLightMvp");
    skyU_ = {sky_.uniform("uCorners"),  sky_.uniform("uInvViewProj"), sky_.uniform("uCameraPos"),
             sky_.uniform("uLightDir"), sky_.uniform("uZenith"),      sky_.uniform("uHorizon"),
             sky_.uniform("uSunColor"), sky_.uniform("uTime")};
    glGenVertexArrays(1, &emptyVao_);
    PixelImage white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = uploadTexture(white);
    return true;
}

bool SceneRenderer::buildAllVariants(std::string& error) {
    for (int taps : {0, 1, 4})
        for (bool water : {false, true})
            for (bool textured : {false, true})
                if (!litProgram(taps, water, textured, &error)) return false;
    return true;
}

SceneRenderer::LitProgram* SceneRenderer::litProgram(int shadowTaps, bool water, bool textured,
                                                     std::string* error) {
    shadowTaps = shadowTaps <= 0 ? 0 : (shadowTaps == 1 ? 1 : 4);
    const int key = shadowTaps * 4 + (water ? 2 : 0) + (textured ? 1 : 0);
    if (auto it = lit_.find(key); it != lit_.end()) return it->second.get();
    using namespace shaders;
    const std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) +
                                "\n#define WATER " + (water ? "1" : "0") + "\n#define TEXTURED " +
                                (textured ? "1" : "0") + "\n";
    auto p = std::make_unique<LitProgram>();
    std::string problem;
    if (!p->program.build(withVersion(litVertex(), dialect_, false, defines),
                          withVersion(litFragment(), dialect_, true, defines), problem)) {
        if (error) *error = problem;
        log_.error("Desktop host: a lighting shader does not build: " + problem);
        return nullptr;
    }
    const GLuint id = p->program.id();
    auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
    p->u = {loc("uModel"),       loc("uViewProj"),   loc("uLightViewProj"), loc("uNormalMatrix"),
            loc("uUvTransform"), loc("uTexture"),    loc("uShadowMap"),     loc("uColor"),
            loc("uLightDir"),    loc("uLightColor"), loc("uSkyColor"),      loc("uGroundColor"),
            loc("uCameraPos"),   loc("uFogColor"),   loc("uFogRange"),      loc("uShadowTexel"),
            loc("uShadowBias"),  loc("uTime")};
    return lit_.emplace(key, std::move(p)).first->second.get();
}

void SceneRenderer::useLit(LitProgram& p) {
    glUseProgram(p.program.id());
    if (p.frameSet == frameNumber_) return;
    p.frameSet = frameNumber_;
    const LitUniforms& u = p.u;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProj));
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(frame_.lightViewProj));
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform3fv(u.lightDir, 1, glm::value_ptr(kSunDirection));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(kSky.sun));
    glUniform3fv(u.skyColor, 1, glm::value_ptr(kSky.skyAmbient));
    glUniform3fv(u.groundColor, 1, glm::value_ptr(kSky.groundAmbient));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame_.cameraPos));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(kSky.horizon));
    glUniform2f(u.fogRange, frame_.drawDistance * 0.35f, frame_.drawDistance);
    glUniform1f(u.shadowTexel, frame_.shadowTexel);
    glUniform1f(u.shadowBias, 0.0008f);
    glUniform1f(u.time, frame_.seconds);
}

void SceneRenderer::setMeshes(const MeshCatalog* meshes) {
    for (CustomMesh& custom : custom_)
        if (custom.mesh) custom.mesh->release();
    custom_.clear();
    catalog_ = meshes;
}

const GpuMesh* SceneRenderer::meshFor(const Renderer& r) {
    return r.shape == MeshShape::Custom ? customMesh(r.mesh) : basicMesh(r.shape);
}

const GpuMesh* SceneRenderer::basicMesh(MeshShape shape) {
    std::optional<GpuMesh>& mesh = basic_[static_cast<std::size_t>(shape)];
    if (!mesh) mesh = uploadMesh(*meshes::forShape(shape, {}));
    return &*mesh;
}

const GpuMesh* SceneRenderer::customMesh(MeshHandle handle) {
    if (!catalog_ || handle.index >= catalog_->size()) {
        if (!saidNoHandle_)
            log_.warning("A renderer names no mesh of the catalog: such renderers are not drawn");
        saidNoHandle_ = true;
        return nullptr;
    }
    // handles handed out since the last one made
    if (handle.index >= custom_.size()) custom_.resize(catalog_->size());
    CustomMesh& custom = custom_[handle.index];
    if (custom.mesh) return custom.mesh.get();
    if (custom.missing) return nullptr;
    const std::string_view name = catalog_->name(handle);
    std::optional<MeshData> data = meshes::named(name);
    if (!data) data = catalog_->make(handle);
    if (!data || !data->valid()) {
        log_.warning("No mesh named '" + std::string(name) + "': its renderers are not drawn");
        custom.missing = true;
        return nullptr;
    }
    custom.mesh = std::make_unique<GpuMesh>(uploadMesh(*data));
    return custom.mesh.get();
}

const GpuMesh* SceneRenderer::meshAt(const Renderer& r, const GpuMesh* own, float distance) {
    const Renderer::Distant* chosen = nullptr;
    for (const Renderer::Distant& d : r.distant)
        if (distance >= d.from) chosen = &d;
    if (!chosen) return own;
    // a stand-in that cannot be made leaves the renderer's own mesh drawn
    const GpuMesh* standIn = customMesh(chosen->mesh);
    if (!standIn) return own;
    ++stats_.standIns;
    return standIn;
}

GLuint SceneRenderer::slotTexture(const Texture& texture) {
    if (!texture) return white_;
    // Two pictures alive at once never share an address: a live slot is this picture's.
    TextureSlot& slot = textureSlots_[texture.get()];
    if (slot.id && !slot.source.expired()) return slot.id;
    slot = {texture, textureFor(texture.get())};
    return slot.id;
}

GLuint SceneRenderer::textureFor(const TextureData* texture) {
    if (!texture) return white_;
    if (auto it = textures_.find(texture->name); it != textures_.end()) return it->second;
    const GLuint t = uploadTexture(texturePixels(*texture));
    textures_.emplace(texture->name, t);
    return t;
}

LocalBox SceneRenderer::boundsOf(const SceneObject& root, const SceneObject* skip) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    const glm::quat toLocal = glm::inverse(root.rotation());
    const glm::vec3 origin = root.position();
    auto below = [skip](const SceneObject* o) {
        for (; skip && o; o = o->parent())
            if (o == skip) return true;
        return false;
    };
    for (Renderer* r : root.getComponentsInChildren<Renderer>()) {
        const SceneObject& o = r->object();
        if (!o.activeInHierarchy() || below(&o)) continue;
        const GpuMesh* mesh = meshFor(*r);
        if (!mesh) continue;
        const glm::vec3 s = o.localScaleInWorld();
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner((c & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                                   (c & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                                   (c & 4) ? mesh->boundsMax.z : mesh->boundsMin.z);
            const glm::vec3 local = toLocal * (o.position() + o.rotation() * (s * corner) - origin);
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
        }
    }
    if (lo.x > hi.x) return {};
    return {lo, hi};
}

void SceneRenderer::collect(SceneObject& o, glm::vec3 parentPos, glm::quat parentRot,
                            glm::vec3 parentScale, const CameraPose& camera) {
    if (!o.activeInHierarchy()) return;
    // the same composition as SceneObject::position()/rotation()/localScaleInWorld()
    const glm::vec3 pos = parentPos + parentRot * (parentScale * o.localPosition());
    const glm::quat rot = parentRot * o.localRotation();
    const glm::vec3 scale = parentScale * o.localScale();
    if (auto* r = o.getComponent<Renderer>(); r && r->enabled() && !r->materials.empty()) {
        if (const GpuMesh* mesh = meshFor(*r)) {
            DrawItem d;
            d.mesh = mesh;
            d.model = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rot) *
                      glm::scale(glm::mat4(1.0f), scale);
            d.mirrored = scale.x * scale.y * scale.z < 0.0f;
            const glm::vec3 localCenter = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
            d.center = glm::vec3(d.model * glm::vec4(localCenter, 1.0f));
            d.radius = glm::length((mesh->boundsMax - mesh->boundsMin) * 0.5f * glm::abs(scale));
            d.distance = glm::distance(camera.position, d.center);
            const bool visible =
                d.distance - d.radius <= drawDistance_ && view_.reaches(d.center, d.radius);
            if (visible && !r->distant.empty())
                d.mesh = meshAt(*r, mesh, std::max(0.0f, d.distance - d.radius));
            d.water = r->surface == Renderer::Surface::Water;
            d.flatLayer = r->surface == Renderer::Surface::GroundLayer;
            d.underlay = r->underlay;
            d.castShadows = r->castShadows && !d.water && !d.flatLayer;
            if (!visible) {
                ++stats_.culled;
                d.distance = -1.0f; // may still throw a shadow into view
            }
            if (visible || d.castShadows) {
                // Each part of the mesh in its own material; parts beyond the renderer's
                // materials take its last one.
                const auto item = static_cast<std::uint32_t>(items_.size());
                items_.push_back(d);
                for (std::size_t i = 0; i < d.mesh->parts.size(); ++i) {
                    const Material& m = r->materials[std::min(i, r->materials.size() - 1)];
                    const auto texture = m.textures.find(kMainTexture);
                    parts_.push_back(
                        {0, item, d.mesh->parts[i].firstIndex,
                         static_cast<GLsizei>(d.mesh->parts[i].indexCount),
                         texture == m.textures.end() ? white_ : slotTexture(texture->second), &m});
                }
            }
        }
    }
    for (const auto& child : o.children())
        collect(*child, pos, rot, scale, camera);
}

void SceneRenderer::drawShadows(const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.fbo());
    glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // thin parts (signs, planes) cast shadows from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadow_.id());
    const Frustum sun = Frustum::of(lightViewProj);
    std::uint32_t placed = ~0u; // the item whose matrix the program holds
    bool inSun = false;
    for (const PartDraw& part : parts_) {
        const DrawItem& d = items_[part.item];
        if (!d.castShadows || part.material->color.a < 0.5f) continue;
        if (part.item != placed) {
            placed = part.item;
            inSun = sun.reaches(d.center, d.radius);
            if (!inSun) continue;
            const glm::mat4 mvp = lightViewProj * d.model;
            glUniformMatrix4fv(shadowMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
            glBindVertexArray(d.mesh->vao);
        }
        if (!inSun) continue;
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, part.indexOffset());
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawParts(const std::vector<PartDraw>& parts, int shadowTaps) {
    const GpuMesh* boundMesh = nullptr;
    GLuint boundTexture = 0;
    LitProgram* current = nullptr;
    std::uint32_t placed = ~0u; // the item whose matrices the current program holds
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const PartDraw& part : parts) {
        const DrawItem& d = items_[part.item];
        // a plain material's texture is one white texel: sampling it would cost as much as a
        // real picture on a software renderer
        LitProgram* p = litProgram(d.shadowed ? shadowTaps : 0, d.water, part.texture != white_);
        if (!p) continue;
        if (p != current) {
            useLit(*p);
            current = p;
            placed = ~0u;
        }
        const LitUniforms& u = p->u;
        if (part.item != placed) {
            placed = part.item;
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        }
        const Material& m = *part.material;
        const glm::vec4 uvTransform{m.textureScale, m.textureOffset};
        glUniform4fv(u.color, 1, glm::value_ptr(m.color));
        glUniform4fv(u.uvTransform, 1, glm::value_ptr(uvTransform));
        if (part.texture != boundTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, part.texture);
            boundTexture = part.texture;
        }
        if (d.mirrored != mirrored) {
            mirrored = d.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        if (d.mesh != boundMesh) {
            glBindVertexArray(d.mesh->vao);
            boundMesh = d.mesh;
        }
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, part.indexOffset());
        ++stats_.drawn;
    }
}

void SceneRenderer::drawSky(const glm::mat4& viewProj, const CameraPose& camera) {
    // drawn after the opaque things, so only the pixels they left empty are shaded, and only
    // above the horizon: below it the frame's clear color is the sky's there
    const glm::mat4 inv = glm::inverse(viewProj);
    const std::vector<glm::vec2> area = skyArea(inv, camera.position);
    if (area.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id());
    glUniform2fv(skyU_.corners, static_cast<GLsizei>(area.size()), glm::value_ptr(area.front()));
    glUniformMatrix4fv(skyU_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(skyU_.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(skyU_.lightDir, 1, glm::value_ptr(kSunDirection));
    glUniform3fv(skyU_.zenith, 1, glm::value_ptr(kSky.zenith));
    glUniform3fv(skyU_.horizon, 1, glm::value_ptr(kSky.horizon));
    glUniform3fv(skyU_.sunColor, 1, glm::value_ptr(kSky.sun));
    glUniform1f(skyU_.time, frame_.seconds);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(area.size()));
    glDepthMask(GL_TRUE);
}

void SceneRenderer::render(SceneManager& scenes, const CameraPose& camera, glm::ivec2 size,
                           const QualityProfile& quality, float seconds, GLuint targetFbo) {
    stats_ = {};
    drawDistance_ = quality.drawDistance;
    const float aspect =
        size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    // Nothing shows through the fog past the draw distance: the lens need not reach further.
    const glm::mat4 proj = camera.projection(aspect, quality.drawDistance + 50.0f);
    const glm::mat4 viewProj = proj * camera.view();
    view_ = Frustum::of(viewProj);

    items_.clear();
    parts_.clear();
    // slots of pictures that have gone pile up as scenes come and go
    if (textureSlots_.size() > 2 * textures_.size() + 256) textureSlots_.clear();
    auto visit = [&](Scene& scene) {
        for (const auto& root : scene.roots())
            collect(*root, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), camera);
    };
    if (Scene* s = scenes.active()) visit(*s);
    visit(scenes.persistentScene());

    // The sun's view: a box around the part of the world in front of the camera, moved in
    // whole shadow texels so that edges do not crawl as the camera moves.
    glm::mat4 lightViewProj(1.0f);
    const bool shadows = quality.shadowMapSize > 0 && shadowMap_.ensure(quality.shadowMapSize);
    if (shadows) {
        const float half = quality.shadowMapSize >= 2048 ? 70.0f : 55.0f;
        glm::vec3 focus = camera.position + camera.forward * (half * 0.6f);
        const glm::mat4 lightView =
            glm::lookAt(glm::vec3(0.0f), -kSunDirection, glm::vec3(0, 1, 0));
        glm::vec3 f = glm::vec3(lightView * glm::vec4(focus, 1.0f));
        const float texel = 2.0f * half / static_cast<float>(quality.shadowMapSize);
        f.x = std::floor(f.x / texel) * texel;
        f.y = std::floor(f.y / texel) * texel;
        const glm::mat4 lightProj = glm::ortho(f.x - half, f.x + half, f.y - half, f.y + half,
                                               -f.z - 250.0f, -f.z + 250.0f);
        lightViewProj = lightProj * lightView;
        drawShadows(lightViewProj);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, size.x, size.y);
    glClearColor(kSky.horizon.r, kSky.horizon.g, kSky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    opaque_.clear();
    transparent_.clear();
    // Only what reaches into the sun's picture looks shadows up: further out everything is
    // lit anyway, and the look-up is a good part of the cost of a pixel in software.
    const Frustum sunView = Frustum::of(lightViewProj);
    for (DrawItem& d : items_)
        d.shadowed = d.distance >= 0.0f && shadows && sunView.reaches(d.center, d.radius);
    for (PartDraw& part : parts_) {
        const DrawItem& d = items_[part.item];
        if (d.distance < 0.0f) continue;
        if (part.material->color.a < 0.99f) {
            part.order = ~std::uint64_t{bitsOf(d.distance)};
            transparent_.push_back(part);
        } else {
            part.order = opaqueOrder(d.shadowed, d.underlay, d.flatLayer,
                                     std::max(0.0f, d.distance - d.radius), d.radius, d.center.y);
            opaque_.push_back(part);
        }
    }
    // What looks no shadows up comes first: on the software renderer the first look-up waits
    // until the last frame's pixels and the sun's picture are finished (the sun's picture is
    // a texture queued drawing renders into), so whatever is drawn before it overlaps that
    // wait. Then front to back saves shading hidden pixels. Big things around the camera
    // (terrain, tiles of trees) count as at distance 0, the smaller of them first. The layers
    // on the ground come last, the highest first: whatever stands on them hides them, so the
    // pixels already covered are skipped before they are shaded, and the terrain under them
    // all comes after them. See-through things go back to front.
    const auto byOrder = [](const PartDraw& a, const PartDraw& b) { return a.order < b.order; };
    std::sort(opaque_.begin(), opaque_.end(), byOrder);
    std::sort(transparent_.begin(), transparent_.end(), byOrder);

    ++frameNumber_;
    frame_.viewProj = viewProj;
    frame_.lightViewProj = lightViewProj;
    frame_.cameraPos = camera.position;
    frame_.drawDistance = quality.drawDistance;
    frame_.shadowTexel = shadows ? 1.0f / static_cast<float>(quality.shadowMapSize) : 0.0f;
    frame_.seconds = seconds;
    const int taps = shadows ? quality.shadowTaps : 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind their faces counter-clockwise round the outward normal (the right-hand rule
    // of the vector maths). The world is left-handed, so on screen a face turned towards the
    // camera runs clockwise; an object mirrored by a negative scale turns that round again.
    // Back faces go: a camera inside a closed shape (the cab) sees out of it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawParts(opaque_, taps);
    glDisable(GL_CULL_FACE);
    drawSky(viewProj, camera);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawParts(transparent_, taps);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace hr
