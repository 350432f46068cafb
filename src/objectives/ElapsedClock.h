// An elapsed-time label: "MM : SS : hh" of scaled game time since its object started.
// Nothing reads it and it ends nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

#include <cstdint>

namespace hr {

class ElapsedClock final : public Component {
  public:
    // The label to write; set by the scene author.
    Ref<Text> timerLabel;
    // Seconds of scaled game time since start.
    float elapsed = 0.0f;
    // The scaled game time at start.
    float startTime = 0.0f;
    // Hundredths of a second, 0 to 99.
    std::int32_t fraction = 0;
    std::int32_t minutes = 0;
    // Whole seconds within the minute, 0 to 59.
    std::int32_t seconds = 0;

    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
