#include "client/PlatformReport.hpp"

#include <map>

namespace cw {
namespace {

struct State {
    IPlatformReport* report = nullptr;
    std::map<int, PlatformReport::ConfigListener> listeners;
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void PlatformReport::Install(IPlatformReport* report) {
    S().report = report;
}

IPlatformReport* PlatformReport::Current() {
    return S().report;
}

void PlatformReport::Init(const StrataConfig& config) {
    if (S().report) S().report->Init(config);
}

void PlatformReport::SetAccount(const std::string& uid, const std::string& name) {
    if (S().report) S().report->SetAccount(uid, name);
}

std::string PlatformReport::CheckUpdateURL() {
    return S().report ? S().report->CheckUpdateURL() : "";
}

std::string PlatformReport::FeedBackURL() {
    return S().report ? S().report->FeedBackURL() : "";
}

void PlatformReport::CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb) {
    if (S().report)
        S().report->CheckFeedbackRedPoint(uid, std::move(cb));
    else if (cb)
        cb(false);
}

int PlatformReport::AddConfigListener(ConfigListener listener) {
    const int id = S().nextId++;
    S().listeners.emplace(id, std::move(listener));
    return id;
}

void PlatformReport::RemoveConfigListener(int id) {
    S().listeners.erase(id);
}

void PlatformReport::PublishConfig(const JObject& config) {
    auto listeners = S().listeners; // a listener may remove itself
    for (auto& [id, listener] : listeners)
        if (S().listeners.contains(id)) listener(config);
}

} // namespace cw
