// set-store, ads and dump-store: the world set up as a test needs it, and the store shown.
#include "content/Quote.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "tools/ScriptCommandKit.h"
#include "tools/ScriptCommandReaders.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace hr {

// Turns the words of a script command into an action that runs later. Each reader checks its
// arguments while the script is read and hands a bad one to `malformed` with a message, so the
// returned lambda only has to act. The lambdas copy what they need from the arguments and find the
// store or the advert networks through the engine of the step they run in. This list holds the
// settings `readAds` accepts; a new one needs an entry here and a branch there, or it is accepted
// and does nothing.
const std::vector<std::string>& adsSettings() {
    static const std::vector<std::string> settings = {"interstitial=fill", "interstitial=fail",
                                                      "rewarded=fill",     "rewarded=fail",
                                                      "second=ready",      "second=none"};
    return settings;
}

// Expects a key, a type word and a value, in that order.
ScriptAction readSetStore(const ScriptArgs& a, std::string& problem) {
    if (a[1] == "int") {
        long long n = 0;
        // The range is checked on the wider type before the cast below, so 2147483648 is refused
        // instead of becoming another number.
        if (!readWholeNumber(a[2], n) || n < INT32_MIN || n > INT32_MAX)
            return malformed(problem, "set-store int takes a 32-bit whole number");
        return [key = a[0], value = static_cast<std::int32_t>(n)](ScriptStep& s) {
            SettingsStore::of(s.engine).setInt(key, value);
            return true;
        };
    }
    if (a[1] != "string") return malformed(problem, "set-store takes int or string");
    return [key = a[0], value = a[2]](ScriptStep& s) {
        SettingsStore::of(s.engine).setString(key, value);
        return true;
    };
}

ScriptAction readAds(const ScriptArgs& a, std::string& problem) {
    if (a.empty())
        return malformed(problem, "ads takes interstitial=, rewarded= or second= settings");
    for (const auto& setting : a)
        if (std::find(adsSettings().begin(), adsSettings().end(), setting) == adsSettings().end())
            return malformed(problem, "ads does not know \"" + setting + "\"");
    // Settings are applied in the order written, so the later of two opposite ones wins:
    // "rewarded=fill rewarded=fail" leaves rewarded videos failing.
    return [settings = a](ScriptStep& s) {
        AdNetworks& ads = AdNetworks::of(s.engine);
        for (const auto& setting : settings) {
            if (setting == "interstitial=fill")
                ads.setFill(AdFormat::Interstitial, FillRule::always());
            if (setting == "interstitial=fail")
                ads.setFill(AdFormat::Interstitial, FillRule::never());
            if (setting == "rewarded=fill")
                ads.setFill(AdFormat::RewardedVideo, FillRule::always());
            if (setting == "rewarded=fail") ads.setFill(AdFormat::RewardedVideo, FillRule::never());
            if (setting == "second=ready") ads.second().setReady(true);
            if (setting == "second=none") ads.second().setReady(false);
        }
        return true;
    };
}

ScriptAction readDumpStore(const ScriptArgs&, std::string&) {
    return [](ScriptStep& s) {
        SettingsStore& store = SettingsStore::of(s.engine);
        std::vector<std::string> keys;
        for (const auto& [key, value] : store.all())
            keys.push_back(key);
        // Sorting makes the output independent of the order in which the store lists its keys, so
        // two dumps can be compared as text.
        std::sort(keys.begin(), keys.end());
        for (const auto& key : keys) {
            const auto value = store.get(key);
            // Integers print bare and strings in quotes, which keeps the number 5 apart from the
            // text "5".
            if (const auto* i = std::get_if<std::int32_t>(&*value))
                s.out << key << " = " << *i << "\n";
            else
                s.out << key << " = " << inQuotes(std::get<std::string>(*value)) << "\n";
        }
        return true;
    };
}

} // namespace hr
