/*
 * Compares each index with the current level every frame; a level outside the list leaves the
 * marks off.
 */
#include "scenes/ChoiceMarks.h"

#include "platform/core/Engine.h"

namespace hr {

void QualityMarks::onUpdate() {
    const int level = engine().graphics().qualityLevel();
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (SceneObject* m = marks[i].get()) m->setActive(static_cast<int>(i) == level);
}

} // namespace hr
