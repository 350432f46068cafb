// The garage's figures are what the vehicle model measures, not numbers written by hand: after
// a truck is retuned, `haulroad --write-truck-figures` writes them again.
#include "content/TruckFigures.h"
#include "content/VehicleCatalogue.h"
#include "platform/data/DataReader.h"
#include "tools/FigureTool.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {
namespace {

// Measures three trucks afresh and compares them with the stored records, so a retune that moves a
// figure by more than the tolerance fails here until the file is written again.
TEST(TruckFigures, TheFileHoldsWhatTheModelMeasures) {
    const auto vehicles = loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    // ASSERT ends the test on a failed load, because the catalogue is dereferenced further down.
    ASSERT_TRUE(vehicles) << vehicles.error;
    std::string error;
    const auto text = readTextFile(std::string(HAULROAD_DATA_DIR) + "/truckFigures.json", error);
    ASSERT_TRUE(text) << error;
    // The 10 is the number of records the parser must find, and the loop's last truck relies on
    // it.
    const auto figures = parseTruckFigures(*text, "truckFigures.json", 10);
    ASSERT_TRUE(figures) << figures.error;
    // the cheapest, one between and the dearest: the file keeps one decimal
    for (int k : {1, 5, 10}) {
        SCOPED_TRACE("truck " + std::to_string(k) +
                     ": run haulroad --write-truck-figures after retuning");
        const TruckFigures measured = measureTruck(*vehicles.catalogue, k);
        // Trucks count from 1 but records from 0, so truck 10 reads index 9.
        const TruckFigures& written = (*figures.value)[static_cast<std::size_t>(k - 1)];
        // Rounding to one decimal moves a value by up to about 0.05, as when 83.46 is stored as
        // 83.5, so 0.1 leaves room for it.
        EXPECT_NEAR(written.topKmh, measured.topKmh, 0.1f);
        EXPECT_NEAR(written.to50Seconds, measured.to50Seconds, 0.1f);
        EXPECT_NEAR(written.brake50Meters, measured.brake50Meters, 0.1f);
        EXPECT_NEAR(written.turningMeters, measured.turningMeters, 0.1f);
    }
}

// Covers a missing field, a zero top speed, too few records and a faulty second record.
TEST(TruckFigures, ABadFileNamesTheTruckAndTheField) {
    const struct {
        const char* text;
        int trucks;
        // Only a fragment the error must contain, so the rest of the wording may change.
        const char* names;
    } bad[] = {
        {R"({"trucks": [{"topKmh": 80, "to50Seconds": 9, "brake50Meters": 20}]})", 1,
         "turningMeters"},
        {R"({"trucks": [{"topKmh": 0, "to50Seconds": 9, "brake50Meters": 20, "turningMeters": 22}]})",
         1, "truck 1"},
        {R"({"trucks": []})", 1, "one record per truck"},
        {R"({"trucks": [{"topKmh": 80, "to50Seconds": 9, "brake50Meters": 20, "turningMeters": 22},
             {"topKmh": 80}]})",
         2, "truck 2"},
    };
    for (const auto& b : bad) {
        const auto r = parseTruckFigures(b.text, "f.json", b.trucks);
        EXPECT_FALSE(r) << b.text;
        EXPECT_NE(r.error.find(b.names), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("f.json"), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace hr
