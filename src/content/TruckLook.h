// What a truck looks like, beside what it drives like: the "look" record of each truck in
// vehicles.json. The shape of the cab, its roof, chrome and lights set the ten trucks apart.
#pragma once

#include "platform/data/DataReader.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

struct TruckLook {
    bool longNose = false;  // a bonnet in front of the cab; otherwise the cab sits over the engine
    bool sleeper = false;   // a longer cab with a bunk behind the seats
    int roof = 0;           // 0 low, 1 raised, 2 high
    float bonnet = 1.5f;    // length of a long nose's bonnet, metres
    bool chrome = false;    // chrome bumper, grille bars, tanks and stacks; black otherwise
    int stacks = 1;         // exhaust stacks behind the cab: 0, 1 (right side) or 2
    bool visor = false;     // a sun visor over the windscreen
    int roofLights = 0;     // amber lights along the top of the windscreen
    bool skirts = false;    // side skirts between the axles
    glm::vec3 stripe{1.0f}; // the band along the cab's sides
};

// The looks of trucks 1..count in vehicles.json's "trucks" list (index k - 1); a truck without
// a "look" record takes the defaults. A malformed record names the file, truck and field.
Loaded<std::vector<TruckLook>> parseTruckLooks(std::string_view text, std::string fileName,
                                               int count);

} // namespace hr
