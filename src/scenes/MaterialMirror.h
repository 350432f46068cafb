// Shows a look that sits on a renderer's second material: the level set-up dresses trailer 0
// through material 1, which is not what its body is drawn with, so this copies that look to
// the renderer on its own object every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstddef>

namespace hr {

struct Renderer;

class MaterialMirror final : public Component {
  public:
    Ref<Renderer> source;
    std::size_t sourceMaterial = 1;
    void onCreate() override { copy(); }
    void onUpdate() override { copy(); }

  private:
    void copy();
};

} // namespace hr
