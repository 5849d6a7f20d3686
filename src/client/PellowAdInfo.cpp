#include "client/PellowAdInfo.hpp"

#include "ui/QRCode.hpp"

#include "engine/core/UserData.hpp"

#include <fmt/format.h>

namespace cw {

PellowAdInfo PellowAdInfo::FromJson(const JObject& data) {
    PellowAdInfo info;
    info.ID = data["id"].OptInt(0);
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
    QRCodeTexture = ADUrl.empty() ? nullptr : QRCode::Encode(ADUrl);
}

} // namespace cw
