/*
 * Answers update checks from index.json and serves the patch files it lists. Both are read from
 * disk on each request, so a changed folder takes effect without a restart. A check first compares
 * the main version and only then offers patches, and SafeName guards each name before it becomes a
 * path, in the check and in the download alike.
 */
#include "UpdateService.hpp"

#include "ServerCrypto.hpp"

#include "engine/core/AtomicFile.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace cw::platform {
namespace {

using Json = nlohmann::ordered_json;

} // namespace

// Without "/" or "\" a name cannot leave the patches folder, and the two special directory names
// are refused outright. "a-1.bin" passes, "a/b" does not.
bool UpdateService::SafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '!' && c != '.' && c != '-')
            return false;
    return true;
}

// The handlers keep `this`, so the service has to outlive the serving of requests.
void UpdateService::Register(httplib::Server& http) {
    http.Post("/api/update/check", [this](const httplib::Request& req, httplib::Response& res) {
        // With exceptions off, bad or missing JSON yields a discarded value, which the is_object
        // test below turns into an error reply.
        const Json asked = Json::parse(req.get_param_value("P"), nullptr, false);
        auto send = [&res](const Json& reply) { res.set_content(reply.dump(), "application/json"); };
        if (!asked.is_object() || !asked.contains("version") || !asked["version"].is_number_integer())
            return send(Json{{"E", "P must be a JSON object with an integer \"version\""}});
        const int version = asked["version"].get<int>();
        const int patchVersion = asked.value("patchVersion", 0);
        const auto text = AtomicFile::Read(folder_ / "index.json");
        // No index text means an empty object, hence nothing to offer; text that does not parse is
        // reported as an error.
        const Json index = text ? Json::parse(*text, nullptr, false) : Json::object();
        if (!index.is_object()) return send(Json{{"E", "update index unreadable"}});
        // A newer main version wins over patches: with MainVersion 5, a client at 4 gets Type 1
        // and no patch list, while one at 5 goes on.
        if (index.value("MainVersion", 0) > version)
            return send(Json{{"P",
                              {{"Type", 1},
                               {"Version", index.value("MainVersion", 0)},
                               {"URL", index.value("MainURL", "")},
                               {"Info", index.value("MainInfo", "")}}}});
        Json patches = Json::object();
        if (index.contains("Patches") && index["Patches"].is_object())
            for (const auto& [name, entry] : index["Patches"].items()) {
                // The download route would refuse such a name, so it is not advertised either.
                if (!SafeName(name)) continue;
                const auto bytes = AtomicFile::Read(folder_ / "patches" / name);
                // A listed file that is not there marks a deletion: no MD5.
                patches[name] = {{"Version", entry.value("Version", 0)},
                                 {"Size", bytes ? static_cast<double>(bytes->size()) : 0.0},
                                 {"MD5", bytes ? ServerCrypto::Md5Hex(*bytes) : ""}};
            }
        const int latest = index.value("PatchVersion", 0);
        // With PatchVersion 7, a client at 5 gets Type 2 and one at 7 gets Type 0; the full patch
        // list goes out in both cases. The {0} and {1} in the URL are sent literally, and address_
        // is a reference so that the value current at request time is used.
        send(Json{{"P",
                   {{"Type", latest > patchVersion ? 2 : 0},
                    {"Version", version},
                    {"PatchVersion", latest},
                    {"URL", address_ + "patches/{0}?v={1}"},
                    {"Info", index.value("Info", "")},
                    {"Patches", patches}}}});
    });
    // The pattern takes a single path segment and ignores the query, but ".." would still match
    // it, so the name is checked again.
    http.Get(R"(/patches/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const auto bytes = SafeName(name) ? AtomicFile::Read(folder_ / "patches" / name) : std::nullopt;
        if (!bytes) {
            res.status = 404;
            return;
        }
        res.set_content(*bytes, "application/octet-stream");
    });
}

} // namespace cw::platform
