// Media with real state: textures, materials, renderers, animation players and audio sources.
// The desktop host draws and plays them; headless, their state is what tests read.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/EngineNames.h"
#include "platform/core/MeshHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hr {

// A picture made in code: a name, a base color and an optional pattern that the renderer
// turns into pixels. Equal names mean the same picture.
struct TextureData {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 accent{0.0f, 0.0f, 0.0f, 1.0f};
    std::string pattern; // "", "stripes", "sideBands", "hoops", "checker", "grid", "dots",
                         // "coin", "noise", "slabs",
                         // "asphalt", "text:<caption>"
};
using Texture = std::shared_ptr<const TextureData>;
Texture makeTexture(std::string name, glm::vec4 color, std::string pattern = "",
                    glm::vec4 accent = {0.0f, 0.0f, 0.0f, 1.0f});

struct Material {
    glm::vec4 color{1.0f};
    std::map<std::string, Texture, std::less<>> textures; // by property name, e.g. kMainTexture
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    Texture texture(std::string_view property) const;
    void setTexture(std::string_view property, Texture t) { textures[std::string(property)] = t; }
    Texture mainTexture() const { return texture(kMainTexture); }
};

// What a renderer draws: a shape made in code, sized by the object's scale.
enum class MeshShape { Box, Cylinder, Sphere, Plane, Wheel, Custom };

// A renderer with its own material list: changing one changes this renderer only.
struct Renderer final : Component {
    MeshShape shape = MeshShape::Box;
    MeshHandle mesh; // for Custom shapes: a mesh of the engine's catalog (MeshCatalog::of)
    std::vector<Material> materials{Material{}};
    bool castShadows = true;
    // The ground most things stand on (terrain): drawn after every other opaque thing, so
    // that the pixels they cover are not shaded twice.
    bool underlay = false;
    // What the surface is, where that changes how it is drawn. Water moves in its own shader
    // and throws no shadow. A layer on the ground (a road, a yard, a pad, a painted line) is
    // drawn after what stands on it, the highest first, and throws no shadow: it could only
    // shadow the layers a few centimetres below it, where the sun's picture is too coarse to
    // tell them apart, and would darken them in patches.
    enum class Surface { Solid, Water, GroundLayer };
    Surface surface = Surface::Solid;
    // Coarser stand-ins for the mesh far away, nearest first: from `from` metres between the
    // camera and the mesh's bounding sphere on, `mesh` is drawn instead (the mesh itself
    // still gives the bounds). Far triangles a few pixels high cost a software renderer as
    // much as big ones.
    struct Distant {
        float from = 0.0f;
        MeshHandle mesh;
    };
    std::vector<Distant> distant;
    Material* material(std::size_t index) {
        return index < materials.size() ? &materials[index] : nullptr;
    }
};

// Plays clips by name; headless it records what was played.
class AnimationPlayer final : public Component {
  public:
    std::vector<std::string> clips;
    void play(std::string_view clip);
    const std::string& lastPlayed() const { return lastPlayed_; }
    int playCount() const { return playCount_; }
    double playedAt() const { return playedAt_; }

  private:
    std::string lastPlayed_;
    int playCount_ = 0;
    double playedAt_ = 0.0;
};

// A sound made in code: a name and the recipe the audio host synthesises it from.
struct AudioClipData {
    std::string name;
    std::string recipe; // "horn", "engine", "success", "failure", "music", "click", ...
    float lengthSeconds = 1.0f;
};
using AudioClip = std::shared_ptr<const AudioClipData>;
AudioClip makeAudioClip(std::string name, std::string recipe, float lengthSeconds = 1.0f);

class AudioSource final : public Component {
  public:
    AudioClip clip;
    bool playOnCreate = false;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    void onCreate() override;
    void onUpdate() override; // a one-shot clip stops playing at its end
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    double playStartedAt() const { return startedAt_; }

  private:
    bool playing_ = false;
    int playCount_ = 0;
    double startedAt_ = 0.0;
};

} // namespace hr
