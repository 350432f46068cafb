// The 126 levels as loaded from data/levels.json: per mode and level the start pose, the site
// the story sends the truck to, the trailer it pulls, closed roads, checkpoints, pickups,
// whether the finish is a parking bay, and the time budget. Loading checks every entry against
// the world; a bad file is an error naming the entry and the field.
#pragma once

#include "content/RoadGraph.h"
#include "content/World.h"
#include "platform/data/DataReader.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace hr {

// The three trailers of the game scene, by their position in GameManager's list.
enum class LevelTrailer { None = -1, OilTanker = 0, GasTanker = 1, Cargo = 2 };
const char* trailerName(LevelTrailer kind);

struct Pose {
    glm::vec2 at{0.0f};
    float yaw = 0.0f;
};

// How budgets follow from routes: the time a truck needs at the reference speed, plus fixed
// seconds for moving off, stopping and the delivery, plus more for parking, rounded up.
struct BudgetRule {
    float referenceSpeedKmh = 30.0f;
    float extraSeconds = 20.0f;
    float parkSeconds = 15.0f;
    int roundTo = 5;
};

struct LevelPlan {
    int mode = 1;
    int level = 1;
    std::string finish;    // site id
    std::string startSite; // the site whose pad the truck starts on, or "" for `start`
    Pose start;
    LevelTrailer trailer = LevelTrailer::OilTanker;
    std::string cargo;   // what a cargo trailer carries, for its look
    bool filled = false; // the trailer hauls a full load (a cargo trailer does when it has cargo)
    bool park = false;   // the finish is a parking bay
    std::vector<std::string> closedRoads;
    std::vector<Pose> checkpoints;
    std::vector<Pose> pickups;
    float routeMeters = 0.0f;
    int minutes = 0; // the budget, as the countdown takes it
    int seconds = 0;
    // What the budget lasts in play: every minute after the first wrap of the clock is 59 s.
    int budgetSeconds() const { return seconds + 59 * minutes; }
    std::string label() const; // "mode 2 level 5"
};

struct Campaign {
    BudgetRule rule;
    std::array<std::vector<LevelPlan>, 6> modes;
    const LevelPlan* level(int mode, int level) const;
    std::size_t levelTotal() const;
};

// How a level's truck may come onto the finish's pad: a parking bay only the yard's way.
inline PadApproach padApproachOf(const LevelPlan& level) {
    return level.park ? PadApproach::YardsWay : PadApproach::EitherOpening;
}

// The route the autopilot and the budget take for a level.
Route levelRoute(const RoadGraph& graph, const LevelPlan& level);

struct CampaignOptions {
    // The budget tool reads files whose budgets it is about to write.
    bool requireBudgets = true;
};

Loaded<Campaign> loadCampaign(const std::filesystem::path& file, const World& world,
                              CampaignOptions options = {});
Loaded<Campaign> parseCampaign(std::string_view text, std::string fileName, const World& world,
                               CampaignOptions options = {});

} // namespace hr
