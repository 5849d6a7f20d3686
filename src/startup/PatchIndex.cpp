/*
 * Converts a patch index between JSON and memory, works out which entries have to be installed and
 * checks the files on disk against the list. FromJson accepts both the platform's answer and the
 * saved index file, and drops names that IsSafeFileName refuses, so the names it yields can be
 * joined to the folder directly. FilterUpdatePatch compares two indexes, while VerifyPatches
 * compares one with the folder. An empty MD5 marks a deletion, which the size sum, the filter and
 * the check each handle separately.
 */
#include "startup/PatchIndex.hpp"

#include "foundations/MD5Util.hpp"
#include "startup/UpdateManager.hpp"

#include "engine/core/Log.hpp"

#include <exception>

namespace cw {
namespace {

using Json = nlohmann::json;

int OptInt(const Json& o, const char* key, int def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int>() : def;
}

float OptFloat(const Json& o, const char* key, float def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : def;
}

std::string OptString(const Json& o, const char* key, std::string_view def) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string(def);
}

} // namespace

float PatchIndex::TotalPatchSize() const {
    float total = 0;
    // Deletions are skipped whatever Size they carry: 1.5 and 2 plus a deletion listed at 4 give
    // 3.5.
    for (const auto& [name, patch] : Patches)
        if (!patch.NeedDelete()) total += patch.Size;
    return total;
}

PatchIndex PatchIndex::FromJson(const Json& object, int defaultVersion, const std::filesystem::path& folder) {
    PatchIndex index;
    if (!object.is_object()) return index;
    index.Version = OptInt(object, "Version", defaultVersion);
    index.PatchVersion = OptInt(object, "PatchVersion", 0);
    // The index file keeps the base under "PatchBaseURL", the platform sends it as "URL".
    index.PatchBaseURL = OptString(object, "URL", OptString(object, "PatchBaseURL", ""));
    // ToJson does not write "Info", so an index read back from its own output gets the default
    // text here.
    index.PatchInfo = OptString(object, "Info", kDefaultInfo);
    auto patches = object.find("Patches");
    if (patches == object.end() || !patches->is_object()) return index;
    for (const auto& [name, entry] : patches->items()) {
        if (!IsSafeFileName(name, folder)) {
            Log::Error("[UpdateManager] 补丁文件名不安全，已忽略: \"{}\"", name);
            continue;
        }
        // An entry that is not an object, or has no string "MD5", keeps the empty default and is
        // therefore a deletion.
        Patch patch;
        if (entry.is_object()) {
            patch.Version = OptInt(entry, "Version", 0);
            patch.Size = OptFloat(entry, "Size", 0);
            patch.MD5 = OptString(entry, "MD5", "");
        }
        index.Patches[name] = patch;
    }
    return index;
}

Json PatchIndex::ToJson() const {
    Json patches = Json::object();
    for (const auto& [name, patch] : Patches)
        patches[name] = {{"Version", patch.Version}, {"Size", patch.Size}, {"MD5", patch.MD5}};
    return {{"Version", Version},
            {"PatchVersion", PatchVersion},
            {"PatchBaseURL", PatchBaseURL},
            {"Patches", patches}};
}

std::vector<std::pair<std::string, Patch>> PatchIndex::FilterUpdatePatch(const PatchIndex& local,
                                                                         const PatchIndex& newer) {
    std::vector<std::pair<std::string, Patch>> chosen;
    for (const auto& [name, patch] : newer.Patches) {
        auto have = local.Patches.find(name);
        // With version 2 installed, an offered 3 is chosen and an offered 2 is not, even if its
        // MD5 differs. A deletion is chosen even when the local index does not list the file.
        if (have == local.Patches.end() || patch.NeedDelete() || have->second.Version < patch.Version)
            chosen.emplace_back(name, patch);
    }
    return chosen;
}

bool PatchIndex::VerifyPatches(const std::filesystem::path& folder) const {
    // A problem only clears this flag and the loop goes on, so that the log names each bad entry,
    // not just the first.
    bool ok = true;
    for (const auto& [name, patch] : Patches) {
        const std::filesystem::path file = folder / name;
        std::error_code ec;
        // symlink_status does not follow links, so a link in place of a patch counts as missing.
        const bool exists = std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec));
        if (patch.NeedDelete()) {
            if (exists) {
                Log::Warning("[UpdateManager] 应删除的补丁仍存在: {}", name);
                ok = false;
            }
            continue;
        }
        if (!exists) {
            Log::Warning("[UpdateManager] 补丁缺失: {}", name);
            ok = false;
            continue;
        }
        try {
            if (!MD5Util::EqualIgnoreCase(MD5Util::GetMD5ForFile(file), patch.MD5)) {
                Log::Warning("[UpdateManager] 补丁校验失败: {}", name);
                ok = false;
            }
        } catch (const std::exception& e) {
            Log::Warning("[UpdateManager] 补丁无法读取: {} ({})", name, e.what());
            ok = false;
        }
    }
    return ok;
}

bool PatchIndex::IsSafeFileName(std::string_view name, const std::filesystem::path& folder) {
    if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
        name == UpdateManager::INDEX_FILE_NAME)
        return false;
    // The unsigned type matters: as negative chars, the bytes of non-ASCII UTF-8 names would fall
    // below 0x20 and be refused.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // A folder that does not exist yet keeps its trailing separator.
    if (!base.has_filename()) base = base.parent_path();
    // Resolving the joined path follows links, so a name that is a link to another folder gets a
    // different parent and is refused.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder / std::string(name), ec);
    return !ec && resolved.parent_path() == base;
}

} // namespace cw
