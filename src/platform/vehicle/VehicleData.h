// Truck and trailer tuning as plain data (the content reads it from data/vehicles.json,
// content/VehicleCatalogue.h). Every number a truck or trailer drives by lives here, not in
// code.
#pragma once

#include "platform/physics/SurfaceMap.h"

#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hr {

// How a tyre gets on with one kind of ground.
struct SurfaceData {
    float grip = 1.0f;                // share of the tyre's own grip
    float rollingResistance = 0.007f; // share of the wheel's load that holds it back
    float roughness = 0.0f; // more of that share for each m/s of speed: bumps hold a truck back
};
using SurfaceTable = std::array<SurfaceData, kSurfaceKinds>; // by SurfaceKind

struct AxleData {
    float z = 0.0f;      // along the vehicle, metres from its origin (forward positive)
    bool steers = false; // front axle
    bool driven = false; // rear axles
};

struct SuspensionData {
    float restLength = 0.35f;        // spring length unloaded, metres
    float travel = 0.25f;            // how far it may compress or extend from rest
    float staticCompression = 0.08f; // compression under the vehicle's own load (sets the rate)
    float compressionDamping = 0.3f; // damping ratios
    float reboundDamping = 0.5f;
    float rollInfluence = 0.1f; // how much side forces roll the body (0..1)
    float antiRoll = 1.0f;      // anti-roll bar, as a share of the spring rate
};

struct EngineData {
    float powerKw = 250.0f;
    float maxTorqueNm = 1500.0f;
    float idleRpm = 600.0f;
    float peakTorqueRpm = 1200.0f; // where the clutch lets the engine rev while pulling away
    float redlineRpm = 2400.0f;
    float upshiftRpm = 2000.0f;
    float downshiftRpm = 1100.0f;
    std::vector<std::pair<float, float>> torqueCurve; // (rpm, share of maxTorqueNm)
    std::vector<float> gears;                         // forward ratios, first gear first
    float reverseGear = 6.0f;
    float shiftSeconds = 0.2f;
    float efficiency = 0.9f;
    // Drag of the closed throttle (engine and exhaust brake) as a share of maxTorqueNm: what
    // slows a coasting truck, more in a low gear than in a high one.
    float brakeTorqueShare = 0.3f;
    // The most that drag may hold the truck back, as a share of its service brake: the low
    // gears' ratios would otherwise make a throttle lift brake harder than the pedal.
    float engineBrakeMostShare = 0.15f;
    // Towards walking pace the clutch slips out, as it slips in when pulling away: the drag
    // fades from full at the first speed to nothing at the second (km/h).
    float engineBrakeFullKmh = 15.0f;
    float engineBrakeNoneKmh = 5.0f;
};

struct SteeringData {
    float maxDegrees = 35.0f;            // at a standstill
    float maxLateralAcceleration = 3.5f; // m/s^2: the lock shrinks with speed to keep below it
    // From straight ahead to the lock left at the speed: quick at walking pace (up to
    // slowKmh) for yards, slower at speed (from fastKmh on), where a key held on or off must
    // not make the truck twitch; in between it goes from one to the other.
    float lockSeconds = 1.0f;
    float lockSecondsAtSpeed = 1.0f;
    float slowKmh = 10.0f;
    float fastKmh = 50.0f;
    float centerSeconds = 0.7f; // from full lock back to straight ahead
};

struct TruckData {
    std::string name;
    int number = 0; // 1-based
    float massKg = 8000.0f;
    float topSpeedKmh = 90.0f;
    float reverseTopSpeedKmh = 15.0f;
    float grip = 1.0f;                // tyre friction coefficient
    glm::vec3 size{2.5f, 3.4f, 6.5f}; // width, height, length of the whole truck
    float cabLength = 2.4f;
    float frameHeight = 1.1f; // top of the chassis frame above the ground
    float clearance = 0.45f;  // bottom of the body above the ground
    glm::vec3 centerOfMass{0.0f, 0.9f, 0.3f};
    float wheelRadius = 0.52f;
    float track = 2.05f; // distance between left and right wheels
    std::vector<AxleData> axles;
    SuspensionData suspension;
    EngineData engine;
    SteeringData steering;
    float brakeForceN = 70000.0f;       // all wheels together
    float handbrakeForceN = 60000.0f;   // rear axles
    float dragCoefficient = 3.5f;       // N per (m/s)^2
    glm::vec3 hitch{0.0f, 1.3f, -1.9f}; // the fifth wheel
    glm::vec3 frontMarker{0.0f, 1.0f, 3.3f};
    glm::vec3 backMarker{0.0f, 1.0f, -3.3f};
    glm::vec3 markerSize{0.4f, 0.4f, 0.4f};
    SurfaceTable surfaces{}; // the catalogue's ground kinds
};

// What the trailer's body is to the physics: a tank lying along it, or a deck with a load.
enum class TrailerBody { Tank, Deck };

struct TrailerData {
    std::string name; // what the vehicles file calls it
    TrailerBody body = TrailerBody::Tank;
    float massKg = 9000.0f;   // empty
    float cargoKg = 15000.0f; // what a full load adds
    glm::vec3 size{2.5f, 3.2f, 11.0f};
    float clearance = 1.15f;
    glm::vec3 centerOfMass{0.0f, 1.9f, -0.5f};
    glm::vec3 kingpin{0.0f, 1.3f, 4.6f};
    float wheelRadius = 0.5f;
    float track = 2.05f;
    std::vector<float> axleZ;
    SuspensionData suspension;
    float brakeForceN = 80000.0f;
    float grip = 1.0f;
    float dragCoefficient = 1.5f;    // N per (m/s)^2, on top of the truck's
    float pitchLimitDegrees = 10.0f; // how far it may nod at the fifth wheel
    float yawLimitDegrees = 60.0f;   // how far it may swing round before it meets the truck
    // Where the "Back" parking marker goes when this trailer is pulled (else on the truck).
    std::optional<glm::vec3> backMarker;
    SurfaceTable surfaces{};
};

} // namespace hr
