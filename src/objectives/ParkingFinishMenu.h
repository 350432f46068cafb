// The parking finish menu: Continue, Retry and Exit reload the scene or leave for the garage.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

#include <string>

namespace hr {

class ParkingManager;

class ParkingFinishMenu final : public Component {
  public:
    // Shows "Loading..." once a button is pressed.
    Ref<Text> loadingLabel;
    // The bay on the object tagged "Manager", found at the end of the first frame.
    Ref<ParkingManager> manager;
    // The scene Exit loads.
    std::string garageName = "Garage";

    ParkingFinishMenu();
    // Bound to the finish menu's buttons.
    void carryOn();
    void retry();
    void exitToGarage();

    void onStart() override;

  private:
    Sequence findManager();
    void showLoading();
};

} // namespace hr
