// A plain countdown label, "M:S", from a start value the scene author sets; it stops at "0:00"
// and ends nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

namespace hr {

class CountdownLabel final : public Component {
  public:
    // The label to write; set by the scene author.
    Ref<Text> label;
    float seconds = 59.0f;
    float minutes = 0.0f;

    void onUpdate() override;
};

} // namespace hr
