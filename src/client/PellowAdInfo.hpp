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
    std::shared_ptr<const Picture> ADTexture;     // the downloaded picture, once loaded
    std::shared_ptr<const Picture> QRCodeTexture; // of ADUrl, black on white
    static constexpr int kPictureWidth = 960;     // an SVG picture is drawn this wide

    // From the reply's "data" object.
    static PellowAdInfo FromJson(const JObject& data);
    JObject ToJson() const;
    // Where the downloaded picture is kept: "{0}/ADImages/{1}" of the persistent data folder and the id.
    std::string texturePath() const;
    // Builds the QR code of ADUrl.
    void BuildQRCode();
    // Loads the picture when there is none yet: the kept copy of texturePath when there is one, else
    // a download (http or https only) that is then kept. A failure is logged ("Download Texture
    // Fail! Error:") and a kept copy that is no picture is dropped, so the next try downloads again.
    // `onDone` hears whether ADTexture is there; an ad replaced or gone meanwhile hears nothing.
    void LoadADTextureAysnc(std::function<void(bool)> onDone);

private:
    // Lives and dies with this ad's contents: a copy or an assignment is another ad.
    struct Alive {
        std::shared_ptr<char> token = std::make_shared<char>();
        Alive() = default;
        Alive(const Alive&) {}
        Alive& operator=(const Alive&) {
            token = std::make_shared<char>();
            return *this;
        }
    };
    Alive alive_;
};

} // namespace cw
