/*
 * Plays keyframed states on a game object by posing it relative to the pose it had when enabled.
 * OnEnable records that rest pose and enters the default state; each LateUpdate then advances the
 * clock, raises clip ends, takes at most one trigger and applies the pose. Enter is the one way
 * into a state and resets the clock and the count of raised ends. OnDisable puts the rest pose
 * back. Idle and Pass let a frame go by without stepping, so their time arithmetic must match that
 * of Advance.
 */
#include "engine/anim/Animator.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(Animator);

namespace {
// Clip ends raised in one frame at most, so a zero-length cycle of states cannot hang the frame.
constexpr int kMaxEndsPerFrame = 64;
// Frame times do not add up exactly: a clip of 0.2 s at 0.02 s a frame ends on the tenth frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Animator::Bind(FieldBinder& b, Animator& a) {
    const auto& raw = b.Raw();
    std::string path;
    b.Field("controller", path);
    // A named controller wins over states written on the component itself. An unusable
    // "updateMode" is logged and leaves the mode unchanged.
    if (!path.empty())
        a.controller_ = AnimatorController::Load(path);
    else if (raw.contains("states"))
        a.controller_ = AnimatorController::Parse(raw, a.gameObject()->Path() + " Animator");
    if (auto mode = raw.find("updateMode"); mode != raw.end()) {
        if (mode->is_string() && (*mode == "Normal" || *mode == "UnscaledTime"))
            a.updateMode = *mode == "Normal" ? AnimatorUpdateMode::Normal : AnimatorUpdateMode::UnscaledTime;
        else if (mode->is_number_integer() && (*mode == 0 || *mode == 1))
            a.updateMode = static_cast<AnimatorUpdateMode>(mode->get<int>());
        else
            Log::Error("[Animator] {}: \"updateMode\" should be \"Normal\" or \"UnscaledTime\"",
                       a.gameObject()->Path());
    }
    b.Field("speed", a.speed);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The old index belongs to the old controller and must not be used with the new one's states.
    state_ = -1;
    if (!controller_ || !IsActiveAndEnabled()) return;
    // No rest pose means OnEnable found no controller earlier, so it is run now. Otherwise the
    // recorded pose is kept, because recording again would take an animated pose for the rest
    // pose.
    if (!hasRest_)
        OnEnable();
    else {
        Enter(controller_->DefaultState(), 0);
        Apply();
    }
}

const AnimatorController::State* Animator::Current() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->States()[static_cast<size_t>(state_)];
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger set twice before it is used still causes one transition.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->Find(state) : -1;
    if (index < 0) {
        Log::Warning("[Animator] {}: no state \"{}\"", gameObject()->Path(), state);
        return false;
    }
    // Negative values count as 0. For a clip of 0.4 s, 0.5 starts at 0.2 s.
    Enter(index, std::max(0.0f, normalizedTime) * controller_->States()[static_cast<size_t>(index)].length);
    // Without a recorded rest pose, Apply would pose the object relative to default values.
    if (hasRest_) Apply();
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    const AnimatorController::State* s = Current();
    if (!s) return {};
    return {s->name, s->length, s->length > 0 ? static_cast<float>(time_ / s->length) : 1.0f, s->loop};
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    endsRaised_ = 0;
    // Counts re-entry of the same state too, which comparing `state_` would miss.
    ++entered_;
}

bool Animator::Advance(double seconds) {
    const AnimatorController::State* s = Current();
    if (!s) return true;
    time_ += seconds * s->speed;
    // Ends beyond the limit are not lost: `endsRaised_` lags behind and the following frames catch
    // up.
    for (int raised = 0; raised < kMaxEndsPerFrame; ++raised) {
        s = Current();
        // A loop of length 1 at time 2.5 has two ends, raised one per pass. With length 0 a
        // one-shot ends at once and a loop never does.
        int ends = s->length > 0 ? static_cast<int>(std::floor((time_ + kTimeEpsilon) / s->length))
                                 : (s->loop ? 0 : 1);
        // A one-shot's clock runs on past its end, but the end is raised only once.
        if (!s->loop) ends = std::min(ends, 1);
        if (ends <= endsRaised_) break;
        // Counted before the callback runs: a Play inside it resets the count, and adding
        // afterwards would swallow an end of the new state.
        ++endsRaised_;
        const uint64_t entered = entered_;
        if (onClipEnd) {
            const std::weak_ptr<char> life = LifeToken();
            auto callback = onClipEnd; // the callback may replace itself
            callback(s->name, s->event);
            // The callback may have destroyed this animator, so the life token is tested before
            // any member is read.
            if (life.expired() || !IsActiveAndEnabled() || state_ < 0) return false;
            if (entered_ != entered) break; // the callback chose the state
        }
        if (!s->loop && s->next >= 0) {
            Apply(*s, s->length); // what the next state does not animate keeps this clip's end
            // At 0.25 s in a clip of 0.2 s the next state starts at 0.05 s. The loop then checks
            // that state as well, so short clips can chain within one frame.
            Enter(s->next, std::max(0.0, time_ - s->length));
        }
    }
    return true;
}

bool Animator::TakeTrigger() {
    auto take = [&](const std::vector<std::pair<std::string, int>>& transitions) {
        for (const auto& [trigger, to] : transitions) {
            if (!IsTriggerSet(trigger)) continue;
            ResetTrigger(trigger);
            // The old state is posed at its current time first, so properties the new state does
            // not animate stay where it left them.
            Apply(*Current(), time_);
            Enter(to, 0);
            return true;
        }
        return false;
    };
    const AnimatorController::State* s = Current();
    // The state's own transitions come before those from any state, and the short circuit lets
    // only one be taken.
    return s && (take(s->triggers) || take(controller_->AnyStateTriggers()));
}

void Animator::Apply() {
    if (const AnimatorController::State* s = Current()) Apply(*s, time_);
}

void Animator::Apply(const AnimatorController::State& s, double time) {
    // A loop wraps, so 2.5 s in a clip of 1 s samples 0.5 s; a one-shot holds its end.
    const double t =
        s.loop && s.length > 0 ? std::fmod(time, double{s.length}) : std::min(time, double{s.length});
    GameObject* go = gameObject();
    // Values are combined with the rest pose and not with the current one, so applying repeatedly
    // does not accumulate.
    for (const AnimatorController::Track& track : s.tracks) {
        float v[2];
        track.Sample(static_cast<float>(t), v);
        switch (track.property) {
        case AnimatorController::Property::Scale:
            go->SetLocalScale({rest_.scale.x * v[0], rest_.scale.y * v[1], rest_.scale.z});
            break;
        case AnimatorController::Property::Position:
            go->SetLocalPosition(rest_.position + Vector3(v[0], v[1], 0));
            break;
        case AnimatorController::Property::Rotation:
            go->SetLocalRotation(rest_.rotation + v[0]);
            break;
        case AnimatorController::Property::Alpha:
            SetAlpha(v[0]);
            break;
        }
    }
}

void Animator::RestorePose() {
    // Without this check an object that was never posed would be moved to the default pose.
    if (!hasRest_) return;
    GameObject* go = gameObject();
    go->SetLocalPosition(rest_.position);
    go->SetLocalScale(rest_.scale);
    go->SetLocalRotation(rest_.rotation);
    SetAlpha(rest_.alpha);
}

void Animator::SetAlpha(float alpha) {
    if (auto* group = GetComponent<CanvasGroup>())
        group->alpha = alpha;
    else if (auto* sprite = GetComponent<SpriteRenderer>())
        sprite->SetAlpha(alpha);
}

float Animator::Alpha() const {
    if (const auto* group = GetComponent<CanvasGroup>()) return group->alpha;
    if (const auto* sprite = GetComponent<SpriteRenderer>()) return sprite->Alpha();
    return 1;
}

void Animator::OnEnable() {
    if (!controller_) return;
    GameObject* go = gameObject();
    // Must be read before Apply below changes the object.
    rest_ = {go->LocalPosition(), go->LocalScale(), go->LocalRotation(), Alpha()};
    hasRest_ = true;
    // Triggers set while the animator was disabled are dropped.
    triggers_.clear();
    Enter(controller_->DefaultState(), 0);
    Apply();
}

void Animator::OnDisable() {
    // RestorePose checks `hasRest_`, so the flag is cleared afterwards. The state of -1 tells
    // Advance that a callback disabled the animator.
    RestorePose();
    hasRest_ = false;
    state_ = -1;
}

bool Animator::Idle(const TimeState& next) const {
    const AnimatorController::State* s = Current();
    if (!s) return true;
    // A waiting trigger could change the state, so the frame has to be stepped.
    if (HasPendingTrigger(*s)) return false;
    const double dt =
        updateMode == AnimatorUpdateMode::UnscaledTime ? next.unscaledDeltaTime : next.deltaTime;
    // No clip end is raised: only what the clip animates moves on, which the next stepped frame shows.
    const double time = time_ + dt * speed * s->speed;
    int ends =
        s->length > 0 ? static_cast<int>(std::floor((time + kTimeEpsilon) / s->length)) : (s->loop ? 0 : 1);
    if (!s->loop) ends = std::min(ends, 1);
    // An end not yet raised has to go through Advance, which calls onClipEnd and enters the next
    // state.
    return ends <= endsRaised_;
}

// Moves only the clock, raising no ends and posing nothing; the next LateUpdate carries on from
// the new time.
void Animator::Pass(const TimeState& next) {
    const AnimatorController::State* s = Current();
    if (!s) return;
    const double dt =
        updateMode == AnimatorUpdateMode::UnscaledTime ? next.unscaledDeltaTime : next.deltaTime;
    time_ += dt * speed * s->speed;
}

// Looks at the same transitions as TakeTrigger but consumes nothing.
bool Animator::HasPendingTrigger(const AnimatorController::State& s) const {
    auto any = [&](const std::vector<std::pair<std::string, int>>& transitions) {
        for (const auto& transition : transitions)
            if (IsTriggerSet(transition.first)) return true;
        return false;
    };
    return any(s.triggers) || any(controller_->AnyStateTriggers());
}

void Animator::LateUpdate() {
    if (!Current()) return;
    const double dt =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // On false the animator may no longer exist, so nothing of it may be touched. Triggers come
    // after the advance and so act on the state that a finished clip led to.
    if (!Advance(dt * speed)) return;
    TakeTrigger();
    Apply();
}

} // namespace cw
