#include "scenes/TerrainShapes.h"

#include "platform/mesh/MeshCatalog.h"

#include "content/WorldSurfaces.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hr {

namespace {

constexpr float kUvMetres = 8.0f; // the mottling picture repeats this often

const glm::vec3 kDirt{0.47f, 0.39f, 0.28f};
const glm::vec3 kDry{0.55f, 0.58f, 0.33f};
const glm::vec3 kGravel{0.53f, 0.51f, 0.47f};
const glm::vec3 kSand{0.84f, 0.76f, 0.55f};
const glm::vec3 kFoam{0.93f, 0.91f, 0.82f};
const glm::vec3 kMud{0.34f, 0.31f, 0.24f};

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// What the ground looks like at p, of height h and upward normal n.
glm::vec3 groundTint(const Content& c, glm::vec2 p, float h, glm::vec3 n) {
    const World& w = c.world;
    // soft mottling, drier on the rises, bare earth in patches and on the steeper slopes
    const float mottle = std::sin(p.x * 0.051f + 0.3f) * std::sin(p.y * 0.043f + 1.1f);
    glm::vec3 color = w.groundColor * (0.94f + 0.08f * mottle);
    color = glm::mix(color, kDry, 0.45f * smooth(1.0f, 7.0f, h));
    const float patches = std::sin(p.x * 0.013f + 2.0f) * std::sin(p.y * 0.017f - 0.4f) +
                          0.4f * std::sin((p.x - p.y) * 0.029f);
    const float bare = std::max(smooth(0.75f, 1.15f, patches), smooth(0.04f, 0.14f, 1.0f - n.y));
    color = glm::mix(color, kDirt, 0.8f * bare);
    // the zones in their own colors (the forest floor lets the relief show through a little),
    // the yards' aprons and the road shoulders gravel
    for (const GroundZone& z : w.zones)
        if (z.area.contains(p)) color = glm::mix(color, z.color, z.kind == "forest" ? 0.85f : 1.0f);
    if (c.surfaces && c.surfaces->at(p) != SurfaceKind::Grass &&
        c.surfaces->at(p) != SurfaceKind::Sand)
        color = kGravel;
    // the shore: a pale band at the water line, sand up the bank, mud far under the water
    const float d = c.terrain().waterDistance(p);
    if (d < 14.0f) {
        color = glm::mix(color, kSand, 1.0f - smooth(6.0f, 14.0f, d));
        if (d < 0.0f)
            color = glm::mix(kSand * 0.85f, kMud, smooth(0.0f, 10.0f, -d));
        else
            color = glm::mix(color, kFoam, 1.0f - smooth(1.0f, 5.0f, d));
    }
    return color;
}

} // namespace

MeshData terrainGeometry(const Content& content, Tile tile, int stride) {
    MeshData g;
    const Terrain& t = content.terrain();
    const int per = static_cast<int>(std::lround(kTerrainTile / Terrain::kCell));
    // every `stride`-th sample, and always the tile's last one, so that the edges stay whole
    std::vector<int> steps;
    for (int i = 0; i < per; i += std::max(stride, 1))
        steps.push_back(i);
    steps.push_back(per);
    const glm::vec2 from{static_cast<float>(tile.x) * kTerrainTile,
                         static_cast<float>(tile.z) * kTerrainTile};
    const glm::vec2 first = (from - t.corner()) / Terrain::kCell;
    const int i0 = static_cast<int>(std::lround(first.x));
    const int j0 = static_cast<int>(std::lround(first.y));
    float lowest = 0.0f;
    for (int j : steps)
        for (int i : steps) {
            const glm::vec2 p =
                t.corner() +
                glm::vec2(static_cast<float>(i0 + i), static_cast<float>(j0 + j)) * Terrain::kCell;
            const float h = t.sample(i0 + i, j0 + j);
            const glm::vec3 n = t.normal(p);
            g.positions.push_back({p.x, h, p.y});
            g.normals.push_back(n);
            g.uvs.push_back(p / kUvMetres);
            g.tints.push_back(groundTint(content, p, h, n));
            lowest = std::min(lowest, h);
        }
    const auto row = static_cast<std::uint32_t>(steps.size());
    for (std::uint32_t j = 0; j + 1 < row; ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            const std::uint32_t a = j * row + i; // (i, j)
            const std::uint32_t b = a + 1;       // (i + 1, j)
            const std::uint32_t c = a + row;     // (i, j + 1)
            const std::uint32_t d = c + 1;       // (i + 1, j + 1)
            // the collider's diagonal, from (i + 1, j) to (i, j + 1); faces look up
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
    // A tile beside one drawn with other samples meets it in a slightly different line: a
    // skirt hanging from each edge below the lowest point fills the slit between them. It lies
    // under the ground next door, so only the slit shows it. It faces out of the tile: seen
    // from inside, the slit shows the neighbour's skirt, which faces this way.
    const glm::vec3 middle{from.x + kTerrainTile * 0.5f, 0.0f, from.y + kTerrainTile * 0.5f};
    auto skirt = [&](std::uint32_t first, std::uint32_t step) {
        for (std::uint32_t k = 0; k < row; ++k) {
            const std::uint32_t top = first + k * step;
            g.positions.push_back({g.positions[top].x, lowest - 0.5f, g.positions[top].z});
            g.normals.push_back(g.normals[top]);
            g.uvs.push_back(g.uvs[top]);
            g.tints.push_back(g.tints[top]);
        }
        const auto bottom = static_cast<std::uint32_t>(g.positions.size()) - row;
        const glm::vec3 along = g.positions[first + step] - g.positions[first];
        const glm::vec3 down{0.0f, -1.0f, 0.0f};
        const bool outward = glm::dot(glm::cross(down, along), g.positions[first] - middle) > 0.0f;
        for (std::uint32_t k = 0; k + 1 < row; ++k) {
            const std::uint32_t a = first + k * step, b = a + step;
            const std::uint32_t c = bottom + k, d = c + 1;
            if (outward)
                g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
            else
                g.indices.insert(g.indices.end(), {a, b, c, b, d, c});
        }
    };
    skirt(0, 1);               // j = 0
    skirt((row - 1) * row, 1); // the last j
    skirt(0, row);             // i = 0
    skirt(row - 1, row);       // the last i
    return g;
}

std::vector<Tile> terrainTiles(const Terrain& terrain) {
    std::vector<Tile> out;
    const float lo = terrain.corner().x;
    const int first = static_cast<int>(std::floor(lo / kTerrainTile));
    const int last = static_cast<int>(std::ceil(-lo / kTerrainTile)) - 1;
    for (int x = first; x <= last; ++x)
        for (int z = first; z <= last; ++z)
            out.push_back({x, z});
    return out;
}

namespace {
std::string terrainPrefix(int stride) {
    return stride <= 1 ? "haulroad:terrain:" : "haulroad:terrain/" + std::to_string(stride) + ":";
}
} // namespace

std::string terrainMeshName(Tile t, int stride) {
    return tileMeshName(terrainPrefix(stride), t);
}

std::optional<TerrainPiece> terrainPieceOf(std::string_view name) {
    for (const TerrainLevel& level : kTerrainLevels)
        if (const auto tile = tileIn(name, terrainPrefix(level.stride)))
            return TerrainPiece{*tile, level.stride};
    return std::nullopt;
}

void addTerrainMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    for (const TerrainLevel& level : kTerrainLevels)
        addTileFamily(catalog, terrainPrefix(level.stride),
                      [content, stride = level.stride](Tile t) {
                          return terrainGeometry(*content, t, stride);
                      });
}

} // namespace hr
