#pragma once

namespace cw {

class Component;
class FieldBinder;

// What an effect that is not taken from the pool does once it has ended.
enum class EffectStopAction { None = 0, Disable = 1, Destroy = 2 };

// A piece of an effect that plays and then ends by itself: particle bursts, bolts. An object taken
// from the EffectPool goes back once every part on it has ended.
class EffectPart {
public:
    virtual ~EffectPart() = default;
    // Starts again from the beginning.
    virtual void Play() = 0;
    // Ends at once; nothing more is drawn.
    virtual void Stop() = 0;
    // True when it is not playing (never started, stopped, or played out).
    virtual bool IsFinished() const = 0;

protected:
    // For a part that has just played out: outside the pool, its stop action runs on its object.
    static void Finished(Component& part, EffectStopAction action);
};

// Binds "stopAction" given as "None", "Disable" or "Destroy" (or 0, 1, 2).
void BindStopAction(FieldBinder& b, EffectStopAction& action);

} // namespace cw
