// A downloaded patch file: opened as a package and every entry read, as the resource loader does.
#include "startup/AssetPackage.hpp"

#include "engine/core/Log.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<cw::AssetPackage> package =
        cw::AssetPackage::Open(std::string(reinterpret_cast<const char*>(data), size));
    if (!package) return 0;
    for (const std::string& entry : package->Entries())
        (void)package->Read(entry);
    constexpr std::array<std::string_view, 3> extensions = {".json", ".txt", ""};
    (void)package->Find("Node", extensions);
    return 0;
}
