// Cross-promotion: a button opens the store page of another of our apps. The link is a
// setting of the run (the advert configuration), not scene data.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class CrossPromotion final : public Component {
  public:
    CrossPromotion();
    void callAd();
};

} // namespace hr
