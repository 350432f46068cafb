// What a buyer compares in the garage: each truck's driving figures with a full tanker, as the
// figure tool measured them on the vehicle model (truckFigures.json, written by
// `haulroad --write-truck-figures`, never by hand).
#pragma once

#include "platform/data/DataReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace hr {

struct TruckFigures {
    float topKmh = 0.0f;        // top speed on flat asphalt
    float to50Seconds = 0.0f;   // pulling away from standing to 50 km/h
    float brake50Meters = 0.0f; // braking from 50 km/h to a stand
    float turningMeters = 0.0f; // the turning circle at full lock
};

// The figures of trucks 1..count, in order; an empty list when the text holds none.
Loaded<std::vector<TruckFigures>> parseTruckFigures(std::string_view text, std::string fileName,
                                                    int count);

} // namespace hr
