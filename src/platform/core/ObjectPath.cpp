/*
 * Turns a path into the list of objects it names. The path is split once, then a depth-first walk
 * of a scene tries each object as the first name and follows the remaining names downwards from
 * there. Matches are added to one list owned by the caller, so a search over two scenes keeps the
 * order in which the scenes were walked.
 */
#include "platform/core/ObjectPath.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <algorithm>

namespace hr {

namespace {

// The result holds at least one name, which is why front() can be used on it: "" gives one empty
// name and "A/" gives "A" and "". The names are views into `path`, so its text must outlive the
// search.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                           : slash - start));
        if (slash == std::string_view::npos) return names;
        start = slash + 1;
    }
}

class PathSearch {
  public:
    PathSearch(std::string_view path, std::vector<SceneObject*>& found)
        : names_(splitPath(path)), found_(found) {}

    void fromAnywhere(const Scene& scene) {
        scene.forEachObject([&](SceneObject& o) {
            if (matches(o, names_.front())) follow(o, 1);
        });
    }

  private:
    static bool matches(const SceneObject& o, std::string_view name) {
        return o.name() == name && !o.destroyPending();
    }

    // `at` matched the names before `next`; the rest must match below it.
    void follow(SceneObject& at, std::size_t next) {
        if (next == names_.size()) {
            // Two starting points can reach the same object. With A/A/B and the path "A/B", the
            // outer A finds B through nearestBelow and the inner A finds it again as its child.
            if (std::find(found_.begin(), found_.end(), &at) == found_.end()) found_.push_back(&at);
            return;
        }
        bool child = false;
        for (const auto& c : at.children())
            if (matches(*c, names_[next])) {
                child = true;
                follow(*c, next + 1);
            }
        // One matching child is enough to rule out the deeper search, even if the rest of the path
        // then fails below that child.
        if (!child) nearestBelow(at, next);
    }

    void nearestBelow(SceneObject& at, std::size_t next) {
        for (const auto& c : at.children()) {
            if (matches(*c, names_[next]))
                follow(*c, next + 1);
            else
                nearestBelow(*c, next);
        }
    }

    std::vector<std::string_view> names_;
    std::vector<SceneObject*>& found_;
};

} // namespace

std::vector<SceneObject*> objectsAtPath(const Scene& scene, std::string_view path) {
    std::vector<SceneObject*> found;
    PathSearch(path, found).fromAnywhere(scene);
    return found;
}

std::vector<SceneObject*> objectsAtPath(const SceneManager& scenes, std::string_view path) {
    std::vector<SceneObject*> found;
    PathSearch search(path, found);
    if (const Scene* active = scenes.active()) search.fromAnywhere(*active);
    search.fromAnywhere(scenes.persistentScene());
    return found;
}

SceneObject* preferActive(const std::vector<SceneObject*>& matches) {
    for (SceneObject* o : matches)
        if (o->activeInHierarchy()) return o;
    return matches.empty() ? nullptr : matches.front();
}

} // namespace hr
