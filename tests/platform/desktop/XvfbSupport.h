// Runs a display test in a child process under a virtual X server of its own, so the tests need
// no desktop and never open windows on one. The child is this test executable itself.
#pragma once

#include "platform/host/desktop/DesktopHost.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace hr::desktoptest {

// A window for a display test: no vsync, no sound device, links kept from the system's browser,
// frames kept for screenshots, and a fixed frame time so that every run steps alike. The game's
// sound runs on the dummy driver where a test wants it (`audio`).
DesktopOptions testWindow(int width = 640, int height = 360, float frameTime = 1.0f / 60.0f);

// Where a display test writes its pictures: HAULROAD_SCREENSHOT_DIR when set (a place to look
// at them, kept), else a folder of this run's own under the temporary folder, so that two runs
// side by side never read each other's files, removed when the test is done with it.
class OutputDir {
  public:
    explicit OutputDir(const std::string& name);
    ~OutputDir();
    OutputDir(const OutputDir&) = delete;
    OutputDir& operator=(const OutputDir&) = delete;
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::string& file) const { return path_ / file; }

  private:
    std::filesystem::path path_;
    bool own_ = true;
};

// True inside the child that runs under Xvfb.
bool inDisplayChild();
// Runs the current test again under a new Xvfb; its exit status, or kNoXvfb.
inline constexpr int kNoXvfb = -1000;
int runCurrentTestUnderXvfb();

} // namespace hr::desktoptest

// At the top of a display test: in the parent, runs the test under Xvfb and checks it passed.
#define HR_UNDER_XVFB()                                                                            \
    do {                                                                                           \
        if (!::hr::desktoptest::inDisplayChild()) {                                                \
            const int status = ::hr::desktoptest::runCurrentTestUnderXvfb();                       \
            if (status == ::hr::desktoptest::kNoXvfb) GTEST_SKIP() << "Xvfb is not installed";     \
            ASSERT_EQ(status, 0) << "the test failed under Xvfb (its output is above)";            \
            return;                                                                                \
        }                                                                                          \
    } while (0)
