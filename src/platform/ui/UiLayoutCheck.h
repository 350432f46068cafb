// Finds what a player would see as a broken layout: a widget under the advert banner's strip or
// off the window, a label whose text does not fit its rect even at its smallest size, and a
// label that another widget covers; on a compact canvas (a phone) large enough for its widgets
// at a finger's size, also a button or a toggle under that size and text under the smallest
// size that reads there.
#pragma once

#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

namespace hr {

// One line per fault, naming the widget by its object path.
std::vector<std::string> layoutProblems(const std::vector<UiItem>& items, const UiFonts& fonts,
                                        const CanvasTransform& canvas);

// The controls and the texts on screen as a JSON array, in points from the top left, for a
// page to measure against its own parts: {"path", "control" (a button or a toggle), "x", "y",
// "w", "h", "text" (the size it is drawn at, 0 without text)}.
std::string widgetReport(const std::vector<UiItem>& items, const UiFonts& fonts,
                         const CanvasTransform& canvas);

} // namespace hr
