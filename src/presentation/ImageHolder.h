// Holds the image widget of its object for the scene's wiring; no behaviour of its own.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

namespace hr {

class ImageHolder final : public Component {
  public:
    // The image widget on this object, found at start.
    Ref<Image> image;

    void onStart() override;
};

} // namespace hr
