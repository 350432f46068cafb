/*
 * Turns the JSON text of the vehicles into one look per truck, in the order of the list. The text
 * is parsed first; then a DataReader takes each field with its default and notes failures, which
 * are looked at once, after the loop. The caller gets either the whole list or an error, so a
 * single bad field discards all the looks.
 */
#include "content/TruckLook.h"

namespace hr {

Loaded<std::vector<TruckLook>> parseTruckLooks(std::string_view text, std::string fileName,
                                               int count) {
    Loaded<std::vector<TruckLook>> out;
    auto json = parseJsonText(text, fileName, out.error);
    if (!json) return out;
    DataReader r(fileName);
    const Json* trucks = r.list(*json, "trucks", "vehicles");
    // Sized before reading, so the result has count entries even when the list is shorter; trucks
    // in the list past count are not read.
    std::vector<TruckLook> looks(static_cast<std::size_t>(count));
    if (trucks) {
        for (std::size_t i = 0; i < trucks->size() && i < looks.size(); ++i) {
            const Json& truck = (*trucks)[i];
            const std::string entry = "truck " + std::to_string(i + 1);
            if (!r.isRecord(truck, entry)) break;
            const Json* look = r.record(truck, "look", entry, false);
            // The entry keeps its defaults here whether the look is absent or malformed; r.ok()
            // after the loop tells the two apart.
            if (!look) continue;
            const std::string at = entry + " look";
            TruckLook& l = looks[i];
            std::string cab;
            r.text(*look, "cab", at, cab, std::string("cabOver"));
            if (cab != "cabOver" && cab != "longNose")
                r.fail(at, "cab", "is not cabOver or longNose");
            l.longNose = cab == "longNose";
            r.flag(*look, "sleeper", at, l.sleeper, false);
            r.integer(*look, "roof", at, l.roof, 0);
            if (l.roof < 0 || l.roof > 2) r.fail(at, "roof", "is not 0, 1 or 2");
            r.number(*look, "bonnet", at, l.bonnet, 1.5f);
            if (l.bonnet < 0.8f || l.bonnet > 2.2f)
                r.fail(at, "bonnet", "is not between 0.8 and 2.2");
            r.flag(*look, "chrome", at, l.chrome, false);
            r.integer(*look, "stacks", at, l.stacks, 1);
            if (l.stacks < 0 || l.stacks > 2) r.fail(at, "stacks", "is not 0, 1 or 2");
            r.flag(*look, "visor", at, l.visor, false);
            r.integer(*look, "roofLights", at, l.roofLights, 0);
            if (l.roofLights < 0 || l.roofLights > 8) r.fail(at, "roofLights", "is not 0 to 8");
            r.flag(*look, "skirts", at, l.skirts, false);
            r.triple(*look, "stripe", at, l.stripe, glm::vec3(1.0f));
        }
    }
    if (!r.ok()) {
        out.error = r.error();
        return out;
    }
    out.value = std::move(looks);
    return out;
}

} // namespace hr
