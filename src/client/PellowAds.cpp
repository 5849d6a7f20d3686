/*
 * Talks to the house-ad service with form posts. GetAd and GetReward both start from the device
 * form, go through Send and have ReadReply sort the answer into data or an error text. GetAd
 * stores the ad in current, and GetReward claims for that stored ad, so a claim needs an earlier
 * successful fetch. Replies check a weak token before touching the source. Failures known
 * beforehand, such as a missing service address, reach the callback before the call returns.
 */
#include "client/PellowAds.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/HttpManager.hpp"
#include "client/NativeModule.hpp"
#include "ui/CommonTip.hpp"

#include "engine/core/Log.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/net/WebRequest.hpp"

#include <exception>

namespace cw {
namespace {

// A form to the house-ad service; without its address it fails at once, touching no network.
void Send(const std::string& path, const WWWForm& form,
          std::function<void(const std::string& error, const std::string& body)> done) {
    const Client* c = Client::Ins();
    std::string base = c && c->Config ? c->Config->PellowAdURL : std::string();
    // The paths begin with a slash, so trailing ones are cut from the base to avoid doubling them.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty()) {
        done("house-ad service not configured", "");
        return;
    }
    HttpManager::ins()->SimplePost(
        base + path, form,
        [done = std::move(done)](const std::optional<std::string>& error, WebRequest& www) {
            // An empty error string stands for success from here on; ReadReply relies on that.
            done(error.value_or(""), error ? std::string() : www.Bytes());
        });
}

WWWForm DeviceForm() {
    Client* c = Client::Ins();
    WWWForm form;
    // A missing configuration or native module leaves its field empty, but the form still goes
    // out.
    form.AddField("app_id", c && c->Config ? c->Config->PellowAppID : std::string());
    form.AddField("udid", c && c->Native ? c->Native->GetDeviceID() : std::string());
    return form;
}

} // namespace

// Checks in order: transport, then the reply's shape, then its code. On false, error is set and
// data is left as it was.
bool PellowAds::ReadReply(const std::string& transportError, const std::string& body, JObject& data,
                          std::string& error) {
    if (!transportError.empty()) {
        Log::Warning("[PellowAds] request failed: {}", transportError);
        error = transportError;
        return false;
    }
    try {
        const JToken reply = JToken::OptParse(body);
        if (reply.Kind() != JKind::Object) {
            error = "返回值为空";
            return false;
        }
        // A reply without a code counts as 0 and is therefore refused.
        if (reply["code"].OptInt(0) != 1) {
            error = reply["msg"].OptString();
            return false;
        }
        // A missing "data" becomes an empty object, so callers then read their own defaults from
        // it.
        data = reply["data"].OptObject(JObject());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void PellowAds::GetAd(OnAd onDone) {
    // A source gone before the reply (the client restarted) hears nothing.
    const std::weak_ptr<char> alive = alive_;
    Send("/api/Adv/get_adv", DeviceForm(),
         [this, alive, onDone = std::move(onDone)](const std::string& e, const std::string& body) {
             if (alive.expired()) return;
             JObject data;
             std::string error;
             if (!ReadReply(e, body, data, error)) {
                 if (onDone) onDone(false, nullptr, error);
                 return;
             }
             // Replacing the ad also renews its token, so a picture still loading for the previous
             // one is ignored.
             current = PellowAdInfo::FromJson(data);
             // The code needs only the address, so it is ready before the picture is.
             current->BuildQRCode();
             // The pointer leads into current and holds until that is next replaced.
             if (onDone) onDone(true, &*current, "");
         });
}

void PellowAds::GetReward(std::function<void(bool)> onDone) {
    if (!current) {
        if (onDone) onDone(false);
        return;
    }
    WWWForm form = DeviceForm();
    form.AddField("adv_id", std::to_string(current->ID));
    const std::weak_ptr<char> alive = alive_;
    Send("/api/Adv/get_adv_reward", form,
         [this, alive, onDone = std::move(onDone)](const std::string& e, const std::string& body) {
             if (alive.expired()) return;
             JObject data;
             std::string error;
             if (!ReadReply(e, body, data, error)) {
                 // The player is told here, so callers need not show the error again.
                 CommonTip::Show(error);
                 if (onDone) onDone(false);
                 return;
             }
             // Set on an accepted reply even when "reward" is false, and before onDone: the dialog
             // reads the flag in its callback to tell an ad rewarded earlier from a failed
             // request.
             if (current) current->IsRewarded = true;
             if (onDone) onDone(data["reward"].OptBool(false));
         });
}

} // namespace cw
