#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/render/Screenshot.hpp"

#include <SDL_rect.h>
#include <SDL_render.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace cw {

// A picture ready to draw. On the null backend it has a size but no SDL texture.
struct Texture {
    SDL_Texture* native = nullptr;
    int width = 0;
    int height = 0;
    std::string label; // resource path or text: names the draw in records and logs
};

// One draw as a test sees it.
struct DrawRecord {
    std::string label;
    Rect dst; // game view pixels, y down
    Color color;
    std::optional<Rect> clip; // the clip in force, if any
};

// Draws into the game view: an SDL renderer, or nothing at all (the null backend of headless runs,
// which still measures and records). Coordinates are game view pixels, y down.
class RenderDevice {
public:
    static std::unique_ptr<RenderDevice> CreateNull();
    // The window's renderer: software when asked (byte-identical output), else SDL's best.
    static std::unique_ptr<RenderDevice> Create(SDL_Window* window, bool software, bool vsync,
                                                std::string* error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool IsNull() const { return renderer_ == nullptr; }
    SDL_Renderer* Native() const { return renderer_; }
    const std::string& Name() const { return name_; }
    // Drawable pixels of the whole window (what the null backend was told).
    int OutputWidth() const;
    int OutputHeight() const;
    void SetNullOutputSize(int width, int height);

    // Clears the window to `bars` (with `backdrop` drawn at `backdropRect` over the window, tinted),
    // then the game view `view` to `background`; later draws are relative to it.
    void BeginFrame(const SDL_Rect& view, Color bars, Color background, const Texture* backdrop = nullptr,
                    const Rect& backdropRect = {}, Color backdropTint = {});
    void Draw(const Texture& texture, const SDL_Rect* source, const Rect& dst, Color tint,
              float angleDegrees = 0, bool flipX = false, bool flipY = false);
    // Textured triangles (filled images); `texture` may have no SDL texture on the null backend.
    void DrawGeometry(const Texture& texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices);
    void FillRect(const Rect& dst, Color color);
    // Fills the window around the game view (the bars or the backdrop beside it) with `color`, so a
    // dim over the whole game darkens the picture beside it too. Nothing is drawn under a clip.
    void FillOutsideView(Color color);
    // Clips later draws to `clip` intersected with the current clip, until the matching PopClip.
    void PushClip(const Rect& clip);
    void PopClip();
    const Rect* CurrentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }
    // Whether a draw at `dst` could show at all (inside the view and the clip).
    bool Visible(const Rect& dst) const;

    // An SDL texture for `surface` (blended, linear scaling); nullptr on the null backend.
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    // The whole window as drawn so far this frame; call before Present.
    std::optional<Screenshot> ReadPixels();
    void Present();

    // While set, every draw is also appended to `records`.
    void SetRecorder(std::vector<DrawRecord>* records) { recorder_ = records; }
    int DrawCount() const { return drawCount_; }

private:
    RenderDevice() = default;
    void Record(const std::string& label, const Rect& dst, Color color);
    void ApplyClip();

    SDL_Renderer* renderer_ = nullptr;
    std::string name_ = "null";
    int nullWidth_ = 0;
    int nullHeight_ = 0;
    SDL_Rect view_{0, 0, 0, 0};
    std::vector<Rect> clips_;
    std::vector<DrawRecord>* recorder_ = nullptr;
    int drawCount_ = 0;
};

SDL_Color ToSdl(Color c);

} // namespace cw
