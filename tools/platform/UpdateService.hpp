#pragma once

#include <filesystem>
#include <string>

namespace httplib {
class Server;
}

namespace cw::platform {

// The update check ("/api/update/check", a form with the JSON field "P") and the patch files
// ("/patches/NAME"). What is offered comes from the folder: "index.json" with
// {"MainVersion", "MainURL", "MainInfo", "PatchVersion", "Info", "Patches": {name: {"Version"}}}
// and the patch files in "patches/", whose sizes and MD5 sums the server works out itself.
class UpdateService {
public:
    UpdateService(std::filesystem::path folder, const std::string& address)
        : folder_(std::move(folder)), address_(address) {}
    void Register(httplib::Server& http);
    // Patch names are single file names of letters, digits and "_!.-" only.
    static bool SafeName(const std::string& name);

private:
    std::filesystem::path folder_;
    const std::string& address_;
};

} // namespace cw::platform
