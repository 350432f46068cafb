// The budget tool behind `haulroad --write-budgets`: routes every level along the roads and
// writes into data/levels.json its route length, its time budget (from the reference speed and
// margins the file states, with the countdown's 59-second minutes after the first wrap) and
// checkpoints and pickups spread along the route.
#pragma once

#include "content/Campaign.h"

#include <filesystem>
#include <iosfwd>

namespace hr {

struct Budget {
    int minutes = 0;
    int seconds = 0;
};

// The countdown setting that lasts at least `playSeconds` (> 0) of play: S seconds to the first
// wrap, then 59 s for each further minute; seconds stay between 1 and 59.
Budget budgetFor(int playSeconds);
// The play seconds a level gets for a route of that length under the rule.
int budgetSecondsFor(const BudgetRule& rule, float routeMeters, bool park);

// Points along a route: checkpoints (x, z, heading) and pickups (x, z).
std::vector<Pose> checkpointsAlong(const Route& route);
std::vector<Pose> pickupsAlong(const Route& route);

// Rewrites the levels file; a line per level goes to `report`. False (file untouched) when the
// world or the levels do not load; the error goes to `report`.
bool writeBudgets(const std::filesystem::path& worldFile, const std::filesystem::path& levelsFile,
                  std::ostream& report);

} // namespace hr
