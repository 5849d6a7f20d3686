/*
 * Loads images by path and turns them into textures on demand. SourceOf keeps a file's bytes and
 * size; Get picks a raster size, looks the texture up by a key of path, size step and grey flag,
 * and on a miss decodes it and hands it to Store. EndFrame advances the clock that lastUsed is
 * measured against, so it belongs once at the end of each frame. A returned pointer is good only
 * until its entry is evicted or cleared, so ask again each frame instead of keeping it.
 */
#include "engine/render/TextureCache.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace cw {
namespace {

// Neighbouring buckets differ by the fourth root of 2, about 1.19 times.
constexpr int kBucketsPerDoubling = 4;
constexpr int kMinBucket = -6 * kBucketsPerDoubling; // 1/64 of the image's own size
constexpr int kMaxBucket = 4 * kBucketsPerDoubling;  // 16 times
constexpr int kMaxTextureSide = 4096;
constexpr uint64_t kEvictAfterFrames = 600;
constexpr uint64_t kEvictEveryFrames = 120;

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Desaturated and a little flattened towards a light grey: reads as "not available" on any colour.
SDL_Surface* Greyed(SDL_Surface* source) {
    // Works on a converted copy, so the source is untouched and the caller has two surfaces to
    // free.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them beyond the width.
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const float r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
            // Black becomes 51 and white about 230, so the value fits its 8 bits when shifted into
            // each channel below.
            const auto v = static_cast<uint32_t>(std::lround(lum * 0.7f + 170.0f * 0.3f));
            row[x] = (p & 0xff000000u) | (v << 16) | (v << 8) | v;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

TextureCache* g_current = nullptr;

} // namespace

// The newest cache becomes the current one and remembers the one it displaced, which the
// destructor brings back.
TextureCache::TextureCache(RenderDevice& device) : device_(device), previous_(g_current) {
    g_current = this;
}

TextureCache::~TextureCache() {
    // The device must still be alive here, because the textures belong to its renderer.
    Clear();
    if (g_current == this) g_current = previous_;
}

TextureCache* TextureCache::Current() {
    return g_current;
}

int TextureCache::Bucket(float scale) {
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(scale > 0)) return kMinBucket;
    // Rounding up means the raster is normally shrunk, not enlarged: scale 1.1 gives 0.55, so
    // bucket 1, about 1.19. The small subtraction keeps float noise on an exact step from pushing
    // it into the next bucket.
    const int k = static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerDoubling - 1e-3));
    return std::clamp(k, kMinBucket, kMaxBucket);
}

float TextureCache::BucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / kBucketsPerDoubling);
}

TextureCache::Source& TextureCache::SourceOf(std::string_view path) {
    auto it = sources_.find(std::string(path));
    if (it != sources_.end()) return it->second;
    Source source;
    // Stays true unless the decoding below succeeds. Failures are stored too, so a bad path is
    // searched for and logged once, not on every draw.
    source.missing = true;
    if (auto file = Resources::Find(path, {".svg", ".png", ""})) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        source.bytes = buffer.str();
        source.svg = EndsWith(file->string(), ".svg");
        // The stream reads the stored bytes in place, and closing it leaves them alone.
        SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
        // This decode serves only to learn the image's own size; the surface is freed and the
        // bytes are kept for Get.
        SDL_Surface* s = source.svg ? IMG_LoadSizedSVG_RW(rw, 0, 0) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
        if (s) {
            source.width = s->w;
            source.height = s->h;
            source.missing = false;
            SDL_FreeSurface(s);
        } else {
            Log::Error("[Render] cannot read sprite \"{}\": {}", path, IMG_GetError());
        }
    } else {
        Log::Error("[Render] no sprite \"{}\"", path);
    }
    return sources_.emplace(std::string(path), std::move(source)).first->second;
}

std::optional<Vector2> TextureCache::NativeSize(std::string_view path) {
    const Source& s = SourceOf(path);
    if (s.missing) return std::nullopt;
    return Vector2(static_cast<float>(s.width), static_cast<float>(s.height));
}

const Texture* TextureCache::Get(std::string_view path, float pixelWidth, float pixelHeight, bool grey) {
    Source& source = SourceOf(path);
    if (source.missing) return nullptr;
    std::string key(path);
    int width = source.width, height = source.height;
    if (source.svg) {
        // The larger ratio covers both sides. A 100 by 100 SVG wanted at 150 by 120 gives 1.5,
        // which is bucket 3, so it is rasterised at 168 by 168.
        float scale = std::max(pixelWidth / source.width, pixelHeight / source.height);
        int bucket = Bucket(scale);
        // Steps down until the longer side fits: for a 1000 pixel source bucket 8 gives 4000,
        // while bucket 9 would pass 4096.
        while (bucket > kMinBucket &&
               std::max(source.width, source.height) * BucketScale(bucket) > kMaxTextureSide)
            --bucket;
        scale = BucketScale(bucket);
        width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
        height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
        // Requests that fall in the same bucket share one texture. Other images have no such
        // suffix, as they are decoded at their own size whatever was asked.
        key += "@" + std::to_string(bucket);
    }
    if (grey) key += "#grey";
    if (auto it = textures_.find(key); it != textures_.end()) {
        // Marking the use here is what keeps a texture from being evicted.
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    SDL_Surface* surface = nullptr;
    // A null device skips decoding, yet Store still makes an entry with the planned size, so
    // callers get the same sizes.
    if (!device_.IsNull()) {
        SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
        surface = source.svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
        if (!surface) {
            Log::Error("[Render] cannot rasterise \"{}\" at {}x{}: {}", path, width, height, IMG_GetError());
            return nullptr;
        }
        if (grey) {
            SDL_Surface* g = Greyed(surface);
            SDL_FreeSurface(surface);
            surface = g;
        }
    }
    const Texture* t = Store(key, path, surface, width, height);
    // The texture has its own copy of the pixels by now, and SDL accepts a null surface here.
    SDL_FreeSurface(surface);
    return t;
}

const Texture* TextureCache::Store(const std::string& key, std::string_view label, SDL_Surface* surface,
                                   int width, int height) {
    Entry entry;
    entry.texture.native = device_.MakeTexture(surface);
    entry.texture.width = surface ? surface->w : width;
    entry.texture.height = surface ? surface->h : height;
    entry.texture.label = std::string(label);
    entry.lastUsed = frame_;
    // Get and GetOrMake look the key up first, so no live SDL texture is overwritten here.
    return &textures_.insert_or_assign(key, std::move(entry)).first->second.texture;
}

const Texture* TextureCache::White() {
    // Being opaque white, it takes on exactly the tint it is drawn with.
    return GetOrMake("#white", "", 4, 4, [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) SDL_FillRect(s, nullptr, 0xffffffffu);
        return s;
    });
}

const Texture* TextureCache::GetOrMake(const std::string& key, std::string_view label, int width, int height,
                                       const std::function<SDL_Surface*()>& make) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    // `make` runs only on a miss with a real device, and the surface it returns is freed here, so
    // it must hand over one it does not keep.
    SDL_Surface* surface = device_.IsNull() ? nullptr : make();
    const Texture* t = Store(key, label, surface, width, height);
    SDL_FreeSurface(surface);
    return t;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kEvictEveryFrames != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Adding on the left avoids an unsigned wrap during the first 600 frames. A texture last
        // used in frame 10 is past its time after 610 and goes at the next sweep, frame 720.
        if (it->second.lastUsed + kEvictAfterFrames < frame_) {
            if (it->second.texture.native) SDL_DestroyTexture(it->second.texture.native);
            // Erasing returns the next entry, so the iterator is not advanced in this branch.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The sources stay, so a later Get decodes from memory without reading the file again.
void TextureCache::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture.native) SDL_DestroyTexture(entry.texture.native);
    textures_.clear();
}

} // namespace cw
