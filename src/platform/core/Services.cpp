/*
 * Keeps the graphics quality level within its list of names, and checks a link before recording it
 * and passing it to the host's opener.
 */
#include "platform/core/Services.h"

#include <algorithm>
#include <cmath>

namespace hr {

const std::vector<std::string>& Graphics::levelNames() {
    static const std::vector<std::string> names{"Low", "Good", "High"};
    return names;
}

void Graphics::setQualityLevel(int level, bool applyExpensiveChanges) {
    // With three names the range is 0 to 2: level 5 becomes 2 and level -1 becomes 0.
    level_ = std::clamp(level, 0, static_cast<int>(levelNames().size()) - 1);
    expensive_ = applyExpensiveChanges;
}

bool App::openLink(std::string_view url) {
    const auto colon = url.find(':');
    const std::string_view scheme = colon == std::string_view::npos ? "" : url.substr(0, colon);
    const bool allowed = scheme == "https" || scheme == "http" || scheme == "market";
    bool clean = true;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) clean = false;
    if (!allowed || !clean) {
        log_.warning("Refused to open link '" + std::string(url) +
                     "': only https:, http: and market: links are opened");
        return false;
    }
    // Recorded before the opener runs, so the link is kept even where no opener is set.
    opened_.emplace_back(url);
    if (opener_) opener_(opened_.back());
    return true;
}

} // namespace hr
