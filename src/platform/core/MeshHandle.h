// Which mesh a renderer draws: a number the engine's mesh catalog hands out for a mesh's name
// when the scene names it, so that the host finds its copy of the mesh by index, not by name.
#pragma once

#include <cstdint>

namespace hr {

struct MeshHandle {
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::uint32_t index = kNone;

    explicit operator bool() const { return index != kNone; }
    friend bool operator==(MeshHandle, MeshHandle) = default;
};

} // namespace hr
