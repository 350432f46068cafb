// Presses widgets with the mouse or fingers: a button is held from the pointer going down on it
// (pointerDown) until the pointer comes up (pointerUp), and pressed when it comes up still over
// it; a toggle flips the same way. Each pointer holds at most one widget.
#pragma once

#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiLayout.h"

#include <map>
#include <memory>

namespace hr {

class UiInteraction {
  public:
    // True when a widget (or a picture in front of the scene) took the pointer.
    bool down(int pointer, glm::vec2 at, const std::vector<UiItem>& items);
    void up(int pointer, glm::vec2 at, const std::vector<UiItem>& items);
    // Lets go of everything held (the scene changed, the window lost focus).
    void releaseAll();
    bool holding(int pointer) const { return grabs_.contains(pointer); }
    UiDrawState drawState(glm::vec2 hover, const std::vector<UiItem>& items) const;

  private:
    struct Grab {
        std::weak_ptr<Component> widget;
        bool isToggle = false;
    };
    std::map<int, Grab> grabs_;
};

} // namespace hr
