/*
 * Turns the vehicle file's JSON text into a checked catalogue of trucks and trailers, or into one
 * error that says where the problem lies. parseVehicleCatalogue wraps parseChecked, which reads
 * the surfaces first, then lays each truck and trailer over its defaults and passes the result to
 * readTruck or readTrailer. These take their fields through a Reader, which keeps the first
 * problem and remembers the paths it was asked for. noOthers then refuses whatever was not asked
 * for, so it has to run after the reading. The catalogue is handed out only once everything has
 * passed.
 */
#include "content/VehicleCatalogue.h"

#include "platform/data/DataReader.h"

#include <cmath>
#include <set>
#include <sstream>

namespace hr {

// The ordered form the data reader gives; the order of keys plays no part in the tables.
using json = Json;

// These names are also the trailers' names in the file: trailer() compares against them, and
// readTrailer and parseChecked spell out the same three, so a new kind has to be added in all of
// these places.
const char* trailerKindName(TrailerKind kind) {
    switch (kind) {
    case TrailerKind::Tanker:
        return "tanker";
    case TrailerKind::GasTanker:
        return "gasTanker";
    case TrailerKind::Flatbed:
        return "flatbed";
    }
    // Reached only by a value outside the enumerators listed above, which is then treated as a
    // tanker.
    return "tanker";
}

// Searches by the truck's number, which starts at 1, not by its index. The pointer leads into
// `trucks`, so it lasts only as long as that vector is left unchanged; an unknown number gives
// null.
const TruckData* VehicleCatalogue::truck(int number) const {
    for (const auto& t : trucks)
        if (t.number == number) return &t;
    return nullptr;
}

// Matches by name, since TrailerData is looked up here without a kind of its own. A catalogue that
// parseVehicleCatalogue accepted holds all three names, so null means one that was not filled that
// way.
const TrailerData* VehicleCatalogue::trailer(TrailerKind kind) const {
    for (const auto& t : trailers)
        if (t.name == trailerKindName(kind)) return &t;
    return nullptr;
}

namespace {

// Stream output drops trailing zeros, so a limit reads as 0.05 in a message where std::to_string
// would give 0.050000. Large limits turn to exponents: 2e6 reads as 2e+06.
std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The top of a field's path: "engine.gears" -> {"engine", "gears"}, "axles[1].z" -> {"axles"}
// (a list is replaced whole when an entry sets it, so it stands where its list stands).
std::vector<std::string> keysOf(const std::string& path) {
    std::vector<std::string> keys;
    std::string key;
    for (char c : path) {
        // Nothing after the bracket is kept: for "axles[1].z" the loop ends with "axles" in `key`,
        // and the push after the loop adds it.
        if (c == '[') break;
        if (c == '.') {
            keys.push_back(key);
            key.clear();
        } else {
            key += c;
        }
    }
    if (!key.empty()) keys.push_back(key);
    return keys;
}

// Follows the keys down from `obj`, one object per key. A null on the way counts as not set, as it
// does in Reader::find.
bool defines(const json& obj, const std::vector<std::string>& keys) {
    const json* at = &obj;
    for (const std::string& k : keys) {
        if (!at->is_object()) return false;
        auto it = at->find(k);
        if (it == at->end() || it->is_null()) return false;
        at = &*it;
    }
    return true;
}

// Reads fields of one entry (merged over its defaults); the first problem is kept, naming the
// file, the entry or the defaults the bad value comes from, and the field, in the shape of
// every data file's errors (platform/data/DataReader.h). Beyond the shared reader it knows
// ranges, the defaults an entry sits on, and which fields were read.
class Reader {
  public:
    // A reader made this way has no defaults to blame, so its errors always name `entry`;
    // readSurfaces uses it.
    Reader(std::string file, std::string entry)
        : data_(std::move(file)), entry_(std::move(entry)) {}
    // `raw` is the entry as written and `defaults` (called `defaultsName`) what it sits on.
    Reader(std::string file, std::string entry, const json& raw, const json& defaults,
           std::string defaultsName)
        : data_(std::move(file)), entry_(std::move(entry)), raw_(&raw), defaults_(&defaults),
          defaultsName_(std::move(defaultsName)) {}

    bool ok() const { return data_.ok(); }
    const std::string& error() const { return data_.error(); }
    // Puts the blame where the value was written. If a truck leaves out engine.gears and the
    // defaults hold a bad one, the error names truckDefaults; if the truck sets engine.gears
    // itself, or neither does, it names the truck.
    void fail(const std::string& field, const std::string& what) {
        std::string where = entry_;
        // Only the first problem is kept, so the search for its origin is not repeated for later
        // ones.
        if (ok() && raw_ && defaults_) {
            const auto keys = keysOf(field);
            if (!defines(*raw_, keys) && defines(*defaults_, keys)) where = defaultsName_;
        }
        data_.fail(where, field, what);
    }
    // Marks a path as known to the reading. It must be spelled the way noOthers builds it, with
    // dots between objects and "axles[0]." before a list entry's fields, or a valid field is
    // refused.
    void use(const std::string& path) { used_.insert(path); }

    // Finds a field that must be there. The path is marked before the search, and a null counts as
    // missing. The pointer leads into `obj`, which has to outlive it.
    const json* find(const json& obj, const std::string& field, const std::string& path) {
        use(path);
        auto it = obj.find(field);
        if (it == obj.end() || it->is_null()) {
            fail(path, "missing");
            return nullptr;
        }
        return &*it;
    }

    // Every field of `obj` (under `prefix`) must be one the reading looked at: a field nothing
    // reads is a misspelling or a leftover, and would silently do nothing.
    void noOthers(const json& obj, const std::string& prefix = "") {
        // Values that are not objects have no field names to check.
        if (!obj.is_object()) return;
        // Stops as soon as there is a problem. After a failed reading it does nothing at all,
        // which matters because a reading that broke off has not marked the fields it never
        // reached.
        for (auto it = obj.begin(); it != obj.end() && ok(); ++it) {
            const std::string path = prefix + it.key();
            if (!used_.count(path)) {
                fail(path, "is not a field this file knows");
                return;
            }
            // Goes down with the longer prefix, so "engine" leads to paths such as
            // "engine.idleRpm".
            if (it->is_object()) noOthers(*it, path + ".");
            if (it->is_array())
                for (std::size_t i = 0; i < it->size() && ok(); ++i)
                    if ((*it)[i].is_object())
                        noOthers((*it)[i], path + "[" + std::to_string(i) + "].");
        }
    }

    // Gives `lo` when the field is missing or wrong, so a caller can read a row of fields without
    // testing each one. The value means nothing until ok() has been checked.
    float number(const json& obj, const std::string& field, float lo, float hi,
                 const std::string& prefix = "") {
        const std::string path = prefix + field;
        const json* v = find(obj, field, path);
        if (!v) return lo;
        return checkNumber(*v, path, lo, hi);
    }

    float checkNumber(const json& v, const std::string& path, float lo, float hi) {
        if (!v.is_number()) {
            fail(path, "must be a number");
            return lo;
        }
        // The range is tested on the double, before narrowing, so a number too large for a float
        // is refused and never cast.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            fail(path, "must be between " + fmt(lo) + " and " + fmt(hi));
            return lo;
        }
        return static_cast<float>(d);
    }

    // Unlike number(), this lets the field be absent and then gives `fallback`; a null that is
    // present is still an error. `path` is the full path, not a prefix.
    bool flag(const json& obj, const std::string& field, bool fallback, const std::string& path) {
        use(path);
        auto it = obj.find(field);
        if (it == obj.end()) return fallback;
        if (!it->is_boolean()) {
            fail(path, "must be true or false");
            return fallback;
        }
        return it->get<bool>();
    }

    // For fields at the top of an entry only, since the field's name serves as its path. An empty
    // text is refused like a wrong type.
    std::string text(const json& obj, const std::string& field) {
        const json* v = find(obj, field, field);
        if (!v) return {};
        if (!v->is_string() || v->get<std::string>().empty()) {
            fail(field, "must be a non-empty text");
            return {};
        }
        return v->get<std::string>();
    }

    glm::vec3 vec3(const json& obj, const std::string& field, float lo, float hi,
                   const std::string& prefix = "") {
        const std::string path = prefix + field;
        const json* v = find(obj, field, path);
        if (!v) return glm::vec3(0.0f);
        return checkVec3(*v, path, lo, hi);
    }

    // The same limits hold for all three parts, and a bad part is reported under the list's path
    // without saying which one it was.
    glm::vec3 checkVec3(const json& v, const std::string& path, float lo, float hi) {
        if (!v.is_array() || v.size() != 3) {
            fail(path, "must be a list of three numbers [x, y, z]");
            return glm::vec3(0.0f);
        }
        glm::vec3 out;
        for (int i = 0; i < 3; ++i)
            out[i] = checkNumber(v[static_cast<std::size_t>(i)], path, lo, hi);
        return out;
    }

    // Null means that the problem has already been recorded, so callers just leave.
    const json* object(const json& obj, const std::string& field, const std::string& prefix = "") {
        const json* v = find(obj, field, prefix + field);
        if (v && !v->is_object()) {
            fail(field, "must be an object");
            return nullptr;
        }
        return v;
    }

    // A list shorter than `minSize` is refused like a value that is no list. Callers lean on this:
    // readTrailer divides by the number of axles.
    const json* list(const json& obj, const std::string& field, std::size_t minSize) {
        const json* v = find(obj, field, field);
        if (!v) return nullptr;
        if (!v->is_array() || v->size() < minSize) {
            fail(field, "must be a list of at least " + std::to_string(minSize) + " entries");
            return nullptr;
        }
        return v;
    }

  private:
    DataReader data_; // the file's name and the first problem
    std::string entry_;
    // Neither of these two is owned: the entry and its defaults must outlive the reader. They are
    // null for a reader without defaults, which keeps fail() from looking for the origin.
    const json* raw_ = nullptr;
    const json* defaults_ = nullptr;
    std::string defaultsName_;
    // The paths asked for so far, whether they were found or not.
    std::set<std::string> used_;
};

// Reads the springs of a truck or a trailer alike, then checks the lengths against each other.
// Without a suspension object it returns the initial values and leaves the failure in the reader.
SuspensionData readSuspension(Reader& r, const json& entry) {
    SuspensionData s;
    const json* o = r.object(entry, "suspension");
    if (!o) return s;
    const std::string p = "suspension.";
    s.restLength = r.number(*o, "restLength", 0.05f, 1.5f, p);
    s.travel = r.number(*o, "travel", 0.01f, 1.5f, p);
    s.staticCompression = r.number(*o, "staticCompression", 0.01f, 1.0f, p);
    s.compressionDamping = r.number(*o, "compressionDamping", 0.0f, 3.0f, p);
    s.reboundDamping = r.number(*o, "reboundDamping", 0.0f, 3.0f, p);
    s.rollInfluence = r.number(*o, "rollInfluence", 0.0f, 1.0f, p);
    s.antiRoll = r.number(*o, "antiRoll", 0.0f, 10.0f, p);
    // Compared only when all the fields were read, since a failed one holds its lower limit.
    // Travel may equal restLength, but staticCompression must stay below travel: with a travel of
    // 0.3, 0.1 passes and 0.3 does not.
    if (r.ok() && s.travel > s.restLength)
        r.fail(p + "travel", "must not be longer than restLength");
    if (r.ok() && s.staticCompression >= s.travel)
        r.fail(p + "staticCompression", "must be less than travel");
    return s;
}

// Reads the plain numbers first, then their order, then the gears and the torque curve. The order
// matters because the later checks compare values that must already be known to be good.
EngineData readEngine(Reader& r, const json& entry) {
    EngineData e;
    const json* o = r.object(entry, "engine");
    if (!o) return e;
    const std::string p = "engine.";
    e.powerKw = r.number(*o, "powerKw", 10.0f, 3000.0f, p);
    e.maxTorqueNm = r.number(*o, "maxTorqueNm", 50.0f, 20000.0f, p);
    e.idleRpm = r.number(*o, "idleRpm", 200.0f, 2000.0f, p);
    e.peakTorqueRpm = r.number(*o, "peakTorqueRpm", 200.0f, 10000.0f, p);
    e.redlineRpm = r.number(*o, "redlineRpm", 500.0f, 12000.0f, p);
    e.upshiftRpm = r.number(*o, "upshiftRpm", 300.0f, 12000.0f, p);
    e.downshiftRpm = r.number(*o, "downshiftRpm", 200.0f, 12000.0f, p);
    e.reverseGear = r.number(*o, "reverseGear", 0.1f, 30.0f, p);
    e.shiftSeconds = r.number(*o, "shiftSeconds", 0.0f, 2.0f, p);
    e.efficiency = r.number(*o, "efficiency", 0.1f, 1.0f, p);
    e.brakeTorqueShare = r.number(*o, "brakeTorqueShare", 0.0f, 2.0f, p);
    e.engineBrakeMostShare = r.number(*o, "engineBrakeMostShare", 0.0f, 1.0f, p);
    e.engineBrakeFullKmh = r.number(*o, "engineBrakeFullKmh", 0.0f, 100.0f, p);
    e.engineBrakeNoneKmh = r.number(*o, "engineBrakeNoneKmh", 0.0f, 100.0f, p);
    if (!r.ok()) return e;
    if (e.engineBrakeNoneKmh >= e.engineBrakeFullKmh)
        r.fail(p + "engineBrakeNoneKmh", "must lie below engineBrakeFullKmh");
    if (!r.ok()) return e;
    // All three steps must be strict. Idle 600, downshift 1000, upshift 1600 and redline 2100
    // pass; a downshift of 1600 as well would fail, leaving no gap between shifting up and down.
    if (!(e.idleRpm < e.downshiftRpm && e.downshiftRpm < e.upshiftRpm &&
          e.upshiftRpm < e.redlineRpm))
        r.fail(p + "upshiftRpm", "must lie above downshiftRpm, which must lie above idleRpm, "
                                 "and below redlineRpm");
    // The peak may lie on either end, unlike the shift points.
    if (r.ok() && (e.peakTorqueRpm < e.idleRpm || e.peakTorqueRpm > e.redlineRpm))
        r.fail(p + "peakTorqueRpm", "must lie between idleRpm and redlineRpm");
    // The two lists are looked up directly below and not through find(), so they are marked by
    // hand; otherwise noOthers would refuse them.
    r.use(p + "gears");
    r.use(p + "torqueCurve");
    auto gears = o->find("gears");
    if (r.ok() && (gears == o->end() || !gears->is_array() || gears->empty())) {
        r.fail(p + "gears", "must be a list of at least one gear ratio");
    } else if (r.ok()) {
        // Ratios are listed from the first gear up and each must be smaller than the one before:
        // 12, 8, 5 passes, while 12, 8, 8 fails at the third.
        for (const auto& g : *gears) {
            const float ratio = r.checkNumber(g, p + "gears", 0.1f, 30.0f);
            if (r.ok() && !e.gears.empty() && ratio >= e.gears.back())
                r.fail(p + "gears", "must get smaller from one gear to the next");
            e.gears.push_back(ratio);
        }
    }
    auto curve = o->find("torqueCurve");
    if (r.ok() && (curve == o->end() || !curve->is_array() || curve->size() < 2)) {
        r.fail(p + "torqueCurve", "must be a list of at least two [rpm, share] points");
    } else if (r.ok()) {
        // Points must come in rising rpm with no rpm twice, so no two neighbours share a place on
        // the curve. The share may go above 1, up to 1.5.
        for (const auto& pt : *curve) {
            if (!pt.is_array() || pt.size() != 2) {
                r.fail(p + "torqueCurve", "points must be [rpm, share]");
                break;
            }
            const float rpm = r.checkNumber(pt[0], p + "torqueCurve", 0.0f, 20000.0f);
            const float share = r.checkNumber(pt[1], p + "torqueCurve", 0.0f, 1.5f);
            if (r.ok() && !e.torqueCurve.empty() && rpm <= e.torqueCurve.back().first)
                r.fail(p + "torqueCurve", "must list rising rpm");
            e.torqueCurve.emplace_back(rpm, share);
        }
    }
    return e;
}

// Reads one truck from the entry already merged with its defaults. The nested parts come last and
// only while all is well; the caller must look at the reader before it uses the result.
TruckData readTruck(Reader& r, const json& t) {
    TruckData d;
    d.name = r.text(t, "name");
    d.number = static_cast<int>(r.number(t, "number", 1.0f, 99.0f));
    // The cast above drops the fraction, so without this 2.5 would pass as truck 2. The ok() test
    // comes first because indexing a const object by a key it lacks is not allowed.
    if (r.ok() && std::floor(t["number"].get<double>()) != t["number"].get<double>())
        r.fail("number", "must be a whole number");
    d.massKg = r.number(t, "mass", 500.0f, 60000.0f);
    d.topSpeedKmh = r.number(t, "topSpeedKmh", 10.0f, 250.0f);
    d.reverseTopSpeedKmh = r.number(t, "reverseTopSpeedKmh", 1.0f, 60.0f);
    d.grip = r.number(t, "grip", 0.1f, 3.0f);
    d.size = r.vec3(t, "size", 0.5f, 30.0f);
    d.cabLength = r.number(t, "cabLength", 0.3f, 30.0f);
    d.frameHeight = r.number(t, "frameHeight", 0.1f, 10.0f);
    d.clearance = r.number(t, "clearance", 0.05f, 5.0f);
    d.centerOfMass = r.vec3(t, "centerOfMass", -30.0f, 30.0f);
    d.wheelRadius = r.number(t, "wheelRadius", 0.1f, 2.0f);
    d.track = r.number(t, "track", 0.3f, 10.0f);
    d.brakeForceN = r.number(t, "brakeForceN", 0.0f, 2e6f);
    d.handbrakeForceN = r.number(t, "handbrakeForceN", 0.0f, 2e6f);
    d.dragCoefficient = r.number(t, "dragCoefficient", 0.0f, 100.0f);
    d.hitch = r.vec3(t, "hitch", -30.0f, 30.0f);
    d.frontMarker = r.vec3(t, "frontMarker", -30.0f, 30.0f);
    d.backMarker = r.vec3(t, "backMarker", -30.0f, 30.0f);
    d.markerSize = r.vec3(t, "markerSize", 0.01f, 10.0f);
    // These sizes are compared across fields, so they wait until every one has been read. The cab
    // may be as long as the truck and the frame as high, but the clearance must be strictly less
    // than the frame's height.
    if (r.ok() && d.cabLength > d.size.z)
        r.fail("cabLength", "must not exceed the length (size z)");
    if (r.ok() && d.frameHeight > d.size.y)
        r.fail("frameHeight", "must not exceed the height (size y)");
    if (r.ok() && d.clearance >= d.frameHeight) r.fail("clearance", "must be below frameHeight");
    // An axle's fields are read under paths such as "axles[0].z", the form noOthers expects.
    // Leaving out steers or driven means false.
    if (const json* axles = r.list(t, "axles", 2)) {
        for (std::size_t i = 0; i < axles->size() && r.ok(); ++i) {
            const json& a = (*axles)[i];
            const std::string p = "axles[" + std::to_string(i) + "].";
            if (!a.is_object()) {
                r.fail("axles[" + std::to_string(i) + "]", "must be an object");
                break;
            }
            AxleData ax;
            ax.z = r.number(a, "z", -30.0f, 30.0f, p);
            ax.steers = r.flag(a, "steers", false, p + "steers");
            ax.driven = r.flag(a, "driven", false, p + "driven");
            d.axles.push_back(ax);
        }
        // One axle may do both jobs; what is refused is a truck on which no axle steers or none is
        // driven.
        bool steers = false, driven = false;
        for (const auto& a : d.axles) {
            steers = steers || a.steers;
            driven = driven || a.driven;
        }
        if (r.ok() && (!steers || !driven))
            r.fail("axles", "needs at least one axle that steers and one that is driven");
    }
    if (r.ok()) d.suspension = readSuspension(r, t);
    if (r.ok()) d.engine = readEngine(r, t);
    if (r.ok()) {
        const json* s = r.object(t, "steering");
        if (s) {
            d.steering.maxDegrees = r.number(*s, "maxDegrees", 1.0f, 60.0f, "steering.");
            d.steering.maxLateralAcceleration =
                r.number(*s, "maxLateralAcceleration", 0.5f, 30.0f, "steering.");
            d.steering.lockSeconds = r.number(*s, "lockSeconds", 0.05f, 10.0f, "steering.");
            d.steering.lockSecondsAtSpeed =
                r.number(*s, "lockSecondsAtSpeed", 0.05f, 10.0f, "steering.");
            d.steering.slowKmh = r.number(*s, "slowKmh", 0.0f, 200.0f, "steering.");
            d.steering.fastKmh = r.number(*s, "fastKmh", 0.0f, 200.0f, "steering.");
            // Strictly above, so the range between the two speeds is never empty.
            if (r.ok() && d.steering.fastKmh <= d.steering.slowKmh)
                r.fail("steering.fastKmh", "must lie above slowKmh");
            d.steering.centerSeconds = r.number(*s, "centerSeconds", 0.05f, 10.0f, "steering.");
        }
    }
    return d;
}

// Reads one trailer from its merged entry, in the same way as readTruck. The name decides the
// body, so a name outside the three known ones is an error.
TrailerData readTrailer(Reader& r, const json& t) {
    TrailerData d;
    d.name = r.text(t, "name");
    if (r.ok()) {
        // Only the flatbed sets the body; both tankers keep the one TrailerData starts with.
        if (d.name == "flatbed")
            d.body = TrailerBody::Deck;
        else if (d.name != "tanker" && d.name != "gasTanker")
            r.fail("name", "must be \"tanker\", \"gasTanker\" or \"flatbed\"");
    }
    d.massKg = r.number(t, "mass", 200.0f, 80000.0f);
    d.cargoKg = r.number(t, "cargoMass", 0.0f, 80000.0f);
    d.size = r.vec3(t, "size", 0.5f, 30.0f);
    d.clearance = r.number(t, "clearance", 0.05f, 5.0f);
    d.centerOfMass = r.vec3(t, "centerOfMass", -30.0f, 30.0f);
    d.kingpin = r.vec3(t, "kingpin", -30.0f, 30.0f);
    d.wheelRadius = r.number(t, "wheelRadius", 0.1f, 2.0f);
    d.track = r.number(t, "track", 0.3f, 10.0f);
    d.brakeForceN = r.number(t, "brakeForceN", 0.0f, 2e6f);
    d.grip = r.number(t, "grip", 0.1f, 3.0f);
    d.dragCoefficient = r.number(t, "dragCoefficient", 0.0f, 100.0f);
    d.pitchLimitDegrees = r.number(t, "pitchLimitDegrees", 0.0f, 45.0f);
    d.yawLimitDegrees = r.number(t, "yawLimitDegrees", 5.0f, 85.0f);
    // The one field here that may be left out: it is marked by hand for noOthers, and a missing or
    // null marker keeps TrailerData's initial value.
    r.use("backMarker");
    if (t.contains("backMarker") && !t["backMarker"].is_null())
        d.backMarker = r.checkVec3(t["backMarker"], "backMarker", -30.0f, 30.0f);
    if (const json* axles = r.list(t, "axleZ", 1))
        for (const auto& z : *axles)
            d.axleZ.push_back(r.checkNumber(z, "axleZ", -30.0f, 30.0f));
    if (r.ok()) {
        // Forward is +z, so the kingpin must have a larger z than the axles' mean: with axles at
        // -4, -5.3 and -6.6 the mean is -5.3, and a kingpin at -5.3 or less is refused. The
        // division needs at least one axle, which list() has made sure of.
        float mean = 0.0f;
        for (float z : d.axleZ)
            mean += z;
        mean /= static_cast<float>(d.axleZ.size());
        if (d.kingpin.z <= mean) r.fail("kingpin", "must lie in front of the axles");
    }
    if (r.ok()) d.suspension = readSuspension(r, t);
    return d;
}

// The ground kinds, each with its grip and rolling resistance; all of them must be there.
bool readSurfaces(const json& root, const std::string& fileName, SurfaceTable& table,
                  std::string& error) {
    // This reader has no defaults, as surfaces must be written out in full.
    Reader r(fileName, "surfaces");
    const json* all = r.object(root, "surfaces");
    // Walks the enum and not the file, so a kind the file leaves out is reported as missing.
    for (int k = 0; all && k < kSurfaceKinds && r.ok(); ++k) {
        const std::string name = surfaceKindName(static_cast<SurfaceKind>(k));
        const json* one = r.object(*all, name, "");
        if (!one) break;
        table[static_cast<std::size_t>(k)].grip = r.number(*one, "grip", 0.05f, 2.0f, name + ".");
        table[static_cast<std::size_t>(k)].rollingResistance =
            r.number(*one, "rollingResistance", 0.0f, 0.5f, name + ".");
        table[static_cast<std::size_t>(k)].roughness =
            r.number(*one, "roughness", 0.0f, 0.1f, name + ".");
    }
    // The other direction: a kind or field in the file that the loop did not ask for is refused.
    if (all && r.ok()) r.noOthers(*all);
    error = r.error();
    return r.ok();
}

// Each entry sits on top of the defaults; nested objects merge field by field.
json withDefaults(const json& defaults, const json& entry) {
    // A default engine with idleRpm 600 and redlineRpm 2200 under an entry that sets only idleRpm
    // 550 gives 550 and 2200. Lists are not merged but replaced, and a null in the entry removes
    // the default, so a required field then reads as missing.
    json merged = defaults.is_object() ? defaults : json::object();
    merged.merge_patch(entry);
    return merged;
}

} // namespace

namespace {
// Works from the outside in and returns at the first problem, so each step may count on the ones
// before it. The catalogue is built in a local and moved out only at the end.
VehicleCatalogueResult parseChecked(const std::string& text, const std::string& fileName) {
    VehicleCatalogueResult out;
    std::optional<json> parsed = parseJsonText(text, fileName, out.error);
    if (!parsed) return out;
    const json& root = *parsed;
    if (!root.is_object()) {
        out.error = dataError(fileName, "", "",
                              "the top level must be an object with \"trucks\" and \"trailers\"");
        return out;
    }
    VehicleCatalogue cat;
    // The lookup with a fallback throws on anything but an object, which is why the top level is
    // checked first. Absent defaults become an empty object, so every entry then has to be
    // complete.
    const json truckDefaults = root.value("truckDefaults", json::object());
    const json trailerDefaults = root.value("trailerDefaults", json::object());
    if (!truckDefaults.is_object() || !trailerDefaults.is_object()) {
        out.error =
            dataError(fileName, !truckDefaults.is_object() ? "truckDefaults" : "trailerDefaults",
                      "", "must be an object");
        return out;
    }
    // A misspelled part would otherwise go unnoticed: "truckDefault" would simply leave the trucks
    // without defaults.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!std::set<std::string>{"about", "surfaces", "truckDefaults", "trucks",
                                   "trailerDefaults", "trailers"}
                 .count(it.key())) {
            out.error = dataError(fileName, "", it.key(), "is not a part this file knows");
            return out;
        }
    if (auto about = root.find("about"); about != root.end() && !about->is_string()) {
        out.error = dataError(fileName, "", "about", "must be a text");
        return out;
    }
    // Must come before the vehicles, since each truck and trailer is given this table.
    if (!readSurfaces(root, fileName, cat.surfaces, out.error)) return out;
    auto trucks = root.find("trucks");
    if (trucks == root.end() || !trucks->is_array() || trucks->empty()) {
        out.error = dataError(fileName, "", "trucks", "must be a list of at least one truck");
        return out;
    }
    for (std::size_t i = 0; i < trucks->size(); ++i) {
        const json& raw = (*trucks)[i];
        // The index counts from 0 while trucks are numbered from 1, so trucks[1] is truck 2. The
        // name is added when the entry itself has one, to make the error easier to place.
        std::string entry = "trucks[" + std::to_string(i) + "]";
        if (raw.is_object() && raw.contains("name") && raw["name"].is_string())
            entry += " (\"" + raw["name"].get<std::string>() + "\")";
        if (!raw.is_object()) {
            out.error = dataError(fileName, entry, "", "must be an object");
            return out;
        }
        // The reader gets the entry as written, while readTruck gets the merged one; comparing the
        // two is what lets an error name the defaults.
        Reader r(fileName, entry, raw, truckDefaults, "truckDefaults");
        const json merged = withDefaults(truckDefaults, raw);
        TruckData t = readTruck(r, merged);
        // a truck's "look" record belongs to the content's models, which read and check it
        json driven = merged;
        // Left in, it would be refused by noOthers, because readTruck never asks for it.
        driven.erase("look");
        r.noOthers(driven);
        t.surfaces = cat.surfaces;
        // Ties the number to the place in the list, which also rules out duplicates. As readTruck
        // allows numbers up to 99 only, a hundredth truck cannot pass.
        if (r.ok() && t.number != static_cast<int>(i) + 1)
            r.fail("number", "must be " + std::to_string(i + 1) +
                                 ": trucks are numbered 1, 2, 3, ... in the order listed");
        if (!r.ok()) {
            out.error = r.error();
            return out;
        }
        cat.trucks.push_back(std::move(t));
    }
    auto trailers = root.find("trailers");
    // An empty list gets through here, unlike for trucks, and is caught by the check for missing
    // kinds further down.
    if (trailers == root.end() || !trailers->is_array()) {
        out.error = dataError(fileName, "", "trailers", "must be a list");
        return out;
    }
    // The names seen so far, used first to refuse a second trailer of a kind and then to find the
    // kinds that are absent.
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < trailers->size(); ++i) {
        const json& raw = (*trailers)[i];
        std::string entry = "trailers[" + std::to_string(i) + "]";
        if (raw.is_object() && raw.contains("name") && raw["name"].is_string())
            entry += " (\"" + raw["name"].get<std::string>() + "\")";
        if (!raw.is_object()) {
            out.error = dataError(fileName, entry, "", "must be an object");
            return out;
        }
        Reader r(fileName, entry, raw, trailerDefaults, "trailerDefaults");
        const json merged = withDefaults(trailerDefaults, raw);
        TrailerData t = readTrailer(r, merged);
        r.noOthers(merged);
        t.surfaces = cat.surfaces;
        // The insertion is tried only for a trailer that read well; it reports false when the name
        // is already in the set.
        if (r.ok() && !kinds.insert(t.name).second) r.fail("name", "is listed twice");
        if (!r.ok()) {
            out.error = r.error();
            return out;
        }
        cat.trailers.push_back(std::move(t));
    }
    // readTrailer allows only these names and none may come twice, so a file that passes has
    // exactly these three trailers, in whatever order it lists them.
    for (const char* k : {"tanker", "gasTanker", "flatbed"})
        if (!kinds.count(k)) {
            out.error = dataError(fileName, "", "trailers",
                                  "the \"" + std::string(k) + "\" trailer is missing");
            return out;
        }
    out.catalogue = std::move(cat);
    return out;
}
} // namespace

// `fileName` is used only in messages, so text that comes from elsewhere can be parsed under any
// name.
VehicleCatalogueResult parseVehicleCatalogue(const std::string& text, const std::string& fileName) {
    try {
        return parseChecked(text, fileName);
    } catch (const std::exception& e) {
        // Nothing the file holds may escape as an exception.
        VehicleCatalogueResult out;
        out.error = fileName + ": cannot be read (" + e.what() + ")";
        return out;
    }
}

// The path doubles as the file's name in errors. If the text cannot be read, the result carries no
// catalogue and the parser is not called.
VehicleCatalogueResult loadVehicleCatalogue(const std::string& path) {
    VehicleCatalogueResult out;
    const auto text = readTextFile(path, out.error);
    if (!text) return out;
    return parseVehicleCatalogue(*text, path);
}

} // namespace hr
