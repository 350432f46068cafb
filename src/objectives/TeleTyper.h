// Types out the text of the label on its object, one 16-bit text unit every 0.125 s of scaled
// time, starting with the text the label holds when the typewriter is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

#include <string>

namespace hr {

class TeleTyper final : public Component {
  public:
    static constexpr float kSecondsPerUnit = 0.125f;

    // The label on this object, found at creation.
    Ref<Text> label;
    // The full text to type, taken from the label at creation.
    std::string story;

    void onCreate() override;

  private:
    // Works on its own copy of the text: changing `story` later does not change the typing.
    Sequence typeText(std::u16string text);
};

} // namespace hr
