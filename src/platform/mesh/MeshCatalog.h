// Meshes by name, each made when first asked for by the generator registered for it: for one
// name, or for a family of names under a prefix (the tiles of a world layer, say
// "haulroad:props:" + the tile). The scenes put names on their renderers and register the
// generators; the host asks once per name, when it first draws one, so that a run without a
// window makes no mesh at all.
#pragma once

#include "platform/mesh/MeshData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog {
  public:
    using Make = std::function<std::optional<MeshData>()>;
    // Given the whole name (prefix and all); none for a name the family does not know.
    using MakeInFamily = std::function<std::optional<MeshData>(std::string_view rest)>;

    // A second generator for the same name, or for the same prefix, replaces the first.
    void add(std::string name, Make make);
    void addFamily(std::string prefix, MakeInFamily make);

    // The mesh of that name: its own generator's, else the family's of the longest prefix the
    // name starts with; none when no generator knows it or the one that does makes nothing.
    std::optional<MeshData> make(std::string_view name) const;

  private:
    std::map<std::string, Make, std::less<>> names_;
    std::vector<std::pair<std::string, MakeInFamily>> families_; // longest prefix first
};

} // namespace hr
