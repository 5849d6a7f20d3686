/*
 * Turns resource paths into shared clip records holding a sound's length, rate and channel count,
 * with no samples kept. Load resolves the path, looks in a process-wide cache and otherwise lets
 * Probe measure the file through the WAV or Ogg reader. Playback code takes the length from here,
 * so it needs no sound device to know when a clip ends.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace cw {
namespace {

std::map<std::string, AudioClipRef, std::less<>>& Cache() {
    static std::map<std::string, AudioClipRef, std::less<>> cache;
    return cache;
}

// Goes from the highest byte down, so the first byte ends up lowest: 44 AC 00 00 (hex) gives
// 0xAC44, which is 44100.
uint64_t ReadLe(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

struct Format {
    double length;
    int frequency;
    int channels;
};

std::optional<Format> ProbeWav(const std::filesystem::path& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &bytes)) return std::nullopt;
    // Only the spec and the byte count are needed, so the samples are freed before any of the
    // checks can return.
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return std::nullopt;
    // A frame is one sample for every channel. 16-bit stereo has 4 bytes a frame, so 176400 bytes
    // at 44100 Hz are 44100 frames, or 1 second; a partial last frame is dropped.
    return Format{static_cast<double>(bytes / frameBytes) / wav.freq, wav.freq, wav.channels};
}

// Ogg Vorbis: rate and channels from the identification header on the first page, the sample count
// from the granule position of the last page.
std::optional<Format> ProbeOgg(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The size test runs first: it keeps data[26] in range and the unsigned size() - 27 below from
    // wrapping.
    if (data.size() < 58 || std::memcmp(data.data(), "OggS", 4) != 0) return std::nullopt;
    const size_t segments = data[26];
    // The first packet follows the 27 fixed header bytes and the segment table, whose size is byte
    // 26. With one segment it starts at 28, its channel count is at 39 and its rate at 40 to 43.
    const size_t packet = 27 + segments;
    if (data.size() < packet + 16 || data[packet] != 1 || std::memcmp(&data[packet + 1], "vorbis", 6) != 0)
        return std::nullopt;
    const int channels = data[packet + 11];
    const int rate = static_cast<int>(ReadLe(&data[packet + 12], 4));
    if (channels <= 0 || rate <= 0) return std::nullopt;
    // Searches backwards, so the first match is the last page. The first offset tried is size() -
    // 27, the last place a whole page header fits, which also keeps the granule read in bounds. A
    // granule of 88200 at 44100 Hz gives 2 seconds.
    for (size_t i = data.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
        const auto granule = static_cast<int64_t>(ReadLe(&data[i + 6], 8));
        if (granule < 0) continue; // -1: no packet ends on this page
        return Format{static_cast<double>(granule) / rate, rate, channels};
    }
    return std::nullopt;
}

} // namespace

AudioClipRef AudioClip::Probe(const std::filesystem::path& file, std::string_view path) {
    std::optional<Format> format = file.extension() == ".ogg" ? ProbeOgg(file) : ProbeWav(file);
    if (!format) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    const size_t slash = path.rfind('/');
    clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    clip->file = file;
    clip->length = format->length;
    clip->frequency = format->frequency;
    clip->channels = format->channels;
    return clip;
}

AudioClipRef AudioClip::Load(std::string_view path) {
    const auto file = Resources::Find(path, {".wav", ".ogg", ".WAV", ".OGG"});
    // Paths that resolve to the same file share one clip, which keeps the path it was first loaded
    // by. The "?" prefix keeps missing paths apart from file names.
    const std::string key = file ? file->string() : "?" + std::string(path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    AudioClipRef clip = file ? Probe(*file, path) : nullptr;
    if (!file)
        Log::Error("[Audio] no sound at \"{}\"", path);
    else if (!clip)
        Log::Error("[Audio] \"{}\" is not a WAV or OGG Vorbis sound", file->string());
    // Failures are stored as null too, so a bad sound is looked for and logged once until
    // ClearCache.
    cache.emplace(key, clip);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

// An absent field leaves the clip as it was, whereas an explicit null clears it.
void BindClip(FieldBinder& b, const char* name, AudioClipRef& clip) {
    if (!b.Has(name)) return;
    if (b.Raw()[name].is_null()) {
        clip.reset();
        return;
    }
    std::string path;
    b.Field(name, path);
    clip = path.empty() ? nullptr : AudioClip::Load(path);
}

} // namespace cw
