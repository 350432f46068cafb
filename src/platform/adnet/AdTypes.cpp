/*
 * Gives each advert format a short lower-case word and joins it to an operation with a dot.
 */
#include "platform/adnet/AdTypes.h"

#include "platform/adnet/ShownAdvert.h"

namespace hr {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::NativeExpress:
        return "native";
    case AdFormat::RewardedVideo:
        return "rewarded";
    case AdFormat::Second:
        return "second";
    }
    // Reached only by a value outside the enumerators, since every named format returns above.
    return "unknown";
}

std::string AdCall::text() const {
    return std::string(adFormatName(format)) + "." + op;
}

} // namespace hr
