#include "objectives/TeleTyper.h"

#include "objectives/TeleTyperUnits.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <cstdint>

namespace hr {

void TeleTyper::onCreate() {
    Text* label = object().getComponent<Text>();
    if (!label) {
        engine().log().warning("TeleTyper: no text label on '" + object().path() + "'");
        return;
    }
    this->label = label->ref<Text>();
    story = label->text;
    label->text.clear();
    startSequence(typeText(toUtf16Units(story)));
}

Sequence TeleTyper::typeText(std::u16string text) {
    const auto count = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const char16_t unit = text[static_cast<std::size_t>(i)];
        // A label holds UTF-8, where half a surrogate pair has no form: the first half takes its
        // step and its wait without a visible change, and the whole character appears with the
        // second half.
        const bool firstHalf = isHighSurrogate(unit) && i + 1 < count &&
                               isLowSurrogate(text[static_cast<std::size_t>(i) + 1]);
        if (!firstHalf) {
            const std::size_t from = i > 0 && isLowSurrogate(unit) &&
                                             isHighSurrogate(text[static_cast<std::size_t>(i) - 1])
                                         ? static_cast<std::size_t>(i) - 1
                                         : static_cast<std::size_t>(i);
            const std::u16string_view typed(text.data() + from,
                                            static_cast<std::size_t>(i) + 1 - from);
            if (Text* shown = label.get()) shown->text += toUtf8(typed);
        }
        co_await waitSeconds(kSecondsPerUnit);
    }
}

} // namespace hr
