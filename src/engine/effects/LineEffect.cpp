/*
 * Builds a jagged line between two points in the object's space and draws it as two strips of
 * triangles, a soft glow and then a solid core. Play and SetWorldPoints make a shape through Jag;
 * Update advances the clock, asks Jag for new shapes and ends the bolt. Draw turns the stored
 * points into screen pixels on each call, so the bolt follows its object and the camera.
 */
#include "engine/effects/LineEffect.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(LineEffect);

namespace {

// Frame times do not add up exactly: 0.2 s at 0.02 s a frame is ten frames.
constexpr double kTimeEpsilon = 1e-6;

// A vector too short to have a direction gives zero instead of a huge quotient; DrawStrip tests
// for that zero.
Vector2 Normalized(Vector2 v) {
    const float m = v.Magnitude();
    return m > 1e-6f ? v / m : Vector2(0, 0);
}

// A strip along `points` (screen pixels), `halfWidth` each side on the middle and narrower towards
// both ends, mitred at the bends. A soft strip fades from `color` on its centre line to nothing at
// its edges.
void DrawStrip(RenderDevice& device, const Texture& white, const std::vector<Vector2>& points,
               float halfWidth, Color color, bool soft) {
    const size_t n = points.size();
    // A glowWidth of 0 ends here, as does a bolt that has faded out fully.
    if (n < 2 || halfWidth <= 0 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    const SDL_Color edge = soft ? SDL_Color{c.r, c.g, c.b, 0} : c;
    const int across = soft ? 3 : 2; // left, (centre,) right
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(n * across);
    // Each stretch between two points takes across - 1 quads of six indices: a soft strip of 9
    // points has 27 vertices and 8 × 6 × 2 = 96 indices.
    indices.reserve((n - 1) * 6 * (across - 1));
    for (size_t i = 0; i < n; ++i) {
        const Vector2 in = i > 0 ? Normalized(points[i] - points[i - 1]) : Normalized(points[1] - points[0]);
        const Vector2 out = i + 1 < n ? Normalized(points[i + 1] - points[i]) : in;
        const Vector2 normal(-in.y, in.x);
        Vector2 miter = Normalized(Vector2(-(in.y + out.y), in.x + out.x));
        // The two directions cancel where the line doubles back on itself, so the incoming side's
        // normal stands in.
        if (miter == Vector2(0, 0)) miter = normal;
        // Longer at sharp bends so both sides keep their width; capped against spikes.
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        const float taper = 0.45f + 0.55f * std::sin(along * kPi);
        // The dot product is the cosine of half the bend. A right angle gives 0.71 and lengthens
        // the offset 1.41 times; the floor of 0.35 stops it at about 2.86 times.
        const float k = halfWidth * taper / std::max(0.35f, miter.x * normal.x + miter.y * normal.y);
        const Vector2 a = points[i] + miter * k, b = points[i] - miter * k;
        vertices.push_back({{a.x, a.y}, edge, {0.5f, 0.5f}});
        if (soft) vertices.push_back({{points[i].x, points[i].y}, c, {0.5f, 0.5f}});
        vertices.push_back({{b.x, b.y}, edge, {0.5f, 0.5f}});
        if (i + 1 == n) continue;
        for (int lane = 0; lane + 1 < across; ++lane) {
            // v is on this point's row and w is the same lane on the next. In a hard strip, point
            // 2 has v = 4 and w = 6, giving triangles 4, 5, 6 and 5, 7, 6.
            const int v = static_cast<int>(i) * across + lane, w = v + across;
            indices.insert(indices.end(), {v, v + 1, w, v + 1, w + 1, w});
        }
    }
    device.DrawGeometry(white, vertices, indices);
}

} // namespace

void LineEffect::Bind(FieldBinder& b, LineEffect& l) {
    BindSorting(b, l);
    b.Field("from", l.from);
    b.Field("to", l.to);
    b.Field("segments", l.segments);
    b.Field("jitter", l.jitter);
    b.Field("width", l.width);
    b.Field("color", l.color);
    b.Field("glowWidth", l.glowWidth);
    b.Field("glowColor", l.glowColor);
    b.Field("lifetime", l.lifetime);
    b.Field("fadeOut", l.fadeOut);
    b.Field("rejitter", l.rejitter);
    b.Field("playOnEnable", l.playOnEnable);
    b.Field("unscaledTime", l.unscaledTime);
    BindStopAction(b, l.stopAction);
}

// Place and turn the object before this call: the ends are stored in its space, so moving it later
// moves the bolt. The clock is not reset.
void LineEffect::SetWorldPoints(Vector3 start, Vector3 end) {
    from = gameObject()->InverseTransformPoint(start);
    to = gameObject()->InverseTransformPoint(end);
    Jag();
}

void LineEffect::Jag() {
    const int n = std::max(segments, 1);
    const Vector2 a = from.xy(), b = to.xy();
    // Ends that coincide give a zero direction, so all points fall on one spot.
    const Vector2 across = Normalized(Vector2(-(b - a).y, (b - a).x));
    points_.clear();
    points_.push_back(a);
    for (int i = 1; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float taper = std::sin(t * kPi); // no swing at the ends
        // With 8 segments and jitter 0.25, the first inner point has t = 0.125 and swings at most
        // 0.25 × 0.38, about 0.1; the middle one gets the full 0.25.
        points_.push_back(Vector2::Lerp(a, b, t) +
                          across * (Random::Presentation().Range(-jitter, jitter) * taper));
    }
    points_.push_back(b);
}

void LineEffect::Play() {
    time_ = 0;
    nextJag_ = rejitter;
    playing_ = true;
    Jag();
}

void LineEffect::Stop() {
    playing_ = false;
    points_.clear();
}

float LineEffect::Fade() const {
    if (!playing_) return 0;
    if (lifetime <= 0 || fadeOut <= 0) return 1;
    // With lifetime 0.2 and fadeOut 0.1, this is 1 until 0.1 s and 0.5 at 0.15 s. A fadeOut longer
    // than the lifetime starts below 1.
    return Clamp01(static_cast<float>((lifetime - time_) / fadeOut));
}

void LineEffect::OnEnable() {
    if (playOnEnable) Play();
}

void LineEffect::OnDisable() {
    Stop();
}

void LineEffect::Update() {
    if (!playing_) return;
    time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (lifetime > 0 && time_ >= lifetime - kTimeEpsilon) {
        // Stopped first, so the part already counts as finished when its stop action runs.
        Stop();
        Finished(*this, stopAction);
        return;
    }
    if (rejitter > 0 && time_ >= nextJag_ - kTimeEpsilon) {
        Jag();
        // Skips the intervals a long frame has passed, so it draws one new shape, not several. At
        // rejitter 0.05, a frame ending at 0.17 s moves the next from 0.05 to 0.2.
        while (nextJag_ <= time_ + kTimeEpsilon)
            nextJag_ += rejitter;
    }
}

void LineEffect::Draw(RenderContext& context) {
    if (!playing_ || points_.size() < 2 || !context.camera) return;
    const Camera& camera = *context.camera;
    std::vector<Vector2> screen;
    screen.reserve(points_.size());
    for (const Vector2& p : points_)
        screen.push_back(camera.WorldToScreenPoint(gameObject()->TransformPoint(Vector3(p.x, p.y, 0))).xy());
    const Vector3 lossy = gameObject()->LossyScale();
    // Widths are scaled by the mean of both axes: a scale of 2 by 1 widens the bolt 1.5 times.
    const float pixels = camera.PixelsPerUnit() * (std::abs(lossy.x) + std::abs(lossy.y)) / 2;
    const float fade = Fade();
    const Texture* white = context.textures.White();
    if (!white) return;
    Color glow = glowColor, core = color;
    glow.a *= fade;
    core.a *= fade;
    // The glow goes first so that the core lies on top of it.
    DrawStrip(context.device, *white, screen, glowWidth * pixels / 2, glow, true);
    DrawStrip(context.device, *white, screen, width * pixels / 2, core, false);
}

} // namespace cw
