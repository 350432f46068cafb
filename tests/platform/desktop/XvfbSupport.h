// Runs a display test in a child process under a virtual X server (xvfb-run), so the tests need
// no desktop and never open windows on one. The child is this test executable itself.
#pragma once

#include <gtest/gtest.h>

namespace hr::desktoptest {

// True inside the child that runs under Xvfb.
bool inDisplayChild();
// Runs the current test again under xvfb-run; its exit status, or kNoXvfb.
inline constexpr int kNoXvfb = -1000;
int runCurrentTestUnderXvfb();

} // namespace hr::desktoptest

// At the top of a display test: in the parent, runs the test under Xvfb and checks it passed.
#define HR_UNDER_XVFB()                                                                            \
    do {                                                                                           \
        if (!::hr::desktoptest::inDisplayChild()) {                                                \
            const int status = ::hr::desktoptest::runCurrentTestUnderXvfb();                       \
            if (status == ::hr::desktoptest::kNoXvfb) GTEST_SKIP() << "xvfb-run is not installed"; \
            ASSERT_EQ(status, 0) << "the test failed under Xvfb (its output is above)";            \
            return;                                                                                \
        }                                                                                          \
    } while (0)
