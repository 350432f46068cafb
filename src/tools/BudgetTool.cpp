/*
 * Turns each campaign level's route into a time budget, checkpoints and pickups, and writes them
 * into the levels file. writeBudgets parses that file twice: once into typed plans to read from,
 * once into plain JSON to edit, so that fields it does not set are carried over. For each level
 * the route length goes through budgetSecondsFor and then budgetFor, while checkpointsAlong and
 * pickupsAlong pick points on the same route. The file is replaced only after everything has
 * loaded and the new text is written in full.
 */
#include "tools/BudgetTool.h"

#include "levels/LevelTexts.h"

#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <numbers>
#include <ostream>

namespace hr {

// Taking one off before dividing keeps the seconds between 1 and 59, never 0: 59 s gives 0:59, 60
// s gives 1:01, 118 s gives 1:59 and 150 s gives 2:32, since 2 * 59 + 32 = 150. Anything below 1
// counts as 1.
Budget budgetFor(int playSeconds) {
    if (playSeconds < 1) playSeconds = 1;
    const int minutes = (playSeconds - 1) / 59;
    return {minutes, playSeconds - 59 * minutes};
}

// Driving time at the reference speed plus the margins, rounded up to a whole multiple of the
// rule's step, so rounding never takes time away. 1000 m at 36 km/h is 100 s; with 12 s extra and
// a step of 5, the 112 s become 115.
int budgetSecondsFor(const BudgetRule& rule, float routeMeters, bool park) {
    const float drive = routeMeters / (rule.referenceSpeedKmh / 3.6f);
    const float total = drive + rule.extraSeconds + (park ? rule.parkSeconds : 0.0f);
    // A step of zero or less would break the division below, so it counts as one second.
    const int step = std::max(1, rule.roundTo);
    return static_cast<int>(std::ceil(total / static_cast<float>(step))) * step;
}

namespace {

float roundTo(float v, float step) {
    return std::round(v / step) * step;
}

// True where the route runs straight for `reach` metres either side of s.
bool straightAround(const geo::Polyline& line, float s, float reach) {
    // Only the headings at the two ends are compared, and they may differ by less than 15 degrees.
    // Near the start or finish the reach is cut off at the end of the line.
    const glm::vec2 a = line.directionAt(std::max(0.0f, s - reach));
    const glm::vec2 b = line.directionAt(std::min(line.length(), s + reach));
    return glm::dot(a, b) > std::cos(15.0f * std::numbers::pi_v<float> / 180.0f);
}

} // namespace

// Spaces the gates evenly: none up to 400 m, one above that, two above 900 m. A 1200 m route aims
// for 400 m and 800 m. A route that was not found gives an empty list.
std::vector<Pose> checkpointsAlong(const Route& route) {
    std::vector<Pose> out;
    if (!route.found()) return out;
    const geo::Polyline line(route.points);
    const int count = line.length() > 900.0f ? 2 : line.length() > 400.0f ? 1 : 0;
    for (int k = 1; k <= count; ++k) {
        float s = line.length() * static_cast<float>(k) / static_cast<float>(count + 1);
        // A gate stands across a straight road, not in a bend.
        for (float shift = 0.0f; shift < 150.0f; shift += 10.0f) {
            // The search widens in 10 m steps to 140 m, trying further along before further back.
            // If no straight place turns up, the gate stays at its even spacing. Two gates start
            // at least 300 m apart, so even when both move towards each other they keep their
            // order.
            if (straightAround(line, s + shift, 20.0f)) {
                s += shift;
                break;
            }
            if (straightAround(line, s - shift, 20.0f)) {
                s -= shift;
                break;
            }
        }
        const glm::vec2 p = line.pointAt(s);
        out.push_back({{roundTo(p.x, 0.1f), roundTo(p.y, 0.1f)},
                       roundTo(geo::yawOf(line.directionAt(s)), 0.5f)});
    }
    return out;
}

// Tries a spot every 130 m, staying 90 m clear of both ends, and stops at six pickups. A spot in a
// bend is skipped rather than moved, and does not count towards the six. A straight 500 m route
// gets them at 90, 220 and 350 m.
std::vector<Pose> pickupsAlong(const Route& route) {
    std::vector<Pose> out;
    if (!route.found()) return out;
    const geo::Polyline line(route.points);
    for (float s = 90.0f; s < line.length() - 90.0f && out.size() < 6; s += 130.0f) {
        if (!straightAround(line, s, 25.0f)) continue;
        const glm::vec2 p = line.pointAt(s);
        // Pickups have no heading; the zero is dropped when the list is written without yaw.
        out.push_back({{roundTo(p.x, 0.1f), roundTo(p.y, 0.1f)}, 0.0f});
    }
    return out;
}

namespace {

// Tenths of a metre (or degree), written without float noise.
double tenths(float v) {
    // The rounding has to happen in double: 0.1f widened to double is 0.10000000149, and would be
    // written with those digits.
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

Json poseList(const std::vector<Pose>& poses, bool withYaw) {
    Json list = Json::array();
    for (const auto& p : poses) {
        Json e = Json::array({tenths(p.at.x), tenths(p.at.y)});
        if (withYaw) e.push_back(tenths(p.yaw));
        list.push_back(std::move(e));
    }
    return list;
}

// One level a line, so the file stays readable and a level is found by searching.
std::string layout(const Json& root) {
    std::string out = "{\n";
    bool firstKey = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!firstKey) out += ",\n";
        firstKey = false;
        out += "  " + Json(it.key()).dump() + ": ";
        // Only an array under "modes" is spread over several lines; other values go out compactly
        // on one line. The same holds for "levels" inside a mode.
        if (it.key() != "modes" || !it.value().is_array()) {
            out += it.value().dump();
            continue;
        }
        out += "[\n";
        for (std::size_t m = 0; m < it.value().size(); ++m) {
            const Json& mode = it.value()[m];
            out += "    {\n";
            bool firstField = true;
            for (auto f = mode.begin(); f != mode.end(); ++f) {
                if (!firstField) out += ",\n";
                firstField = false;
                out += "      " + Json(f.key()).dump() + ": ";
                if (f.key() != "levels" || !f.value().is_array()) {
                    out += f.value().dump();
                    continue;
                }
                out += "[\n";
                for (std::size_t l = 0; l < f.value().size(); ++l)
                    out += "        " + f.value()[l].dump() +
                           (l + 1 < f.value().size() ? ",\n" : "\n");
                out += "      ]";
            }
            out += "\n    }" + std::string(m + 1 < it.value().size() ? ",\n" : "\n");
        }
        out += "  ]";
    }
    return out + "\n}\n";
}

} // namespace

bool writeBudgets(const std::filesystem::path& worldFile, const std::filesystem::path& levelsFile,
                  std::ostream& report) {
    auto world = loadWorld(worldFile);
    if (!world) {
        report << world.error << "\n";
        return false;
    }
    std::string error;
    auto text = readTextFile(levelsFile, error);
    if (!text) {
        report << error << "\n";
        return false;
    }
    // parseCampaign gives the typed plans and the budget rule; the JSON parsed after it is the
    // copy that gets edited and written back. Both come from the same text, and the loop below
    // relies on that to find a plan for each level entry.
    auto campaign =
        parseCampaign(*text, levelsFile.filename().string(), *world.value, CampaignOptions{false});
    if (!campaign) {
        report << campaign.error << "\n";
        return false;
    }
    auto json = parseJsonText(*text, levelsFile.filename().string(), error);
    if (!json) {
        report << error << "\n";
        return false;
    }
    const RoadGraph graph(*world.value);
    const BudgetRule& rule = campaign.value->rule;
    float totalMeters = 0.0f;
    int totalSeconds = 0;
    for (Json& mode : (*json)["modes"]) {
        const int m = mode["mode"].get<int>();
        for (Json& level : mode["levels"]) {
            const LevelPlan* plan = campaign.value->level(m, level["level"].get<int>());
            const Route route = levelRoute(graph, *plan);
            // Rounded before the budget is worked out, so the budget follows from the very
            // routeMeters that is written to the file.
            const float meters = std::round(route.length);
            const int seconds = budgetSecondsFor(rule, meters, plan->park);
            const Budget b = budgetFor(seconds);
            level["routeMeters"] = static_cast<int>(meters);
            level["budget"] = Json{{"minutes", b.minutes}, {"seconds", b.seconds}};
            level["checkpoints"] = poseList(checkpointsAlong(route), true);
            level["pickups"] = poseList(pickupsAlong(route), false);
            totalMeters += meters;
            totalSeconds += seconds;

            std::string roads;
            std::string last;
            for (int piece : route.pieces) {
                const RoadPiece& p = world.value->pieces[static_cast<std::size_t>(piece)];
                // Yard pieces are left out and a run of pieces of one road is named once. A road
                // that is met again after another is named again: pieces of A, A, B, A give "A B
                // A".
                if (!p.yardOf.empty() || p.roadId == last) continue;
                last = p.roadId;
                roads += (roads.empty() ? "" : " ") + p.roadId;
            }
            const LevelText* t = levelText(plan->mode, plan->level);
            report << plan->label() << ": " << (t ? t->title : "") << " | "
                   << (plan->startSite.empty() ? "pose" : plan->startSite) << " -> " << plan->finish
                   << " | " << meters << " m | " << b.minutes << ":" << (b.seconds < 10 ? "0" : "")
                   << b.seconds << " (" << seconds << " s) | " << roads << "\n";
        }
    }
    // Written aside first, so a full disk never leaves half a file behind.
    std::filesystem::path aside = levelsFile;
    aside += ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << layout(*json);
        // Closing flushes the buffer, so the check below also sees an error that only shows up at
        // the last write.
        out.close();
        if (!out) {
            report << aside.string() << ": cannot be written\n";
            std::error_code ignored;
            std::filesystem::remove(aside, ignored);
            return false;
        }
    }
    std::error_code renamed;
    // The new file differs from the old one only by its suffix, so both lie in the same directory
    // and the rename can take the old one's place.
    std::filesystem::rename(aside, levelsFile, renamed);
    if (renamed) {
        report << levelsFile.string() << ": cannot be replaced: " << renamed.message() << "\n";
        return false;
    }
    report << "campaign: " << campaign.value->levelTotal() << " levels, "
           << static_cast<int>(totalMeters) << " m of road, " << totalSeconds << " s of budget\n";
    return true;
}

} // namespace hr
