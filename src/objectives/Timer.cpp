#include "objectives/Timer.h"

#include "levels/GameManager.h"
#include "objectives/TimerFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <cmath>

namespace hr {

void Timer::loadBudget(float budgetMinutes, float budgetSeconds) {
    minutes = budgetMinutes;
    seconds = budgetSeconds;
}

void Timer::onStart() {
    if (Text* text = object().getComponent<Text>()) label = text->ref<Text>();
    running = true;
}

void Timer::onUpdate() {
    if (timeOver) {
        seconds = 0.0f;
        minutes = 0.0f;
        if (running) endLevel();
    } else {
        seconds -= engine().time().deltaTime();
        // Written as "not above 0" so that a seconds value that is not a number wraps too.
        if (!(seconds > 0.0f)) {
            minutes -= 1.0f;
            seconds = kSecondsAfterWrap;
        }
        if (minutes < 0.0f) {
            // This frame already shows 00:00; the level ends on the next one.
            timeOver = true;
            seconds = 0.0f;
            minutes = 0.0f;
        }
    }
    show();
}

void Timer::show() {
    Text* text = label.get();
    if (!text) return;
    // The label shows each part rounded to a whole number (formatTwoDigits).
    const double m = std::round(static_cast<double>(minutes));
    const double s = std::round(static_cast<double>(seconds));
    if (!shown.empty() && m == shownMinutes && s == shownSeconds && text->text == shown) return;
    shown = formatTwoDigits(minutes) + ":" + formatTwoDigits(seconds);
    shownMinutes = m;
    shownSeconds = s;
    text->text = shown;
}

void Timer::endLevel() {
    running = false;
    if (GameManager* manager = GameManager::current(engine())) {
        manager->gameOver();
        return;
    }
    // A clock in a scene without a level controller has nothing to end (running keeps this to one
    // line).
    engine().log().warning("Timer: the time is over, but there is no GameManager to end the level");
}

} // namespace hr
