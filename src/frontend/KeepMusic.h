// Keeps one background-music object alive through every scene change: the first one created
// in a run plays on; the copy each later menu load brings removes itself at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class KeepMusic final : public Component {
  public:
    // The music object that plays on, or nullptr when there is none.
    static KeepMusic* current(Engine& engine);
    void onCreate() override;
};

} // namespace hr
