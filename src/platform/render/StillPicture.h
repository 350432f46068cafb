// The 3D picture kept while the world stands still (paused, a briefing, the won and lost
// panels): drawn once, then shown again under the widgets each frame for the cost of one
// textured pass, where a software renderer would draw the whole world again for nothing.
#pragma once

#include "platform/camera/CameraRig.h"
#include "platform/render/GlResources.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace hr {

class StillPicture {
  public:
    // Everything the kept picture was drawn from: when any of it changes, it is drawn again.
    struct Key {
        glm::mat4 view{1.0f};
        Lens lens;
        glm::ivec2 size{0};
        int quality = 0;
        std::uint64_t sceneLoads = 0;
    };
    static Key keyFor(const CameraPose& camera, glm::ivec2 size, int quality,
                      std::uint64_t sceneLoads);

    // True when a picture drawn from `key` is kept.
    bool holds(const Key& key) const;
    // The target to draw a new picture into (of the key's size); false if it cannot be made.
    bool prepare(const Key& key);
    // The picture drawn into the target after prepare() is the one kept for `key`.
    void keep(const Key& key);
    // The world moves again: what was kept is out of date.
    void forget() { kept_ = false; }
    bool kept() const { return kept_; }
    // Its GPU objects go while their context is still current.
    void release() {
        target_.release();
        kept_ = false;
    }
    FrameTarget& target() { return target_; }

  private:
    FrameTarget target_;
    Key key_;
    bool kept_ = false;
};

} // namespace hr
