// Object paths: how "Name" or "A/B/C" names objects, for every search by path (scenes, the
// headless host, scripts). The rules:
//   - The first name matches every object of that name, a root or not, anywhere in the scene.
//   - Each further name matches the children of a match so far that have that name; when
//     none has, the nearest descendants with that name (the search goes no deeper below one).
//   - Names are compared whole, case and all. An object waiting to be destroyed at the end of
//     the frame never matches; active and inactive objects match alike.
//   - The matches come in scene order (depth first, in creation order), each once; across the
//     scene manager, the active scene's before those of the objects that survive scene loads.
// When one object is wanted, it is the first active match, or failing that the first match.
#pragma once

#include <string_view>
#include <vector>

namespace hr {

class Scene;
class SceneManager;
class SceneObject;

std::vector<SceneObject*> objectsAtPath(const Scene& scene, std::string_view path);
std::vector<SceneObject*> objectsAtPath(const SceneManager& scenes, std::string_view path);

// The first active object among `matches`, or failing that the first; nullptr when empty.
SceneObject* preferActive(const std::vector<SceneObject*>& matches);

} // namespace hr
