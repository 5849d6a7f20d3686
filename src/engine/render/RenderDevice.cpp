/*
 * Wraps one SDL renderer, or none, behind calls that take game view pixels. BeginFrame sets the
 * view, empties the clip stack and zeroes the draw count. Draws and fills then go through Record
 * first and reach SDL only if there is a renderer, so a null device counts and records the same
 * draws. The top of the clip stack is already cut to the clips below it, and ApplyClip copies it
 * to SDL. Methods that widen the viewport to the whole window put view_ back before they return.
 */
#include "engine/render/RenderDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

// Clamping comes first so the rounded value fits a byte and the cast cannot wrap; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SDL_FRect ToFRect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

std::unique_ptr<RenderDevice> RenderDevice::CreateNull() {
    return std::unique_ptr<RenderDevice>(new RenderDevice());
}

std::unique_ptr<RenderDevice> RenderDevice::Create(SDL_Window* window, bool software, bool vsync,
                                                   std::string* error) {
    // The software renderer draws into the window's own framebuffer; without this hint SDL would
    // first open a test OpenGL window to decide how to back that framebuffer.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // When no accelerated renderer can be made, a plain software one is tried, and this time
    // without the vsync flag.
    if (!renderer && !software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice());
    // From here the device owns the renderer, and its destructor destroys it.
    device->renderer_ = renderer;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) device->name_ = info.name;
    // This mode applies to the fills only; textures carry their own blend mode, set in
    // MakeTexture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return device;
}

RenderDevice::~RenderDevice() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

int RenderDevice::OutputWidth() const {
    int w = nullWidth_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, nullptr);
    return w;
}

int RenderDevice::OutputHeight() const {
    int h = nullHeight_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, nullptr, &h);
    return h;
}

void RenderDevice::SetNullOutputSize(int width, int height) {
    nullWidth_ = width;
    nullHeight_ = height;
}

void RenderDevice::BeginFrame(const SDL_Rect& view, Color bars, Color background, const Texture* backdrop,
                              const Rect& backdropRect, Color backdropTint) {
    // These three are reset before the null check, so a device without a renderer also counts from
    // zero and can answer Visible.
    view_ = view;
    clips_.clear();
    drawCount_ = 0;
    if (!renderer_) return;
    // The backdrop is placed in window pixels, so the last frame's viewport and any clip left over
    // have to go first.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color b = ToSdl(bars);
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
    SDL_RenderClear(renderer_);
    if (backdrop && backdrop->native) {
        const SDL_Color t = ToSdl(backdropTint);
        // Only the tint's colour is used. Colour and alpha modulation stay on a texture between
        // draws, so both are set each time.
        SDL_SetTextureColorMod(backdrop->native, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(backdrop->native, 255);
        const SDL_FRect d = ToFRect(backdropRect);
        SDL_RenderCopyF(renderer_, backdrop->native, nullptr, &d);
    }
    SDL_RenderSetViewport(renderer_, &view_);
    const SDL_Color bg = ToSdl(background);
    // With blending off the background replaces the backdrop under the view outright; blending
    // comes back for the frame's translucent fills.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_Rect all{0, 0, view.w, view.h};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The count rises with or without a recorder. The clip is stored by value, so a record stays
// correct after the clip is popped.
void RenderDevice::Record(const std::string& label, const Rect& dst, Color color) {
    ++drawCount_;
    if (recorder_)
        recorder_->push_back(
            {label, dst, color, clips_.empty() ? std::nullopt : std::optional(clips_.back())});
}

bool RenderDevice::Visible(const Rect& dst) const {
    // The view starts at 0,0 here because `dst` is relative to the view, not to the window.
    const Rect view(0, 0, static_cast<float>(view_.w), static_cast<float>(view_.h));
    if (!dst.Overlaps(view)) return false;
    return clips_.empty() || dst.Overlaps(clips_.back());
}

void RenderDevice::Draw(const Texture& texture, const SDL_Rect* source, const Rect& dst, Color tint,
                        float angleDegrees, bool flipX, bool flipY) {
    // Transparent or empty draws leave before Record, so they are neither counted nor recorded.
    if (tint.a <= 0 || dst.width <= 0 || dst.height <= 0) return;
    Record(texture.label, dst, tint);
    if (!renderer_ || !texture.native) return;
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture.native, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.native, c.a);
    const SDL_FRect d = ToFRect(dst);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The rotated copy is needed only for an angle or a flip; its null centre makes SDL turn the
    // picture about the middle of `d`, clockwise for positive degrees.
    if (angleDegrees == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture.native, source, &d);
    } else {
        SDL_RenderCopyExF(renderer_, texture.native, source, &d, angleDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void RenderDevice::DrawGeometry(const Texture& texture, const std::vector<SDL_Vertex>& vertices,
                                const std::vector<int>& indices) {
    if (vertices.empty()) return;
    // A record holds one rectangle and one colour, so the mesh is noted by its bounding box and
    // its first vertex's colour.
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    const SDL_Color c = vertices[0].color;
    Record(texture.label, Rect::MinMax({x0, y0}, {x1, y1}),
           Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
    if (!renderer_ || !texture.native) return;
    // Draw may have left a tint on this texture; here the colour comes from the vertices alone.
    SDL_SetTextureColorMod(texture.native, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.native, 255);
    SDL_RenderGeometry(renderer_, texture.native, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void RenderDevice::FillRect(const Rect& dst, Color color) {
    if (color.a <= 0 || dst.width <= 0 || dst.height <= 0) return;
    Record("", dst, color);
    if (!renderer_) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect d = ToFRect(dst);
    SDL_RenderFillRectF(renderer_, &d);
}

void RenderDevice::FillOutsideView(Color color) {
    // A clip confines drawing to part of the view, so the area around the view is left alone while
    // one is in force.
    if (color.a <= 0 || !clips_.empty()) return;
    const float w = static_cast<float>(OutputWidth()), h = static_cast<float>(OutputHeight());
    const float x0 = static_cast<float>(view_.x), y0 = static_cast<float>(view_.y);
    const float x1 = x0 + view_.w, y1 = y0 + view_.h;
    // Window pixels: above, below, left and right of the view.
    const Rect parts[] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
    if (renderer_) {
        // The strips are in window pixels. For a 1000 pixel wide window with the view at x 100 and
        // 800 wide, the left strip spans 0 to 100 and the right one 900 to 1000.
        SDL_RenderSetViewport(renderer_, nullptr);
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    }
    for (const Rect& part : parts) {
        if (part.width <= 0 || part.height <= 0) continue;
        // Records use view coordinates, so in that example the left strip is noted at x -100.
        Record("outside view", {part.x - x0, part.y - y0, part.width, part.height}, color);
        if (!renderer_) continue;
        const SDL_FRect d = ToFRect(part);
        SDL_RenderFillRectF(renderer_, &d);
    }
    if (renderer_) SDL_RenderSetViewport(renderer_, &view_);
}

void RenderDevice::PushClip(const Rect& clip) {
    // Storing the intersection means an inner clip cannot reach outside its outer one, and popping
    // needs no recomputation.
    clips_.push_back(clips_.empty() ? clip : Rect::Intersect(clips_.back(), clip));
    ApplyClip();
}

void RenderDevice::PopClip() {
    // Popping an empty stack does nothing, and ApplyClip then turns clipping off.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderDevice::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // An empty SDL clip rectangle means "no clipping": keep a 0-sized clip off screen instead.
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    // Edges round outwards so that partly covered pixels stay visible: a clip from 10.4 to 20.2
    // becomes 10 to 21.
    const int x1 = static_cast<int>(std::ceil(c.xMax())), y1 = static_cast<int>(std::ceil(c.yMax()));
    SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// The surface is only read and still belongs to the caller, who also takes charge of the returned
// texture.
SDL_Texture* RenderDevice::MakeTexture(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::optional<Screenshot> RenderDevice::ReadPixels() {
    if (!renderer_) return std::nullopt;
    Screenshot shot;
    shot.width = OutputWidth();
    shot.height = OutputHeight();
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    // The buffer is sized for the whole window, so the viewport is widened to match for the read.
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(),
                                        shot.width * 4);
    // View and clip are put back before the result is checked, so a failed read does not disturb
    // later draws.
    SDL_RenderSetViewport(renderer_, &view_);
    ApplyClip();
    if (rc != 0) return std::nullopt;
    return shot;
}

void RenderDevice::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

} // namespace cw
