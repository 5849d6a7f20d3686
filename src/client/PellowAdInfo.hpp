#pragma once

#include "engine/json/JObject.hpp"
#include "engine/render/Picture.hpp"

#include <functional>
#include <memory>
#include <string>

namespace cw {

enum class PellowAdType { Install = 1, View = 2 };

// One house ad of the house-ad service: what it shows and where it leads, whether its reward was
// claimed, and its picture once loaded.
class PellowAdInfo {
public:
    int ID = 0;
    PellowAdType ADType = PellowAdType::View;
    std::string ADUrl;
    std::string ImageUrl;
    bool IsRewarded = false;
    std::shared_ptr<const Picture> QRCodeTexture; // of ADUrl, black on white

    // From the reply's "data" object.
    static PellowAdInfo FromJson(const JObject& data);
    JObject ToJson() const;
    // Where the downloaded picture is kept: "{0}/ADImages/{1}" of the persistent data folder and the id.
    std::string texturePath() const;
    // Builds the QR code of ADUrl.
    void BuildQRCode();
};

} // namespace cw
