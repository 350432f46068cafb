// What the soak and the kill test share: the game's engine as `haulroad --headless` makes it,
// the campaign's progress as the store holds it, and the process's resident memory.
#pragma once

#include "content/Content.h"
#include "platform/core/Engine.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace hr::longrun {

// The content from data/, loaded once; a failure ends the program with the reason.
std::shared_ptr<const Content> loadGameContent();

// An engine over dataDir with the game's scenes, physics and advert settings, as the headless
// game starts it. Adverts close by themselves after two seconds.
std::unique_ptr<Engine> makeEngine(const std::filesystem::path& dataDir,
                                   const std::shared_ptr<const Content>& content);

// The stored progress: the coin balance and the open-level counter of each mode.
struct Progress {
    int coins = 0;
    std::array<int, 6> unlocked{1, 1, 1, 1, 1, 1};

    // Levels delivered, when played in order from a fresh store: each delivery pays 3500 and
    // moves its mode's counter up by one.
    int deliveries() const;
    // The first level not yet delivered, in campaign order; nothing when all are done.
    std::optional<std::pair<int, int>> nextLevel() const;
    // True when no counter and not the balance is lower than in `earlier`.
    bool atLeast(const Progress& earlier) const;
    std::string text() const;
};
Progress readProgress(const SettingsStore& store);

// Resident memory of this process in bytes, and the same after returning freed heap pages
// (what the process still holds, not what the allocator keeps cached for it).
std::size_t residentBytes();
std::size_t residentBytesTrimmed();

} // namespace hr::longrun
