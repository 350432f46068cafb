// press, toggle, load, wait, frames, drive and autopilot: what the player would do, and time
// passing.
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "tools/Autopilot.h"
#include "tools/ScriptCommandKit.h"
#include "tools/ScriptCommandReaders.h"

namespace hr {

namespace {

// Holds a driver input on the Player truck for every physics step while it lives.
class DriveHold final : public Component {
  public:
    explicit DriveHold(DriverInput in) : input_(in) {}
    void onFixedUpdate() override {
        // The truck is looked up anew at each step, so no pointer to it is kept that a scene
        // change could leave dangling.
        if (SceneObject* p = engine().scenes().findWithTag(kPlayerTag))
            if (auto* truck = p->getComponent<VehicleController>()) truck->setInput(input_);
    }
    void onRemove() override {
        // Puts back the default input; without this the truck would keep the last throttle and
        // steering it was given after the drive line ends.
        if (SceneObject* p = engine().scenes().findWithTag(kPlayerTag))
            if (auto* truck = p->getComponent<VehicleController>()) truck->setInput({});
    }

  private:
    DriverInput input_;
};

// The order matters: each key's index is also its argument's place on the line and its slot in
// readDrive's value array.
constexpr std::string_view kDriveKeys[] = {"throttle=", "brake=", "steer=", "handbrake="};

// Destroys the object a running line made once the line is over.
std::function<void()> destroyAfter(Ref<SceneObject> holder) {
    // The object may be gone before the cleanup runs, so the reference is checked first.
    return [holder] {
        if (SceneObject* h = holder.get()) h->destroy();
    };
}

} // namespace

ScriptAction readPress(const ScriptArgs& a, std::string&) {
    return [path = a[0]](ScriptStep& s) {
        // The path is looked up when the line runs, so a button made by an earlier line can be
        // pressed. A button that isn't pressable fails the line and press() isn't called.
        Button* b = widgetAt<Button>(s.engine, path, Reach::ActiveOnly);
        if (!b) return s.fail("an active button at " + path, "none");
        if (!b->pressable()) return s.fail(path + " to be enabled", "it disabled");
        b->press();
        return true;
    };
}

ScriptAction readToggle(const ScriptArgs& a, std::string& problem) {
    if (a[1] != "on" && a[1] != "off") return malformed(problem, "toggle takes on or off");
    return [path = a[0], on = a[1] == "on"](ScriptStep& s) {
        Toggle* t = widgetAt<Toggle>(s.engine, path, Reach::OrInactive);
        if (!t) return s.fail("a toggle at " + path, "none");
        // Sets the state instead of flipping it, so "toggle PATH on" twice leaves it on.
        t->setIsOn(on);
        return true;
    };
}

ScriptAction readLoad(const ScriptArgs& a, std::string&) {
    return [name = a[0]](ScriptStep& s) {
        Engine& engine = s.engine;
        if (!engine.scenes().loadScene(name)) return s.fail("a scene named " + name, "none");
        // The load happens at the end of the next frame.
        s.pending = [&engine, name, requested = true](float) mutable {
            // The first call lets a frame pass whatever the active scene is. Without it, loading
            // the scene that is already active would match by name at once, and the next line
            // would run before the reload.
            if (requested) {
                requested = false;
                return true;
            }
            return engine.scenes().activeName() != name;
        };
        return true;
    };
}

ScriptAction readWait(const ScriptArgs& a, std::string& problem) {
    float seconds = 0.0f;
    if (!readNumber(a[0], seconds)) return malformed(problem, "wait takes a number");
    // Zero is allowed here, while autopilot refuses it.
    if (seconds < 0 || seconds > kScriptMaxSeconds)
        return malformed(problem,
                         "wait takes from 0 to " + shortFloat(kScriptMaxSeconds) + " seconds");
    return [seconds](ScriptStep& s) {
        s.pending = countdown(seconds);
        return true;
    };
}

ScriptAction readFrames(const ScriptArgs& a, std::string& problem) {
    long long frames = 0;
    if (!readWholeNumber(a[0], frames) || frames < 0 || frames > kScriptMaxFrames)
        return malformed(problem, "frames takes a whole number from 0 to " +
                                      std::to_string(kScriptMaxFrames));
    return [frames](ScriptStep& s) {
        // With 2 frames the calls see 2, 1 and 0: two return true and let a frame pass, the third
        // ends the wait. With 0 the first call ends it, and the next line runs before the same
        // frame.
        s.pending = [left = frames](float) mutable { return left-- > 0; };
        return true;
    };
}

ScriptAction readDrive(const ScriptArgs& a, std::string& problem) {
    float seconds = 0.0f;
    // The size is tested first, so the later indexes exist. The table gives no fixed count for
    // drive, so nothing has checked it before.
    if (a.size() != 6 || a[4] != "for" || !readNumber(a[5], seconds) || seconds < 0 ||
        seconds > kScriptMaxSeconds)
        return malformed(problem, "drive takes throttle=T brake=B steer=S handbrake=H for "
                                  "SECONDS (up to " +
                                      shortFloat(kScriptMaxSeconds) + ")");
    float value[4] = {};
    // The settings must come in the order of kDriveKeys. For "throttle=1" the 9 characters of the
    // key are cut off and "1" is read.
    for (std::size_t k = 0; k < 4; ++k)
        if (!a[k].starts_with(kDriveKeys[k]) ||
            !readNumber(std::string_view(a[k]).substr(kDriveKeys[k].size()), value[k]))
            return malformed(problem, "drive expects " + std::string(kDriveKeys[k]) + "<number>");
    DriverInput in;
    in.throttle = value[0];
    in.brake = value[1];
    in.steer = value[2];
    // The handbrake is written as a number but is on or off: 1 is on, 0.5 is still off.
    in.handbrake = value[3] > 0.5f;
    return [in = sanitized(in), seconds](ScriptStep& s) {
        Scene* scene = s.engine.scenes().active();
        if (!scene || !s.engine.scenes().findWithTag(kPlayerTag))
            return s.fail("a truck to drive", "none");
        // The input is held by a component on an object of its own. The cleanup destroys that
        // object when the countdown ends, or when the runner is destroyed before that.
        Ref<SceneObject> holder = scene->createObject("ScriptDriver").ref();
        holder->addComponent<DriveHold>(in);
        s.cleanup = destroyAfter(holder);
        s.pending = countdown(seconds);
        return true;
    };
}

ScriptAction readAutopilot(const ScriptArgs& a, std::string& problem) {
    // Stays as the limit when no argument is given, since readNumber is then not called.
    float limit = static_cast<float>(kScriptMaxAutopilotSeconds);
    if (a.size() > 1 || (a.size() == 1 && (!readNumber(a[0], limit) || limit <= 0 ||
                                           limit > kScriptMaxAutopilotSeconds)))
        return malformed(problem, "autopilot takes at most a number of seconds, up to " +
                                      shortFloat(kScriptMaxAutopilotSeconds));
    return [limit](ScriptStep& s) {
        Scene* scene = s.engine.scenes().active();
        std::string why;
        Autopilot* pilot = scene ? Autopilot::engage(*scene, &why) : nullptr;
        // Without a scene engage() isn't called and the reason stays empty; hence the fallback
        // text.
        if (!pilot) return s.fail("a level to drive", why.empty() ? "no scene" : why);
        Ref<SceneObject> holder = pilot->object().ref();
        s.cleanup = destroyAfter(holder);
        std::vector<Ref<SceneObject>> panels;
        // The panels are collected once, as the line starts, and held as references, so one
        // destroyed during the drive is skipped by the check below.
        for (const char* panel : {"levelCompletePanel", "gameOverPanel"})
            for (SceneObject* o : objectsAt(s.engine, panel))
                panels.push_back(o->ref());
        auto ended = [panels] {
            for (const auto& p : panels)
                if (p.get() && p->activeInHierarchy()) return true;
            return false;
        };
        s.pending = [ended, left = limit, holder](float dt) mutable {
            // Ends when the pilot's object is gone, a panel shows or the time is used up. The time
            // is tested before it is reduced: a limit of 0.05 with frames of 0.02 lets three
            // frames pass. Running out of time doesn't fail the line, so a later line has to check
            // how the level ended.
            if (!holder.get() || ended() || left <= 0.0f) return false;
            left -= dt;
            return true;
        };
        return true;
    };
}

} // namespace hr
