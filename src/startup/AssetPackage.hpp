#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// A patch package: a zip archive of named assets and scenes, read from memory through libzip.
class AssetPackage {
public:
    // The most one entry may unpack to: an archive's own size fields are not to be trusted.
    static constexpr size_t kMaxEntryBytes = 32 << 20;

    // Nothing when the bytes are not a readable zip archive.
    static std::unique_ptr<AssetPackage> Open(std::string bytes);
    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    // Entry names inside the archive ("Prefabs/Node.json", "Map.json").
    const std::vector<std::string>& Entries() const { return entries_; }
    // The first entry whose file name is `stem` followed by one of `extensions` ("" matches a bare name).
    std::optional<std::string> Find(std::string_view stem,
                                    std::span<const std::string_view> extensions) const;
    // The entry's bytes; nothing when it is missing, cannot be read or unpacks past kMaxEntryBytes.
    std::optional<std::string> Read(const std::string& entry) const;

private:
    AssetPackage() = default;

    struct Zip;
    std::unique_ptr<Zip> zip_;
    std::string bytes_;
    std::vector<std::string> entries_;
};

} // namespace cw
