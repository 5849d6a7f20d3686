// A reply of the game-service platform as the network could bring it: read as every API call's
// callback reads it, the result written back out as the callers keep it.
#include "client/StrataCenter.hpp"

#include "engine/core/Log.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    cw::StrataCenter::Answer(
        std::nullopt, body,
        [](const std::optional<std::string>&, const std::optional<std::string>& err, const cw::JToken& ret) {
            if (err) (void)err->size();
            (void)ret.ToString();
        });
    return 0;
}
