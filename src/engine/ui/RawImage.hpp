#pragma once

#include "engine/render/Picture.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>

namespace cw {

class FieldBinder;

// A picture made at run time filling its rectangle (Unity's RawImage): a QR code, a downloaded
// advertisement. Without a picture it draws nothing.
class RawImage : public Graphic {
public:
    std::shared_ptr<const Picture> texture;
    bool preserveAspect = true;

    void DrawUi(UiDrawContext& context, const UiState& state) override;
    static void Bind(FieldBinder& b, RawImage& i);
};

} // namespace cw
