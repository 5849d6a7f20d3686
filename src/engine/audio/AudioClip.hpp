#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace cw {

class FieldBinder;

// A sound addressed by resource path without extension ("Sounds/swap"): a WAV or OGG Vorbis file.
// Its length is read from the file itself, so sounds time the same with or without a sound device.
struct AudioClip {
    std::string name; // last part of the path, as the game names clips
    std::string path;
    std::filesystem::path file;
    double length = 0; // seconds
    int frequency = 0;
    int channels = 0;

    // The clip at a resource path (.wav or .ogg), cached by file; nullptr (logged once) when missing
    // or unreadable.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    // Reads a file's format and length; nullptr when it is not a WAV or OGG Vorbis file.
    static std::shared_ptr<const AudioClip> Probe(const std::filesystem::path& file, std::string_view path);
    static void ClearCache();
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Binds a clip field of a template: the field holds the clip's resource path ("" or null: no clip).
void BindClip(FieldBinder& b, const char* name, AudioClipRef& clip);

} // namespace cw
