/*
 * Runs HTTP transfers without blocking the frame. Post, Get and their Simple forms build a request
 * and pass it to Send, which starts it and puts it in the queue. Update then advances the
 * transfers once per frame, reports finished or expired ones to their callbacks and keeps the
 * rest. Callbacks run inside Update, so they may call Send again.
 */
#include "client/HttpManager.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/scene/GameObject.hpp"

#include <exception>
#include <utility>

namespace cw {
namespace {

// A caller's exception stays with that caller: the other transfers are still walked.
template <typename F> void Guarded(std::string_view what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("[HttpManager] {} failed: {}", what, e.what());
    }
}

} // namespace

HttpManager* HttpManager::ins() {
    if (Ins()) return Ins();
    GameObject::Create(kObjectName)->AddComponent<HttpManager>();
    return Ins();
}

void HttpManager::Send(std::shared_ptr<WebRequest> www, OnHttpResponse onResponse, OnProgress onProgress,
                       double timeOut) {
    // Started before it is queued: if starting throws, no entry is left behind.
    www->Send();
    queue_.push_back({std::move(www), std::move(onResponse), std::move(onProgress),
                      Time::realtimeSinceStartup(), timeOut});
}

void HttpManager::Post(const std::string& url, const WWWForm& form, OnHttpResponse onResponse,
                       OnProgress onProgress, double timeOut) {
    Send(WebRequest::Post(url, form), std::move(onResponse), std::move(onProgress), timeOut);
}

void HttpManager::Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress,
                      double timeOut) {
    Send(WebRequest::Get(url), std::move(onResponse), std::move(onProgress), timeOut);
}

void HttpManager::SimplePost(const std::string& url, const WWWForm& form, OnHttpResponse onResponse,
                             OnProgress onProgress) {
    Post(url, form, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::SimpleGet(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress) {
    Get(url, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::Update() {
    if (queue_.empty()) return;
    WebRequest::PerformAll();
    // One time for the whole walk, so a slow callback does not push the transfers after it over
    // their limit.
    const double now = Time::realtimeSinceStartup();
    // Callbacks may queue new transfers: those wait in queue_ for the next frame.
    std::vector<HttpRequest> walked = std::move(queue_);
    queue_.clear();
    std::vector<HttpRequest> kept;
    for (HttpRequest& request : walked) {
        // Decided before the callbacks run, so an onDone that throws is still not called a second
        // time.
        bool removed = true;
        // Completion is tested before the limit: a reply that is there in the frame the limit
        // expires still counts. Otherwise a transfer queued at 5 s with a limit of 20 is cancelled
        // at the first walk from 25 s on.
        if (request.www->IsDone()) {
            std::optional<std::string> error;
            if (!request.www->Error().empty()) error = request.www->Error();
            if (request.onDone) Guarded("onDone", [&] { request.onDone(error, *request.www); });
        } else if (request.TimeOut > 0 && now - request.AddTime >= request.TimeOut) {
            // Cancelled, so a stalled server holds no connection and no late reply arrives.
            request.www->Abort();
            if (request.onDone)
                Guarded("onDone", [&] { request.onDone(std::string(TIMEOUT_ERROR), *request.www); });
        } else {
            removed = false;
        }
        // Also runs in the last frame, after onDone, so a progress callback must cope with a
        // transfer that has already been reported.
        if (request.onProgress) Guarded("onProgress", [&] { request.onProgress(request.www->Progress()); });
        if (!removed) kept.push_back(std::move(request));
    }
    // Transfers queued by callbacks go behind the older ones, which keeps the queue in the order
    // of sending.
    for (HttpRequest& request : queue_)
        kept.push_back(std::move(request));
    queue_ = std::move(kept);
}

void HttpManager::OnDestroy() {
    // Transfers still running are cancelled without an onDone, so their callers hear nothing more.
    for (HttpRequest& request : queue_)
        request.www->Abort();
    queue_.clear();
    PersistentSingleton<HttpManager>::OnDestroy();
}

} // namespace cw
