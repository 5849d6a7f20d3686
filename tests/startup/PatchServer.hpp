/*
 * Runs an HTTP server inside the test process and packs zip archives in memory for it or a
 * download folder to hold. A test queues replies and files from its own thread while httplib's
 * handlers answer on others, so both sides take one mutex before touching the shared containers.
 * The handlers also record what was asked, which the test reads back as copies. The constructor
 * returns once the server is listening, so its addresses can be used at once.
 */
#pragma once

#include <httplib.h>
#include <zip.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The platform's update check and patch store on 127.0.0.1: POST /update/check answers the queued
// replies in turn (the last one again when they run out), GET /patches/<name>/<version> the files.
class PatchServer {
public:
    PatchServer() {
        server_.Post("/update/check", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            checks_.push_back(req.has_param("P") ? req.get_param_value("P") : std::string("<no P>"));
            // With nothing queued the answer is an empty JSON object. With A and B queued, the
            // first check gets A and removes it; the second gets B, which stays.
            std::string reply = replies_.empty() ? std::string("{}") : replies_.front();
            if (replies_.size() > 1) replies_.erase(replies_.begin());
            res.set_content(reply, "application/json");
        });
        server_.Get(R"(/patches/([^/]+)/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // A request for /patches/Node/3 becomes "Node@3", the same form Serve stores under. It
            // is recorded before the lookup, so Gets also lists requests that end in 404.
            const std::string key = req.matches[1].str() + "@" + req.matches[2].str();
            gets_.push_back(key);
            auto it = files_.find(key);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server_.Get(R"(/web/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            gets_.push_back(req.matches[1].str());
            // Indexing the map gives a path that was not served an empty body, not a 404.
            res.set_content(web_[req.matches[1].str()], "application/octet-stream");
        });
        // The system picks a free port. Binding before the thread starts means port_ is set once
        // and can be read without the lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping a server that has not started listening yet would leave its thread listening forever.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~PatchServer() {
        // Stopping makes listen_after_bind return, without which the join would wait forever.
        server_.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string CheckUrl() const { return Base() + "/update/check"; }
    // {0} stands for the name and {1} for the version, in the order the GET route captures them.
    std::string PatchBase() const { return Base() + "/patches/{0}/{1}"; }

    void Reply(std::string body) {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(body));
    }
    void Serve(const std::string& name, int version, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[name + "@" + std::to_string(version)] = std::move(bytes);
    }
    void ServeWeb(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        web_[path] = std::move(bytes);
    }
    std::vector<std::string> Checks() {
        std::lock_guard lock(mutex_);
        return checks_;
    }
    std::vector<std::string> Gets() {
        std::lock_guard lock(mutex_);
        return gets_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> replies_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> web_;
    std::vector<std::string> checks_;
    std::vector<std::string> gets_;
};

// A zip archive holding `entries` (name -> bytes), as a patch file is packed.
inline std::string ZipBytes(const std::map<std::string, std::string>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its hold on the target; this extra reference keeps the buffer
    // readable afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot make a zip");
    for (const auto& [name, bytes] : entries) {
        // libzip neither copies nor frees these bytes, so `entries` must stay alive until
        // zip_close has read them.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    // The finished archive exists after zip_close. Seeking to its end gives the size, and seeking
    // back lets the read start at the first byte.
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string out(static_cast<size_t>(size), '\0');
    zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    // Releases the reference taken by zip_source_keep.
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}
