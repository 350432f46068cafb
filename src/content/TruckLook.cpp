/*
 * Reads the optional look record of the trucks in a JSON list into TruckLook values, and gives
 * back either the whole list or an error. parseTruckLooks reads the main fields itself and leaves
 * the outline to readShape, which uses inRange for its numbers and choice for its words. They all
 * report to one DataReader, so reading may go on after a bad field and the outcome is decided
 * once, at the end.
 */
#include "content/TruckLook.h"

#include <array>
#include <cstdio>

namespace hr {

namespace {

void inRange(DataReader& r, const std::string& at, const char* field, float value, float lo,
             float hi) {
    // Both ends are allowed. A NaN fails both comparisons and so is reported.
    if (value >= lo && value <= hi) return;
    char what[64];
    std::snprintf(what, sizeof what, "is not between %g and %g", static_cast<double>(lo),
                  static_cast<double>(hi));
    r.fail(at, field, what);
}

// One of `names`, by its position in the list; anything else names the field.
template <class E, std::size_t N>
void choice(DataReader& r, const Json& look, const char* field, const std::string& at, E& out,
            const std::array<const char*, N>& names) {
    std::string word;
    r.text(look, field, at, word, std::string(names[0]));
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i]) {
            // The position becomes the enum's value, so `names` must follow the enumerators'
            // order: "bullBar" is at 2, which is Bumper::BullBar.
            out = static_cast<E>(i);
            return;
        }
    // Joins the names for the message: three of them give "slim, wide or tall".
    std::string all;
    for (std::size_t i = 0; i < N; ++i)
        all += std::string(i ? (i + 1 == N ? " or " : ", ") : "") + names[i];
    r.fail(at, field, "is not " + all);
}

// The outline: how tall the cab and its sleeper stand, the bonnet's form, what is bolted on.
void readShape(DataReader& r, const Json& look, const std::string& at, TruckLook& l) {
    // The defaults passed here and in parseTruckLooks equal TruckLook's own initial values, which
    // a truck without a look keeps; change both together.
    r.number(look, "cabHeight", at, l.cabHeight, 0.0f);
    inRange(r, at, "cabHeight", l.cabHeight, -0.4f, 0.6f);
    r.number(look, "sleeperHeight", at, l.sleeperHeight, 0.0f);
    inRange(r, at, "sleeperHeight", l.sleeperHeight, 0.0f, 1.2f);
    r.number(look, "bonnetHeight", at, l.bonnetHeight, 1.0f);
    inRange(r, at, "bonnetHeight", l.bonnetHeight, 0.6f, 1.3f);
    r.number(look, "bonnetSlope", at, l.bonnetSlope, 0.0f);
    inRange(r, at, "bonnetSlope", l.bonnetSlope, 0.0f, 1.0f);
    r.number(look, "stackHeight", at, l.stackHeight, 0.45f);
    inRange(r, at, "stackHeight", l.stackHeight, 0.1f, 1.6f);
    choice(r, look, "bumper", at, l.bumper,
           std::array<const char*, 4>{"plain", "deep", "bullBar", "spoiler"});
    choice(r, look, "grille", at, l.grille, std::array<const char*, 3>{"slim", "wide", "tall"});
    r.flag(look, "roofFairing", at, l.roofFairing, false);
    r.flag(look, "cabFairings", at, l.cabFairings, false);
    r.flag(look, "lightBar", at, l.lightBar, false);
    r.flag(look, "horns", at, l.horns, false);
}

} // namespace

Loaded<std::vector<TruckLook>> parseTruckLooks(std::string_view text, std::string fileName,
                                               int count) {
    Loaded<std::vector<TruckLook>> out;
    auto json = parseJsonText(text, fileName, out.error);
    if (!json) return out;
    DataReader r(fileName);
    const Json* trucks = r.list(*json, "trucks", "vehicles");
    // Sized before reading, so a truck that is skipped still holds its place with the defaults.
    // `count` must not be negative; list entries past it are ignored.
    std::vector<TruckLook> looks(static_cast<std::size_t>(count));
    if (trucks) {
        for (std::size_t i = 0; i < trucks->size() && i < looks.size(); ++i) {
            const Json& truck = (*trucks)[i];
            const std::string entry = "truck " + std::to_string(i + 1);
            if (!r.isRecord(truck, entry)) break;
            const Json* look = r.record(truck, "look", entry, false);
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
            // The bonnet's length is checked for a cabOver too, though it describes a long nose.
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
            readShape(r, *look, at, l);
        }
    }
    // A bad field does not end the loop above, so this is where it stops the looks from being
    // handed out.
    if (!r.ok()) {
        out.error = r.error();
        return out;
    }
    out.value = std::move(looks);
    return out;
}

} // namespace hr
