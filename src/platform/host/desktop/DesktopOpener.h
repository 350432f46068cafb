// Hands a link to the desktop's own opener (xdg-open), which starts the user's browser or
// whatever handles the link's scheme. The link goes as one argument, never through a shell.
#pragma once

#include <string>

namespace hr {

// False when the opener could not be started (not installed, say).
bool openWithDesktop(const std::string& url);
// Collects the openers that have finished; call now and then (once a frame is fine).
void reapDesktopOpeners();

} // namespace hr
