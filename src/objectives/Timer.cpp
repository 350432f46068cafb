#include "objectives/Timer.h"

#include "levels/GameManager.h"
#include "objectives/TimerFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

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
    if (Text* text = label.get())
        text->text = formatTwoDigits(minutes) + ":" + formatTwoDigits(seconds);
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
