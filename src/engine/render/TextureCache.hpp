#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/RenderDevice.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace cw {

// Sprite images by resource path ("Sprites/Cookies/blue" is assets/Sprites/Cookies/blue.svg or .png),
// turned into textures and kept while they are drawn. SVGs are rasterised at the size they are
// drawn, rounded up to a size bucket (steps of about 19%) so scale animations reuse a few textures.
class TextureCache {
public:
    explicit TextureCache(RenderDevice& device);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cache of the running presentation; nullptr when there is none.
    static TextureCache* Current();

    // The image's own size in pixels (an SVG's width and height); nullopt when there is no such sprite.
    std::optional<Vector2> NativeSize(std::string_view path);
    // The sprite for drawing at about `pixelWidth` x `pixelHeight`; `grey` gives the greyed look.
    // nullptr when there is no such sprite (logged once per path).
    const Texture* Get(std::string_view path, float pixelWidth, float pixelHeight, bool grey = false);
    // A plain white texture, tinted to draw solid shapes.
    const Texture* White();
    // A texture made by `make` the first time `key` is asked for (texts); the null backend
    // only keeps `width` x `height`.
    const Texture* GetOrMake(const std::string& key, std::string_view label, int width, int height,
                             const std::function<SDL_Surface*()>& make);

    // Forgets textures not drawn for a while; called once a frame.
    void EndFrame();
    void Clear();
    int Count() const { return static_cast<int>(textures_.size()); }
    // The size bucket a drawn scale falls in, and that bucket's scale (exposed for tests).
    static int Bucket(float scale);
    static float BucketScale(int bucket);

private:
    struct Source {
        bool svg = false;
        bool missing = false;
        std::string bytes;
        int width = 0;
        int height = 0;
    };
    struct Entry {
        Texture texture;
        uint64_t lastUsed = 0;
    };

    Source& SourceOf(std::string_view path);
    const Texture* Store(const std::string& key, std::string_view label, SDL_Surface* surface, int width,
                         int height);

    RenderDevice& device_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<std::string, Entry> textures_;
    uint64_t frame_ = 0;
    TextureCache* previous_ = nullptr;
};

} // namespace cw
