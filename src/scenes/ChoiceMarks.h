// Marks the graphics quality button that is in use: each frame the mark (first child) of the
// button whose place in the list matches the platform's quality level is on, the others off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace hr {

class QualityMarks final : public Component {
  public:
    std::vector<Ref<SceneObject>> marks; // element i marks quality level i
    void onUpdate() override;
};

} // namespace hr
