#pragma once

#include <filesystem>

namespace cw {

// The folder that holds the player's own files (store, log), separate from the read-only assets.
class UserData {
public:
    // The platform's per-user folder for the game (SDL_GetPrefPath), or the one set with SetFolder;
    // created if missing. Throws std::runtime_error (and logs why) when there is none.
    static std::filesystem::path Folder();
    // Uses `folder` from now on (tests, tools); an empty path goes back to the platform's folder.
    static void SetFolder(const std::filesystem::path& folder);
};

} // namespace cw
