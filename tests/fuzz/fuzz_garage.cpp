// Arbitrary bytes as data/garage.json: a bad file is an error naming the file, never a crash.
#include "FuzzSupport.h"

#include "scenes/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    auto garage = hr::parseGarage(asText(data, size), "garage.json");
    if (!garage) {
        check(garage.error.starts_with("garage.json"),
              "an error that does not name the file: " + garage.error);
        return 0;
    }
    check(garage.value->size() == hr::kTruckCount, "a garage of another size passed");
    check(garage.value->front().price == 0, "the first truck is not free");
    return 0;
}
