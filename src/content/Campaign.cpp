/*
 * Turns the text of the level file into a checked Campaign, giving up at the first fault.
 * parseCampaign parses the JSON and hands it to CampaignParser, which works down from the budget
 * rule to the modes and their levels. A step that finds a fault records it in the shared
 * DataReader and returns false; the false travels up to parseCampaign, which then hands out the
 * reader's message and no campaign. Levels must be read in order, because one without a start
 * takes over the finish of the level before it. Each level must also have a drivable route, found
 * by levelRoute, before it is accepted.
 */
#include "content/Campaign.h"
#include "content/Quote.h"

#include "levels/LevelTexts.h"

#include <algorithm>
#include <cmath>

namespace hr {

namespace {

// Tries each kind against trailerName, so the spellings live in one place and reading cannot drift
// from writing. The match is exact, capitals included; with no match, out keeps its old value.
bool trailerFromText(std::string_view text, LevelTrailer& out) {
    for (LevelTrailer k : {LevelTrailer::None, LevelTrailer::OilTanker, LevelTrailer::GasTanker,
                           LevelTrailer::Cargo})
        if (text == trailerName(k)) return (out = k), true;
    return false;
}

// Fills a Campaign it does not own, so the campaign, the reader and the world must outlive the
// parser.
class CampaignParser {
  public:
    // The road graph is built once here and serves the route check of every level.
    CampaignParser(Campaign& c, DataReader& r, const World& w, CampaignOptions o)
        : c_(c), r_(r), w_(w), graph_(w), options_(o) {}

    // Writes straight into the campaign as it goes, so after a false the campaign may be half
    // filled and must be thrown away, as parseCampaign does.
    bool parse(const Json& root) {
        if (!r_.isRecord(root, "")) return false;
        if (const Json* b = r_.record(root, "budget", "")) {
            if (!r_.number(*b, "referenceSpeedKmh", "budget", c_.rule.referenceSpeedKmh) ||
                !r_.number(*b, "extraSeconds", "budget", c_.rule.extraSeconds) ||
                !r_.number(*b, "parkSeconds", "budget", c_.rule.parkSeconds) ||
                !r_.integer(*b, "roundTo", "budget", c_.rule.roundTo, 5))
                return false;
            // The ranges are checked only after all four figures have been read, so a missing or
            // mistyped figure is reported before one out of range.
            if (c_.rule.referenceSpeedKmh < 5.0f || c_.rule.referenceSpeedKmh > 150.0f)
                return r_.fail("budget", "referenceSpeedKmh", "must be between 5 and 150");
            if (c_.rule.extraSeconds < 0.0f || c_.rule.parkSeconds < 0.0f)
                return r_.fail("budget", "extraSeconds", "must not be negative");
            if (c_.rule.roundTo < 1 || c_.rule.roundTo > 60)
                return r_.fail("budget", "roundTo", "must be between 1 and 60");
        } else {
            return false;
        }
        const Json* modes = r_.list(root, "modes", "");
        if (!modes) return false;
        // Modes may stand in any order in the file; this marks which ones have turned up, mode m
        // at m - 1.
        std::array<bool, 6> seen{};
        for (std::size_t i = 0; i < modes->size(); ++i) {
            const Json& m = (*modes)[i];
            const std::string entry = "modes[" + std::to_string(i) + "]";
            int mode = 0;
            if (!r_.isRecord(m, entry) || !r_.integer(m, "mode", entry, mode)) return false;
            if (mode < 1 || mode > kModeCount)
                return r_.fail(entry, "mode", "must be between 1 and 6");
            // Must come before parseMode, which appends to the mode's list: a second entry for the
            // same mode would add its levels behind the first ones.
            if (seen[static_cast<std::size_t>(mode - 1)])
                return r_.fail(entry, "mode", "mode " + std::to_string(mode) + " is listed twice");
            seen[static_cast<std::size_t>(mode - 1)] = true;
            if (!parseMode(m, mode)) return false;
        }
        // The loop above catches doubles and strange numbers but not gaps, so a mode that never
        // came up is found here.
        for (int mode = 1; mode <= kModeCount; ++mode)
            if (!seen[static_cast<std::size_t>(mode - 1)])
                return r_.fail("", "modes", "mode " + std::to_string(mode) + " is missing");
        return true;
    }

  private:
    // Reads one mode's levels into its slot. The mode's own trailer is only a default for levels
    // that name none, and is an oil tanker if the mode names none either.
    bool parseMode(const Json& m, int mode) {
        const std::string entry = "mode " + std::to_string(mode);
        std::string trailerText;
        LevelTrailer fallbackTrailer = LevelTrailer::OilTanker;
        if (!r_.text(m, "trailer", entry, trailerText, std::string("oilTanker"))) return false;
        if (!trailerFromText(trailerText, fallbackTrailer))
            return r_.fail(entry, "trailer", "unknown trailer " + inQuotes(trailerText));
        const Json* levels = r_.list(m, "levels", entry);
        if (!levels) return false;
        // The number of levels is fixed per mode by levelCount, so a file with one too many or too
        // few is refused before any of its levels is read.
        const int expected = levelCount(mode);
        if (static_cast<int>(levels->size()) != expected)
            return r_.fail(entry, "levels",
                           "holds " + std::to_string(levels->size()) + " levels instead of " +
                               std::to_string(expected));
        auto& list = c_.modes[static_cast<std::size_t>(mode - 1)];
        for (std::size_t i = 0; i < levels->size(); ++i) {
            LevelPlan plan;
            plan.mode = mode;
            plan.trailer = fallbackTrailer;
            // The pointer to the previous plan is used only during this call. The push_back below
            // may move the list's elements, so it must not be kept beyond it.
            if (!parseLevel((*levels)[i], static_cast<int>(i) + 1, plan,
                            list.empty() ? nullptr : &list.back()))
                return false;
            list.push_back(std::move(plan));
        }
        return true;
    }

    // Fills s field by field in an order that matters: the finish and start must be known before
    // the closed roads are checked, and all of these before the route is sought. On entry s
    // already holds its mode and the mode's default trailer; previous is null for the first level
    // of a mode.
    bool parseLevel(const Json& j, int number, LevelPlan& s, const LevelPlan* previous) {
        s.level = number;
        const std::string entry = s.label();
        int level = 0;
        if (!r_.isRecord(j, entry) || !r_.integer(j, "level", entry, level)) return false;
        // The number in the file must agree with the position in the list, since Campaign::level
        // finds a level by position alone.
        if (level != number)
            return r_.fail(entry, "level",
                           "reads " + std::to_string(level) +
                               "; levels must be numbered 1, 2, 3 ...");
        if (!r_.text(j, "finish", entry, s.finish)) return false;
        // Kept for the closed-road check further down, which needs the finish's road.
        const Site* finish = w_.site(s.finish);
        if (!finish)
            return r_.fail(entry, "finish", "no site " + inQuotes(s.finish) + " in the world");

        // The start: a site's pad, a pose, or where the previous level ended.
        if (const Json* start = r_.record(j, "start", entry, false)) {
            // A site wins over a pose: when both are given, "at" and "yaw" are not read.
            if (start->contains("site")) {
                if (!r_.text(*start, "site", entry + " start", s.startSite)) return false;
                if (!w_.site(s.startSite))
                    return r_.fail(entry, "start",
                                   "no site " + inQuotes(s.startSite) + " in the world");
            } else {
                if (!r_.point(*start, "at", entry + " start", s.start.at) ||
                    !r_.number(*start, "yaw", entry + " start", s.start.yaw, 0.0f))
                    return false;
                // A free pose has no pad to vouch for it, so it must lie on the map and on a road,
                // facing along it.
                if (!w_.onMap(s.start.at, 30.0f))
                    return r_.fail(entry, "start", "lies off the map");
                if (!w_.onRoad(s.start.at, s.start.yaw))
                    return r_.fail(entry, "start", "is not on a road, facing along it");
            }
        } else if (!r_.ok()) {
            // A null record means either that the field is absent, which is allowed here, or that
            // it is malformed. Only the reader's state tells the two apart, so this test must come
            // before falling back to the previous level.
            return false;
        } else if (previous) {
            s.startSite = previous->finish;
        } else {
            return r_.fail(entry, "start",
                           "missing (the first level of a mode has no level before it)");
        }
        // Whether the site was named or taken over from the previous level, the truck starts on
        // its pad. From here on s.start holds the real start pose in every case, which is what
        // levelRoute reads.
        if (!s.startSite.empty()) {
            const Site* at = w_.site(s.startSite);
            s.start = {at->pad, at->padYaw};
        }
        // Also catches a level without a start whose finish is the same as that of the level
        // before it.
        if (s.startSite == s.finish)
            return r_.fail(entry, "finish", "is the site the level starts at");

        // The default from the mode goes in as text and comes back unchanged when the level names
        // no trailer, so both cases pass through the same checks. A mode 3 that names no trailer,
        // for instance, defaults to the oil tanker, and its first level without a trailer of its
        // own fails below.
        std::string trailerText = trailerName(s.trailer);
        if (!r_.text(j, "trailer", entry, trailerText, trailerText)) return false;
        if (!trailerFromText(trailerText, s.trailer))
            return r_.fail(entry, "trailer", "unknown trailer " + inQuotes(trailerText));
        // The trailer looks of the first two modes are tankers; the cargo jobs pull the flatbed.
        if ((s.mode == 1 || s.mode == 2) && s.trailer == LevelTrailer::Cargo)
            return r_.fail(entry, "trailer", "modes 1 and 2 haul tankers");
        if (s.mode == 3 &&
            (s.trailer == LevelTrailer::OilTanker || s.trailer == LevelTrailer::GasTanker))
            return r_.fail(entry, "trailer", "mode 3 hauls cargo");
        if (!r_.text(j, "cargo", entry, s.cargo, std::string()) ||
            !r_.flag(j, "park", entry, s.park, false))
            return false;
        if (!s.cargo.empty() && s.trailer != LevelTrailer::Cargo)
            return r_.fail(entry, "cargo", "only a cargo trailer carries cargo");
        if (!r_.flag(j, "filled", entry, s.filled, false)) return false;
        if (s.filled && s.trailer != LevelTrailer::OilTanker &&
            s.trailer != LevelTrailer::GasTanker)
            return r_.fail(entry, "filled", "only a tanker is filled (a flatbed names its cargo)");
        // Has to follow the check above, which looks at the flag as the file gives it. Were the
        // cargo counted first, every flatbed with a load would be refused as a filled non-tanker.
        s.filled = s.filled || !s.cargo.empty();

        if (const Json* closed = r_.list(j, "closedRoads", entry, false)) {
            for (const auto& road : *closed) {
                if (!road.is_string()) return r_.fail(entry, "closedRoads", "must list road ids");
                const std::string id = road.get<std::string>();
                if (!w_.hasRoad(id))
                    return r_.fail(entry, "closedRoads",
                                   "no road " + inQuotes(id) + " in the world");
                // The finish's road and the starting site's road are refused by name, which gives
                // a clearer message than the general route failure below.
                if (id == finish->roadId)
                    return r_.fail(entry, "closedRoads",
                                   "closes " + inQuotes(id) + ", the road to the finish");
                if (!s.startSite.empty() && id == w_.site(s.startSite)->roadId)
                    return r_.fail(entry, "closedRoads",
                                   "closes " + inQuotes(id) + ", the road the truck starts on");
                s.closedRoads.push_back(id);
            }
        } else if (!r_.ok()) {
            return false;
        }
        // Checkpoints carry a yaw, pickups only a place. Both lists may be absent.
        if (!markers(j, "checkpoints", entry, s.checkpoints, true) ||
            !markers(j, "pickups", entry, s.pickups, false))
            return false;

        // Needs the start, finish, closed roads and park flag already in s. The route serves only
        // as proof that the level can be driven; routeMeters comes from the file and is not
        // compared with it.
        const Route route = levelRoute(graph_, s);
        if (!route.found())
            return r_.fail(entry, "closedRoads", "leaves no road from the start to the finish");
        // Without a fallback the field is required; when budgets are not required, a missing
        // length reads as 0.
        if (!r_.number(j, "routeMeters", entry, s.routeMeters,
                       options_.requireBudgets ? std::nullopt : std::optional<float>(0.0f)))
            return false;
        if (const Json* b = r_.record(j, "budget", entry, options_.requireBudgets)) {
            if (!r_.integer(*b, "minutes", entry + " budget", s.minutes) ||
                !r_.integer(*b, "seconds", entry + " budget", s.seconds))
                return false;
            if (s.minutes < 0 || s.minutes > 99)
                return r_.fail(entry + " budget", "minutes", "must be between 0 and 99");
            if (s.seconds < 0 || s.seconds > 59)
                return r_.fail(entry + " budget", "seconds", "must be between 0 and 59");
            // Each part may be 0 but not both. The sum counts 59 s a minute, so 2 minutes 30
            // seconds give 148.
            if (s.budgetSeconds() <= 0) return r_.fail(entry, "budget", "must be positive");
        } else if (!r_.ok()) {
            return false;
        }
        return true;
    }

    // Appends the entries of an optional list to out. Each must be an array of exactly two or
    // three finite numbers; a pose read without a yaw gets 0.
    bool markers(const Json& j, std::string_view key, const std::string& entry,
                 std::vector<Pose>& out, bool withYaw) {
        const Json* list = r_.list(j, key, entry, false);
        // An absent list is fine and leaves out empty; a list of the wrong kind has put the reader
        // in error.
        if (!list) return r_.ok();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& p = (*list)[i];
            const std::size_t n = withYaw ? 3 : 2;
            bool good = p.is_array() && p.size() == n;
            // The test on good comes first, so an entry that is no array or is too short is never
            // indexed.
            for (std::size_t k = 0; good && k < n; ++k)
                good = p[k].is_number() && std::isfinite(p[k].get<double>());
            if (!good)
                return r_.fail(entry, key,
                               "entry " + std::to_string(i) +
                                   (withYaw ? " must be [x, z, yaw]" : " must be [x, z]"));
            Pose pose{{p[0].get<float>(), p[1].get<float>()}, withYaw ? p[2].get<float>() : 0.0f};
            if (!w_.onMap(pose.at, 20.0f))
                return r_.fail(entry, key, "entry " + std::to_string(i) + " lies off the map");
            if (w_.inHazardWater(pose.at))
                return r_.fail(entry, key, "entry " + std::to_string(i) + " lies in the water");
            out.push_back(pose);
        }
        return true;
    }

    Campaign& c_;
    DataReader& r_;
    const World& w_;
    RoadGraph graph_;
    CampaignOptions options_;
};

} // namespace

const char* trailerName(LevelTrailer kind) {
    switch (kind) {
    case LevelTrailer::None:
        return "none";
    case LevelTrailer::OilTanker:
        return "oilTanker";
    case LevelTrailer::GasTanker:
        return "gasTanker";
    case LevelTrailer::Cargo:
        return "cargo";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "none";
}

std::string LevelPlan::label() const {
    return "mode " + std::to_string(mode) + " level " + std::to_string(level);
}

// Takes mode and level counted from 1 and gives null for anything outside the lists. The pointer
// goes into the campaign's own list, so it lasts only as long as that list is left unchanged.
const LevelPlan* Campaign::level(int mode, int level) const {
    if (mode < 1 || mode > kModeCount) return nullptr;
    const auto& list = modes[static_cast<std::size_t>(mode - 1)];
    if (level < 1 || level > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(level - 1)];
}

std::size_t Campaign::levelTotal() const {
    std::size_t n = 0;
    for (const auto& m : modes)
        n += m.size();
    return n;
}

// Reads the start pose and not startSite, so the plan's start must already be resolved, as
// parseLevel does. An unknown finish gives an empty route.
Route levelRoute(const RoadGraph& graph, const LevelPlan& level) {
    const Site* finish = graph.world().site(level.finish);
    if (!finish) return {};
    return graph.routeToSite(level.start.at, level.start.yaw, *finish, level.closedRoads,
                             padApproachOf(level));
}

Loaded<Campaign> parseCampaign(std::string_view text, std::string fileName, const World& world,
                               CampaignOptions options) {
    Loaded<Campaign> out;
    auto json = parseJsonText(text, fileName, out.error);
    if (!json) return out;
    Campaign campaign;
    // The name is moved away here, so parseJsonText, which needs it for its own errors, has to run
    // first.
    DataReader reader(std::move(fileName));
    CampaignParser parser(campaign, reader, world, options);
    if (!parser.parse(*json)) {
        out.error = reader.error();
        return out;
    }
    out.value = std::move(campaign);
    return out;
}

Loaded<Campaign> loadCampaign(const std::filesystem::path& file, const World& world,
                              CampaignOptions options) {
    Loaded<Campaign> out;
    auto text = readTextFile(file, out.error);
    if (!text) return out;
    return parseCampaign(*text, file.string(), world, options);
}

} // namespace hr
