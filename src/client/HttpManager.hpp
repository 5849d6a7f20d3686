#pragma once

#include "engine/scene/Singleton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class WebRequest;
class WWWForm;

using OnHttpResponse = std::function<void(const std::optional<std::string>& error, WebRequest& transfer)>;
using OnProgress = std::function<void(float progress)>;

// One transfer held by HttpManager.
struct HttpRequest {
    std::shared_ptr<WebRequest> www;
    OnHttpResponse onDone;
    OnProgress onProgress;
    double AddTime = 0; // real seconds since start-up when it was queued
    double TimeOut = 0; // 0 or less: none
};

// The running GET and POST transfers, walked once a frame on the main thread: each ends with one
// onDone, its error absent on success or "TimeOut" once its time limit has passed (the transfer is
// then cancelled), and reports progress every frame until then.
class HttpManager : public PersistentSingleton<HttpManager> {
public:
    static constexpr std::string_view kObjectName = "HttpManager(Auto)";
    static constexpr std::string_view TIMEOUT_ERROR = "TimeOut";
    static constexpr double DEFAUT_TIMEOUT = 20.0;

    // The manager, made on first use.
    static HttpManager* ins();

    void Post(const std::string& url, const WWWForm& form, OnHttpResponse onResponse, OnProgress onProgress,
              double timeOut);
    void Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress, double timeOut);
    void SimplePost(const std::string& url, const WWWForm& form, OnHttpResponse onResponse,
                    OnProgress onProgress = {});
    void SimpleGet(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress = {});
    // Starts `www` and queues it like Post and Get do (platform calls with their own headers).
    void Send(std::shared_ptr<WebRequest> www, OnHttpResponse onResponse, OnProgress onProgress,
              double timeOut);

    std::size_t QueuedCount() const { return queue_.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    std::vector<HttpRequest> queue_;
};

} // namespace cw
