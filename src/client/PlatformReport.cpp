/*
 * Forwards calls to whichever reporter is installed and passes the platform's configuration on to
 * numbered listeners. The reporter is looked up anew for each call, so installing or dropping one
 * takes effect at once. Reporter slot and listener list share one static state but are
 * independent: PublishConfig works without a reporter.
 */
#include "client/PlatformReport.hpp"

#include <map>

namespace cw {
namespace {

struct State {
    Provider<IPlatformReport*()> report;
    std::map<int, PlatformReport::ConfigListener> listeners;
    int nextId = 1;
};

State& S() {
    // Built on first use, so it exists even for callers that run during static initialization.
    static State state;
    return state;
}

} // namespace

ScopedConnection PlatformReport::Install(IPlatformReport& report) {
    return S().report.Connect([&report]() -> IPlatformReport* { return &report; });
}

IPlatformReport* PlatformReport::Current() {
    return S().report.Ask().value_or(nullptr);
}

void PlatformReport::Init(const StrataConfig& config) {
    if (IPlatformReport* report = Current()) report->Init(config);
}

void PlatformReport::SetAccount(const std::string& uid, const std::string& name) {
    if (IPlatformReport* report = Current()) report->SetAccount(uid, name);
}

std::string PlatformReport::CheckUpdateURL() {
    IPlatformReport* report = Current();
    return report ? report->CheckUpdateURL() : "";
}

std::string PlatformReport::FeedBackURL() {
    IPlatformReport* report = Current();
    return report ? report->FeedBackURL() : "";
}

void PlatformReport::CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb) {
    if (IPlatformReport* report = Current())
        report->CheckFeedbackRedPoint(uid, std::move(cb));
    else if (cb)
        cb(false);
}

int PlatformReport::AddConfigListener(ConfigListener listener) {
    // Numbers start at 1 and are not reused, so 0 can mean no listener.
    const int id = S().nextId++;
    S().listeners.emplace(id, std::move(listener));
    return id;
}

void PlatformReport::RemoveConfigListener(int id) {
    S().listeners.erase(id);
}

void PlatformReport::PublishConfig(const JObject& config) {
    auto listeners = S().listeners; // a listener may remove itself
    // Runs in order of registration. The lookup skips a listener that an earlier one removed
    // during this round; one added during the round waits for the next publication.
    for (auto& [id, listener] : listeners)
        if (S().listeners.contains(id)) listener(config);
}

} // namespace cw
