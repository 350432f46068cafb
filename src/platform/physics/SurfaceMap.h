// What the ground is made of, square by square: the kind a wheel rolls on decides its grip and
// rolling resistance. A scene paints the map from its own data (roads, yards, fields) and hands
// it to its physics world; without one the ground is asphalt everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace hr {

enum class SurfaceKind : std::uint8_t { Asphalt, Gravel, Grass, Sand };
constexpr int kSurfaceKinds = 4;
const char* surfaceKindName(SurfaceKind kind);

class SurfaceMap {
  public:
    // A square of `size` metres centered on the origin (x east, z north) in cells of `cell`
    // metres, all of kind `fill`; the ground outside the square is `fill` as well.
    SurfaceMap(float size, float cell, SurfaceKind fill);

    SurfaceKind at(glm::vec2 xz) const;
    float cell() const { return cell_; }

    // Sets every cell whose center lies within the box lo..hi and `inside` to `kind`.
    void paint(glm::vec2 lo, glm::vec2 hi, SurfaceKind kind,
               const std::function<bool(glm::vec2)>& inside);

  private:
    float half_;
    float cell_;
    int cells_;
    SurfaceKind fill_;
    std::vector<SurfaceKind> kinds_;
};

} // namespace hr
