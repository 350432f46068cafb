/*
 * Gives mesh names stable handles and builds the mesh on request. A handle is an index into
 * entries_, which handle() extends for a new name even before a maker exists. Both make()
 * overloads end in makeFor(), where an entry's own maker goes before the families matched by
 * prefix.
 */
#include "platform/mesh/MeshCatalog.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace hr {

MeshCatalog& MeshCatalog::of(Engine& engine) {
    return engine.directory().shared<MeshCatalog>();
}

// Adding a known name replaces its maker but keeps its handle, so handles given out earlier build
// the new mesh.
MeshHandle MeshCatalog::add(std::string name, Make make) {
    const MeshHandle mesh = handle(name);
    entries_[mesh.index].make = std::move(make);
    return mesh;
}

void MeshCatalog::addFamily(std::string prefix, MakeInFamily make) {
    auto same = std::find_if(families_.begin(), families_.end(),
                             [&](const auto& f) { return f.first == prefix; });
    if (same != families_.end()) {
        same->second = std::move(make);
        return;
    }
    // Longer prefixes stay in front: "TreePine" goes before "Tree", or the shorter one would catch
    // its names.
    auto at = std::find_if(families_.begin(), families_.end(),
                           [&](const auto& f) { return f.first.size() < prefix.size(); });
    families_.emplace(at, std::move(prefix), std::move(make));
}

MeshHandle MeshCatalog::handle(std::string_view name) {
    if (auto it = handles_.find(name); it != handles_.end()) return {it->second};
    const auto index = static_cast<std::uint32_t>(entries_.size());
    const Entry& entry = entries_.emplace_back(Entry{std::string(name), nullptr});
    handles_.emplace(entry.name, index);
    return {index};
}

std::string_view MeshCatalog::name(MeshHandle mesh) const {
    return mesh.index < entries_.size() ? std::string_view(entries_[mesh.index].name)
                                        : std::string_view();
}

std::optional<MeshData> MeshCatalog::make(MeshHandle mesh) const {
    if (mesh.index >= entries_.size()) return std::nullopt;
    const Entry& entry = entries_[mesh.index];
    return makeFor(&entry, entry.name);
}

// Looks a name up without registering it, so a family can still build it.
std::optional<MeshData> MeshCatalog::make(std::string_view name) const {
    const auto it = handles_.find(name);
    return makeFor(it == handles_.end() ? nullptr : &entries_[it->second], name);
}

std::optional<MeshData> MeshCatalog::makeFor(const Entry* entry, std::string_view name) const {
    if (entry && entry->make) return entry->make();
    // The first match is the longest one, thanks to the order kept by addFamily().
    for (const auto& [prefix, make] : families_)
        if (name.starts_with(prefix)) return make(name);
    return std::nullopt;
}

} // namespace hr
