/*
 * Turns a JSON description into a read-only list of animation states and samples their keyframe
 * tracks. Load fetches the text, hands the parsed JSON to Parse and keeps the outcome, failures
 * included, in a process-wide cache. Parse goes over the states twice, first for their names and
 * then for their contents, so links between states end up as plain indices. Easing names become
 * function pointers there too, which leaves Sample with arithmetic alone. A fault in the overall
 * shape rejects the controller, while a bad key or link is logged and skipped.
 */
#include "engine/anim/AnimatorController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/resources/Resources.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return t * (2 - t);
}
float InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}
float InOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2);
}
float InOutSine(float t) {
    return (1 - std::cos(t * kPi)) / 2;
}
// Sets the overshoot: with this value InBack dips to about -0.1 near t = 0.42, and OutBack, its
// mirror image, peaks near 1.1.
constexpr float kBack = 1.70158f;
float InBack(float t) {
    return t * t * ((kBack + 1) * t - kBack);
}
float OutBack(float t) {
    return 1 - InBack(1 - t);
}
float InOutBack(float t) {
    constexpr float s = kBack * 1.525f;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}
// Four parabolas, each moved to its own centre by the subtraction from t. Since n is d squared,
// the first reaches 1 at t = 1/d; the later ones fall back to 0.75, 0.9375 and 0.984375 and touch
// 1 where they meet.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float OutElastic(float t) {
    // The ends are returned as they are because the formula misses 1 slightly: at t = 1 it would
    // give about 1.0005.
    if (t <= 0 || t >= 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * (2 * kPi) / 0.3f) + 1;
}

// The size must match the list: with too few entries the rest would be empty names with null
// functions. OutExpo tests for the end because its formula stops at about 0.999.
constexpr std::array<std::pair<std::string_view, AnimatorController::Ease>, 17> kEases{{
    {"Linear", Linear},
    {"InQuad", InQuad},
    {"OutQuad", OutQuad},
    {"InOutQuad", InOutQuad},
    {"InCubic", InCubic},
    {"OutCubic", OutCubic},
    {"InOutCubic", InOutCubic},
    {"InSine", InSine},
    {"OutSine", OutSine},
    {"InOutSine", InOutSine},
    {"InBack", InBack},
    {"OutBack", OutBack},
    {"InOutBack", InOutBack},
    {"InBounce", InBounce},
    {"OutBounce", OutBounce},
    {"OutElastic", OutElastic},
    {"OutExpo", [](float t) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }},
}};

// The transparent std::less<> lets Load search with a string_view without building a string. A
// null value marks a path that failed to load.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

struct TrackName {
    std::string_view field;
    AnimatorController::Property property;
    int components; // 2: [x, y] (scale also takes one number for both)
};
constexpr std::array<TrackName, 4> kTracks{{
    {"scale", AnimatorController::Property::Scale, 2},
    {"position", AnimatorController::Property::Position, 2},
    {"rotation", AnimatorController::Property::Rotation, 1},
    {"alpha", AnimatorController::Property::Alpha, 1},
}};

// A lone number fills both slots, even for rotation and alpha, so Sample can interpolate two
// values without knowing the track's component count. On false the key is unusable: a lone number
// for position, say, or a pair for alpha.
bool ParseValue(const Json& v, const TrackName& track, float out[2]) {
    if (v.is_number()) {
        if (track.components == 2 && track.property != AnimatorController::Property::Scale) return false;
        out[0] = out[1] = v.get<float>();
        return true;
    }
    if (track.components == 2 && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out[0] = v[0].get<float>();
        out[1] = v[1].get<float>();
        return true;
    }
    return false;
}

} // namespace

AnimatorController::Ease AnimatorController::EaseByName(std::string_view name) {
    for (const auto& [n, f] : kEases)
        if (n == name) return f;
    return nullptr;
}

// Needs at least one key and keys sorted by time; Parse only stores tracks that meet both.
void AnimatorController::Track::Sample(float time, float out[2]) const {
    const Key* k = keys.data();
    const size_t n = keys.size();
    if (time <= k[0].time || n == 1) {
        out[0] = k[0].value[0], out[1] = k[0].value[1];
        return;
    }
    if (time >= k[n - 1].time) {
        out[0] = k[n - 1].value[0], out[1] = k[n - 1].value[1];
        return;
    }
    // The checks above leave time strictly between the first and last key, so the loop stops
    // inside the array. It also steps over keys that share a time: with keys at 0, 0.5, 0.5 and 1,
    // time 0.5 picks the last two, so the division below never sees a zero span.
    size_t i = 1;
    while (k[i].time <= time)
        ++i;
    const Key& a = k[i - 1];
    const Key& b = k[i];
    // From value 10 at 1 s to 20 at 3 s with InQuad, time 2 gives u = 0.5, e = 0.25 and a result
    // of 12.5.
    const float u = (time - a.time) / (b.time - a.time);
    const float e = b.ease ? b.ease(u) : u;
    out[0] = Lerp(a.value[0], b.value[0], e);
    out[1] = Lerp(a.value[1], b.value[1], e);
}

int AnimatorController::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& data,
                                                                    std::string_view where) {
    auto fail = [&](std::string_view what) {
        Log::Error("[Animator] {}: {}", where, what);
        return nullptr;
    };
    if (!data.is_object()) return fail("a controller must be a JSON object");
    auto list = data.find("states");
    if (list == data.end() || !list->is_array() || list->empty())
        return fail("\"states\" must be a list of states");

    auto c = std::make_shared<AnimatorController>();
    // Names first, so triggers and "next" may point forwards.
    for (const Json& s : *list) {
        State state;
        if (s.is_object() && s.contains("name") && s["name"].is_string())
            state.name = s["name"].get<std::string>();
        // A missing name, a name that is no string and an empty one all end up here.
        if (state.name.empty()) return fail("every state needs a \"name\"");
        // Find returns the first match, so a second state of the same name could never be reached
        // by it.
        if (c->Find(state.name) >= 0) return fail(fmt::format("two states are named \"{}\"", state.name));
        c->states_.push_back(std::move(state));
    }
    // Gives -1 for a bad reference, the same value that State::next holds when there is no next
    // state.
    auto stateRef = [&](const Json& v, const std::string& context) -> int {
        const int index = v.is_string() ? c->Find(v.get<std::string>()) : -1;
        if (index < 0) Log::Error("[Animator] {}: {} names no state; ignored", where, context);
        return index;
    };
    auto triggers = [&](const Json& map, const std::string& context,
                        std::vector<std::pair<std::string, int>>& out) {
        if (!map.is_object())
            return Log::Error("[Animator] {}: {} must map trigger names to states", where, context);
        for (auto it = map.begin(); it != map.end(); ++it)
            if (int to = stateRef(it.value(), context + " trigger \"" + it.key() + "\""); to >= 0)
                out.emplace_back(it.key(), to);
    };

    for (size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        // Indices line up because the first pass added exactly one state per list entry or gave
        // up.
        State& state = c->states_[i];
        const std::string context = "state \"" + state.name + "\"";
        float lastKey = 0;
        for (const TrackName& name : kTracks) {
            auto keys = s.find(name.field);
            if (keys == s.end()) continue;
            Track track{name.property, {}};
            if (!keys->is_array() || keys->empty()) {
                Log::Error("[Animator] {}: {} \"{}\" must be a list of keys", where, context, name.field);
                continue;
            }
            for (const Json& k : *keys) {
                Key key;
                // The size checks come before the indexing, and ParseValue runs last, once the
                // key's shape is known.
                const bool shaped = k.is_array() && (k.size() == 2 || k.size() == 3) && k[0].is_number() &&
                                    ParseValue(k[1], name, key.value);
                if (!shaped) {
                    Log::Error("[Animator] {}: {} \"{}\" key {} should be [time, value(, \"Ease\")]", where,
                               context, name.field, k.dump());
                    continue;
                }
                key.time = k[0].get<float>();
                if (k.size() == 3) {
                    key.ease = k[2].is_string() ? EaseByName(k[2].get<std::string>()) : nullptr;
                    if (!key.ease)
                        Log::Error("[Animator] {}: {} unknown easing {}; linear used", where, context,
                                   k[2].dump());
                }
                track.keys.push_back(key);
            }
            // Drops a track whose keys were all rejected, since Sample reads the first key
            // unconditionally.
            if (track.keys.empty()) continue;
            // Stable, so keys with equal times keep their written order, which decides the value
            // before and after a jump.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Key& a, const Key& b) { return a.time < b.time; });
            lastKey = std::max(lastKey, track.keys.back().time);
            state.tracks.push_back(std::move(track));
        }
        // A given length wins over the keys, even when shorter, and a negative one becomes 0.
        // Otherwise the latest key of any track counts: scale ending at 0.3 and alpha at 0.5 give
        // 0.5.
        state.length = s.contains("length") && s["length"].is_number()
                           ? std::max(0.0f, s["length"].get<float>())
                           : lastKey;
        if (s.contains("speed") && s["speed"].is_number()) state.speed = s["speed"].get<float>();
        if (s.contains("loop") && s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
        if (s.contains("event") && s["event"].is_string()) state.event = s["event"].get<std::string>();
        if (s.contains("next")) state.next = stateRef(s["next"], context + " \"next\"");
        if (s.contains("triggers")) triggers(s["triggers"], context, state.triggers);
    }
    if (data.contains("any")) triggers(data["any"], "\"any\"", c->any_);
    if (data.contains("default")) {
        const int d = stateRef(data["default"], "\"default\"");
        // A bad default falls back to the first state, which exists because an empty list was
        // refused above.
        c->default_ = d >= 0 ? d : 0;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (auto text = Resources::LoadText(path)) {
        // With exceptions turned off, malformed text comes back as a discarded value instead of a
        // throw.
        const Json parsed = Json::parse(*text, nullptr, false);
        if (parsed.is_discarded())
            Log::Error("[Animator] \"{}\" is not valid JSON", path);
        else
            controller = Parse(parsed, path);
    } else {
        Log::Error("[Animator] no controller at \"{}\"", path);
    }
    // A failure is stored as well, so a bad path is read and logged once until ClearCache.
    cache.emplace(std::string(path), controller);
    return controller;
}

// Controllers already handed out live on through their shared pointers; only later Load calls read
// the data again.
void AnimatorController::ClearCache() {
    Cache().clear();
}

} // namespace cw
