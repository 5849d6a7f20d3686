#pragma once

#include "PlatformStore.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace cw::platform {

class AccountService;
class HouseAdService;
class UpdateService;

// One platform API call as it arrived: the raw request and what its body inflated to.
struct ApiCall {
    std::string path; // "/api/report/upload"
    std::string contentType;
    std::string contentEncoding;
    std::string transferEncoding;
    std::string rawBody; // the bytes on the wire
    std::string json;    // the inflated text, "" when it did not inflate
};

// The reference game-service platform: the JSON API under "/api/", the account service under
// "/ucenter/", house ads, the update check and patch files, the feedback page, and an admin API
// under "/admin/" that needs the key kept in the data folder. Everything is stored in SQLite in
// the data folder, so it survives a restart.
class PlatformServer {
public:
    using Json = nlohmann::ordered_json;
    // What an action answers: {"P": ...} or {"E": "..."}.
    using Action = std::function<Json(const Json& params)>;

    explicit PlatformServer(std::filesystem::path dataFolder);
    ~PlatformServer();
    PlatformServer(const PlatformServer&) = delete;
    PlatformServer& operator=(const PlatformServer&) = delete;

    // Binds `host`:`port` (0: a free port) and serves on a thread of its own; the bound port, or
    // -1 when it cannot bind.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Serves on the calling thread until Stop (from another thread or a signal handler's thread).
    int Bind(const std::string& host, int port);
    void Serve();
    void Stop();

    // "http://127.0.0.1:N/" once bound.
    const std::string& Address() const { return address_; }
    const std::string& AdminKey() const { return adminKey_; }
    const std::string& MerchantKey() const { return merchantKey_; }
    PlatformStore& Store() { return *store_; }
    // Every platform API call is handed here first (tests read the wire format; --trace prints it).
    void SetTrace(std::function<void(const ApiCall&)> trace);

    static Json Ok(Json result) { return Json{{"P", std::move(result)}}; }
    static Json Fail(std::string_view error) { return Json{{"E", error}}; }

private:
    void Routes();
    void Api(const std::string& path, Action action);
    void AdminRoutes();
    void FeedbackPage();
    void PaymentNotify();
    void ProviderCheckout();
    // What lets the provider's checkout pay `orderId`: known to the platform and the provider only.
    std::string PayToken(const std::string& orderId) const;
    bool IsAdmin(const httplib::Request& req, httplib::Response& res) const;
    std::string KeyFile(const std::string& name);

    Json ReportUpload(const Json& p);
    Json ReportAlive(const Json& p);
    Json FeedbackRedPoint(const Json& p);
    Json UseRedeemCode(const Json& p);
    Json OrderList(const Json& p);
    Json CreateOrder(const Json& p);
    Json PayResult(const Json& p);

    std::filesystem::path data_;
    std::unique_ptr<PlatformStore> store_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<HouseAdService> ads_;
    std::unique_ptr<UpdateService> updates_;
    std::thread thread_;
    std::string address_;
    std::string adminKey_;
    std::string merchantKey_;
    std::mutex traceMutex_;
    std::function<void(const ApiCall&)> trace_;
};

} // namespace cw::platform
