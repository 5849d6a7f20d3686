/*
 * Runs web and file transfers over libcurl, either many at once on a shared multi handle or one
 * alone until it ends. Both ways pass through Setup, which turns the request's fields into curl
 * options, and a transfer that runs to its end is closed by Finish, which sets the error, status
 * and progress callers read. In between, curl writes straight into the request object through
 * Collect and OnProgress. Headers and timeouts are read in Setup alone, so they must be set before
 * sending. Transfers on the shared handle advance only inside PerformAll, which Poll calls.
 */
#include "engine/net/WebRequest.hpp"

#include "engine/net/WWWForm.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace cw {
namespace {

// Reached from both Setup and Multi's constructor, so whichever runs first initialises curl and
// later calls do nothing.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The one multi handle of the process: every running transfer shares its connections and is
// driven by one perform a frame, however many there are.
struct Multi {
    CURLM* handle = nullptr;
    // Raised in Setup for blocking and shared transfers alike, and not lowered when one ends.
    std::size_t started = 0;
    Multi() {
        GlobalInit();
        handle = curl_multi_init();
    }
    ~Multi() {
        if (handle) curl_multi_cleanup(handle);
    }
};

// Built on first use. The handle is null if curl_multi_init failed, which is why users of it check
// first.
Multi& Shared() {
    static Multi multi;
    return multi;
}

// Writes the request's progress_. The total is 0 while the size is unknown, so progress stays 0
// instead of dividing by zero; 256 of 1024 bytes gives 0.25. A nonzero return would make curl
// abort the transfer.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* progress = static_cast<float*>(user);
    *progress = total > 0 ? static_cast<float>(now) / static_cast<float>(total) : 0.0f;
    return 0;
}

// Header names ignore case in HTTP. The four-iterator std::equal also rejects different lengths,
// and the casts keep tolower defined for negative chars.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

struct WebRequest::Curl {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool inMulti = false;
    // The flag makes repeated calls harmless: PerformAll, Abort and the destructor may each get
    // here for the same request.
    void Detach() {
        if (inMulti) curl_multi_remove_handle(Shared().handle, easy);
        inMulti = false;
    }
    ~Curl() {
        // The order matters: the easy handle leaves the multi handle before it is cleaned up, and
        // the header list goes last because curl only borrows it.
        Detach();
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

WebRequest::WebRequest(std::string url, std::string postBody, bool post)
    : curl_(std::make_unique<Curl>()), url_(std::move(url)), postBody_(std::move(postBody)), post_(post) {}

// Defined here because unique_ptr can only delete Curl where that type is complete.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), {}, false));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), form.Encode(), true));
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::string body,
                                                std::string_view contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(body), true));
    // Stored like any other header, so a later Content-Type from the caller replaces this one.
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    auto same = [name](const auto& header) { return SameName(header.first, name); };
    // Erasing before appending keeps one entry per name: "content-type" replaces "Content-Type"
    // and takes the last place.
    headers_.erase(std::remove_if(headers_.begin(), headers_.end(), same), headers_.end());
    headers_.emplace_back(name, value);
}

// Called by curl for each received piece. With a limit of 10 bytes and 8 stored, a piece of 2 fits
// and a piece of 3 is refused. This also covers replies that never announce their size.
std::size_t WebRequest::Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<WebRequest*>(user);
    const std::size_t bytes = size * count;
    if (self->body_.size() + bytes > self->maxBytes_) {
        // Remembered because curl will report only a write error, and Finish needs the real
        // reason.
        self->tooLarge_ = true;
        return 0; // curl ends the transfer with a write error
    }
    self->body_.append(data, bytes);
    return bytes;
}

// Returns true only when the easy handle is ready to run. A second send gets false and changes
// nothing; a failed start gets false with the request already marked done.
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
    ++Shared().started;
    CURL* e = curl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // Lets PerformAll find the request again from a finished easy handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols_.c_str());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Redirects have their own list: it leaves out file, so a web reply cannot lead on to a local
    // path.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    // Refuses early when the server announces its size; Collect enforces the same limit as bytes
    // arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    // curl calls the progress function only when this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &progress_);
    if (timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_ * 1000));
    if (connectTimeout_ > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_ * 1000));
    if (post_) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl does not copy this body, so postBody_ must stay unchanged until the transfer ends.
        // The explicit size lets it contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody_.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
        // The body goes at once, without waiting for a "100 Continue" the server may never send.
        curl_->headers = curl_slist_append(curl_->headers, "Expect:");
    }
    for (const auto& [name, value] : headers_)
        curl_->headers = curl_slist_append(curl_->headers, fmt::format("{}: {}", name, value).c_str());
    if (curl_->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, curl_->headers);
    return true;
}

void WebRequest::Send() {
    if (!Setup()) return;
    if (!Shared().handle || curl_multi_add_handle(Shared().handle, curl_->easy) != CURLM_OK) {
        error_ = "cannot start a transfer";
        done_ = true;
        return;
    }
    // Set only after the add succeeded, so Detach never removes a handle that was not added.
    curl_->inMulti = true;
}

// Does the work that is ready without waiting, then drains the finished messages. One call may
// therefore complete several requests, not just the one being polled.
void WebRequest::PerformAll() {
    CURLM* multi = Shared().handle;
    if (!multi) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<WebRequest*>(owner);
        const CURLcode result = msg->data.result;
        // Detaching invalidates msg; the owner's handle stays alive until the owner goes.
        request->curl_->Detach();
        request->Finish(result);
    }
}

void WebRequest::WaitForActivity(int milliseconds) {
    // Only waits and moves no data, so PerformAll or Poll must follow. curl_multi_poll sleeps the
    // full time even with nothing to watch.
    if (CURLM* multi = Shared().handle) curl_multi_poll(multi, nullptr, 0, milliseconds, nullptr);
}

std::size_t WebRequest::StartedCount() {
    return Shared().started;
}

bool WebRequest::Poll() {
    if (done_ || !started_) return done_;
    PerformAll();
    return done_;
}

void WebRequest::SendBlocking() {
    if (!Setup()) return;
    // Runs outside the multi handle, so no PerformAll is needed and the result is set on return.
    Finish(curl_easy_perform(curl_->easy));
}

void WebRequest::Abort() {
    if (done_) return;
    // Leaving the multi handle stops further callbacks into this request; bytes already collected
    // stay in body_.
    if (started_) curl_->Detach();
    done_ = true;
    error_ = kAbortedError;
}

void WebRequest::Finish(int curlResult) {
    done_ = true;
    curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    // Tested before the general error, since an oversized reply would otherwise read as a plain
    // write error. The partial body is dropped here, while an HTTP error keeps its body.
    if (tooLarge_ || curlResult == CURLE_FILESIZE_EXCEEDED) {
        error_ = fmt::format("Reply too large (more than {} bytes)", maxBytes_);
        body_.clear();
    } else if (curlResult != CURLE_OK) {
        error_ = curl_easy_strerror(static_cast<CURLcode>(curlResult));
    } else if (status_ >= 400) {
        error_ = fmt::format("HTTP {}", status_);
    } else {
        // Covers replies of unknown size, whose progress stayed at 0 until now.
        progress_ = 1.0f;
    }
}

} // namespace cw
