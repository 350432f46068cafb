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
    float cabHeight = 0.0f; // metres added to (or taken from) the roof's height
    // A long nose's sleeper standing this far above the cab's roof behind the doors: 0 flush.
    float sleeperHeight = 0.0f;
    float bonnetHeight = 1.0f; // a long nose's bonnet, from its wings' top to its own
    float bonnetSlope = 0.0f;  // 0 a flat bonnet, 1 one that falls away towards the grille
    enum class Bumper { Plain, Deep, BullBar, Spoiler } bumper = Bumper::Plain;
    enum class Grille { Slim, Wide, Tall } grille = Grille::Slim;
    float stackHeight = 0.45f; // how far the stacks reach above the roof
    bool roofFairing = false;  // a deflector on the roof, sloping up from the windscreen
    bool cabFairings = false;  // panels closing the gap behind the cab at its sides
    bool lightBar = false;     // a bar of spot lights on posts over the roof
    bool horns = false;        // air horns on the roof
};

// The looks of trucks 1..count in vehicles.json's "trucks" list (index k - 1); a truck without
// a "look" record takes the defaults. A malformed record names the file, truck and field.
Loaded<std::vector<TruckLook>> parseTruckLooks(std::string_view text, std::string fileName,
                                               int count);

} // namespace hr
