/*
 * Parses the trucks' driving figures from JSON into a list in truck order, and gives back either
 * the whole list or an error, never part of a list.
 */
#include "content/TruckFigures.h"

namespace hr {

Loaded<std::vector<TruckFigures>> parseTruckFigures(std::string_view text, std::string fileName,
                                                    int count) {
    Loaded<std::vector<TruckFigures>> out;
    auto json = parseJsonText(text, fileName, out.error);
    if (!json) return out;
    DataReader r(fileName);
    std::vector<TruckFigures> figures;
    if (const Json* trucks = r.list(*json, "trucks", "figures")) {
        if (static_cast<int>(trucks->size()) != count)
            r.fail("figures", "trucks", "does not hold one record per truck");
        // A list of the wrong length has already failed the reader, so the loop does not start on
        // it.
        for (std::size_t i = 0; i < trucks->size() && r.ok(); ++i) {
            const Json& t = (*trucks)[i];
            const std::string entry = "truck " + std::to_string(i + 1);
            if (!r.isRecord(t, entry)) break;
            TruckFigures f;
            r.number(t, "topKmh", entry, f.topKmh);
            r.number(t, "to50Seconds", entry, f.to50Seconds);
            r.number(t, "brake50Meters", entry, f.brake50Meters);
            r.number(t, "turningMeters", entry, f.turningMeters);
            // Asking for "not all above 0" rather than "one at or below 0" turns away a NaN too,
            // as well as the 0 each figure starts with.
            if (!(f.topKmh > 0.0f && f.to50Seconds > 0.0f && f.brake50Meters > 0.0f &&
                  f.turningMeters > 0.0f))
                r.fail(entry, "figures", "must all be above 0");
            figures.push_back(f);
        }
    }
    if (!r.ok()) {
        out.error = r.error();
        return out;
    }
    out.value = std::move(figures);
    return out;
}

} // namespace hr
