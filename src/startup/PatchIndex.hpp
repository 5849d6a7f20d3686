#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class UpdateType { NoUpdate = 0, MainPak = 1, Patch = 2 };

// One downloaded patch file as an index lists it. An entry without MD5 marks a file to remove.
struct Patch {
    int Version = 0;
    float Size = 0;
    std::string MD5;

    bool NeedDelete() const { return MD5.empty(); }
};

// The main package the platform offers instead of patches.
struct MainPakIndex {
    int Version = 10000;
    std::string URL;
    std::string Info;
};

// The patch files of one package version: what is installed (the local index) or what the platform
// offers (a new index).
class PatchIndex {
public:
    static constexpr std::string_view kDefaultInfo = "默认补丁包更新公告";

    int Version = -1;
    int PatchVersion = 0;
    // {0} the patch file name, {1} the patch's version.
    std::string PatchBaseURL;
    std::string PatchInfo = std::string(kDefaultInfo);
    std::map<std::string, Patch> Patches;

    // Size of the files to download (deletions weigh nothing).
    float TotalPatchSize() const;

    // Reads an index object; members that are missing or of the wrong type take their defaults. An
    // entry whose name could leave `folder` is logged and left out.
    static PatchIndex FromJson(const nlohmann::json& object, int defaultVersion,
                               const std::filesystem::path& folder);
    // The form the index file keeps.
    nlohmann::json ToJson() const;

    // The entries of `newer` to install: names `local` lacks, deletions, and newer versions.
    static std::vector<std::pair<std::string, Patch>> FilterUpdatePatch(const PatchIndex& local,
                                                                        const PatchIndex& newer);
    // Every listed file present with its MD5 (any letter case), every deletion gone.
    bool VerifyPatches(const std::filesystem::path& folder) const;

    // Whether `name`, a name from a downloaded index, names a file directly inside `folder`: no
    // separators, no "." or "..", not the index file itself, nothing that resolves elsewhere.
    static bool IsSafeFileName(std::string_view name, const std::filesystem::path& folder);
};

} // namespace cw
