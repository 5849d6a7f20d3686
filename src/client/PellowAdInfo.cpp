/*
 * Holds one ad's data, converts it from and to JSON, and loads its picture from the kept copy or
 * from the web. Both sources pass through the same request, decoding and completion code; they
 * differ in the permitted protocols and in what happens to the cache. The completion works on this
 * object directly, so it first checks a token that is renewed when the ad's contents are assigned
 * over.
 */
#include "client/PellowAdInfo.hpp"

#include "client/HttpManager.hpp"
#include "ui/QRCode.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/render/PictureDecoder.hpp"
#include "engine/resources/WebCache.hpp"

#include <fmt/format.h>

namespace cw {
namespace {

bool IsWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

void Fail(const std::string& error, const std::function<void(bool)>& onDone) {
    Log::Warning("Download Texture Fail! Error:{}", error);
    if (onDone) onDone(false);
}

} // namespace

PellowAdInfo PellowAdInfo::FromJson(const JObject& data) {
    PellowAdInfo info;
    info.ID = data["id"].OptInt(0);
    // Only 1 means Install; a missing type or another number gives View.
    info.ADType = data["type"].OptInt(2) == 1 ? PellowAdType::Install : PellowAdType::View;
    info.ADUrl = data["url"].OptString();
    info.ImageUrl = data["img"].OptString();
    info.IsRewarded = data["rewarded"].OptBool(false);
    return info;
}

JObject PellowAdInfo::ToJson() const {
    JObject o;
    o["id"] = ID;
    o["type"] = static_cast<int>(ADType);
    o["url"] = ADUrl;
    o["img"] = ImageUrl;
    o["rewarded"] = IsRewarded;
    return o;
}

std::string PellowAdInfo::texturePath() const {
    return fmt::format("{0}/ADImages/{1}", UserData::Folder().string(), ID);
}

void PellowAdInfo::BuildQRCode() {
    // An ad without an address gets no code, and an earlier one is dropped.
    QRCodeTexture = ADUrl.empty() ? nullptr : QRCode::Encode(ADUrl);
}

void PellowAdInfo::LoadADTextureAysnc(std::function<void(bool)> onDone) {
    // With the picture already there, onDone runs before this call returns.
    if (ADTexture) {
        if (onDone) onDone(true);
        return;
    }
    if (ImageUrl.empty()) return Fail("no picture address", onDone);
    // One folder per ad; the address only ever names a file in it through its hash.
    const std::string dir = texturePath() + "/";
    const bool kept = WebCache::Has(dir, ImageUrl);
    // The service's address may only lead to the web; only our own copy is read from the disk.
    if (!kept && !IsWebAddress(ImageUrl)) return Fail("not a web address: " + ImageUrl, onDone);
    auto www = WebRequest::Get(WebCache::Source(dir, ImageUrl));
    // The permitted protocol follows the source chosen above, so a download cannot end up reading
    // a local file.
    www->SetProtocols(kept ? "file" : "http,https");
    // Held weakly, so that the pending request does not itself keep the token alive.
    const std::weak_ptr<char> alive = alive_.token;
    HttpManager::ins()->Send(
        std::move(www),
        [this, alive, dir, kept, url = ImageUrl,
         onDone = std::move(onDone)](const std::optional<std::string>& error, WebRequest& transfer) {
            // Must come first: after this ad is destroyed or assigned over, the captured this no
            // longer stands for the ad that asked.
            if (alive.expired()) return;
            if (error) return Fail(*error, onDone);
            std::string why;
            auto picture = PictureDecoder::Decode(transfer.Bytes(), kPictureWidth, why);
            if (!picture) {
                if (kept) WebCache::Remove(dir, url);
                return Fail(why, onDone);
            }
            ADTexture = std::move(picture);
            if (!QRCodeTexture) BuildQRCode();
            // Saved only after decoding succeeded, so bytes that are no picture do not enter the
            // cache. A kept copy is not written again.
            if (!kept) WebCache::Save(dir, url, transfer.Bytes());
            if (onDone) onDone(true);
        },
        {}, HttpManager::DEFAUT_TIMEOUT);
}

} // namespace cw
