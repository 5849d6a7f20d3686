#pragma once

#include "client/NativeHost.hpp"

#include "engine/json/JObject.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cw {

// What a host answer or event carries: its content when that is a JSON object, else nothing.
using NativeCallback = std::function<void(const std::optional<JObject>&)>;

// The game's end of the bridge: callbacks waiting for answers, numbered from 1, and listener chains
// of host events by name. Answers run one frame after they arrive; events on the main thread run at
// once, from other threads with the next frame's answers.
class NativeDelegate : public NativeReceiver {
public:
    NativeDelegate();

    // The id to send for `cb`; -1 for an empty one.
    int AddCallback(NativeCallback cb);
    // The returned number removes the listener again.
    int AddListener(std::string_view evt, NativeCallback listener);
    void RemoveListener(std::string_view evt, int listenerId);

    void onCallback(int id, std::string_view content) override;
    void onEvent(std::string_view evt, std::string_view content) override;

    // Runs every answer that arrived before frame `frame` began, in arrival order. Called once a frame.
    void Deliver(std::uint64_t frame);
    // Forgets waiting callbacks, undelivered answers and listeners.
    void Clear();

private:
    struct Arrival {
        bool isEvent;
        int id;
        std::string evt;
        std::string content;
        std::uint64_t frame;
    };
    struct Listener {
        int id;
        NativeCallback fn;
    };
    void RunEvent(const std::string& evt, const std::string& content);
    std::uint64_t ArrivalFrame() const;

    std::map<int, NativeCallback> callbacks_;
    int nextCallback_ = 1;
    std::map<std::string, std::vector<Listener>, std::less<>> chains_;
    int nextListener_ = 1;

    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<Arrival> inbox_;
    std::uint64_t lastDelivered_ = 0;
};

} // namespace cw
