// The coin balance: every change is a read-modify-write of the stored "Coins" at that moment.
#pragma once

#include <cstdint>

namespace hr {

class SettingsStore;

// What a delivery and a watched video pay.
inline constexpr std::int32_t kDeliveryReward = 3500;
inline constexpr std::int32_t kVideoReward = 500;

// Stored "Coins" (default 0) + amount. The balance stops at the ends of the 32-bit range
// instead of wrapping, so a huge balance never turns into a debt.
void addCoins(SettingsStore& store, std::int32_t amount);

// a + b, held at the ends of the 32-bit range.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b);

} // namespace hr
