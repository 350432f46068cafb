// Names of the game scene's own objects that content code looks up.
#pragma once

namespace hr {

inline constexpr const char* kLevelsRoot = "Levels";
inline constexpr const char* kSpawnRoot = "SpawnPoints";
inline constexpr const char* kVehiclesRoot = "Vehicles";
inline constexpr const char* kTrailersRoot = "Trailers";
inline constexpr const char* kDispatchLabel = "Dispatch";
inline constexpr const char* kBriefingFacts = "Facts";
inline constexpr const char* kCargoLoads = "Loads";

} // namespace hr
