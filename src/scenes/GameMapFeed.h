// What the game's scenes tell a host's small map: every road's center line and every water
// area of the content, and the active level's route and arrow (scenes/RouteGuidance).
#pragma once

#include "content/Content.h"
#include "platform/core/MapFeed.h"

#include <memory>

namespace hr {

MapFeed gameMapFeed(std::shared_ptr<const Content> content);

} // namespace hr
