// Finds what a player would see as a broken layout: a widget under the advert banner's strip or
// off the window, a label whose text does not fit its rect even at its smallest size, and a
// label that another widget covers.
#pragma once

#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

namespace hr {

// One line per fault, naming the widget by its object path.
std::vector<std::string> layoutProblems(const std::vector<UiItem>& items, const UiFonts& fonts,
                                        const CanvasTransform& canvas);

} // namespace hr
