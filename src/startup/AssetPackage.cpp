/*
 * Opens a zip archive held in memory, lists its entry names once, and then finds and unpacks
 * entries on request. The package owns both the bytes and the libzip archive that reads from them.
 * Find turns a bare file name into a full entry name, which Read then takes. Failures come back as
 * null or an empty optional, not as exceptions from this code.
 */
#include "startup/AssetPackage.hpp"

#include "engine/core/Log.hpp"

#include <zip.h>

namespace cw {

// Defined here so that the header needs no libzip. zip_discard closes the archive without writing
// anything back.
struct AssetPackage::Zip {
    zip_t* archive = nullptr;
    ~Zip() {
        if (archive) zip_discard(archive);
    }
};

// Must stay in this file, because the unique_ptr can destroy Zip only where its definition is
// known.
AssetPackage::~AssetPackage() = default;

std::unique_ptr<AssetPackage> AssetPackage::Open(std::string bytes) {
    std::unique_ptr<AssetPackage> package(new AssetPackage());
    package->bytes_ = std::move(bytes);
    package->zip_ = std::make_unique<Zip>();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(package->bytes_.data(), package->bytes_.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    package->zip_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!package->zip_->archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and must be the one to free it.
        zip_source_free(source);
        return nullptr;
    }
    const zip_int64_t count = zip_get_num_entries(package->zip_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(package->zip_->archive, static_cast<zip_uint64_t>(i), 0))
            package->entries_.emplace_back(name);
    return package;
}

// For stem "Node" and extension ".json", "Prefabs/Node.json" is cut to "Node.json", leaving
// ".json", which matches. "Node2.json" leaves "2.json" and does not. Archive order decides between
// several matches, not the order of the extensions.
std::optional<std::string> AssetPackage::Find(std::string_view stem,
                                              std::span<const std::string_view> extensions) const {
    for (const std::string& entry : entries_) {
        const size_t slash = entry.find_last_of('/');
        const std::string_view file =
            std::string_view(entry).substr(slash == std::string::npos ? 0 : slash + 1);
        if (file.size() < stem.size() || file.substr(0, stem.size()) != stem) continue;
        const std::string_view rest = file.substr(stem.size());
        for (std::string_view ext : extensions)
            if (rest == ext) return entry;
    }
    return std::nullopt;
}

std::optional<std::string> AssetPackage::Read(const std::string& entry) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip_->archive, entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    if (stat.size > kMaxEntryBytes) {
        Log::Error("[ResManager] patch entry {} claims {} bytes; at most {} are read", entry, stat.size,
                   kMaxEntryBytes);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(zip_->archive, entry.c_str(), 0);
    if (!file) return std::nullopt;
    // Read in pieces up to the bound: the data may unpack to more than the header says.
    std::string data;
    // The bound was checked above, so a false header cannot make this reserve more than
    // kMaxEntryBytes.
    data.reserve(static_cast<size_t>(stat.size));
    char piece[64 * 1024];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, piece, sizeof piece);
        if (got < 0) ok = false;
        if (got <= 0) break;
        // Tested before the append, so data itself stays within the bound.
        if (data.size() + static_cast<size_t>(got) > kMaxEntryBytes) {
            Log::Error("[ResManager] patch entry {} unpacks past {} bytes", entry, kMaxEntryBytes);
            ok = false;
            break;
        }
        data.append(piece, static_cast<size_t>(got));
    }
    zip_fclose(file);
    // Data that ends short of the stated size, or runs past it, counts as unreadable, so a caller
    // gets the whole entry or nothing.
    if (!ok || data.size() != stat.size) return std::nullopt;
    return data;
}

} // namespace cw
