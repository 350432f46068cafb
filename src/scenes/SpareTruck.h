// Makes sure a level always has a truck to drive. A store in which no truck was ever chosen
// ("vehicles" absent, as on a first run) selects none, and the level would start with nothing
// to drive; then the scene's own choice (truck 1, free from the start) is brought out.
// Sits on an object after GameManager's, so its creation step follows the level set-up.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace hr {

class SpareTruck final : public Component {
  public:
    static constexpr std::string_view kLogLine = "No truck was chosen: the free truck drives";
    void onCreate() override;
};

} // namespace hr
