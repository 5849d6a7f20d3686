#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw {

class WWWForm;

// One HTTP(S) or file:// transfer over libcurl. Send starts it on the process's one multi handle
// without blocking and Poll, called once a frame, drives every running transfer; SendBlocking runs
// it to its end. TLS peers and host names are verified; a reply past MaxBytes is refused.
class WebRequest {
public:
    static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A form POST (application/x-www-form-urlencoded).
    static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
    // A POST of `body` as it is, sent in one piece with its length (never chunked).
    static std::shared_ptr<WebRequest> PostRaw(std::string url, std::string body,
                                               std::string_view contentType);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Adds a request header (before Send); a later one of the same name replaces it.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // Seconds for the whole transfer; 0 (the default) sets no limit.
    void SetTimeout(double seconds) { timeout_ = seconds; }
    // Seconds to connect; 0 keeps curl's own limit.
    void SetConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    void SetMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
    // Only these schemes, as curl lists them ("http,https"); the default also allows file.
    void SetProtocols(std::string protocols) { protocols_ = std::move(protocols); }
    void Send();
    // True once the transfer has ended, well or not.
    bool Poll();
    void SendBlocking();
    // Ends a running transfer at once, closing its connection; it then reads as failed.
    void Abort();

    // Drives every running transfer once (what Poll does for all of them).
    static void PerformAll();
    // Waits up to `milliseconds` for network activity of any running transfer; tools and tests
    // use it instead of spinning.
    static void WaitForActivity(int milliseconds);
    // How many transfers were ever started in this process (the offline game checks it stays 0).
    static std::size_t StartedCount();

    bool IsDone() const { return done_; }
    // Empty when the transfer succeeded; an HTTP status of 400 or more is an error too.
    const std::string& Error() const { return error_; }
    const std::string& Bytes() const { return body_; }
    long Status() const { return status_; }
    // Received share of the body, 0 to 1 (0 while the size is unknown).
    float Progress() const { return progress_; }
    const std::string& Url() const { return url_; }

    static constexpr std::string_view kAbortedError = "Request aborted";

private:
    WebRequest(std::string url, std::string postBody, bool post);
    bool Setup();
    void Finish(int curlResult);
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user);

    struct Curl;
    std::unique_ptr<Curl> curl_;
    std::string url_;
    std::string postBody_;
    bool post_ = false;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string protocols_ = "http,https,file";
    double timeout_ = 0;
    double connectTimeout_ = 0;
    std::size_t maxBytes_ = kDefaultMaxBytes;
    bool tooLarge_ = false;
    bool started_ = false;
    bool done_ = false;
    std::string error_;
    std::string body_;
    long status_ = 0;
    float progress_ = 0;
};

} // namespace cw
