/*
 * Starts the system's link opener as a child process and keeps its pid in one shared list until
 * the child has exited. openWithDesktop adds to the list and reapDesktopOpeners polls it without
 * blocking, so unless the second is called from time to time finished children stay as zombies.
 * The page build lets the browser open the link and has nothing to collect.
 */
#include "platform/host/desktop/DesktopOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace hr {

// In a page the browser itself opens the link, in a new tab that cannot reach back to the game.
bool openWithDesktop(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

void reapDesktopOpeners() {}

} // namespace hr

#else
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace hr {

namespace {
std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}
} // namespace

bool openWithDesktop(const std::string& url) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) return false;
    running().push_back(pid);
    return true;
}

void reapDesktopOpeners() {
    auto& pids = running();
    // waitpid returns 0 while the child still runs, which keeps the entry; its pid or an error
    // drops it.
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
               pids.end());
}

} // namespace hr
#endif
