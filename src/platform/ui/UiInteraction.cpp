/*
 * Turns pointer downs and ups into button presses and toggle flips, using hitTest on the items the
 * caller passes in. down stores a weak grab per pointer, up removes and settles it, and drawState
 * reads the same map to find a held button. A grab does not keep its widget alive, so it is locked
 * before use and a widget that has gone is passed over.
 */
#include "platform/ui/UiInteraction.h"

namespace hr {

bool UiInteraction::down(int pointer, glm::vec2 at, const std::vector<UiItem>& items) {
    const UiTarget t = hitTest(items, at);
    if (!t) {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->blocksPointer && it->rect.contains(at)) return true;
        return false;
    }
    if (t.button) {
        // A button that cannot be pressed still takes the pointer, but with no grab the later up
        // does nothing.
        if (!t.button->pressable()) return true;
        t.button->pointerDown();
        grabs_[pointer] = {t.button->weakSelf(), false};
    } else {
        grabs_[pointer] = {t.toggle->weakSelf(), true};
    }
    return true;
}

void UiInteraction::up(int pointer, glm::vec2 at, const std::vector<UiItem>& items) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    const Grab g = it->second;
    // Erased before the widget is called, so whatever the press sets off finds this pointer free.
    grabs_.erase(it);
    auto widget = g.widget.lock();
    if (!widget) return; // its scene has gone
    const UiTarget t = hitTest(items, at);
    if (g.isToggle) {
        auto* toggle = static_cast<Toggle*>(widget.get());
        if (t.toggle == toggle && toggle->live()) toggle->setIsOn(!toggle->isOn());
        return;
    }
    auto* button = static_cast<Button*>(widget.get());
    button->pointerUp();
    if (t.button == button) button->press();
}

void UiInteraction::releaseAll() {
    // Moved out first, so grabs_ is already empty while the pointerUp calls run.
    auto grabs = std::move(grabs_);
    grabs_.clear();
    for (auto& [pointer, g] : grabs)
        if (auto widget = g.widget.lock(); widget && !g.isToggle)
            static_cast<Button*>(widget.get())->pointerUp();
}

UiDrawState UiInteraction::drawState(glm::vec2 hover, const std::vector<UiItem>& items) const {
    UiDrawState s;
    s.hovered = hitTest(items, hover);
    // The map runs in ascending pointer order, so with several buttons held the highest pointer
    // number's is shown.
    for (const auto& [pointer, g] : grabs_)
        if (auto widget = g.widget.lock(); widget && !g.isToggle)
            s.held = static_cast<const Button*>(widget.get());
    return s;
}

} // namespace hr
