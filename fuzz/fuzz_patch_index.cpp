// An update reply or a local index file: parsed as the update check does, its patch names checked
// against the download folder, the choice of patches and the index written back.
#include "startup/PatchIndex.hpp"

#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "crumbwise-fuzz-update";
    const nlohmann::json reply = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!reply.is_object()) return 0;
    // The reply's "P" as the check reads it, or the whole text as a local index.
    auto p = reply.find("P");
    const nlohmann::json& index = p != reply.end() && p->is_object() ? *p : reply;
    const cw::PatchIndex newer = cw::PatchIndex::FromJson(index, 7, folder);
    const cw::PatchIndex local = cw::PatchIndex::FromJson(reply, 7, folder);
    (void)newer.TotalPatchSize();
    for (const auto& [name, patch] : cw::PatchIndex::FilterUpdatePatch(local, newer))
        (void)cw::PatchIndex::IsSafeFileName(name, folder);
    (void)newer.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
