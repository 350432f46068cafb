// The map the trucks drive on, as loaded from data/world.json: the road network (with every
// site's drive-through yard and delivery pad), the sites and their buildings, water, ground
// zones, hills and woods. Loading validates it; a bad file is an error naming entry and field.
#pragma once

#include "content/Geometry.h"
#include "platform/data/DataReader.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

struct Building {
    std::string kind; // what it stands for: "shed", "tank", "tower", "crane", "ship", ...
    std::string mesh; // the desktop's named mesh, or "" for a plain box
    geo::Rect footprint;
    float height = 5.0f;
    float base = 0.0f; // height of its bottom above the ground
    glm::vec3 color{0.7f};
    bool solid = true; // has a collider
};

struct WaterArea {
    std::string name;
    geo::Rect area;
    bool hazard = true; // false under bridges: drawn as water, crossed by a road
};

struct GroundZone {
    std::string name;
    std::string kind;
    geo::Rect area;
    glm::vec3 color{0.5f};
};

struct Hill {
    glm::vec2 center{0.0f};
    float radius = 30.0f;
    float height = 8.0f;
};

struct Tree {
    glm::vec2 at{0.0f};
    float height = 8.0f;
};

// A stretch of road over water, which gets rails on both sides.
struct Bridge {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};

// A wind turbine in open country: the foot of its tower and its size. Its rotor faces the wind.
struct Turbine {
    glm::vec2 at{0.0f};
    float height = 45.0f; // of the hub above the tower's foot
    float blade = 18.0f;  // length of each blade, from the hub
};

// A small thing set by hand at a site or in town: a flag on its pole or a parked vehicle.
struct Prop {
    std::string kind; // one of kPropKinds
    glm::vec2 at{0.0f};
    float yaw = 0.0f;  // the way a vehicle faces
    float base = 0.0f; // the top of the flat thing it stands on (a car park, a quay)
    glm::vec3 color{0.8f};
};
inline constexpr const char* kPropKinds[] = {"flag", "car", "van", "pickup"};
// How far a prop reaches from its middle, by kind: what must stay clear of roads and walls.
float propReach(std::string_view kind);

// A straight length of fence round a site's grounds, broken where a road or a lane runs.
struct FenceRun {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};

// One drivable piece between two nodes. Roads run both ways; yards one way, in, past the pad
// and out again.
struct RoadPiece {
    std::string roadId;
    std::string name;
    int from = -1;
    int to = -1;
    geo::Polyline line;
    bool oneWay = false;
    std::string yardOf; // the site whose yard this is, or ""
};

// The delivery pad of every site: across and along the way a truck stands on it.
inline constexpr glm::vec2 kPadSize{9.0f, 18.0f};

struct Site {
    std::string id;
    std::string name;
    std::string sign;
    std::string roadId;
    glm::vec2 roadPoint{0.0f}; // on the road, at the middle of the yard
    glm::vec2 along{0.0f, 1.0f};
    glm::vec2 out{1.0f, 0.0f}; // from the road towards the yard
    glm::vec2 pad{0.0f};       // center of the delivery pad
    float padYaw = 0.0f;       // the way a truck faces on the pad (towards the exit)
    int entryNode = -1;
    int exitNode = -1;
    int padNode = -1;
    geo::Rect yard; // paved area between the road and the buildings
    glm::vec2 signAt{0.0f};
    float signYaw = 0.0f;
    std::vector<Building> buildings;

    geo::Rect padArea() const { return {pad, kPadSize, padYaw}; }
};

struct YardShape {
    float width = 80.0f;  // between the entry and the exit along the road
    float depth = 40.0f;  // from the road's center line to the pad
    float radius = 18.0f; // of the yard's two corners
    // How far past the middle of the yard the pad lies, towards the exit: a truck comes in
    // round the first corner and needs a straight to line its trailer up before it stops.
    float padOffset = 15.0f;
};

struct World {
    float size = 2000.0f; // a square centered on the origin
    float roadWidth = 12.0f;
    float junctionRadius = 14.0f;
    YardShape yard;
    glm::vec3 groundColor{0.35f, 0.55f, 0.3f};

    std::vector<std::string> nodeIds;
    std::vector<glm::vec2> nodes;
    std::vector<RoadPiece> pieces;
    std::vector<std::string> roadIds; // as the file names them (before sites split them)
    std::vector<Site> sites;
    std::vector<WaterArea> water;
    std::vector<GroundZone> zones;
    std::vector<Hill> hills;
    std::vector<Tree> trees;
    std::vector<Bridge> bridges;
    std::vector<Building> landmarks; // buildings that belong to no site
    std::vector<Turbine> turbines;
    std::vector<Prop> props;
    std::vector<FenceRun> fences; // round the sites the file names under "fences"

    float half() const { return size * 0.5f; }
    bool onMap(glm::vec2 p, float margin = 0.0f) const;
    const Site* site(std::string_view id) const;
    int node(std::string_view id) const;
    bool hasRoad(std::string_view roadId) const;
    // Distance from p to the nearest center line of a road or yard.
    float distanceToRoad(glm::vec2 p) const;
    // True where a truck standing at p with that heading is on a road or yard, facing along it.
    bool onRoad(glm::vec2 p, float yawDegrees, float* offset = nullptr) const;
    bool inHazardWater(glm::vec2 p, float margin = 0.0f) const;
};

Loaded<World> loadWorld(const std::filesystem::path& file);
Loaded<World> parseWorld(std::string_view text, std::string fileName);

} // namespace hr
