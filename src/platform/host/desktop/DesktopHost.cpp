#include "platform/host/desktop/DesktopHost.h"

#include "platform/host/desktop/DesktopApp.h"
#ifdef __EMSCRIPTEN__
#include "platform/host/web/PageHost.h"
#endif

#include <SDL.h>

#include <charconv>
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace hr {

int runDesktop(Engine& engine, const DesktopOptions& options, DesktopHooks hooks) {
#ifdef __EMSCRIPTEN__
    return runInPage(engine, options, std::move(hooks));
#endif
    DesktopApp app(engine, options, std::move(hooks));
    if (!app.init()) return 1;
    return app.run();
}

namespace {
#ifndef __EMSCRIPTEN__
// SDL draws a message box from a process of its own (forked): killed with the game, that process
// would leave the box on the screen. Each process forked while a box is up dies with the game.
std::atomic<bool> boxShowing{false};
pid_t boxOwner = 0;
void dieWithTheGame() {
    if (!boxShowing) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != boxOwner) ::_exit(1); // the game went before the line above
}
struct BoxDiesWithTheGame {
    BoxDiesWithTheGame() {
        static const int registered = ::pthread_atfork(nullptr, nullptr, dieWithTheGame);
        (void)registered;
        boxOwner = ::getpid();
        boxShowing = true;
    }
    ~BoxDiesWithTheGame() { boxShowing = false; }
};
#else
struct BoxDiesWithTheGame {}; // a page forks nothing
#endif
} // namespace

bool showMessageWindow(const std::string& title, const std::string& text) {
    [[maybe_unused]] const BoxDiesWithTheGame guard;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

std::optional<glm::ivec2> parseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, x));
    const auto h = number(text.substr(x + 1));
    if (!w || !h || *w < 320 || *h < 240 || *w > 7680 || *h > 4320) return std::nullopt;
    return glm::ivec2(*w, *h);
}

} // namespace hr
