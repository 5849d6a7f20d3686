#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

namespace cw {

class FieldBinder;
class RectTransform;

enum class NativeAdsType { FloatAds = 0, NativeAds = 1, Other = 2 };

// A floating or native ad that the host lays over this rectangle of a popup while it is shown.
class ShowFloatNativeAds : public Component {
public:
    float waitTime = 0.5f;
    NativeAdsType type = NativeAdsType::FloatAds;
    Handle<RectTransform> _rect;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show();
    void Hide();

    static void Bind(FieldBinder& b, ShowFloatNativeAds& a);

private:
    Sequence ShowLater();
    bool shown_ = false;
};

} // namespace cw
