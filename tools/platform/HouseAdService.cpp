/*
 * Hands out ads and records which device has been rewarded for which ad. Register puts one ad into
 * an empty table and adds the routes; get_adv chooses from the ads table by looking at ad_rewards,
 * and get_adv_reward adds the row there that changes the next choice. In these replies code 1 is
 * success and 0 is failure. Ad links are stored as relative paths and joined to the server's
 * address for each request, because the address is not yet known when the routes are registered.
 */
#include "HouseAdService.hpp"

#include "PlatformStore.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace cw::platform {
namespace {

using Json = nlohmann::ordered_json;

Json Reply(int code, std::string_view msg, Json data = nullptr) {
    return Json{{"code", code}, {"msg", msg}, {"data", std::move(data)}};
}

// The one ad of a fresh platform: a picture of a cookie and a page to visit.
constexpr const char* kAdPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">)"
    R"(<rect width="320" height="180" rx="24" fill="#5b1f4a"/><circle cx="160" cy="90" r="60" fill="#d99a4e"/>)"
    R"(<circle cx="140" cy="75" r="8" fill="#4a2a14"/><circle cx="180" cy="100" r="8" fill="#4a2a14"/>)"
    R"(<circle cx="150" cy="115" r="6" fill="#4a2a14"/></svg>)";

} // namespace

void HouseAdService::Register(httplib::Server& http) {
    // Seeds only an empty table, so ads already stored are kept over a restart. The two relative
    // paths must match the routes registered at the end of this method.
    if (store_.Query("SELECT COUNT(*) FROM ads")[0][0] == PlatformStore::Value(std::int64_t{0}))
        store_.Exec("INSERT INTO ads (id, type, url, img) VALUES (1, 2, 'ads/1.html', 'ads/1.svg')");
    auto send = [](httplib::Response& res, const Json& reply) {
        res.set_content(reply.dump(), "application/json");
    };
    http.Post("/api/Adv/get_adv", [this, send](const httplib::Request& req, httplib::Response& res) {
        const std::string udid = req.get_param_value("udid");
        if (req.get_param_value("app_id").empty() || udid.empty())
            return send(res, Reply(0, "app_id and udid needed"));
        // The ad this device has not been rewarded for yet, else the first.
        auto rows = store_.Query("SELECT id, type, url, img FROM ads WHERE id NOT IN "
                                 "(SELECT ad_id FROM ad_rewards WHERE udid = ?) ORDER BY id LIMIT 1",
                                 {udid});
        // With ads 1 and 2, a device rewarded for ad 1 gets ad 2; once rewarded for both it gets
        // ad 1 again, this time with rewarded true.
        if (rows.empty()) rows = store_.Query("SELECT id, type, url, img FROM ads ORDER BY id LIMIT 1");
        if (rows.empty()) return send(res, Reply(0, "no ad"));
        const std::int64_t id = PlatformStore::Int(rows[0][0]);
        const bool rewarded =
            !store_.Query("SELECT 1 FROM ad_rewards WHERE ad_id = ? AND udid = ?", {id, udid}).empty();
        // The address ends in a slash and the stored paths have none in front, so plain joining
        // gives a full link.
        send(res, Reply(1, "ok",
                        {{"id", id},
                         {"type", PlatformStore::Int(rows[0][1])},
                         {"url", address_ + PlatformStore::Text(rows[0][2])},
                         {"img", address_ + PlatformStore::Text(rows[0][3])},
                         {"rewarded", rewarded}}));
    });
    http.Post("/api/Adv/get_adv_reward", [this, send](const httplib::Request& req, httplib::Response& res) {
        const std::string udid = req.get_param_value("udid");
        const std::string adv = req.get_param_value("adv_id");
        if (req.get_param_value("app_id").empty() || udid.empty() || adv.empty())
            return send(res, Reply(0, "app_id, udid and adv_id needed"));
        // Text that does not start with a number becomes 0 and is then looked up like any other
        // id.
        const std::int64_t id = std::atoll(adv.c_str());
        if (store_.Query("SELECT 1 FROM ads WHERE id = ?", {id}).empty())
            return send(res, Reply(0, "no such ad"));
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        // The insert itself decides whether the reward is granted: a repeat for the same ad and
        // device is ignored, and the reply is still code 1 but with reward false. Two requests at
        // the same moment therefore cannot both see a new reward.
        const int added = store_.Exec("INSERT OR IGNORE INTO ad_rewards (ad_id, udid, time) VALUES (?, ?, ?)",
                                      {id, udid, static_cast<std::int64_t>(now)});
        send(res, Reply(1, "ok", {{"reward", added > 0}}));
    });
    http.Get("/ads/1.svg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kAdPicture, "image/svg+xml");
    });
    http.Get("/ads/1.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!doctype html><meta charset=utf-8><title>Crumbwise</title><h1>More cookies!</h1>",
                        "text/html; charset=utf-8");
    });
}

} // namespace cw::platform
