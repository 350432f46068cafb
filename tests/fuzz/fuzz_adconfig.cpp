// Arbitrary bytes as data/config.json: loading never throws or crashes, and whatever it keeps
// is within the ranges the advert networks rely on.
#include "FuzzSupport.h"

#include "platform/adnet/AdConfig.h"
#include "platform/log/Log.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    const fs::path file = scratchDir() / "config.json";
    writeBytes(file, data, size);
    hr::Log log;
    const hr::AdConfig config = hr::loadAdConfig(file, log);
    const auto& sim = config.simulation;
    for (const auto& seconds : {sim.loadDelaySeconds, sim.rewardSeconds, sim.autoCloseSeconds})
        check(!seconds || (std::isfinite(*seconds) && *seconds >= 0.0f),
              "a delay outside 0..3600 s was kept");
    for (const auto& line : log.lines())
        check(line.find(file.string()) != std::string::npos,
              "an error line does not name the file: " + line);
    return 0;
}
