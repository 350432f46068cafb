// Application-wide services: sound, graphics quality, quitting and links.
#pragma once

#include "platform/log/Log.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Audio {
  public:
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

  private:
    float masterVolume_ = 1.0f;
};

// The graphics quality levels the desktop renderer honours: 0 "Low", 1 "Good", 2 "High".
class Graphics {
  public:
    static const std::vector<std::string>& levelNames();
    int qualityLevel() const { return level_; }
    // Out-of-range levels are clamped to the list.
    void setQualityLevel(int level, bool applyExpensiveChanges);
    bool lastChangeExpensive() const { return expensive_; }

  private:
    int level_ = 2;
    bool expensive_ = false;
};

class App {
  public:
    App(Log& log, std::string packageId) : log_(log), packageId_(std::move(packageId)) {}
    const std::string& packageId() const { return packageId_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The player answered "keep playing" to a host that asks before it quits.
    void cancelQuit() { quitRequested_ = false; }
    // Passes on https:, http: and market: links only; anything else is refused and logged.
    bool openLink(std::string_view url);
    const std::vector<std::string>& openedLinks() const { return opened_; }
    // The host sends links on to the system (desktop); headless they are only recorded.
    void setLinkOpener(std::function<void(const std::string&)> opener) {
        opener_ = std::move(opener);
    }

  private:
    Log& log_;
    std::string packageId_;
    bool quitRequested_ = false;
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> opener_;
};

} // namespace hr
