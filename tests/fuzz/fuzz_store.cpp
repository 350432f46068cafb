// Arbitrary bytes as settings.db: the store opens it (or sets it aside), reads, writes and
// commits a frame, and finds that frame again when opened anew.
#include "FuzzSupport.h"
#include "StoreRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    const fs::path& dir = scratchDir();
    clearDir(dir);
    writeBytes(dir / "settings.db", data, size);
    openWriteReopen(dir, asText(data, size));
    return 0;
}
