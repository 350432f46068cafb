// Shows a truck card's owned look once, when the card first starts: an owned truck's select
// button shows, its price display and price panel hide, and this object removes itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace hr {

class OwnedTruckCard final : public Component {
  public:
    Ref<SceneObject> selectButton; // the select button (its image is off while locked)
    Ref<SceneObject> priceDisplay; // the price display
    Ref<SceneObject> pricePanel;   // the price and buy panel
    void onStart() override;
};

} // namespace hr
