#include "scenes/TiltNote.h"

#include "platform/core/Engine.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/DrivingControls.h"
#include "state/Keys.h"

namespace hr {

void TiltNote::follow() {
    // the stored choice, which the settings show and a level hands to the driving controls
    const bool tilt = SettingsStore::of(engine()).getString(keys::kControls, "") == keys::kTilt;
    const bool show = tilt && !DrivingControls::of(engine()).tiltSensor;
    if (Text* t = object().getComponent<Text>()) {
        t->text = kText;
        if (t->enabled() != show) t->setEnabled(show);
    }
    if (UiRect* r = object().getComponent<UiRect>())
        if (r->enabled() != show) r->setEnabled(show);
}

} // namespace hr
