// What the script commands share: reading numbers from their words, refusing a malformed line,
// counting time down across frames and finding the objects a path names.
#pragma once

#include "platform/core/SceneObject.h"
#include "tools/ScriptCommands.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// A whole word as a finite number; false for anything else ("1.5x", "", "nan").
bool readNumber(std::string_view text, float& out);
bool readWholeNumber(std::string_view text, long long& out);
// As --help and the failure lines write a number: "3600", "0.25".
std::string shortFloat(double v);

// A malformed line: no action, and why.
inline ScriptAction malformed(std::string& problem, std::string why) {
    problem = std::move(why);
    return {};
}

// A number of seconds counted down frame by frame, in double: a float stops changing by a
// frame's length above 2^19 s.
std::function<bool(float)> countdown(double seconds);

std::vector<SceneObject*> objectsAt(Engine& engine, std::string_view path);
enum class Reach { ActiveOnly, OrInactive };
// The widget of the first active object at PATH that has one (the one a player would see);
// with Reach::OrInactive, failing that, of the first inactive one.
template <typename Widget> Widget* widgetAt(Engine& engine, std::string_view path, Reach reach) {
    const auto all = objectsAt(engine, path);
    for (const bool active : {true, false}) {
        if (!active && reach == Reach::ActiveOnly) break;
        for (SceneObject* o : all)
            if (Widget* w = o->getComponent<Widget>(); w && o->activeInHierarchy() == active)
                return w;
    }
    return nullptr;
}

} // namespace hr
