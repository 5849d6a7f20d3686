#pragma once

#include "support/AppTest.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>
#include <string_view>

namespace cw::test {

// An AppTest with a presentation without video (no SDL video at all): screen of the given size,
// UI laid out, input injected, draws recorded.
class UiTest : public AppTest {
protected:
    explicit UiTest(int width = 1080, int height = 1920)
        : presentation(Presentation::Open(*app, PresentationOptions::Headless(width, height), nullptr)),
          input(clock) {}
    ~UiTest() override { presentation.reset(); }

    // A root canvas.
    GameObject* MakeCanvas(std::string_view name = "Canvas", int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A UI rectangle centred on the parent's centre by default.
    RectTransform* MakeRect(std::string_view name, GameObject* parent, Vector2 anchoredPosition, Vector2 size,
                            Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    void Layout() { Canvas::ForceUpdateCanvases(); }
    // Draws of one frame, in order.
    std::vector<DrawRecord> RecordFrame() {
        std::vector<DrawRecord> records;
        presentation->Device().SetRecorder(&records);
        Frames(1);
        presentation->Device().SetRecorder(nullptr);
        return records;
    }

    std::unique_ptr<Presentation> presentation;
    InputInjector input;
};

} // namespace cw::test
