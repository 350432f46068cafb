// Arbitrary bytes as the journal (settings.db-wal) beside a good settings.db, as a power cut or
// another program could leave it: the same promise as for the main file.
#include "FuzzSupport.h"
#include "StoreRoundTrip.h"

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <string>

namespace {

// A small good store, made once and copied in before every input.
const std::string& goodFile() {
    static const std::string bytes = [] {
        using namespace hr::fuzz;
        const fs::path dir = scratchDir() / "template";
        fs::create_directories(dir);
        {
            hr::Log log;
            hr::SettingsStore store(log, dir);
            store.setInt("Coins", 3500);
            store.setInt("RoboLevelCompleted", 4);
            store.setString("Controls", "Tilt");
            store.setString("1", "Unlocked");
        }
        std::string file = readBytes(dir / "settings.db");
        fs::remove_all(dir);
        return file;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    const std::string& good = goodFile();
    const fs::path dir = scratchDir() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    writeBytes(dir / "settings.db", reinterpret_cast<const std::uint8_t*>(good.data()),
               good.size());
    writeBytes(dir / "settings.db-wal", data, size);
    openWriteReopen(dir, good);
    return 0;
}
