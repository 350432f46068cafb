/*
 * Adds to the stored coin balance, clamping the sum rather than letting it wrap.
 */
#include "state/Coins.h"

#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

#include <limits>

namespace hr {

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // Widening one operand makes the addition 64-bit, so 2147483647 + 1 is exact here and then
    // clamps to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

void addCoins(SettingsStore& store, std::int32_t amount) {
    store.setInt(keys::kCoins, saturatingAdd(store.getInt(keys::kCoins, 0), amount));
}

} // namespace hr
