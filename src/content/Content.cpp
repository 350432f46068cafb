/*
 * Loads the content folder into one Content, or returns the error of the first file that fails.
 * loadContent reads the world first, because the levels are checked against it, then the garage
 * and the vehicles. Only when the vehicles are complete does it open the yards, which changes the
 * world, and then derive the road graph, surfaces and occupancy from the result. Terrain and town
 * are left to their accessors, which build them from that same world and occupancy on demand.
 */
#include "content/Content.h"

#include "content/WorldSurfaces.h"
#include "content/YardOpenings.h"

namespace hr {

// Reads the trucks in the order they are sold. A fault goes into the reader and ends the loop, and
// the one check after the loop turns it into the returned error.
Loaded<std::vector<TruckOffer>> parseGarage(std::string_view text, std::string fileName) {
    Loaded<std::vector<TruckOffer>> out;
    auto json = parseJsonText(text, fileName, out.error);
    if (!json) return out;
    DataReader r(std::move(fileName));
    std::vector<TruckOffer> trucks;
    // A null list means the reader already holds the reason, so the code below only has to skip
    // the loop.
    const Json* list = r.isRecord(*json, "") ? r.list(*json, "trucks", "") : nullptr;
    if (list && static_cast<int>(list->size()) != kTruckCount)
        r.fail("", "trucks", "holds " + std::to_string(list->size()) + " trucks instead of 10");
    // The test on r.ok() also keeps a list of the wrong length from being read at all.
    for (std::size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const Json& j = (*list)[i];
        const std::string entry = "truck " + std::to_string(i + 1);
        TruckOffer t;
        if (!r.isRecord(j, entry) || !r.text(j, "name", entry, t.name) ||
            !r.integer(j, "price", entry, t.price) ||
            !r.triple(j, "color", entry, t.color, t.color) ||
            !r.text(j, "blurb", entry, t.blurb, std::string()))
            break;
        if (t.price < 0) {
            r.fail(entry, "price", "must not be negative");
            break;
        }
        if (i == 0 && t.price != 0) {
            r.fail(entry, "price", "must be 0: a new player needs a truck to drive");
            break;
        }
        // Prices must rise strictly: 0, 500, 500 fails at the third truck. back() is the truck
        // just before this one, since every earlier round either added its truck or left the loop.
        if (i > 0 && t.price <= trucks.back().price) {
            r.fail(entry, "price", "must be above the price of the truck before it");
            break;
        }
        trucks.push_back(std::move(t));
    }
    if (!r.ok()) {
        out.error = r.error();
        return out;
    }
    out.value = std::move(trucks);
    return out;
}

Loaded<std::shared_ptr<const Content>> loadContent(const std::filesystem::path& dir) {
    Loaded<std::shared_ptr<const Content>> out;
    // Allocated in its final place from the start, so handing out the pointer at the end does not
    // move the world that the road graph points into.
    auto content = std::make_shared<Content>();
    content->dir = dir;
    auto world = loadWorld(dir / "world.json");
    if (!world) {
        out.error = world.error;
        return out;
    }
    content->world = std::move(*world.value);
    auto campaign = loadCampaign(dir / "levels.json", content->world);
    if (!campaign) {
        out.error = campaign.error;
        return out;
    }
    content->campaign = std::move(*campaign.value);
    std::string error;
    // Every file is named in errors as it was given: the content folder and the name in it.
    const std::string garageFile = (dir / "garage.json").string();
    auto garageText = readTextFile(garageFile, error);
    if (!garageText) {
        out.error = error;
        return out;
    }
    auto garage = parseGarage(*garageText, garageFile);
    if (!garage) {
        out.error = garage.error;
        return out;
    }
    content->trucks = std::move(*garage.value);
    // Read here, so that a folder or a device in its place gets the same clear error as the
    // other files.
    const std::string vehiclesFile = (dir / "vehicles.json").string();
    auto vehiclesText = readTextFile(vehiclesFile, error);
    if (!vehiclesText) {
        out.error = error;
        return out;
    }
    auto vehicles = parseVehicleCatalogue(*vehiclesText, vehiclesFile);
    if (!vehicles) {
        out.error = vehicles.error;
        return out;
    }
    content->vehicles = std::move(*vehicles.catalogue);
    // The looks come from the same text as the catalogue, so the file is read only once.
    auto truckLooks = parseTruckLooks(*vehiclesText, vehiclesFile, kTruckCount);
    if (!truckLooks) {
        out.error = truckLooks.error;
        return out;
    }
    content->truckLooks = std::move(*truckLooks.value);
    // The measured figures are optional: without the file the garage shows none.
    if (std::filesystem::exists(dir / "truckFigures.json")) {
        auto figuresText = readTextFile(dir / "truckFigures.json", error);
        if (!figuresText) {
            out.error = error;
            return out;
        }
        auto figures = parseTruckFigures(*figuresText, "truckFigures.json", kTruckCount);
        if (!figures) {
            out.error = figures.error;
            return out;
        }
        content->truckFigures = std::move(*figures.value);
    }
    // Asks for every truck and trailer kind by name now, before the rig outlines are taken from
    // the catalogue.
    for (int k = 1; k <= kTruckCount; ++k)
        if (!content->vehicles.truck(k)) {
            out.error = vehiclesFile + ": truck " + std::to_string(k) + " is missing";
            return out;
        }
    for (TrailerKind kind : {TrailerKind::Tanker, TrailerKind::GasTanker, TrailerKind::Flatbed})
        if (!content->vehicles.trailer(kind)) {
            out.error = vehiclesFile + ": trailer \"" + trailerKindName(kind) + "\" is missing";
            return out;
        }
    // The fences stand clear of wherever the rigs the garage offers sweep turning into and out
    // of the yards.
    openYards(content->world, rigOutlinesOf(content->vehicles));
    // The graph points into the world, which now stays where it is.
    content->roads = std::make_unique<RoadGraph>(content->world);
    // Taken after openYards, like the graph and the occupancy, so that all three describe the
    // world with its yards opened.
    content->surfaces = surfacesOf(content->world);
    content->ground = Occupancy(content->world);
    out.value = std::move(content);
    return out;
}

// May be called from several threads: call_once lets one of them build while the others wait. If
// building throws, the flag stays unset and the next call tries again.
const Terrain& Content::terrain() const {
    std::call_once(terrainMade_,
                   [this] { terrain_ = std::make_unique<const Terrain>(world, ground); });
    return *terrain_;
}

// Has its own flag, so asking for the town does not build the terrain. The list is not touched
// after that, so the reference holds as long as the Content does.
const std::vector<TownBuilding>& Content::town() const {
    std::call_once(townMade_, [this] { town_ = placeTownBuildings(world, ground); });
    return town_;
}

} // namespace hr
