/*
 * Forwards reads and the one write to the clock of the current App, so an App must be current
 * before any of the functions defined here is called.
 */
#include "engine/app/Time.hpp"

#include "engine/app/App.hpp"

namespace cw {

double Time::time() { return App::Current()->Clock().time; }
double Time::deltaTime() { return App::Current()->Clock().deltaTime; }
double Time::unscaledTime() { return App::Current()->Clock().unscaledTime; }
double Time::unscaledDeltaTime() { return App::Current()->Clock().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return App::Current()->Clock().realtime; }
uint64_t Time::frameCount() { return App::Current()->Clock().frameCount; }
double Time::timeScale() { return App::Current()->Clock().timeScale; }
// Negative scales are stored as 0: -0.5 becomes 0, while 2 stays 2.
void Time::SetTimeScale(double scale) { App::Current()->Clock().timeScale = scale < 0 ? 0 : scale; }

} // namespace cw
