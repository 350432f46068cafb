/*
 * Prints the broken rule and its place, flushes, then aborts without unwinding, so no destructors
 * run.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace hr {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace hr
