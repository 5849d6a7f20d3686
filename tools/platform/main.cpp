/*
 * Command-line front of the platform server: it reads the options, blocks the stop signals, starts
 * the server on its own thread and sleeps until SIGINT or SIGTERM arrives. The exit status is 2
 * for bad arguments, 1 when starting fails and 0 after a normal stop or --help.
 */
#include "PlatformServer.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

void Usage() {
    std::printf("usage: crumbwise-platform --data DIR [--port N] [--host ADDRESS] [--trace]\n"
                "  --data DIR      folder of the database and keys (made when missing)\n"
                "  --port N        port to listen on (default 0: a free one)\n"
                "  --host ADDRESS  address to listen on (default 127.0.0.1)\n"
                "  --trace         print every platform API call with its inflated body\n");
}

} // namespace

int main(int argc, char** argv) {
    std::string data;
    std::string host = "127.0.0.1";
    int port = 0;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last matches no branch for it and ends in the
        // usage text with status 2.
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--data") && more) {
            data = argv[++i];
        } else if (!std::strcmp(argv[i], "--port") && more) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // Trailing characters as in "80x" are refused, and numbers too big for long are
            // clamped by strtol and so fail the range test.
            if (*end || value < 0 || value > 65535) {
                std::fprintf(stderr, "crumbwise-platform: --port wants 0 to 65535\n");
                return 2;
            }
            port = static_cast<int>(value);
        } else if (!std::strcmp(argv[i], "--host") && more) {
            host = argv[++i];
        } else if (!std::strcmp(argv[i], "--trace")) {
            trace = true;
        } else {
            Usage();
            return std::strcmp(argv[i], "--help") ? 2 : 0;
        }
    }
    if (data.empty()) {
        Usage();
        return 2;
    }
    // Only a warning; the server still starts on that address.
    if (host != "127.0.0.1" && host != "localhost" && host != "::1")
        std::fprintf(stderr, "crumbwise-platform: warning: listening on %s, not on loopback only\n",
                     host.c_str());

    // Signals are taken by sigwait below, not by whichever server thread they would hit.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Must come before the server exists: new threads inherit this mask, and a thread without it
    // could take the signal and end the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        cw::platform::PlatformServer server(data);
        // Set before Start so that the first call is traced too.
        if (trace)
            server.SetTrace([](const cw::platform::ApiCall& call) {
                std::printf("%s %s\n", call.path.c_str(), call.json.c_str());
                std::fflush(stdout);
            });
        if (server.Start(host, port) < 0) {
            std::fprintf(stderr, "crumbwise-platform: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        std::printf("crumbwise-platform listening on %s (API %sapi/)\n", server.Address().c_str(),
                    server.Address().c_str());
        // Output to a pipe is block-buffered, so without the flush a program that starts this one
        // with port 0 would not see the chosen port.
        std::fflush(stdout);
        int signal = 0;
        // The main thread rests here while requests are served elsewhere; the pending signal is
        // consumed, and shutdown goes on as ordinary code rather than in a signal handler.
        sigwait(&stop, &signal);
        server.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crumbwise-platform: %s\n", e.what());
        return 1;
    }
    return 0;
}
