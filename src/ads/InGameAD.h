// Cross-promotion: a button opens the store page of another of our apps. The link is a
// setting of the run (the advert configuration), not scene data.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class InGameAD final : public Component {
  public:
    InGameAD();
    void callAd();
};

} // namespace hr
