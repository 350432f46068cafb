#include "XvfbSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace hr::desktoptest {

namespace {
constexpr const char* kChildVar = "HAULROAD_DESKTOP_TEST_CHILD";

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p(path);
    std::size_t start = 0;
    while (start <= p.size()) {
        const std::size_t end = p.find(':', start);
        const std::string dir =
            p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::error_code ec;
        // Empty entries, as between the colons of "/usr/bin::/bin", are skipped; the error code
        // overload turns an unreadable folder into "not found" instead of an exception.
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, ec))
            return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}
} // namespace

bool inDisplayChild() {
    return std::getenv(kChildVar) != nullptr;
}

int runCurrentTestUnderXvfb() {
    if (!onPath("Xvfb")) return kNoXvfb;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // No sound card is needed; leak reports from the GL driver's own allocations are not ours.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += (asan.empty() ? "" : ":") + std::string("detect_leaks=0");
    // The server picks a free display itself and names it when it is ready (-displayfd): tests
    // that start servers side by side never share one, as they can when each looks for a free
    // number first and then starts it.
    const std::string command =
        std::string("fifo=$(mktemp -u) && mkfifo \"$fifo\" && "
                    "{ Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x720x24 3>\"$fifo\" "
                    ">/dev/null 2>&1 & } && server=$! && read -r display <\"$fifo\"; "
                    "rm -f \"$fifo\"; [ -n \"$display\" ] || exit 125; env ") +
        kChildVar + "=1 DISPLAY=:\"$display\" SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asan + "' '" +
        self + "' --gtest_filter='" + filter +
        "' --gtest_brief=1; status=$?; kill $server; wait $server 2>/dev/null; exit $status";
    const int status = std::system(command.c_str());
    if (status == -1) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

DesktopOptions testWindow(int width, int height, float frameTime) {
    DesktopOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    o.audio = false;
    o.openLinks = false;
    o.screenshots = true;
    o.fixedFrameTime = frameTime;
    return o;
}

OutputDir::OutputDir(const std::string& name) {
    const char* keep = std::getenv("HAULROAD_SCREENSHOT_DIR");
    own_ = !keep;
    path_ = keep ? std::filesystem::path(keep)
                 : std::filesystem::temp_directory_path() /
                       ("haulroad-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
}

OutputDir::~OutputDir() {
    // With an error code a failed removal can't throw out of the destructor.
    std::error_code ignored;
    if (own_) std::filesystem::remove_all(path_, ignored);
}

} // namespace hr::desktoptest
