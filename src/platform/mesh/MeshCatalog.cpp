#include "platform/mesh/MeshCatalog.h"

#include <algorithm>

namespace hr {

void MeshCatalog::add(std::string name, Make make) {
    names_.insert_or_assign(std::move(name), std::move(make));
}

void MeshCatalog::addFamily(std::string prefix, MakeInFamily make) {
    auto same = std::find_if(families_.begin(), families_.end(),
                             [&](const auto& f) { return f.first == prefix; });
    if (same != families_.end()) {
        same->second = std::move(make);
        return;
    }
    auto at = std::find_if(families_.begin(), families_.end(),
                           [&](const auto& f) { return f.first.size() < prefix.size(); });
    families_.emplace(at, std::move(prefix), std::move(make));
}

std::optional<MeshData> MeshCatalog::make(std::string_view name) const {
    if (auto it = names_.find(name); it != names_.end()) return it->second();
    for (const auto& [prefix, make] : families_)
        if (name.starts_with(prefix)) return make(name);
    return std::nullopt;
}

} // namespace hr
