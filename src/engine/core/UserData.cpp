#include "engine/core/UserData.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace cw {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
};

State& S() {
    static State state;
    return state;
}

[[noreturn]] void Fail(const std::string& message) {
    Log::Error("[UserData] {}", message);
    throw std::runtime_error(message);
}

std::filesystem::path PlatformFolder() {
    char* raw = SDL_GetPrefPath("Crumbwise", "crumbwise");
    if (raw == nullptr) Fail(fmt::format("no user data folder: {}", SDL_GetError()));
    std::filesystem::path folder(raw);
    SDL_free(raw);
    // SDL ends the path with a separator; drop it so the path prints and compares like any other.
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder;
}

} // namespace

std::filesystem::path UserData::Folder() {
    std::lock_guard lock(S().mutex);
    if (!S().folder) S().folder = PlatformFolder();
    // Checked on every call: a tool or test may have removed the folder since.
    std::error_code ec;
    std::filesystem::create_directories(*S().folder, ec);
    if (ec)
        Fail(fmt::format(R"(cannot create user data folder "{}": {})", S().folder->string(), ec.message()));
    return *S().folder;
}

void UserData::SetFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(S().mutex);
    if (folder.empty())
        S().folder.reset();
    else
        S().folder = folder;
}

} // namespace cw
