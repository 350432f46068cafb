/*
 * Opens or locks a level button by comparing its threshold with a progress number the caller read
 * earlier and passes in.
 */
#include "frontend/LevelButtonLock.h"

#include "platform/core/Engine.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"

namespace hr::lock {

int readProgress(Component& button, std::string_view key, int fallback) {
    return SettingsStore::of(button.engine()).getInt(key, fallback);
}

void show(Component& button, int threshold, int progress) {
    SceneObject& o = button.object();
    Button* widget = o.getComponent<Button>();
    // Equal numbers open the button: with progress 3, threshold 3 is open and 4 is locked.
    if (threshold > progress) {
        if (widget) widget->setEnabled(false);
        return;
    }
    if (widget) widget->setEnabled(true);
    if (SceneObject* badge = o.child(1)) badge->setActive(false);
    if (SceneObject* look = o.child(0)) look->setActive(true);
}

} // namespace hr::lock
