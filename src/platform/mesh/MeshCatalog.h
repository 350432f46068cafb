// Meshes by handle, each made when first asked for by the generator registered for its name:
// for one name, or for a family of names under a prefix (the tiles of a world layer, say
// "haulroad:props:" + the tile). There is one catalog per engine (`of`): the scenes register
// the generators and, as they build, take a handle for each mesh they put on a renderer; the
// host makes a mesh once per handle, when it first draws one, so that a run without a window
// makes no mesh at all. The name stays on the handle's entry, for logs and for tests.
#pragma once

#include "platform/core/MeshHandle.h"
#include "platform/mesh/MeshData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hr {

class Engine;

class MeshCatalog {
  public:
    using Make = std::function<std::optional<MeshData>()>;
    // Given the whole name (prefix and all); none for a name the family does not know.
    using MakeInFamily = std::function<std::optional<MeshData>(std::string_view rest)>;

    // The engine's catalog, empty until its scenes register their generators.
    static MeshCatalog& of(Engine& engine);

    // A second generator for the same name, or for the same prefix, replaces the first.
    // Returns the name's handle.
    MeshHandle add(std::string name, Make make);
    void addFamily(std::string prefix, MakeInFamily make);

    // The handle of the mesh of that whole name: the same one each time for the same name,
    // whether or not a generator knows it yet (a name none knows is made as nothing).
    MeshHandle handle(std::string_view name);
    // The name a handle was given for; empty for none or for a handle this catalog did not
    // hand out.
    std::string_view name(MeshHandle mesh) const;
    // How many handles were handed out: each is below this.
    std::size_t size() const { return entries_.size(); }

    // The mesh of that handle or name: its own generator's, else the family's of the longest
    // prefix the name starts with; none when no generator knows it or the one that does makes
    // nothing.
    std::optional<MeshData> make(MeshHandle mesh) const;
    std::optional<MeshData> make(std::string_view name) const;

  private:
    struct Entry {
        std::string name;
        Make make; // the name's own generator, if it has one
    };
    std::optional<MeshData> makeFor(const Entry* entry, std::string_view name) const;

    // By handle; a deque, so that the names the index below points into never move.
    std::deque<Entry> entries_;
    // Scenes ask for a handle per renderer at every load: a hash of the name, not a walk of
    // a tree of names that mostly start alike.
    std::unordered_map<std::string_view, std::uint32_t> handles_;
    std::vector<std::pair<std::string, MakeInFamily>> families_; // longest prefix first
};

} // namespace hr
