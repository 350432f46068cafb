// The coin balance changes by read-modify-write of the store and never wraps round.
#include "state/Coins.h"

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace hr {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Coins, AddsToWhatIsStoredAtThatMoment) {
    struct Case {
        std::optional<std::int32_t> stored;
        std::int32_t amount;
        std::int32_t expected;
    };
    const Case cases[] = {
        {std::nullopt, kDeliveryReward, 3500}, // a fresh store starts at 0
        {1000, kVideoReward, 1500},
        {-200, kVideoReward, 300},
        {kMax - 100, kDeliveryReward, kMax}, // held at the top instead of becoming a debt
        {kMax, kVideoReward, kMax},
        {kMin + 10, -100, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(0));
        Log log;
        SettingsStore store(log);
        if (c.stored) store.setInt(keys::kCoins, *c.stored);
        addCoins(store, c.amount);
        EXPECT_EQ(store.getInt(keys::kCoins, 0), c.expected);
    }
}

TEST(Coins, EachChangeSeesTheOneBefore) {
    Log log;
    SettingsStore store(log);
    addCoins(store, kDeliveryReward);
    store.setInt(keys::kCoins, store.getInt(keys::kCoins, 0) - 3000); // a purchase elsewhere
    addCoins(store, kVideoReward);
    EXPECT_EQ(store.getInt(keys::kCoins, 0), 1000);
}

TEST(Coins, SaturatingAddStaysExactInsideTheRange) {
    EXPECT_EQ(saturatingAdd(2, 3), 5);
    EXPECT_EQ(saturatingAdd(kMax, -1), kMax - 1);
    EXPECT_EQ(saturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(saturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(saturatingAdd(kMin, kMax), -1);
}

} // namespace
} // namespace hr
