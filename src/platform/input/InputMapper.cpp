/*
 * Turns SDL events into what the game reads once per frame. As events arrive, handle gathers them
 * into touches by finger id (the left mouse button is finger -1), summed mouse and wheel motion,
 * and queues of host actions and pointer events. The take methods hand these out and clear them,
 * so an event handled after a take call shows up in the next one. Apart from this, driving polls
 * the keyboard and the one open controller for their present state.
 */
#include "platform/input/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace hr {

namespace {

float padAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL axes run from -32768 to 32767, so full left lands just below -1 and has to be clamped.
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

// Sticks rest a little off center: ignore the first 15 %.
float deadZone(float v) {
    const float a = std::abs(v);
    if (a < 0.15f) return 0.0f;
    // Rescaled so that the output starts from 0 at the edge of the dead zone instead of jumping:
    // 0.575 gives 0.5, and 1 still gives 1.
    return std::copysign((a - 0.15f) / 0.85f, v);
}

} // namespace

InputMapper::~InputMapper() {
    closeControllers();
}

void InputMapper::closeControllers() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

void InputMapper::openControllers() {
    // A pad that is still attached is kept, so plugging in a second one does not take over the
    // driving.
    if (pad_ && SDL_GameControllerGetAttached(pad_)) return;
    if (pad_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) break;
}

void InputMapper::touch(int id, TouchPhase phase, glm::vec2 position) {
    auto it = fingers_.find(id);
    // A finger that goes down starts afresh, with no movement carried over from an earlier touch
    // under the same id.
    if (phase == TouchPhase::Began || it == fingers_.end()) {
        fingers_[id] = Finger{position, glm::vec2(0.0f), TouchPhase::Began};
        return;
    }
    Finger& f = it->second;
    // Several moves can arrive within one frame; their steps add up until takeFrameState clears
    // them.
    f.delta += position - f.position;
    f.position = position;
    if (phase == TouchPhase::Ended)
        f.phase = TouchPhase::Ended;
    else if (f.phase != TouchPhase::Began)
        f.phase = TouchPhase::Moved;
}

void InputMapper::handle(const SDL_Event& e, glm::vec2 scale) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // fingers arrive on their own
        pointer_ =
            glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale;
        motion_ +=
            glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * scale;
        // Moves count as a touch only while the left button is held; the pointer event below goes
        // out either way, for hovering.
        if (mouseHeld_) touch(-1, TouchPhase::Moved, pointer_);
        pointerEvents_.push_back({PointerEvent::Kind::Move, -1, pointer_});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ =
            glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        mouseHeld_ = down;
        touch(-1, down ? TouchPhase::Began : TouchPhase::Ended, pointer_);
        pointerEvents_.push_back(
            {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, -1, pointer_});
        break;
    }
    case SDL_MOUSEWHEEL:
        scroll_ += static_cast<float>(e.wheel.y) * kScrollPerNotch;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // finger positions are 0..1 of the window; `scale` maps window to drawable pixels. The
        // finger's own window: on a touch-only screen no window ever has the mouse's focus.
        int w = 0, h = 0;
        SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID);
        if (!win) win = SDL_GetMouseFocus();
        if (win) SDL_GetWindowSize(win, &w, &h);
        // With a window 800 wide and a scale of 2, a finger at 0.5 lands on drawable pixel 800.
        const glm::vec2 p =
            glm::vec2(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)) *
            scale;
        // Cleared of its sign bit, a finger's id can never be negative and so never meets the
        // mouse's -1.
        const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        touch(id, phase, p);
        const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                   : PointerEvent::Kind::Move;
        pointerEvents_.push_back({kind, id, p});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Key repeat would otherwise make a held P or F11 fire again and again.
        if (down && e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_c:
            if (down) actions_.push_back(HostAction::CycleCamera);
            break;
        case SDLK_p:
        case SDLK_ESCAPE:
            if (down) actions_.push_back(HostAction::Pause);
            break;
        case SDLK_r:
            if (down) actions_.push_back(HostAction::Recover);
            break;
        case SDLK_h:
            // The horn sounds for as long as it is held, so both edges are queued, unlike the
            // one-shot actions around it.
            actions_.push_back(down ? HostAction::HornDown : HostAction::HornUp);
            break;
        case SDLK_F11:
            if (down) actions_.push_back(HostAction::ToggleFullscreen);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_START:
            if (down) actions_.push_back(HostAction::Pause);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            if (down) actions_.push_back(HostAction::Recover);
            break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_BACK:
            if (down) actions_.push_back(HostAction::CycleCamera);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            actions_.push_back(down ? HostAction::HornDown : HostAction::HornUp);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        // Serves both events: a removed pad is closed and the next one found is opened, if there
        // is one.
        openControllers();
        break;
    default:
        break;
    }
}

InputState InputMapper::takeFrameState() {
    InputState s;
    for (auto& [id, f] : fingers_) {
        Touch t;
        // The mouse becomes touch 0 and the fingers move up by one, so finger 0 is reported as 1.
        t.id = id < 0 ? 0 : id + 1;
        t.phase = f.phase;
        // Judged by the frame's total movement: a finger that went out and came back to the same
        // spot is Stationary.
        if (f.phase != TouchPhase::Began && f.phase != TouchPhase::Ended)
            t.phase = glm::length(f.delta) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
        t.position = f.position;
        t.deltaPosition = f.delta;
        s.touches.push_back(t);
    }
    // The mouse or any finger still down counts as held; a finger lifted in this frame no longer
    // does.
    s.pointerHeld = mouseHeld_ || std::any_of(fingers_.begin(), fingers_.end(), [](const auto& kv) {
                        return kv.first >= 0 && kv.second.phase != TouchPhase::Ended;
                    });
    s.pointerPosition = pointer_;
    // With fingers down and no mouse touch, the pointer follows a finger, as finger events do not
    // update pointer_.
    if (!fingers_.empty() && !fingers_.contains(-1))
        s.pointerPosition = fingers_.begin()->second.position;
    if (motion_.x != 0.0f) s.axes["Mouse X"] = motion_.x * kAxisPerPixel;
    // Negated because SDL's y grows downwards, so pushing the mouse away gives a positive value.
    if (motion_.y != 0.0f) s.axes["Mouse Y"] = -motion_.y * kAxisPerPixel;
    if (scroll_ != 0.0f) s.axes["Mouse ScrollWheel"] = scroll_;
    motion_ = glm::vec2(0.0f);
    scroll_ = 0.0f;
    // Ended touches have now been reported once and can go. The rest fall back to Stationary,
    // which also clears Began so that it is seen for a single frame only.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.phase == TouchPhase::Ended) {
            it = fingers_.erase(it);
            continue;
        }
        it->second.phase = TouchPhase::Stationary;
        it->second.delta = glm::vec2(0.0f);
        ++it;
    }
    return s;
}

DriverInput InputMapper::driving(float dt) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool left = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A];
    const bool right = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D];
    // The last result is fed back in together with dt, so this should run once per frame with that
    // frame's time.
    keySteer_ = keySteer(keySteer_, left, right, dt);

    DriverInput d;
    d.steer = keySteer_;
    d.throttle = (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]) ? 1.0f : 0.0f;
    d.brake = (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]) ? 1.0f : 0.0f;
    d.handbrake = keys[SDL_SCANCODE_SPACE] != 0;
    if (pad_) {
        const float stick = deadZone(padAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
        // The stronger of keys and stick steers, so a resting stick does not cancel the keys; the
        // pedals below likewise take the larger value.
        if (std::abs(stick) > std::abs(d.steer)) d.steer = stick;
        d.throttle = std::max(d.throttle, padAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        d.brake = std::max(d.brake, padAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A)) d.handbrake = true;
    }
    return d;
}

std::vector<HostAction> InputMapper::takeActions() {
    std::vector<HostAction> a;
    // Swapping leaves the queue empty, so each action is handed out once.
    a.swap(actions_);
    return a;
}

std::vector<PointerEvent> InputMapper::takePointerEvents() {
    std::vector<PointerEvent> p;
    p.swap(pointerEvents_);
    return p;
}

} // namespace hr
