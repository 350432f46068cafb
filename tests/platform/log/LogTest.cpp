// The debug log keeps a bounded record of the latest lines and counts every line written.
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(Log, ALongRunKeepsTheLatestLinesAndCountsThemAll) {
    Log log;
    std::size_t seen = 0;
    log.setSink([&](LogLevel, std::string_view) { ++seen; });
    const std::size_t total = 5 * Log::kKeptLines + 7;
    for (std::size_t i = 0; i < total; ++i)
        log.info("line " + std::to_string(i));
    EXPECT_EQ(seen, total) << "the sink sees every line";
    EXPECT_EQ(log.written(), total);
    EXPECT_GE(log.lines().size(), Log::kKeptLines);
    EXPECT_LT(log.lines().size(), 2 * Log::kKeptLines);
    EXPECT_EQ(log.firstKept() + log.lines().size(), total);
    EXPECT_EQ(log.lines().front(), "line " + std::to_string(log.firstKept()));
    EXPECT_TRUE(log.contains("line " + std::to_string(total - 1)));
    EXPECT_FALSE(log.contains("line 0"));
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.written(), total);
}

} // namespace
} // namespace hr
