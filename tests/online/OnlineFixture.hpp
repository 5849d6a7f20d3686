/*
 * Supplies the scaffolding for tests of the platform client: a headless app beside a real
 * reference server, and two loopback servers that misbehave. OnlineTest starts the reference
 * server in its constructor; a test can then make a StrataCenter for the URL of that server or of
 * a faulty one and step frames with Pump() until the answer shows. The faulty servers answer on
 * threads of their own and are stopped and joined by their destructors.
 */
#pragma once

#include "PlatformServer.hpp"

#include "client/HttpManager.hpp"
#include "client/PlatformReport.hpp"
#include "client/StrataCenter.hpp"
#include "client/StrataConfig.hpp"

#include "../startup/TempFolder.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/store/TemporaryStore.hpp"
#include "support/AppTest.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace cw::test {

// The game's values for the platform reporting, as a test sets them.
struct TestStrataConfig : StrataConfig {
    std::string appId = "app-7";
    std::string url;
    std::string AppID() const override { return appId; }
    std::string UDID() const override { return "device-1"; }
    std::string PkgType() const override { return "desktop"; }
    std::string PkgVersion() const override { return "21.0"; }
    JObject DeviceInfo() const override {
        JObject info;
        info["model"] = "Test";
        return info;
    }
    std::string PlatformURL() const override { return url; }
};

// A server on a free loopback port that answers badly on purpose: by path it stalls, sends
// garbage, an error status or far too much.
class FaultServer {
public:
    FaultServer() {
        // As the reference server does: httplib would read the raw DEFLATE body as zlib data.
        http_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            // The request arrives const, yet the header must be gone before httplib reads the
            // body. Unhandled then lets the normal route run.
            const_cast<httplib::Request&>(req).headers.erase("Content-Encoding");
            return httplib::Server::HandlerResponse::Unhandled;
        });
        auto reply = [this](const std::string& path, std::string body,
                            std::string type = "application/json") {
            http_.Post(path, [body, type](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, type);
            });
        };
        reply("/api/case/emptyerror", R"({"E":"","P":1})");
        reply("/api/case/null", R"({"P":null})");
        reply("/api/case/empty", R"({})");
        reply("/api/case/numbererror", R"({"E":5})");
        reply("/api/case/array", R"([1,2])");
        reply("/api/case/html", "<html><body>Service Unavailable</body></html>", "text/html");
        // The length 8 counts the seven bytes written here and the literal's closing zero, which a
        // string built without a length would leave out.
        reply("/api/case/garbage", std::string("\x89\x01\xff\xfe{{{", 8), "application/octet-stream");
        http_.Post("/api/case/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"P":1})", "application/json");
        });
        http_.Post("/api/case/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(StrataCenter::kMaxReplyBytes + 1024, ' '), "application/json");
        });
        // Holds the request until the test sets released or the destructor sets stopping_. The
        // stalled counter lets a test see that a request has really arrived; once freed, it still
        // gets a well-formed, late answer.
        auto stall = [this](const httplib::Request&, httplib::Response& res) {
            ++stalled;
            while (!stopping_ && !released)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content(R"({"P":"late"})", "application/json");
        };
        http_.Post("/api/case/stall", stall);
        http_.Get("/stall", stall);
        // Bound before the thread starts, so Address() is right as soon as the constructor
        // returns.
        port = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~FaultServer() {
        // Frees the stalled handlers first, since the shutdown waits for them. Then waits for the
        // listen loop: stop() does nothing on a server that is not running yet, and join() would
        // wait for ever.
        stopping_ = true;
        while (!http_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    int port = -1;
    std::atomic<int> stalled{0};
    std::atomic<bool> released{false};

private:
    httplib::Server http_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

// A loopback listener that answers one request with the start of a reply promising 1000 bytes,
// then closes the connection.
class DroppingServer {
public:
    DroppingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for a free one; getsockname() below reads back which it
        // gave.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // The body sent is 8 of the promised 1000 bytes, so the close leaves the client with a
            // 200 whose content is cut short.
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{\"P\":[1,";
            // MSG_NOSIGNAL makes a write to a client that has gone an error instead of a SIGPIPE,
            // which would end the test process.
            send(client, head.data(), head.size(), MSG_NOSIGNAL);
            close(client);
        });
    }
    ~DroppingServer() {
        // If no client came, the thread still sits in accept(); shutting the listener down wakes
        // it with an error, so join() can return.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int port = 0;

private:
    int listener_ = -1;
    std::thread thread_;
};

// A headless App with its own user folder and store, the wall clock fixed, and a reference
// platform server with its own data folder on a free loopback port.
class OnlineTest : public AppTest {
protected:
    OnlineTest() {
        UserData::SetFolder(user.Path());
        WallClock::SetFixed(1700000000);
        StartPlatform();
    }
    ~OnlineTest() override {
        // The app goes first, while the server, config and store still exist: left to the base
        // class, it would be destroyed after this class's members.
        app.reset();
        if (platform) platform->Stop();
        WallClock::UseSystem();
        UserData::SetFolder({});
    }

    // Port 0 takes any free port; passing an earlier PlatformPort() brings the server back at the
    // same address. The data folder stays the same, so a restart finds what was stored.
    void StartPlatform(int port = 0) {
        platform = std::make_unique<platform::PlatformServer>(serverData.Path());
        ASSERT_GT(platform->Start("127.0.0.1", port), 0);
    }
    void StopPlatform() {
        platform->Stop();
        platform.reset();
    }
    // Takes the digits after the last colon: an address ending in ":4711" gives 4711.
    int PlatformPort() const {
        return std::stoi(platform->Address().substr(platform->Address().rfind(':') + 1));
    }

    // Steps frames of `dt` seconds, waiting a little for the network between them, until `done`
    // holds or `seconds` of game time have passed.
    bool Pump(const std::function<bool()>& done, double seconds = 5, double dt = 0.02) {
        // Counts game time, not real time: 5 seconds at 0.02 make about 250 steps.
        for (double t = 0; t < seconds; t += dt) {
            app->Step(dt);
            if (done()) return true;
            if (HttpManager::Ins() && HttpManager::Ins()->QueuedCount() > 0) WebRequest::WaitForActivity(10);
        }
        return done();
    }

    StrataCenter* Center(const std::string& url) {
        config.url = url;
        StrataCenter* center = StrataCenter::Create();
        center->SetPlatformURL(url);
        return center;
    }

    TempFolder user;
    TempFolder serverData;
    TemporaryStore store;
    LogCapture log;
    TestStrataConfig config;
    // Declared after serverData, so it is destroyed before the folder it stores in.
    std::unique_ptr<platform::PlatformServer> platform;
};

} // namespace cw::test
