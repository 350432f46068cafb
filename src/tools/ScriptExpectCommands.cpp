// The expect- commands on the state of the game: the store, texts, objects shown, buttons
// enabled, the scene, the volume and the time scale.
#include "content/Quote.h"
#include "platform/core/Engine.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"
#include "tools/ScriptCommandKit.h"
#include "tools/ScriptCommandReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hr {

namespace {

// Several objects may share a path. Active holds when at least one of them is active, inactive
// only when none is: with three objects and one showing, expect-active passes and expect-inactive
// fails. A path that matches nothing fails both, so a misspelt path can't pass as inactive.
ScriptAction expectActivity(const std::string& path, bool wantActive) {
    return [path, wantActive](ScriptStep& s) {
        const auto all = objectsAt(s.engine, path);
        if (all.empty()) return s.fail("an object at " + path, "none");
        const bool anyActive = std::any_of(all.begin(), all.end(),
                                           [](SceneObject* o) { return o->activeInHierarchy(); });
        return anyActive == wantActive || s.fail(path + (wantActive ? " active" : " inactive"),
                                                 wantActive ? "inactive" : "active");
    };
}

// Enabled needs both the interactable flag and enabled(), so expect-disabled holds as soon as one
// of them is off. A missing button fails either way.
ScriptAction expectButtonOn(const std::string& path, bool wantOn) {
    return [path, wantOn](ScriptStep& s) {
        const Button* b = widgetAt<Button>(s.engine, path, Reach::OrInactive);
        if (!b) return s.fail("a button at " + path, "none");
        const bool on = b->interactable && b->enabled();
        return on == wantOn ||
               s.fail(path + (wantOn ? " enabled" : " disabled"), on ? "enabled" : "disabled");
    };
}

// A number the engine reports, compared within what a script's decimals can say.
template <typename Read>
ScriptAction expectFigure(const ScriptArgs& a, std::string& problem, const std::string& command,
                          const std::string& what, Read read) {
    float wanted = 0.0f;
    // The number is read while the script loads, so a bad one makes the line malformed before any
    // line has run.
    if (!readNumber(a[0], wanted)) return malformed(problem, command + " takes a number");
    return [wanted, what, read](ScriptStep& s) {
        const float found = read(s.engine);
        // With 0.5 wanted, 0.50005 passes and 0.5002 fails.
        return std::abs(found - wanted) <= 1e-4f ||
               s.fail(what + " " + shortFloat(wanted), shortFloat(found));
    };
}

} // namespace

ScriptAction readExpectStore(const ScriptArgs& a, std::string&) {
    return [key = a[0], wanted = a[1]](ScriptStep& s) {
        // The store is asked when the line runs, so it shows what the lines before it changed.
        const auto value = SettingsStore::of(s.engine).get(key);
        std::string found = "absent";
        if (value) {
            // What isn't an integer is taken to be a string; std::get throws on any other type, so
            // a new kind of value would need its own branch here.
            if (const auto* i = std::get_if<std::int32_t>(&*value))
                found = std::to_string(*i);
            else
                found = inQuotes(std::get<std::string>(*value));
        }
        std::string expected = wanted;
        bool held = false;
        // The word absent is tested first and means that the key has no value. An integer is
        // compared as text: a stored 3500 matches 3500 but not 03500.
        if (wanted == "absent")
            held = !value;
        else if (value && std::holds_alternative<std::int32_t>(*value))
            held = found == wanted;
        else if (value)
            held = std::get<std::string>(*value) == wanted;
        if (value && std::holds_alternative<std::string>(*value)) expected = inQuotes(wanted);
        return held || s.fail(key + " = " + expected, found);
    };
}

ScriptAction readExpectText(const ScriptArgs& a, std::string&) {
    return [path = a[0], wanted = a[1]](ScriptStep& s) {
        const auto all = objectsAt(s.engine, path);
        auto active = std::find_if(all.begin(), all.end(),
                                   [](SceneObject* o) { return o->activeInHierarchy(); });
        // The first active object at the path wins; when none is active, the first one found is
        // used, so a hidden text can still be checked.
        SceneObject* o = active != all.end() ? *active : all.empty() ? nullptr : all.front();
        if (!o) return s.fail("an object at " + path, "none");
        // The object's own text goes before one in its children, so the path of a button can stand
        // for its label.
        Text* t = o->getComponent<Text>();
        if (!t) t = o->getComponentInChildren<Text>(true);
        if (!t) return s.fail("a text at " + path, "none");
        return t->text == wanted || s.fail(inQuotes(wanted), inQuotes(t->text));
    };
}

ScriptAction readExpectActive(const ScriptArgs& a, std::string&) {
    return expectActivity(a[0], true);
}

ScriptAction readExpectInactive(const ScriptArgs& a, std::string&) {
    return expectActivity(a[0], false);
}

ScriptAction readExpectEnabled(const ScriptArgs& a, std::string&) {
    return expectButtonOn(a[0], true);
}

ScriptAction readExpectDisabled(const ScriptArgs& a, std::string&) {
    return expectButtonOn(a[0], false);
}

ScriptAction readExpectScene(const ScriptArgs& a, std::string&) {
    return [name = a[0]](ScriptStep& s) {
        // The name is compared only when the line runs, so a misspelt scene is a failed
        // expectation, not a malformed line.
        const std::string& active = s.engine.scenes().activeName();
        return active == name || s.fail("scene " + name, "scene " + active);
    };
}

ScriptAction readExpectVolume(const ScriptArgs& a, std::string& problem) {
    return expectFigure(a, problem, "expect-volume", "volume",
                        [](Engine& e) { return e.audio().masterVolume(); });
}

ScriptAction readExpectTimescale(const ScriptArgs& a, std::string& problem) {
    // The figure is read from the engine when the line runs; only the wanted number is fixed at
    // loading.
    return expectFigure(a, problem, "expect-timescale", "time scale",
                        [](Engine& e) { return e.time().timeScale(); });
}

} // namespace hr
