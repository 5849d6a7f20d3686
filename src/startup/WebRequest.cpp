/*
 * Runs one transfer over libcurl, either spread over many polls or in one blocking call. Send and
 * SendBlocking both go through Setup, which applies the options once, so limits and timeouts must
 * be set before. While the transfer runs, libcurl calls Collect and OnProgress, which fill body_
 * and progress_. Both ways end in Finish, which settles the status, the error and the body.
 */
#include "startup/WebRequest.hpp"

#include "engine/net/WWWForm.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <mutex>

namespace cw {

size_t WebRequest::Collect(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    if (request->maxBytes_ > 0 && request->body_.size() + n > request->maxBytes_) {
        // Taking fewer bytes than offered makes libcurl abort, and the flag tells Finish why. With
        // a limit of 100 and 90 bytes held, a chunk of 10 still fits and one of 11 ends the
        // transfer.
        request->tooLarge_ = true;
        return 0; // ends the transfer
    }
    request->body_.append(data, n);
    return n;
}

struct WebRequest::Curl {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    ~Curl() {
        // The easy handle must leave the multi handle before either is cleaned up.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

namespace {

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* progress = static_cast<float*>(user);
    *progress = total > 0 ? static_cast<float>(now) / static_cast<float>(total) : 0.0f;
    // A non-zero value would abort the transfer.
    return 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

WebRequest::WebRequest(std::string url, std::string postBody, bool post)
    : curl_(std::make_unique<Curl>()), url_(std::move(url)), postBody_(std::move(postBody)), post_(post) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), {}, false));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), form.Encode(), true));
}

bool WebRequest::Setup() {
    if (started_) return false;
    started_ = true;
    GlobalInit();
    curl_->easy = curl_easy_init();
    if (!curl_->easy) {
        error_ = "cannot start a transfer";
        done_ = true;
        return false;
    }
    CURL* e = curl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, webOnly_ ? "http,https" : "http,https,file");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    // Ends the transfer early when the announced size is too large; Collect covers sizes that are
    // unknown or wrong.
    if (maxBytes_ > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &progress_);
    if (timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, timeout_);
    if (post_) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer, so postBody_ must stay unchanged until the transfer
        // ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody_.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
    }
    return true;
}

void WebRequest::Send() {
    if (!Setup()) return;
    curl_->multi = curl_multi_init();
    if (!curl_->multi || curl_multi_add_handle(curl_->multi, curl_->easy) != CURLM_OK) {
        error_ = "cannot start a transfer";
        done_ = true;
    }
}

bool WebRequest::Poll() {
    // Gives false before Send; once done, the handles are not driven again.
    if (done_ || !started_) return done_;
    int running = 0;
    curl_multi_perform(curl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(curl_->multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl_->easy) Finish(msg->data.result);
    return done_;
}

void WebRequest::SendBlocking() {
    if (!Setup()) return;
    Finish(curl_easy_perform(curl_->easy));
}

void WebRequest::Finish(int curlResult) {
    done_ = true;
    curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    // Tested first, because an abort by Collect arrives as a write error, whose text would hide
    // the real cause.
    if (tooLarge_ || curlResult == CURLE_FILESIZE_EXCEEDED) {
        error_ = fmt::format("the reply is larger than {} bytes", maxBytes_);
        body_.clear();
    } else if (curlResult != CURLE_OK) {
        error_ = curl_easy_strerror(static_cast<CURLcode>(curlResult));
    } else if (status_ >= 400) {
        error_ = fmt::format("HTTP {}", status_);
    } else {
        progress_ = 1.0f;
    }
}

} // namespace cw
