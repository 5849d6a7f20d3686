#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace cw {

class WWWForm;

// One HTTP(S) or file:// transfer over libcurl. Send starts it without blocking and Poll, called once a
// frame, drives it; SendBlocking runs it to its end. TLS peers are verified.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A form POST (application/x-www-form-urlencoded).
    static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Whole seconds for the transfer; 0 (the default) sets no limit.
    void SetTimeout(long seconds) { timeout_ = seconds; }
    // Only http and https, for addresses that come from the network (no file:// from a reply).
    void SetWebOnly() { webOnly_ = true; }
    // A body past `bytes` ends the transfer with an error, whatever size the server announced.
    void SetMaxBytes(size_t bytes) { maxBytes_ = bytes; }
    void Send();
    // True once the transfer has ended, well or not.
    bool Poll();
    void SendBlocking();

    bool IsDone() const { return done_; }
    // Empty when the transfer succeeded; an HTTP status of 400 or more is an error too.
    const std::string& Error() const { return error_; }
    const std::string& Bytes() const { return body_; }
    long Status() const { return status_; }
    // Received share of the body, 0 to 1 (0 while the size is unknown).
    float Progress() const { return progress_; }
    const std::string& Url() const { return url_; }

private:
    WebRequest(std::string url, std::string postBody, bool post);
    bool Setup();
    void Finish(int curlResult);
    static size_t Collect(char* data, size_t size, size_t count, void* user);

    struct Curl;
    std::unique_ptr<Curl> curl_;
    std::string url_;
    std::string postBody_;
    bool post_ = false;
    long timeout_ = 0;
    bool webOnly_ = false;
    size_t maxBytes_ = 0;
    bool tooLarge_ = false;
    bool started_ = false;
    bool done_ = false;
    std::string error_;
    std::string body_;
    long status_ = 0;
    float progress_ = 0;
};

} // namespace cw
